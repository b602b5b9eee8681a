// The archer's passives in an archer controller: hit factors, health-following buffs, timed heals
// and energy, the buff per critical hit and the distance guards.
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/ranged/ArcherPassiveSkills.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::RangedTest {
namespace {

// Builds an archer career around one or a few learned passives, provokes them from outside, and
// reads the result from the damage applied, the buffs, the health or the energy. The rows fix the
// numbers, and Start learns the skills before it makes the career, so the handles exist when a
// test begins. Provocation comes as a health event, a hit given or taken, passing frames, or a
// direct SkillUpdate with a chosen time step. Tests that go through several cases clear and drop
// the career after each one, because the role's skill data and the units outlive it.
class ArcherPassiveTest : public RangedFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        // The extra fields come in by value, so the handle name can be added to them here. Id
        // 2024, for example, gets "ArcherSkillHandle_2024", which ties the row to its handle
        // class.
        auto passive = [](int id, Testing::Json extra) {
            extra["SkillHandle"] = "ArcherSkillHandle_" + std::to_string(id);
            return SkillRow(id, extra);
        };
        return {
            passive(2024, {{"SkillValues", {20}}, {"BaseRadio", 50}}),
            passive(2025, {{"SkillValues", {30}}, {"BuffState", "Electrify"}}),
            passive(2036, {{"SkillValues", {50}}, {"BaseRadio", 15}}),
            passive(2038, {{"SkillValues", {50}}, {"Duration", 2.0}}),
            passive(2039, {{"SkillValues", {40}}}),
            passive(2040, {{"SkillValues", {50}}, {"SkillNumber", 10}}),
            passive(2041, {{"SkillValues", {5}}, {"Duration", 2.0}}),
            passive(2050, {{"SkillValues", {10}}, {"BaseRadio", 5}, {"Duration", 3.0}, {"BuffFloor", 2}}),
            passive(2051, {{"SkillValues", {20}}, {"Range", 2.0}}),
            passive(2052, {{"SkillValues", {20}}, {"Range", 2.0}}),
        };
    }
    // Skills are learned before the career is made, and the closing property refresh comes after
    // casting is switched off. The result can be null, so callers assert on it before going on.
    RoleCareerBase* Start(std::vector<int> ids) {
        for (int id : ids) Learn(id);
        RoleCareerBase* career = MakeCareer<RoleCareerBase>("Archer");
        if (career != nullptr) {
            career->CanCast = false;
            career->OnPropertyChange();
        }
        return career;
    }
    static void Health(float ratio) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::RoleHealthChangeEventId, ratio);
    }
    // A hit an enemy deals to the archer.
    void Taken(FakeUnit* attacker, double damage) {
        // The attacker is passed by id and the archer as the unit struck. The hit is not critical
        // and carries -1 where a hit of a skill would carry its id.
        DamageData* data = DamageData::Create(Platform::LargeNumber(damage), attacker->Id(), Avatar, false, {},
                                              false, -1, false);
        Avatar->DoDamage(data);
    }
    // A missing buff becomes nullptr, which lets a test check for absence and presence alike.
    // Fetch it again after each health change instead of keeping the pointer, since the change may
    // remove the buff.
    BuffHandleBase* RoleBuff(int id) const {
        BuffHandleBase* buff = nullptr;
        return Career->TryGetBuff(id, buff) ? buff : nullptr;
    }
};

TEST_F(ArcherPassiveTest, OwnHitsOnHinderedEnemiesHitHarder) {
    struct Case {
        const char* name;
        int skill;
        BuffType on;
        bool critical;
        double factor;
    };
    // The factors are 1 + value / 100: 30 in row 2025 gives 1.3 and 40 in row 2039 gives 1.4. Row
    // 2025 answers to a slow and also to the type named in its BuffState, while 2039 needs both
    // the lock and a critical hit.
    for (const Case& c : {Case{"2025 on a slowed enemy", 2025, BuffType::LowMoveSpeed, false, 1.3},
                          Case{"2025 on its row's buff type", 2025, BuffType::Electrify, false, 1.3},
                          Case{"2025 on a burning enemy", 2025, BuffType::Fire, false, 1.0},
                          Case{"2039 on a critical hit of a locked enemy", 2039, BuffType::Immobilize, true, 1.4},
                          Case{"2039 on a plain hit", 2039, BuffType::Immobilize, false, 1.0}}) {
        SCOPED_TRACE(c.name);
        // Without this the skill of the case before would still be learned, and its factor could
        // mix into this one.
        Role->SkillData.clear();
        ASSERT_NE(Start({c.skill}), nullptr);
        FakeUnit* enemy = Sturdy(2.0f);
        enemy->AddBuffState(1, c.on, nullptr, 5.0f, 1, nullptr, "");
        Hit(enemy, 10.0, 2009, c.critical);
        EXPECT_NEAR(enemy->Applied.at(0), 10.0 * c.factor, 1e-5);
        enemy->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(ArcherPassiveTest, TheHealthBuffsFollowTheThreshold) {
    ASSERT_NE(Start({2024, 2036}), nullptr);
    auto* split = Handle<ArcherSkillHandle_2036>(2036);
    ASSERT_NE(split, nullptr);
    ASSERT_NE(RoleBuff(2036), nullptr) << "given at creation";
    // The buff of 2024 is looked for after a health event, unlike that of 2036, which is there
    // from the start.
    Health(1.0f);
    ASSERT_NE(RoleBuff(2024), nullptr);
    EXPECT_FLOAT_EQ(RoleBuff(2024)->BuffDicValues()->at(PropertyType::AttackSpeed), 20.0f);
    EXPECT_TRUE(split->IsDamageAdd());
    EXPECT_FLOAT_EQ(RoleBuff(2036)->BuffDicValues()->at(PropertyType::DamageAdd), 15.0f);
    // 0.4 lies under the 50 % threshold of both skills, which 2024 keeps in BaseRadio and 2036 in
    // SkillValues. So 2024 loses its buff, while 2036 keeps its own and moves its 15 from
    // DamageAdd to DamageReduce.
    Health(0.4f);
    EXPECT_EQ(RoleBuff(2024), nullptr);
    EXPECT_FALSE(split->IsDamageAdd());
    // The side that is switched off has to stay in the values as 0, because the lookup with at
    // expects the key to be present.
    EXPECT_FLOAT_EQ(RoleBuff(2036)->BuffDicValues()->at(PropertyType::DamageAdd), 0.0f);
    EXPECT_FLOAT_EQ(RoleBuff(2036)->BuffDicValues()->at(PropertyType::DamageReduce), 15.0f);
    Health(0.9f);
    EXPECT_TRUE(split->IsDamageAdd());
    // The returned pointer is a temporary that lives until the end of this statement, so the
    // handle still exists while Clear runs.
    Career->RemoveSkillHande(2036).get()->Clear();
    EXPECT_EQ(RoleBuff(2036), nullptr) << "its buff goes with it";
}

TEST_F(ArcherPassiveTest, ADodgeHealsPartOfWhatIsMissingOncePerInterval) {
    RoleCareerBase* career = Start({2038});
    ASSERT_NE(career, nullptr);
    FakeUnit* enemy = Sturdy(3.0f);
    Taken(enemy, 0.0);  // at full health: nothing to heal, the interval still starts
    career->SetRoleHealth(Platform::LargeNumber(600.0));
    Taken(enemy, 0.0);
    EXPECT_NEAR(career->RoleHealth().ToDouble(), 600.0, 1e-3) << "within the interval";
    // A frame is a quarter second, so nine frames make 2.25 s and pass the row's Duration of 2.0.
    Run(9);
    Taken(enemy, 0.0);
    // 400 of 1000 health are missing, and 50 % of that is 200, hence 600 + 200 = 800.
    EXPECT_NEAR(career->RoleHealth().ToDouble(), 800.0, 1e-3);
}

TEST_F(ArcherPassiveTest, EnergyComesBackWhenItRunsLow) {
    RoleCareerBase* career = Start({2040});
    ASSERT_NE(career, nullptr);
    auto* low = Handle<ArcherSkillHandle_2040>(2040);
    // 60 is above the threshold of 50, so even a long update of two seconds gives nothing back.
    career->SetLeftEnergy(60.0f);
    low->SkillUpdate(2.0f);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 60.0f);
    // 49 is just under the threshold, and SkillNumber adds 10, which makes 59.
    career->SetLeftEnergy(49.0f);
    low->SkillUpdate(0.01f);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 59.0f) << "at once: more than a second since the last";
    // 30 is low enough, but half a second after the last gain the one-second pause is still
    // running.
    career->SetLeftEnergy(30.0f);
    low->SkillUpdate(0.5f);
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 30.0f);
}

TEST_F(ArcherPassiveTest, TheTimedHealAndItsRefusedRow) {
    RoleCareerBase* career = Start({2041});
    ASSERT_NE(career, nullptr);
    auto* heal = Handle<ArcherSkillHandle_2041>(2041);
    career->SetRoleHealth(Platform::LargeNumber(500.0));
    // Exactly 2.0 s does not heal yet: the time has to exceed the Duration. The next 0.1 s brings
    // the sum to 2.1 and the heal of 5 % of 1000, which is 50.
    heal->SkillUpdate(2.0f);
    EXPECT_NEAR(career->RoleHealth().ToDouble(), 500.0, 1e-3);
    heal->SkillUpdate(0.1f);
    EXPECT_NEAR(career->RoleHealth().ToDouble(), 550.0, 1e-3);
    Career->Clear();
    Career.reset();

    std::vector<Testing::Json> rows = SkillRows();
    for (auto& row : rows)
        if (row["Id"] == 2041) row["Duration"] = 0.0;
    // The changed table has to be in place before Start, because the handle is created from its
    // row there.
    SetSkills(rows);
    // Capture begins ahead of Start, since the error about the zero Duration is logged while the
    // career is being set up.
    Platform::LogCapture log;
    career = Start({2041});
    ASSERT_NE(career, nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Skill 2041"));
    career->SetRoleHealth(Platform::LargeNumber(500.0));
    Handle<ArcherSkillHandle_2041>(2041)->SkillUpdate(0.1f);
    EXPECT_NEAR(career->RoleHealth().ToDouble(), 500.0, 1e-3) << "no heal every frame";
}

TEST_F(ArcherPassiveTest, EachCriticalHitStacksTheSpeedBuffEvenWhenDodged) {
    ASSERT_NE(Start({2050}), nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    // A plain hit comes first to show that damage alone brings no buff.
    Hit(enemy, 10.0, 2009, false);
    EXPECT_EQ(RoleBuff(2050), nullptr);
    Hit(enemy, 0.0, 2009, true);
    Hit(enemy, 10.0, 2009, true);
    Hit(enemy, 10.0, 2009, true);
    ASSERT_NE(RoleBuff(2050), nullptr);
    // Three critical hits meet a BuffFloor of 2, so the stack stops at two floors.
    EXPECT_EQ(RoleBuff(2050)->BuffFloor(), 2);
    // The 5 comes from BaseRadio and stays 5 in the values at two floors; it is not multiplied
    // there.
    EXPECT_FLOAT_EQ(RoleBuff(2050)->BuffDicValues()->at(PropertyType::MoveSpeed), 5.0f);
}

TEST_F(ArcherPassiveTest, TheGuardsReduceHitsFromTheirSideAndFromAttackersNoLongerShown) {
    struct Case {
        const char* name;
        int skill;
        float attackerX;
        bool gone;
        double factor;
    };
    // The factor 0.8 is 1 - 20 / 100. Both guards leave out the exact range: at 2.0 neither the
    // near guard nor the far one reduces. The hidden attackers stand on the side their guard would
    // otherwise ignore, 5.0 for 2051 and 1.0 for 2052, so the reduction there can be put down to
    // the hiding.
    for (const Case& c : {Case{"2051, near", 2051, 1.0f, false, 0.8}, Case{"2051, at the range", 2051, 2.0f, false, 1.0},
                          Case{"2051, gone", 2051, 5.0f, true, 0.8}, Case{"2052, far", 2052, 3.0f, false, 0.8},
                          Case{"2052, at the range", 2052, 2.0f, false, 1.0},
                          Case{"2052, gone", 2052, 1.0f, true, 0.8}}) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        ASSERT_NE(Start({c.skill}), nullptr);
        FakeUnit* attacker = Sturdy(c.attackerX);
        DamageData* data = DamageData::Create(Platform::LargeNumber(100.0), attacker->Id(), Avatar, false, {},
                                              false, -1, false);
        // The hit was created beforehand and still carries the attacker's id, as with an arrow
        // that lands after its shooter has vanished.
        if (c.gone) Platform::EntityManager::Instance().HideEntity(attacker->Id());
        // The archer's unit is shared by all cases, so the old entries must go before index 0 can
        // mean this hit.
        Avatar->Applied.clear();
        Avatar->DoDamage(data);
        EXPECT_NEAR(Avatar->Applied.at(0), 100.0 * c.factor, 1e-4);
        Career->Clear();
        Career.reset();
    }
}

}  // namespace
}  // namespace GameLogic::RangedTest

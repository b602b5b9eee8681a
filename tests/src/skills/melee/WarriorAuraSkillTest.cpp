// The warrior's passives, auras and stances in a warrior controller: strength from lost health,
// the aura's pulses and its gain from health lost, rage's target rule and its threshold, the
// stance's projectiles, and blood for strength; each zero divisor of a row is logged and inert.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "src/battle/BulletData.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/melee/WarriorSkillHandle_1036.h"
#include "src/skills/melee/WarriorSkillHandle_1041.h"
#include "src/skills/melee/WarriorSkillHandle_1044.h"
#include "src/skills/melee/WarriorSkillHandle_1052.h"
#include "src/skills/melee/WarriorSkillHandle_1112.h"
#include "tests/src/skills/core/CareerFixture.h"
#include "tests/src/skills/melee/WarriorFixture.h"

namespace GameLogic::CareerTest {
namespace {

// A battle whose random enemy is the one the test names.
class ChosenEnemyGame : public BattleGame {
public:
    EnemyEntity* GetCloseRandomEnemy() override { return Chosen; }
    // Null stands for a battle without an enemy. The pointer owns nothing, so a test clears it
    // before hiding the unit.
    EnemyEntity* Chosen = nullptr;
};

// Adds the rows of the warrior skills, one bullet row and a battle with a chosen enemy to the
// common warrior setup. Rows without a SkillHandle, such as 1042, 1045 or 1090, have no handle
// here and alter the main skills.
class WarriorAuraFixture : public WarriorFixtureBase {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(1036, {{"SkillHandle", "WarriorSkillHandle_1036"}, {"SkillValues", {5}}, {"BaseRadio", 10}}),
            SkillRow(1041, {{"SkillHandle", "WarriorSkillHandle_1041"}, {"SkillValues", {10}}, {"BaseRadio", 5},
                            {"Duration", 5.0}, {"BuffFloor", 1}, {"Cd", 50.0}, {"DamageType", "FireDamage"}}),
            SkillRow(1042, {{"SkillValues", {20}}, {"BaseRadio", 10}}),
            SkillRow(1089, {{"SkillValues", {7}}, {"BaseRadio", 5}, {"BuffProperty", "Dodge"}}),
            SkillRow(1044, {{"SkillHandle", "WarriorSkillHandle_1044"}, {"SkillValues", {10}}, {"Duration", 4.0},
                            {"BuffFloor", 1}, {"BuffProperty", "AttackSpeed"}, {"Cd", 50.0}}),
            SkillRow(1045, {{"SkillValues", {6}}}),
            SkillRow(1046, {{"SkillValues", {2}}, {"BaseRadio", 5}, {"BuffProperty", "Dodge"}}),
            SkillRow(1090, {{"SkillValues", {2}}, {"BaseRadio", 30}}),
            SkillRow(1052, {{"SkillHandle", "WarriorSkillHandle_1052"}, {"SkillValues", {10}}, {"Duration", 6.0},
                            {"BuffFloor", 1}, {"BuffProperty", "Dodge"}, {"SkillNumber", 30}, {"BaseRadio", 5},
                            {"Cd", 50.0}}),
            SkillRow(1054, {{"SkillValues", {10}}, {"BaseRadio", 50}}),
            SkillRow(1106, {{"SkillValues", {20}}}),
            SkillRow(1108, {}),
            SkillRow(1112, {{"SkillHandle", "WarriorSkillHandle_1112"}, {"SkillValues", {0.5}}, {"BaseRadio", 10},
                            {"Duration", 6.0}, {"BuffFloor", 1}, {"BuffProperty", "Attack"}, {"Cd", 8.0}}),
        };
    }
    void SetUp() override {
        // The base setup runs first, and the bullet table is put in place on top of it.
        WarriorFixtureBase::SetUp();
        using Testing::Row;
        Singleton<ConfigSystem>::Instance().Tables().SetDRBulletTable(MakeTable<DRBulletTable>(
            {Row("DRBulletTable", {{"Id", 4014}, {"BulletEntity", 1}, {"Controller", "GameLogic.RangeBullet"}})}));
        Chosen.StartGame(1, 1);
    }
    void TearDown() override {
        // Shoot is static and may hold a lambda that refers to a test's local variables, so it
        // must not outlive the test.
        WarriorSkillHandle_1052::Shoot = nullptr;
        WarriorFixtureBase::TearDown();
    }
    // A hit of the role (or of nobody) on the enemy; what it landed with.
    double Hit(FakeUnit* enemy, int skillId, bool own = true) {
        DamageData* data = DamageData::Create(Platform::LargeNumber(100.0), own ? static_cast<IDamage*>(Avatar) : nullptr,
                                              enemy, false, {}, skillId);
        enemy->DoDamage(data);
        return enemy->Applied.empty() ? 0.0 : enemy->Applied.back();
    }
    // Replaces a skill row's fields (a zero divisor, say).
    void Retune(int id, const Testing::Json& fields) {
        std::vector<Testing::Json> rows = SkillRows();
        for (auto& row : rows)
            if (row["Id"] == id)
                for (auto& [key, value] : fields.items()) row[key] = value;
        SetSkills(rows);
    }
    ChosenEnemyGame Chosen;
};

TEST_F(WarriorAuraFixture, StrengthFromLostHealthGrowsByWholeStepsAndOnlyForSkillHits) {
    FakeUnit* enemy = Sturdy(1.0f);
    auto* handle = Make<WarriorSkillHandle_1036>(1036);
    ASSERT_NE(handle, nullptr);
    EXPECT_FLOAT_EQ(handle->Factor(), 1.0f) << "before the first health event";
    struct Case {
        float ratio;
        double factor;
    };
    // Steps are 10 % of health lost, worth 5 % each. A ratio of 0.95 has lost 5 %, not a whole
    // step, and stays at 1.0; 0.89 holds one step and gives 1.05; 0.35 has lost 65 %, which is six
    // steps and gives 1.30.
    for (const Case& c : {Case{1.0f, 1.0}, Case{0.95f, 1.0}, Case{0.89f, 1.05}, Case{0.35f, 1.30}}) {
        SCOPED_TRACE(c.ratio);
        HealthRatioIs(c.ratio);
        EXPECT_NEAR(Hit(enemy, 1008), 100.0 * c.factor, 1e-3);
    }
    EXPECT_NEAR(Hit(enemy, -1), 100.0, 1e-3) << "a tick";
    EXPECT_NEAR(Hit(enemy, 1008, false), 100.0, 1e-3) << "another's hit";
    // The old controller goes before the table changes, so no handle keeps working from the
    // previous row.
    Career->Clear();
    Career.reset();

    Retune(1036, {{"BaseRadio", 0}});  // a step of 0: logged, and no gain rather than an endless one
    ASSERT_NE(Make<WarriorSkillHandle_1036>(1036), nullptr);
    // The same loss that gave 1.30 above now has to give nothing.
    HealthRatioIs(0.35f);
    EXPECT_NEAR(Hit(enemy, 1008), 100.0, 1e-3);
}

TEST_F(WarriorAuraFixture, TheAuraPulsesEverySecondAndGivesEnergyWithNoEnemyNear) {
    // The rune's value of 7 is the energy expected from each pulse. No enemy is added in this
    // test, so every pulse counts as one without an enemy near.
    Worn[1089] = 1;
    auto* handle = Make<WarriorSkillHandle_1041>(1041);
    ASSERT_NE(handle, nullptr);
    Career->SetLeftEnergy(0.0f);
    Events.Recovered.clear();
    handle->CastSkill();
    Run(1);
    EXPECT_EQ(handle->Pulses(), 1) << "the first in the frame of the cast";
    // Pulses one second apart fall on the first and fifth frames, so a frame lasts 0.25 s and
    // these three frames end just short of the second pulse.
    Run(3);
    EXPECT_EQ(handle->Pulses(), 1);
    Run(1);
    EXPECT_EQ(handle->Pulses(), 2);
    // Runs past the 5 s of the aura, so a sixth pulse at its end would show up here.
    Run(20);
    EXPECT_EQ(handle->Pulses(), 5) << "at 0, 1, 2, 3 and 4 s of a 5 s aura";
    EXPECT_LE(handle->AuraTime(), 0.0f);
    ASSERT_EQ(Events.Recovered.size(), 5u);
    for (float e : Events.Recovered) EXPECT_FLOAT_EQ(e, 7.0f);
}

TEST_F(WarriorAuraFixture, HealthLostDuringTheAuraRaisesOwnHitsByItsSteps) {
    struct Case {
        const char* name;
        float step;  // 1042's BaseRadio
        double factor;
    };
    // 1042 gives 20 % per step of its BaseRadio. With 25 % lost and a step of 10 % there are two
    // whole steps, so the factor is 1 + 2 x 0.2 = 1.4. A step of 0 has to leave the hit unchanged.
    for (const Case& c : {Case{"step 0.1, 25 % lost", 10.0f, 1.4}, Case{"a step of 0", 0.0f, 1.0}}) {
        SCOPED_TRACE(c.name);
        Retune(1042, {{"BaseRadio", c.step}});
        Role->SkillData.clear();
        Learn(1042);
        // Forgets the enemy of the previous case, so that the new one stands alone.
        Enemies.clear();
        FakeUnit* enemy = Sturdy(40.0f);  // beyond the pulses
        auto* handle = Make<WarriorSkillHandle_1041>(1041);
        ASSERT_NE(handle, nullptr);
        // Sets full health as the starting point before the cast, so the first loss is measured
        // from 1.0.
        HealthRatioIs(1.0f);
        handle->CastSkill();
        HealthRatioIs(0.9f);
        HealthRatioIs(0.95f);  // a heal does not lower the loss
        HealthRatioIs(0.80f);
        // The drops are added up: 0.1 from 1.0 to 0.9, then 0.15 from 0.95 to 0.80. The rise in
        // between takes nothing off, but the second drop is measured from the raised value.
        EXPECT_NEAR(handle->AllCostHealth(), 0.25f, 1e-5);
        EXPECT_NEAR(Hit(enemy, 1008), 100.0 * c.factor, 1e-3);
        Career->Clear();
        Career.reset();
    }
}

TEST_F(WarriorAuraFixture, RageNeedsATargetAndItsThresholdChoosesMoreDamageOrAHeal) {
    auto* handle = Make<WarriorSkillHandle_1044>(1044, true);
    ASSERT_NE(handle, nullptr);
    Run(2);
    // An idle controller must not use the skill up: with no range in its row, a missing target is
    // the one thing that holds it back.
    EXPECT_FALSE(handle->SkillReady()) << "no target, although the skill has no range";
    EXPECT_LT(handle->LeftTime(), 0.0f) << "never cast";
    Career->Clear();
    Career.reset();

    // The runes are added between the two controllers, so the first one shows the plain skill and
    // the second the changed one.
    Learn(1045);
    Learn(1046);
    Worn[1090] = 1;
    FakeUnit* enemy = Sturdy(1.0f);
    handle = Make<WarriorSkillHandle_1044>(1044);
    ASSERT_NE(handle, nullptr);
    // 1045's value of 6 takes the place of the row's 4 s.
    EXPECT_FLOAT_EQ(handle->BuffDuration(), 6.0f);
    HealthRatioIs(0.5f);
    handle->CastSkill();
    // 1090 holds both numbers: its BaseRadio of 30 is the threshold in percent and its value of 2
    // the factor. Half health is above the threshold, so 100 becomes 200.
    EXPECT_NEAR(Hit(enemy, 1008), 200.0, 1e-3) << "at or above 30 %: doubled";
    Career->SetRoleHealth(Platform::LargeNumber(200.0));  // 20 % of 1000
    EXPECT_NEAR(Hit(enemy, 1008), 100.0, 1e-3) << "below: not multiplied";
    Run(4);  // the buff's first tick heals 2 % of the missing 800
    // 200 + 2 % of 800 = 216. Healing from the maximum instead would give 220.
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 216.0, 1e-2);
}

TEST_F(WarriorAuraFixture, TheStanceShootsAcrossTheEnemysColumnAtItsIntervalAndWaitsForAnEnemy) {
    Learn(1054);
    Worn[1106] = 1;
    Worn[1108] = 1;
    View.Unit->Base[P::CD] = 25;
    std::vector<Platform::Vector2> starts;
    std::vector<Platform::Vector2> ways;
    // Takes the place of the real shot. The hook receives the bullet data and has to release it
    // itself once the position and direction are copied.
    WarriorSkillHandle_1052::Shoot = [&](const DRBullet&, BulletData* record) {
        starts.push_back({record->Position().X, record->Position().Y});
        ways.push_back(record->Dir());
        ReleaseEntityData(record);
    };
    auto* handle = Make<WarriorSkillHandle_1052>(1052);
    ASSERT_NE(handle, nullptr);
    // Far beyond the row's 6 s, so the stance cannot run out while this test counts shots.
    EXPECT_FLOAT_EQ(handle->StanceDuration(), 500.0f);
    EXPECT_FLOAT_EQ(handle->Interval(), 0.8f);  // 1 / (1 + 25 %)
    EXPECT_FLOAT_EQ(handle->BulletDamage(), 0.7f);
    // The row for id 4014 that SetUp installed; without it the stance would have no projectile to
    // shoot.
    ASSERT_NE(handle->Bullet(), nullptr);
    handle->CastSkill();
    Run(3);
    EXPECT_TRUE(starts.empty()) << "no enemy alive: the shot waits";
    QuietEnemy* enemy = QuietEnemy::Show(4.0f, 1000.0);
    ASSERT_NE(enemy, nullptr);
    // From here on the battle offers this unit as its random enemy, which ends the wait.
    Chosen.Chosen = enemy;
    Run(1);
    ASSERT_EQ(starts.size(), 1u) << "the first frame an enemy exists";
    // One shot a frame at most: the time the first one waited is made up over the next frames.
    Run(11);
    // Fifteen frames of 0.25 s have passed since the cast. At an interval of 0.8 s, shots are due
    // at 0, 0.8, 1.6, 2.4 and 3.2 s, and the one at 4.0 s is still to come.
    EXPECT_EQ(starts.size(), 5u);
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_FLOAT_EQ(starts[i].X, 4.0f);
        // The shot may start on either side of the row, so just the distance of 10 is fixed, and
        // the direction is checked against the side.
        EXPECT_FLOAT_EQ(std::abs(starts[i].Y), 10.0f);
        EXPECT_FLOAT_EQ(ways[i].X, 0.0f);
        EXPECT_FLOAT_EQ(ways[i].Y, starts[i].Y > 0.0f ? -1.0f : 1.0f) << "it flies toward the enemy's row";
    }
    // Cleared before the unit is hidden, so the battle never hands out an enemy that is gone.
    Chosen.Chosen = nullptr;
    Platform::EntityManager::Instance().HideEntity(enemy->Id());
}

TEST_F(WarriorAuraFixture, BloodForStrengthPaysAShareForABuffOfTheMissingHealthThatHeals) {
    // Present so that the skill finds a target; the test does not look at its health.
    FakeUnit* enemy = Sturdy(1.0f);
    (void)enemy;
    auto* handle = Make<WarriorSkillHandle_1112>(1112);
    ASSERT_NE(handle, nullptr);
    EXPECT_FLOAT_EQ(handle->RecoverHealthRadio(), 0.05f);  // 0.3 / 6 s
    Run(2);  // a target is chosen; the first trigger comes
    // The price is the row's BaseRadio, 10 % of 1000, which also creates the missing 100 that the
    // buff is worked out from.
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 900.0, 1e-2);
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(1112, buff));
    // Checked first because the next line reads through the pointer.
    ASSERT_NE(buff->BuffDicValues(), nullptr);
    EXPECT_FLOAT_EQ(buff->BuffDicValues()->at(P::Attack), 50.0f);  // 0.5 x the 100 missing
    // Just over one second, so exactly one tick falls due.
    Avatar->Buffs.Update(1.01f);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 950.0, 1e-2) << "a tick heals 5 % of max health";
    Career->Clear();
    Career.reset();

    // The heal share is divided by Duration, so 0 has to be caught instead of giving an infinite
    // heal.
    Retune(1112, {{"Duration", 0.0}});
    handle = Make<WarriorSkillHandle_1112>(1112);
    ASSERT_NE(handle, nullptr);
    EXPECT_FLOAT_EQ(handle->RecoverHealthRadio(), 0.0f) << "a Duration of 0 heals nothing";
}

}  // namespace
}  // namespace GameLogic::CareerTest

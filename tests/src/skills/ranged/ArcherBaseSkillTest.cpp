// The archer's basic-attack handle in an archer controller: the attack fields its runes write, the
// counted bounce hits, the on-hit actions and the energy its attacks give back.
#include <string>
#include <vector>

#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/ranged/ArcherBaseSkillHandle.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::RangedTest {
namespace {

// Builds the basic-attack handle under different sets of runes and checks what it leaves on the
// career: bounce, penetration, targets, arrows, projectile row, range and damage ratio. The career
// fires with those fields, so most tests read them directly and the last one follows them into a
// real shot. MakeWith sets up the runes before the handle is made; Hit then plays the part of a
// landed arrow for the on-hit runes.
constexpr int Basic = 2000;

class ArcherBaseTest : public RangedFixture {
protected:
    // Every rune gets its own row, and the expected numbers in the tests come straight from these
    // columns, so a change here has to be carried into them.
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Basic, {{"SkillHandle", "ArcherBaseSkillHandle"}, {"SkillValues", {100}}}),
            SkillRow(2001, {{"SkillValues", {2}}, {"BaseRadio", 10}}),
            SkillRow(2058, {{"SkillValues", {0.05}}}),
            SkillRow(2059, {{"SkillValues", {1}}}),
            SkillRow(2002, {{"SkillValues", {20}}}),
            SkillRow(2065, {{"SkillValues", {10}}, {"SkillNumber", 2}}),
            SkillRow(2003, {{"SkillValues", {3}}}),
            SkillRow(2069, {{"SkillValues", {0}}, {"SkillNumber", 1}, {"BaseRadio", 120}}),
            SkillRow(2070, {{"SkillValues", {150}}}),
            SkillRow(2004, {{"SkillValues", {2}}, {"BaseRadio", 100}}),
            SkillRow(2060, {{"SkillValues", {100}}, {"BaseRadio", 3}, {"EffectSkillId", 2004}}),
            SkillRow(2005, {{"SkillValues", {10}}, {"SkillEntity", "2005"}, {"Duration", 2.0}, {"BuffFloor", 3},
                            {"DamageType", "LightningDamage"}}),
            SkillRow(2006, {{"SkillValues", {2}}}),
            SkillRow(2007, {{"SkillValues", {0}}, {"SkillEntity", "2007"}, {"BaseRadio", 30}, {"AddBuffRate", 100},
                            {"Duration", 2.0}, {"BuffFloor", 1}}),
            SkillRow(2008, {{"SkillValues", {3}}}),
            SkillRow(2066, {{"SkillValues", {2}}, {"BaseRadio", 100}, {"Duration", 1.0}, {"BuffFloor", 1}}),
            SkillRow(2079, {{"SkillValues", {10}}, {"Duration", 3.0}, {"BuffFloor", 2}}),
        };
    }
    std::vector<int> BulletIds() const override { return {2000, 2005, 2007}; }
    // Talents are learned and equipment runes are marked as worn, two separate stores. Both are
    // filled before Make so that the handle sees them when it is set up.
    ArcherBaseSkillHandle* MakeWith(const std::vector<int>& talents, const std::vector<int>& worn) {
        for (int id : talents) Learn(id);
        for (int id : worn) EquipSkillData::Data[id] = 1;
        return Make<ArcherBaseSkillHandle>(Basic);
    }
    RemoteCareer* Archer() const { return dynamic_cast<RemoteCareer*>(Career.get()); }
};

TEST_F(ArcherBaseTest, TheRunesWriteTheCareersAttackFields) {
    struct Case {
        const char* name;
        std::vector<int> talents;
        std::vector<int> worn;
        int bounce;
        bool penetrate;
        int enemies;
        int arrows;
        int bullet;
        float ratio;
        float range;
    };
    // Worked ratios: 2001 gives 1 + 10 / 100 = 1.1, and 2002 gives 1.2. 2065 gives up penetration
    // for two more arrows and multiplies by 1.1, so 1.2 x 1.1 = 1.32; without 2002 it does
    // nothing. 2069 lengthens the range by 120 %, 6 x 2.2 = 13.2.
    const std::vector<Case> cases = {
        {"no rune", {}, {}, 0, false, 1, 1, 2000, 1.0f, 6.0f},
        {"bounce and more bounce", {2001}, {2059}, 3, false, 1, 1, 2000, 1.1f, 6.0f},
        {"penetration", {2002}, {}, 0, true, 1, 1, 2000, 1.2f, 6.0f},
        {"penetration traded for arrows", {2002}, {2065}, 0, false, 1, 3, 2000, 1.32f, 6.0f},
        {"the trade without its parent", {}, {2065}, 0, false, 1, 1, 2000, 1.0f, 6.0f},
        {"split with reach", {2003}, {2069}, 0, false, 4, 1, 2000, 1.0f, 13.2f},
        {"shock arrow", {2005}, {}, 0, false, 1, 1, 2005, 1.0f, 6.0f},
        {"ice arrow over shock arrow", {2005, 2007}, {}, 0, false, 1, 1, 2007, 1.0f, 6.0f},
        {"more arrows", {2006}, {}, 0, false, 1, 3, 2000, 1.0f, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        // The equipment data is static and would otherwise carry runes over from the previous
        // case.
        EquipSkillData::Data.clear();
        auto* handle = MakeWith(c.talents, c.worn);
        ASSERT_NE(handle, nullptr);
        RemoteCareer* archer = Archer();
        EXPECT_EQ(archer->BasicAttackSkillId, Basic);
        EXPECT_EQ(archer->Bounce, c.bounce);
        EXPECT_EQ(archer->Penetrate, c.penetrate);
        EXPECT_EQ(archer->MaxAttackEnemy, c.enemies);
        EXPECT_EQ(archer->BulletNumber(), c.arrows);
        EXPECT_EQ(archer->BulletId(), c.bullet);
        EXPECT_NEAR(archer->AttackRange(), c.range, 1e-4f);
        // The ratio is read from the career after a cast, as the handle hands it over for the
        // coming volley.
        handle->CastSkill();
        EXPECT_NEAR(archer->BasicAttackAdd, c.ratio, 1e-5f);
        // The refresh must rebuild the fields from their base values. Adding to what is there
        // would turn 3 arrows into 5.
        Career->OnPropertyChange();  // a second refresh changes nothing
        EXPECT_EQ(archer->BulletNumber(), c.arrows);
        EXPECT_NEAR(handle->AttackAdd(), c.ratio, 1e-5f);
        Career->Clear();
        // Clearing the career has to take the handle's ratio back out, leaving the neutral 1.
        EXPECT_FLOAT_EQ(archer->BasicAttackAdd, 1.0f);
        Career.reset();
    }
}

TEST_F(ArcherBaseTest, CountedBounceHitsRaiseEveryLaterVolleyWhile2058Applies) {
    auto* handle = MakeWith({2001}, {2058});
    ASSERT_NE(handle, nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    Hit(enemy, 10.0, Basic);
    Hit(enemy, 10.0, Basic);
    Hit(enemy, 0.0, Basic);   // dodged: not counted
    Hit(enemy, 10.0, 2009);   // another skill
    EXPECT_FLOAT_EQ(handle->BounceNumber(), 2.0f);
    handle->CastSkill();
    // Two counted hits at 0.05 each give 1 + 2 x 0.05 = 1.1, multiplied by the 1.1 of 2001 to make
    // 1.21.
    EXPECT_NEAR(Archer()->BasicAttackAdd, 1.1f * 1.1f, 1e-5f);
    Career->OnPropertyChange();
    EXPECT_FLOAT_EQ(handle->BounceNumber(), 2.0f) << "the count outlives a refresh";
    // Taking the rune off is noticed at the next refresh, which drops the count to zero.
    EquipSkillData::Data.erase(2058);
    Career->OnPropertyChange();
    EXPECT_FLOAT_EQ(handle->BounceNumber(), 0.0f);
}

TEST_F(ArcherBaseTest, TheStrikeRunesScaleBasicHitsOnly) {
    struct Case {
        const char* name;
        std::vector<int> talents;
        std::vector<int> worn;
        bool slowed;
        double factor;
    };
    // 2060 takes the place of 2004's strike, so the factor is 3 and not the product of both. 2070
    // applies to slowed targets alone, hence the pair of cases that differ just in that flag.
    const std::vector<Case> cases = {
        {"2070 on a slowed target", {2003}, {2070}, true, 1.5},
        {"2070 on a target that is not slowed", {2003}, {2070}, false, 1.0},
        {"2004's strike", {2004}, {}, false, 2.0},
        {"2060 in place of 2004's strike", {2004}, {2060}, false, 3.0},
        {"2066's lock", {2002}, {2066}, false, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role->SkillData.clear();
        EquipSkillData::Data.clear();
        ASSERT_NE(MakeWith(c.talents, c.worn), nullptr);
        FakeUnit* enemy = Sturdy(2.0f);
        // The slow is put on directly and no frames run afterwards, so it is still there when the
        // hits land.
        if (c.slowed) enemy->AddBuffState(1, BuffType::LowMoveSpeed, nullptr, 5.0f, 1, nullptr, "");
        // The foreign hit goes first, before a basic hit has had a chance to put a rune's buff on
        // the target.
        Hit(enemy, 10.0, 2009);
        Hit(enemy, 10.0, Basic);
        ASSERT_EQ(enemy->Applied.size(), 2u);
        EXPECT_DOUBLE_EQ(enemy->Applied[0], 10.0) << "another skill's hit is left alone";
        EXPECT_NEAR(enemy->Applied[1], 10.0 * c.factor, 1e-6);
        // Retires this enemy before the next case adds its own.
        enemy->Dead = true;
        Career->Clear();
        Career.reset();
    }
}

TEST_F(ArcherBaseTest, ShockSlowLockAndMarkGoOnTheTarget) {
    // Shock and ice are both learned. The ice arrow wins as the projectile, yet one hit still
    // leaves the effects of both.
    ASSERT_NE(MakeWith({2002, 2005, 2007}, {2066, 2079}), nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    Hit(enemy, 10.0, Basic);
    struct Expect {
        int id;
        BuffType type;
        float damageUp;
        PropertyType limit;
    };
    // Buffs are looked up under the id of the rune that put them on. The shock raises lightning
    // damage alone by 10 %; the mark of 2079 raises damage by the same amount with no limit to a
    // type.
    for (const Expect& e : {Expect{2005, BuffType::Electrify, 0.1f, PropertyType::LightningDamage},
                            Expect{2007, BuffType::LowMoveSpeed, 0.0f, PropertyType::None},
                            Expect{2066, BuffType::Immobilize, 0.0f, PropertyType::None},
                            Expect{2079, BuffType::None, 0.1f, PropertyType::None}}) {
        SCOPED_TRACE(e.id);
        BuffHandleBase* buff = nullptr;
        ASSERT_TRUE(enemy->TryGetBuff(e.id, buff));
        EXPECT_EQ(buff->BuffType, e.type);
        EXPECT_FLOAT_EQ(buff->BuffDamageUp(), e.damageUp);
        EXPECT_EQ(buff->BuffDamageUpLimit(), e.limit);
    }
}

TEST_F(ArcherBaseTest, A2060WithoutIts2004IsNotApplied) {
    auto* handle = MakeWith({}, {2060});
    ASSERT_NE(handle, nullptr);
    // 2060 names 2004 in EffectSkillId and acts under that id, so the question is asked for 2004
    // and not for 2060.
    EXPECT_FALSE(handle->HasAction(2004));
}

TEST_F(ArcherBaseTest, EachAttackGivesBackEnergyWith2008) {
    auto* handle = MakeWith({2008}, {});
    ASSERT_NE(handle, nullptr);
    RoleCareerBase* career = Career.get();
    career->SetLeftEnergy(static_cast<float>(career->MaxEnergy));
    // Emptied after the energy is set, so that what remains can come from the cast alone.
    Events.Recovered.clear();
    handle->CastSkill();
    EXPECT_FLOAT_EQ(career->LeftEnergy(), static_cast<float>(career->MaxEnergy));
    EXPECT_TRUE(Events.Recovered.empty()) << "nothing to recover at full energy";
    career->SetLeftEnergy(50.0f);
    handle->CastSkill();
    // A cast returns the 3 of 2008's row: 50 + 3 = 53.
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 53.0f);
}

TEST_F(ArcherBaseTest, TheCareerShootsTheArrowsTheRunesChose) {
    Sturdy(2.0f);
    auto* handle = MakeWith({2002, 2007}, {});
    ASSERT_NE(handle, nullptr);
    // Here the career attacks by itself instead of the test calling CastSkill.
    Career->CanCast = true;
    Run(8);
    ASSERT_FALSE(Shots().empty());
    EXPECT_EQ(Shots()[0].Row, 2007);
    // The ice arrow changes the projectile row but not the skill id, so its hits still count as
    // basic attacks for the on-hit runes.
    EXPECT_EQ(Shots()[0].SkillId, Basic);
    EXPECT_TRUE(Shots()[0].Penetrate);
    EXPECT_NEAR(Shots()[0].Damage, 100.0 * 1.2, 1e-3);
}

}  // namespace
}  // namespace GameLogic::RangedTest

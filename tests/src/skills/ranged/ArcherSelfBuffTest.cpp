// The archer's actives that shoot nothing: energy back (2042), damage reduction (2045) and the
// damage buff (2053).
#include <vector>

#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/ranged/ArcherSelfBuffSkills.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::RangedTest {
namespace {

// Casts the archer's self-targeted skills directly and checks when they are ready and what they
// leave on the career. Rows 2042, 2045 and 2053 name a handle of their own, while the other rows
// are runes that change the numbers or add effects. Runes are therefore learned before Make
// creates the handle under test. After that a test sets energy, health or an enemy, asks
// SkillReady, casts, and reads the energy, the health or the values of the buff stored under the
// skill's id.
class ArcherSelfBuffTest : public RangedFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(2042, {{"SkillHandle", "ArcherSkillHandle_2042"}, {"SkillValues", {12}}, {"SkillNumber", 20},
                            {"BuffFloor", 2}, {"SkillGroup", 1}, {"SkillEntity", "Icon_2042"}}),
            SkillRow(2043, {{"SkillValues", {30}}, {"Duration", 3.0}}),
            SkillRow(2044, {{"SkillValues", {10}}}),
            SkillRow(2045, {{"SkillHandle", "ArcherSkillHandle_2045"}, {"SkillValues", {25}}, {"Cd", 10.0},
                            {"Duration", 4.0}, {"BuffFloor", 1}, {"SkillGroup", 1}}),
            SkillRow(2046, {{"SkillValues", {6}}}),
            SkillRow(2047, {{"SkillValues", {1}}}),
            SkillRow(2053, {{"SkillHandle", "ArcherSkillHandle_2053"}, {"SkillValues", {30}}, {"Cd", 10.0},
                            {"Duration", 4.0}, {"BuffFloor", 1}, {"SkillGroup", 1}}),
            SkillRow(2054, {{"SkillValues", {20}}, {"BaseRadio", 5}}),
            SkillRow(2056, {{"SkillValues", {15}}, {"BaseRadio", 10}}),
        };
    }
};

TEST_F(ArcherSelfBuffTest, EnergyComesBackOnlyWhenMoreThanItsCountIsMissing) {
    auto* skill = Make<ArcherSkillHandle_2042>(2042);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->CD(), 12.0f) << "the value column is the cooldown";
    RoleCareerBase* career = Career.get();
    career->CanCast = true;
    // Energy is set relative to the maximum, so the test holds whatever that maximum is.
    const float max = static_cast<float>(career->MaxEnergy);
    // Exactly 20 missing equals SkillNumber and is not enough; at 21 missing the skill becomes
    // ready. The cast then gives back 20, which leaves 1 missing.
    career->SetLeftEnergy(max - 20.0f);
    EXPECT_FALSE(skill->SkillReady());
    career->SetLeftEnergy(max - 21.0f);
    EXPECT_TRUE(skill->SkillReady());
    skill->CastSkill();
    EXPECT_FLOAT_EQ(career->LeftEnergy(), max - 1.0f);
    EXPECT_EQ(View.Recovers, 0) << "no heal without 2044";
}

TEST_F(ArcherSelfBuffTest, With2043TheEnergyComesBackPerSecondAndFloor) {
    // Both runes have to be known before the handle is made, since its recovery and duration are
    // checked right afterwards.
    Learn(2043);
    Learn(2044);
    auto* skill = Make<ArcherSkillHandle_2042>(2042);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->EnergyRecover(), 10);
    EXPECT_FLOAT_EQ(skill->Duration(), 3.0f);
    RoleCareerBase* career = Career.get();
    career->SetLeftEnergy(10.0f);
    // Health is lowered to 500 so that the heal of 2044 has room: 10 % of 1000 is 100, which makes
    // 600.
    career->SetRoleHealth(Platform::LargeNumber(500.0));
    skill->CastSkill();
    EXPECT_NEAR(career->RoleHealth().ToDouble(), 600.0, 1e-3) << "10 % of the maximum";
    // With 2043 the cast puts a buff on the archer in place of the immediate gain, so the energy
    // is unchanged until the buff ticks.
    EXPECT_FLOAT_EQ(career->LeftEnergy(), 10.0f) << "nothing at once";
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(career->TryGetBuff(2042, buff));
    Run(5);  // 1.25 s of buff updates
    // From 10 energy the bounds accept a gain of 10 to 20. They do not pin down the frame on which
    // a tick falls.
    EXPECT_GE(career->LeftEnergy(), 20.0f);
    EXPECT_LE(career->LeftEnergy(), 30.0f);
}

TEST_F(ArcherSelfBuffTest, TheBuffsNeedATargetAndCarryTheirValues) {
    Learn(2045);
    Learn(2047);
    Learn(2053);
    Learn(2054);
    Learn(2056);
    auto* guard = Make<ArcherSkillHandle_2045>(2045);
    // Make has already built the career with every learned skill, so the second handle is fetched
    // from it. Both skills then act on the same career and the same target.
    auto* rage = Handle<ArcherSkillHandle_2053>(2053);
    ASSERT_NE(guard, nullptr);
    ASSERT_NE(rage, nullptr);
    RoleCareerBase* career = Career.get();
    career->CanCast = true;
    // Casting is allowed and nothing has been cast yet; what is missing is an enemy.
    EXPECT_FALSE(guard->SkillReady());
    EXPECT_FALSE(rage->SkillReady());
    Sturdy(2.0f);
    // The career has to look for enemies again before the new one counts as a target.
    career->CheckEnemy();
    EXPECT_TRUE(guard->SkillReady());
    EXPECT_TRUE(rage->SkillReady());
    // The slow must be on the archer before the guard is cast, because the cast is what lifts it.
    career->AddBuff(1, BuffType::LowMoveSpeed, nullptr, 5.0f, 1, nullptr, "");
    guard->CastSkill();
    rage->CastSkill();
    BuffHandleBase* buff = nullptr;
    EXPECT_FALSE(career->TryGetBuff(1, buff)) << "2047 lifts every slow";
    ASSERT_TRUE(career->TryGetBuff(2045, buff));
    EXPECT_EQ(buff->BuffType, BuffType::ImmuneLowMove);
    EXPECT_FLOAT_EQ(buff->BuffDicValues()->at(PropertyType::DamageReduce), 25.0f);
    ASSERT_TRUE(career->TryGetBuff(2053, buff));
    // Three rows meet in one buff. Row 2053 gives the 30 for DamageAdd, 2054 gives 20 for
    // IceDamage and its BaseRadio of 5 for FireDamageReduce, and 2056 gives 15 for PhysicalDamage
    // and its BaseRadio of 10 for MoveSpeed. The reference points into the buff, so it is valid as
    // long as the buff is.
    const BuffValues& values = *buff->BuffDicValues();
    EXPECT_FLOAT_EQ(values.at(PropertyType::DamageAdd), 30.0f);
    EXPECT_FLOAT_EQ(values.at(PropertyType::IceDamage), 20.0f);
    EXPECT_FLOAT_EQ(values.at(PropertyType::FireDamageReduce), 5.0f);
    EXPECT_FLOAT_EQ(values.at(PropertyType::PhysicalDamage), 15.0f);
    EXPECT_FLOAT_EQ(values.at(PropertyType::MoveSpeed), 10.0f);
}

}  // namespace
}  // namespace GameLogic::RangedTest

// How the assassin's handles act on one another in one controller: the growth per cast raises the
// casting skill's own shot, the fury raises the basic attack's bleed and the volley's poison, and a
// bad rune row ends only its own handle's refresh.
#include <vector>

#include "src/skills/assassin/AssassinBaseSkillHandle.h"
#include "src/skills/assassin/AssassinBladeSkills.h"
#include "src/skills/assassin/AssassinPassiveSkills.h"
#include "src/skills/assassin/AssassinShotSkills.h"
#include "src/skills/core/BuffHandleBase.h"
#include "tests/src/skills/ranged/AssassinFixture.h"

namespace GameLogic::AssassinTest {
namespace {

// Runs several of the assassin's handles in one controller and checks what one does to another's
// numbers. The learned skills become handles of the same career, so a cast or a buff of one can
// change a shot or a tick of the next. The tests learn everything first, then let MakeAssassin
// create and refresh the controller, and afterwards cast and hit by hand. TickOn serves as the
// measure for damage over time, before and after the fury.
class AssassinCrossSkillTest : public AssassinFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(9000, {{"SkillHandle", "AssassinBaseSkillHandle"}, {"SkillValues", {100}}, {"SkillEntity", "2013"}}),
            SkillRow(9001, {{"SkillValues", {20}}, {"SkillEntity", "Knife"}}),  // not a row id
            SkillRow(9002, {{"SkillValues", {0}}}),
            SkillRow(9006, {{"SkillValues", {50}}, {"Duration", 3.0}, {"BuffFloor", 5}, {"BuffState", "Blood"}}),
            SkillRow(9015, {{"SkillHandle", "AssassinSkillHandle_9015"}, {"SkillValues", {100}}, {"SkillNumber", 2},
                            {"SkillEntity", "9015"}, {"Cd", 5.0}, {"SkillGroup", 1}, {"Range", 6.0}, {"Duration", 1.0}}),
            SkillRow(9019, {{"SkillValues", {1}}, {"SkillEntity", "9015"}}),
            SkillRow(9020, {{"SkillValues", {0}}, {"SkillNumber", 2}}),
            SkillRow(9021, {{"SkillValues", {10}}, {"Duration", 3.0}, {"BuffFloor", 5}, {"BuffState", "Poisoned"}}),
            SkillRow(9031, {{"SkillHandle", "AssassinSkillHandle_9031"}, {"SkillValues", {100}},
                            {"SkillEntity", "9031"}, {"Cd", 5.0}, {"SkillGroup", 2}, {"Range", 8.0}}),
            SkillRow(9053, {{"SkillHandle", "AssassinSkillHandle_9053"}, {"SkillValues", {0}},
                            {"BuffProperty", "AttackRate"}, {"Cd", 10.0}, {"Duration", 3.0}, {"BuffFloor", 1},
                            {"SkillGroup", 4}}),
            SkillRow(9055, {{"SkillValues", {50}}}),
            SkillRow(9154, {{"SkillHandle", "AssassinSkillHandle_9154"}, {"SkillValues", {10}}}),
        };
    }
    // The rune row 9019 points at 9015, so the bouncing volley needs no further projectile row,
    // while "Knife" in 9001 matches none of these.
    std::vector<int> BulletIds() const override { return {2013, 9015, 9031}; }
    // Runs the buff's action once and returns the damage it dealt. -1 stands for a missing buff or
    // an action without damage, so neither can be taken for a tick of 0. Earlier hits on the enemy
    // are cleared, so a test must read them before it calls this.
    static double TickOn(FakeUnit* enemy, int buffId) {
        BuffHandleBase* buff = nullptr;
        if (!enemy->TryGetBuff(buffId, buff)) return -1.0;
        enemy->Applied.clear();
        buff->DoBuffAction();
        return enemy->Applied.empty() ? -1.0 : enemy->Applied.back();
    }
};

TEST_F(AssassinCrossSkillTest, EachCastOfTheShotAlreadyDealsItsGrowth) {
    Learn(9154);
    auto* shot = MakeAssassin<AssassinSkillHandle_9031>(9031);
    ASSERT_NE(shot, nullptr);
    Aim(Sturdy(5.0f));
    for (int i = 0; i < 3; ++i) {
        shot->CastSkill();
        // One frame after a cast lets its shot appear before the next cast, which keeps Shots() in
        // casting order. The direct casts aren't held back by the 5 s cooldown.
        Run(1);
    }
    ASSERT_EQ(Shots().size(), 3u);
    // The growth is 10 percent for each earlier cast: 100 x (1 + 0.1 x 2) = 120 for the third.
    ExpectNear({Shots()[0].Damage, Shots()[1].Damage, Shots()[2].Damage}, {100.0, 110.0, 120.0});
}

TEST_F(AssassinCrossSkillTest, TheFuryRaisesTheBleedOfTheBasicAttackAndThePoisonOfTheVolley) {
    // Skills and runes are learned before the controller exists, so its refresh finds them all;
    // 9055 is the rune through which the fury acts on ticks.
    for (int id : {9000, 9002, 9006, 9015, 9019, 9020, 9021, 9055}) Learn(id);
    auto* fury = MakeAssassin<AssassinSkillHandle_9053>(9053);
    ASSERT_NE(fury, nullptr);
    FakeUnit* enemy = Sturdy(3.0f);
    Hit(enemy, 100.0, 9000);
    Hit(enemy, 100.0, 9015);
    // Both ticks are measured before the fury as the base. The buffs stay on the enemy, so the
    // later rise shows that the fury works when a tick is dealt, not when the buff is applied.
    const double bleed = TickOn(enemy, 9006);
    const double poison = TickOn(enemy, 9021);
    fury->CastSkill();
    EXPECT_NEAR(TickOn(enemy, 9006), bleed * 1.5, 1e-3);
    EXPECT_NEAR(TickOn(enemy, 9021), poison * 1.5, 1e-3);
    // The absolute values pin the base down as well: 50 and 10, which the fury lifts to 75 and 15.
    EXPECT_NEAR(bleed, 50.0, 1e-3);
    EXPECT_NEAR(poison, 10.0, 1e-3);
}

TEST_F(AssassinCrossSkillTest, ABadRuneRowEndsOnlyItsOwnHandlesRefresh) {
    Learn(9000);
    Learn(9001);  // its SkillEntity is no projectile row id
    Learn(9019);
    // The volley and the basic attack are refreshed by the same controller, so a failure that
    // escaped from the basic attack could keep the volley from its own runes.
    auto* volley = MakeAssassin<AssassinSkillHandle_9015>(9015);
    ASSERT_NE(volley, nullptr);
    EXPECT_EQ(volley->Bounce(), 1) << "the volley refreshed in full";
    // The basic attack's handle came into being with the controller because 9000 was learned; it
    // stays there although its refresh broke off.
    auto* basic = Handle<AssassinBaseSkillHandle>(9000);
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->BulletConfig(), nullptr) << "the basic refresh stopped at 9001";
    Aim(Sturdy(3.0f));
    // The half-refreshed handle has no projectile row now, and a second of frames with a target in
    // reach must still pass.
    Run(4);  // the battle goes on
    EXPECT_FALSE(Career->IsDead);
}

}  // namespace
}  // namespace GameLogic::AssassinTest

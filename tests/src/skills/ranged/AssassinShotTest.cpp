// The assassin's piercing shot (9031) and self-buffs (9042, 9045, 9053): empowered and growing
// shots, the free shot, the explosion of the first enemy, no target; the heal on a dodge, the
// hunt's cooldown and energy, the fury's damage over time.
#include <algorithm>
#include <vector>

#include "src/battle/EnemyEntity.h"
#include "src/skills/assassin/AssassinShotSkills.h"
#include "src/skills/core/BuffHandleBase.h"
#include "tests/src/skills/ranged/AssassinFixture.h"

namespace GameLogic::AssassinTest {
namespace {

// Tests the piercing shot with its runes and three timed self-buffs. For the shot, the tests cast,
// let frames show the projectiles and compare damage, cast count and remaining explosions. For the
// buffs they cast once, trigger the effect while the buff runs, and trigger it again after its 3
// s, when it must have no effect. Died, HitRole and HitWith supply the triggers, so no enemy has
// to fight or die. Runes go in before MakeAssassin, or before a further OnPropertyChange.
constexpr int Pierce = 9031;

class AssassinShotTest : public AssassinFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(Pierce, {{"SkillHandle", "AssassinSkillHandle_9031"}, {"SkillValues", {100}},
                              {"SkillEntity", "9031"}, {"Cd", 5.0}, {"SkillGroup", 2}, {"Range", 8.0}}),
            SkillRow(9032, {{"SkillValues", {100}}, {"SkillNumber", 3}, {"SkillEntity", "9032"}}),
            SkillRow(9111, {{"SkillValues", {0}}, {"SkillNumber", 2}}),
            SkillRow(9034, {{"SkillValues", {50}}}),
            SkillRow(9035, {{"SkillValues", {0}}, {"BaseRadio", 0}, {"Duration", 1.0}}),
            SkillRow(9201, {{"SkillValues", {0}}, {"BaseRadio", 0}}),
            SkillRow(9202, {{"SkillValues", {10}}, {"BuffFloor", 2}}),
            SkillRow(9042, {{"SkillHandle", "AssassinSkillHandle_9042"}, {"SkillValues", {20}},
                            {"BuffProperty", "AttackRate"}, {"Cd", 10.0}, {"Duration", 3.0}, {"BuffFloor", 1},
                            {"SkillGroup", 3}}),
            SkillRow(9043, {{"SkillValues", {10}}, {"Cd", 1.0}}),
            SkillRow(9045, {{"SkillHandle", "AssassinSkillHandle_9045"}, {"SkillValues", {50}}, {"Cd", 10.0},
                            {"Duration", 3.0}, {"BuffFloor", 1}, {"SkillGroup", 3}, {"Range", 6.0}}),
            SkillRow(9046, {{"SkillValues", {50}}}),
            SkillRow(9047, {{"SkillValues", {2}}}),
            SkillRow(9053, {{"SkillHandle", "AssassinSkillHandle_9053"}, {"SkillValues", {10}},
                            {"BuffProperty", "AttackRate"}, {"Cd", 10.0}, {"Duration", 3.0}, {"BuffFloor", 1},
                            {"SkillGroup", 4}}),
            SkillRow(9055, {{"SkillValues", {50}}}),
        };
    }
    std::vector<int> BulletIds() const override { return {9031, 9032}; }
    // The skill id is -1, so whatever reacts to this death does so without asking which skill
    // killed.
    static void Died() {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr),
                                            -1, 0);
    }
    // A hit on the role from an enemy, dealt (damage) or dodged (0).
    void HitRole(double damage, bool buffDamage = false) {
        // A damage of 0 is how a dodge reaches the listeners.
        DamageData* data = DamageData::Create(Platform::LargeNumber(damage), -1, Avatar, false, {}, false, 5, false);
        data->IsBuffDamage = buffDamage;
        Avatar->DoDamage(data);
    }
    // Both kinds of hit carry the same skill id -1 and differ just in IsBuffDamage, so a handle
    // that tells them apart must go by that mark.
    void HitWith(FakeUnit* target, double damage, bool buffDamage) {
        DamageData* data =
            DamageData::Create(Platform::LargeNumber(damage), Avatar->Id(), target, false, {}, false, -1, false);
        data->IsBuffDamage = buffDamage;
        target->DoDamage(data);
    }
};

TEST_F(AssassinShotTest, EveryThirdShotIsEmpoweredAndTheShotsGrowToTheirCap) {
    Learn(9032);
    EquipSkillData::Data[9201] = 1;
    EquipSkillData::Data[9202] = 1;
    auto* shot = MakeAssassin<AssassinSkillHandle_9031>(Pierce);
    ASSERT_NE(shot, nullptr);
    Aim(Sturdy(5.0f));
    // The growth is 10 percent per earlier cast, capped at two stacks: 1.0, 1.1, 1.2, 1.2, 1.2.
    // The third cast is the empowered one and doubles its share, so it deals 100 x 1.2 x 2 = 240.
    const std::vector<double> factors = {1.0, 1.1, 1.2 * 2, 1.2, 1.2};
    for (size_t i = 0; i < factors.size(); ++i) {
        shot->CastSkill();
        Run(1);
    }
    ASSERT_EQ(Shots().size(), factors.size());
    for (size_t i = 0; i < factors.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(Shots()[i].Damage, 100.0 * factors[i], 1e-3);
        EXPECT_EQ(Shots()[i].Row, 9032);
        EXPECT_TRUE(Shots()[i].Penetrate);
        EXPECT_EQ(Shots()[i].SkillId, Pierce);
    }
    // The third cast set the count back to 0, and the fourth and fifth brought it to 2.
    EXPECT_EQ(shot->CastCount(), 2);
    // A refresh that lowers the count below the casts already counted: the next cast is empowered.
    EquipSkillData::Data[9111] = 1;
    // The newly worn rune takes effect with this refresh. It brings the count of 3 down by 2 to 1
    // while 2 casts are already counted, so a test for equality would never be met; the count has
    // to be compared as reached or passed.
    Career->OnPropertyChange();
    shot->CastSkill();
    Run(1);
    EXPECT_NEAR(Shots().back().Damage, 100.0 * 1.2 * 2, 1e-3);
    EXPECT_EQ(shot->CastCount(), 0);
}

TEST_F(AssassinShotTest, WithoutATargetNothingIsFired) {
    auto* shot = MakeAssassin<AssassinSkillHandle_9031>(Pierce);
    shot->CastSkill();
    Run(2);
    EXPECT_TRUE(Shots().empty());
}

TEST_F(AssassinShotTest, OneFreeShotComesFromTheFirstDeathInsideTheWindow) {
    Learn(9034);
    Learn(9035);
    auto* shot = MakeAssassin<AssassinSkillHandle_9031>(Pierce);
    Aim(Sturdy(5.0f));
    shot->CastSkill();
    EXPECT_EQ(shot->ExplosionsLeft(), 1);
    // Both deaths fall inside the 1.0 s window, but the first uses up the free shot.
    Died();
    Died();
    Run(1);
    EXPECT_EQ(Shots().size(), 2u) << "the cast and a single free shot";
    // The free shot brings an explosion of its own, in addition to the one still unused from the
    // cast.
    EXPECT_EQ(shot->ExplosionsLeft(), 2);
    EXPECT_NEAR(Shots()[1].Damage, 100.0, 1e-3);
    shot->CastSkill();
    // 1.25 s is past the window of 1.0 s. The second cast's own shot appears during these frames
    // and makes up the third in the total.
    Run(5);  // the window is over
    Died();
    Run(1);
    EXPECT_EQ(Shots().size(), 3u);
}

TEST_F(AssassinShotTest, APiercingShotExplodesAtItsFirstEnemyOnly) {
    Learn(9034);
    auto* shot = MakeAssassin<AssassinSkillHandle_9031>(Pierce);
    FakeUnit* first = Sturdy(3.0f);
    // Half a unit from the first enemy, this one is caught by the explosion; the enemy at 6.0 is
    // too far away.
    FakeUnit* beside = Sturdy(3.5f);
    FakeUnit* second = Sturdy(6.0f);
    Aim(first);
    shot->CastSkill();
    // The hits are dealt by hand under the shot's skill id. No frame is run, so the projectile
    // itself adds nothing to the lists.
    Hit(first, 100.0, Pierce);
    Hit(second, 100.0, Pierce);
    std::vector<double> struck = Taken(first);
    // Sorted, because it doesn't matter whether the hit or its explosion is recorded first.
    std::sort(struck.begin(), struck.end());
    EXPECT_EQ(struck, (std::vector<double>{50.0, 100.0})) << "the hit and its own explosion";
    ExpectNear(Taken(beside), {50.0});
    ExpectNear(Taken(second), {100.0});
    // The cast had one explosion and the first hit took it, which is why the second enemy's hit
    // sets off nothing.
    EXPECT_EQ(shot->ExplosionsLeft(), 0);
}

TEST_F(AssassinShotTest, TheEvasionBuffHealsOnADodgeOncePerCooldownWhileItRuns) {
    Learn(9043);
    auto* buff = MakeAssassin<AssassinSkillHandle_9042>(9042);
    ASSERT_NE(buff, nullptr);
    Career->SetRoleHealth(Platform::LargeNumber(500.0));
    HitRole(0.0);
    EXPECT_DOUBLE_EQ(Career->RoleHealth().ToDouble(), 500.0) << "no buff yet";
    buff->CastSkill();
    HitRole(0.0);
    // The heal is 10 percent of the missing health: 500 of 1000 are missing, so 50. The later one,
    // at 550, is 45.
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 550.0, 1e-3);
    HitRole(0.0);
    HitRole(10.0);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 550.0, 1e-3) << "the heal's cooldown; a dealt hit heals nothing";
    // 1.25 s is longer than the heal's 1.0 s cooldown and still well inside the 3 s of the buff.
    Run(5);
    HitRole(0.0);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 595.0, 1e-3);
    // 3.25 s have now passed since the cast. The heal's cooldown has long run out too, so it is
    // the ended buff that prevents a heal.
    Run(8);
    HitRole(0.0);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 595.0, 1e-3) << "the buff is over";
}

TEST_F(AssassinShotTest, AFreshHuntCastsAndItsKillsShortenOnlyItsOwnCooldownWhileItRuns) {
    Learn(9046);
    Learn(9047);
    // The shot is learned as well, so that a second skill with a cooldown of its own sits in the
    // same controller.
    Learn(Pierce);
    auto* hunt = MakeAssassin<AssassinSkillHandle_9045>(9045);
    auto* shot = Handle<AssassinSkillHandle_9031>(Pierce);
    ASSERT_NE(hunt, nullptr);
    ASSERT_NE(shot, nullptr);
    Aim(Sturdy(3.0f));
    Career->SetLeftEnergy(50.0f);
    // Casting is allowed for a single frame, so here the controller itself has to find the hunt
    // ready and cast it.
    Career->CanCast = true;
    Run(1);
    Career->CanCast = false;
    EXPECT_GT(hunt->Duration(), 0.0f) << "a handle that never cast may cast";
    EXPECT_GT(hunt->LeftCDTime(), 9.0f);
    // This gives the shot a running cooldown; at 0 it couldn't show whether the kill had shortened
    // it.
    shot->CastSkill();
    const float hunted = hunt->LeftCDTime();
    const float other = shot->LeftCDTime();
    Died();
    // The kill takes away 50 percent of what is left of the cooldown, not of the full 10 s.
    EXPECT_NEAR(hunt->LeftCDTime(), hunted * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(shot->LeftCDTime(), other);
    Run(5);
    EXPECT_GT(Career->LeftEnergy(), 50.0f) << "energy every second of the buff";
    Run(8);
    // Read again after the frames, since the cooldown has gone on falling and may now change only
    // through the death.
    const float after = hunt->LeftCDTime();
    Died();
    EXPECT_FLOAT_EQ(hunt->LeftCDTime(), after) << "the buff is over";
}

TEST_F(AssassinShotTest, TheFuryRaisesOnlyDamageOverTimeAndOnlyWithItsRune) {
    for (bool rune : {false, true}) {
        SCOPED_TRACE(rune);
        // Drops the talents of the first pass, so the rune alone makes the difference between the
        // two.
        Role->SkillData.clear();
        if (rune) Learn(9055);
        auto* fury = MakeAssassin<AssassinSkillHandle_9053>(9053);
        ASSERT_NE(fury, nullptr);
        FakeUnit* enemy = Sturdy(3.0f);
        fury->CastSkill();
        HitWith(enemy, 100.0, true);
        HitWith(enemy, 100.0, false);
        // 3.25 s outlast the fury, so the last tick is back at 100 even with the rune.
        Run(13);
        HitWith(enemy, 100.0, true);
        ExpectNear(Taken(enemy), {rune ? 150.0 : 100.0, 100.0, 100.0});
        Career->Clear();
        Career.reset();
        // The next pass sets up its own enemy and controller, so those of this one are removed.
        Enemies.clear();
    }
}

}  // namespace
}  // namespace GameLogic::AssassinTest

// The toxic skill: the slash along the aim hits each enemy in its capsule once, the rain replaces
// it, later casts grow stronger, kills raise snakes up to their cap and then stacks, the snakes'
// bites leave venom, and the snake-cap bonus.
#include "src/battle/enemy/EnemyEntity.h"
#include "src/skills/summon/SummonSkillHandle_6028.h"
#include "tests/src/skills/summon/SummonFixture.h"

namespace GameLogic::SummonTest {
namespace {

// Given to 6029 as its SkillEntity and compared with the Row of each shot, so the two must stay
// the same number.
constexpr int RainRow = 5012;
// The snakes borrow the hound's row. A creature of another kind, such as the Shade raised below,
// therefore needs a different row.
constexpr int Snake = SummonRows::Hound;

class ToxicSlashTest : public SummonFixture {
protected:
    // The caps are kept small so that few events reach them: two snakes from the SkillNumber of
    // 6031 and two stacks from the BuffFloor of 6057. The bonuses are round percentages, 10 per
    // earlier cast from 6202 and 50 at the snake cap from 6115.
    std::vector<Json> SkillRows() const override {
        return {Summon(6028, {{"SkillHandle", "GameLogic.SummonSkillHandle_6028"}, {"SkillValues", {100, 100, 100}},
                              {"Cd", 5.0}, {"Range", 6.0}, {"SkillEntity", "Anim_Skill_6028"}}),
                Summon(6029, {{"SkillValues", {0, 0, 0}}, {"SkillEntity", std::to_string(RainRow)}, {"SkillNumber", 5}}),
                Summon(6030, {{"SkillValues", {50, 50, 50}}}),
                SkillRow(6057, {{"SkillValues", {10, 10, 10}}, {"BuffFloor", 2}}),
                Summon(6031, {{"SkillValues", {50, 50, 50}}, {"SkillEntity", std::to_string(Snake)},
                              {"Duration", 6.0}, {"SkillNumber", 2}}),
                Summon(6032, {{"SkillValues", {10, 10, 10}}, {"BaseRadio", 10.0}, {"Duration", 4.0}, {"BuffFloor", 3},
                              {"DamageType", "ToxinDamage"}}),
                SkillRow(6115, {{"SkillValues", {50, 50, 50}}}),
                SkillRow(6202, {{"SkillValues", {10, 10, 10}}, {"BuffFloor", 5}})};
    }
    SummonSkillHandle_6028* Make() { return MakeSummoner<SummonSkillHandle_6028>(6028); }
    // Sends the death event without an enemy, so only the skill id tells the handle whose kill it
    // was. The cast gives the null the pointer type that goes with the event.
    static void Kill(int skillId) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr),
                                            skillId, 0);
    }
    // Casts directly without asking Ready, so several casts can follow each other without waiting
    // out the 5 s cooldown.
    void CastAndRun(SummonSkillHandle_6028* handle) {
        handle->CastSkill();
        Run(8);
    }
};

TEST_F(ToxicSlashTest, TheSlashHitsEveryEnemyInItsCapsuleOnceAndGrowsWithLaterCasts) {
    // Two enemies stand along the aim, one near its far end at 6.0 and slightly off the line. The
    // other two are too far to the side and behind the role.
    FakeUnit* near = Sturdy(2.0f);
    FakeUnit* far = Sturdy(6.0f, 0.5f);
    FakeUnit* aside = Sturdy(3.0f, 3.8f);
    FakeUnit* behind = Sturdy(-2.0f);
    Wear(6202);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    Career->CheckEnemy();
    // The slash follows the target, so the places above only mean something once the near enemy is
    // known to be the one aimed at.
    ASSERT_EQ(Career->TargetEnemy(), near);
    CastAndRun(handle);
    // These stop the test on a miss, because the entries of Applied are read by index further
    // down.
    ASSERT_EQ(near->Applied.size(), 1u);
    ASSERT_EQ(far->Applied.size(), 1u);
    EXPECT_TRUE(aside->Applied.empty());
    EXPECT_TRUE(behind->Applied.empty());
    EXPECT_EQ(RangedHit::FloorsOf(near, SummonSkillHandle_6028::SnakeBiteId), 0) << "the slash leaves no venom";
    // The slash damages directly and shows no shot, unlike the rain.
    EXPECT_TRUE(Shots().empty());
    CastAndRun(handle);
    CastAndRun(handle);
    ASSERT_EQ(near->Applied.size(), 3u);
    // The third cast has two earlier ones behind it: 1 + 2 x 0.1 = 1.2. Dividing by the first hit
    // keeps the attack value out of the check.
    EXPECT_NEAR(near->Applied[2] / near->Applied[0], 1.2, 1e-4) << "two earlier casts at 10 % each";
}

TEST_F(ToxicSlashTest, TheRainReplacesTheSlashWithShotsBesideRandomEnemies) {
    FakeUnit* enemy = Sturdy(3.0f);
    Learn(6029);
    Learn(6030);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    Career->CheckEnemy();
    CastAndRun(handle);
    EXPECT_TRUE(enemy->Applied.empty()) << "no slash";
    // Five is the SkillNumber of 6029. Stopping on a wrong count also keeps the loop below from
    // passing over an empty list.
    ASSERT_EQ(Shots().size(), 5u);
    for (const ShownShot& s : Shots()) {
        EXPECT_EQ(s.Row, RainRow);
        EXPECT_EQ(s.SkillId, 6028);
        EXPECT_LE((s.Start - Platform::Vector2{3.0f, 0.0f}).Magnitude(), 1.0f + 1e-4f);
        // The 50 of 6030 read as half as much again: 1 + 0.5 = 1.5.
        EXPECT_FLOAT_EQ(s.ExplosionRangeAdd, 1.5f);
    }
}

TEST_F(ToxicSlashTest, KillsRaiseSnakesUpToTheCapThenStacksAndBitesLeaveVenom) {
    Learn(6029);
    Learn(6030);
    Wear(6057);
    Learn(6031);
    Learn(6032);
    Wear(6115);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    Kill(SummonSkillHandle_6028::SnakeBiteId);  // a snake's kill raises nothing
    Kill(-1);
    // Gives a wrongly raised snake time to appear before the count is read.
    Run(2);
    EXPECT_EQ(handle->SnakeNumber(), 0);
    Kill(6028);
    Kill(6028);
    // Snakes still on their way are counted, so kills in quick succession cannot go past the cap.
    EXPECT_EQ(handle->SnakeNumber(), 2) << "counted before the shows";
    Run(2);
    ASSERT_EQ(handle->Snakes().size(), 2u);
    // The snakes hit under their own id. That is how their kills are told from those of 6028, and
    // without it snakes would raise more snakes.
    EXPECT_EQ(handle->Snakes()[0]->Data()->SkillId(), SummonSkillHandle_6028::SnakeBiteId);
    EXPECT_EQ(handle->Floor6057(), 0);
    Kill(6028);  // at the cap: a stack instead
    EXPECT_EQ(handle->Floor6057(), 1);

    // At the cap every hit of the skill and of the snakes is raised by half; bites leave venom.
    FakeUnit* enemy = Sturdy(3.0f);
    Hit(enemy, 100.0, 6028);
    // Two of two snakes are alive, so the 50 % of 6115 applies: 100 x 1.5 = 150.
    EXPECT_NEAR(enemy->Applied.back(), 150.0, 1e-4);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, SummonSkillHandle_6028::SnakeBiteId), 0);
    Hit(enemy, 100.0, SummonSkillHandle_6028::SnakeBiteId);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, SummonSkillHandle_6028::SnakeBiteId), 1);

    // A snake's death frees its place and adds a stack, up to the stacks' cap.
    handle->Snakes()[0]->DoDead();
    // 2 - 1 = 1 snake, and the stack from the third kill grows from 1 to 2, which is already the
    // stacks' cap.
    EXPECT_EQ(handle->SnakeNumber(), 1);
    EXPECT_EQ(handle->Floor6057(), 2);
    Raise(SummonRows::Shade, 1.0f, 0.0f)->DoDead();
    EXPECT_EQ(handle->Floor6057(), 2) << "capped";
    Hit(enemy, 100.0, 6028);
    // With one snake of two the bonus is gone at once and the same hit is back to 100.
    EXPECT_NEAR(enemy->Applied.back(), 100.0, 1e-4) << "below the snake cap";
}

}  // namespace
}  // namespace GameLogic::SummonTest

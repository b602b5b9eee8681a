// The homing orbs (3021) and the detonation marks (3024): whom the orbs chase, the marks that hits
// of any source raise, their cooldown and energy, and the explosions released ten at a time.
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/magic/MagicMarkSkillHandles.h"
#include "tests/src/skills/magic/MagicFixture.h"

namespace GameLogic::MagicTest {
namespace {

// Fires the orbs and raises marks with direct hits, then compares the shots with the skill's own
// counters. A hit adds floors to an enemy; a full mark is paid for, put in the queue and starts a
// cooldown for that enemy. Later frames turn the queue into explosions, so Queued is read before
// Run and the shots after it.
class MagicMarkSkillTest : public MagicFixture {
protected:
    std::vector<Json> SkillRows() const override {
        return {
            Magic(3021, {{"SkillHandle", "GameLogic.MagicSkillHandle_3021"}, {"SkillValues", {50.0}}, {"Range", 7.0},
                         {"SkillNumber", 3}, {"Duration", 4.0}, {"SkillEntity", "5006"}, {"SkillGroup", 2}}),
            Magic(3024, {{"SkillHandle", "GameLogic.MagicSkillHandle_3024"}, {"SkillValues", {100.0}}, {"Cd", 2.0},
                         {"NeedPower", 2}, {"Duration", 5.0}, {"BuffFloor", 3}, {"SkillEntity", "5007"}}),
            Rune(3025, {{"SkillValues", {1.0}}}),
            Rune(3208, {{"SkillValues", {10.0}}, {"BaseRadio", 50.0}}),
        };
    }
    // Gives 100 energy, enough for 50 detonations at 2 each. A test about lacking energy lowers it
    // after this call.
    MagicSkillHandle_3024* Marks() {
        auto* skill = MakeMagic<MagicSkillHandle_3024>(3024);
        Career->SetLeftEnergy(100.0f);
        return skill;
    }
};

TEST_F(MagicMarkSkillTest, OrbsChaseTheFoundEnemiesInReverseAndTheSurplusTheLast) {
    auto* skill = MakeMagic<MagicSkillHandle_3021>(3021);
    ASSERT_NE(skill, nullptr);
    FakeUnit* first = Sturdy(2.0f);
    FakeUnit* second = Sturdy(3.0f);
    skill->CastSkill();
    Run(6);
    ASSERT_EQ(ShotsOf(5006), 3);
    // The query finds first, then second. Orbs count down from the end of that list and stay at
    // its start once it is used up, so three orbs take the indices 1, 0 and 0.
    EXPECT_EQ(Shots()[0].Target, second);
    EXPECT_EQ(Shots()[1].Target, first);
    EXPECT_EQ(Shots()[2].Target, first);
    EXPECT_EQ(Shots()[0].Type, PropertyType::RangeDamage);
    EXPECT_FLOAT_EQ(Shots()[0].Duration, 4.0f);
}

TEST_F(MagicMarkSkillTest, NoEnemyFoundAndNoneInTheBattleFiresNoOrb) {
    auto* skill = MakeMagic<MagicSkillHandle_3021>(3021);
    ASSERT_NE(skill, nullptr);
    skill->CastSkill();
    Run(4);
    EXPECT_EQ(ShotsOf(5006), 0);
}

TEST_F(MagicMarkSkillTest, AllColliderQueriesGrowOneBuffer) {
    auto* skill = MakeMagic<MagicSkillHandle_3021>(3021);
    ASSERT_NE(skill, nullptr);
    // The enemies stand from 1.0 to 4.9, all within the range of 7. A capacity of 41 leaves a slot
    // free beside the 40, which shows the result was not cut short.
    for (int i = 0; i < 40; ++i) Sturdy(1.0f + 0.1f * static_cast<float>(i));
    skill->CastSkill();
    EXPECT_GE(skill->QueryCapacity(), 41u) << "every one of the 40 found, not the first 32";
    const size_t grown = skill->QueryCapacity();
    Run(6);
    skill->CastSkill();
    EXPECT_EQ(skill->QueryCapacity(), grown) << "kept for the next query";
}

TEST_F(MagicMarkSkillTest, MarksIgnoreTicksUnownedIdsAndEnemiesOnCooldown) {
    auto* skill = Marks();
    ASSERT_NE(skill, nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    // -1 is the id of damage ticks and 0 belongs to no skill; neither may raise a mark.
    Hit(enemy, 10.0, -1);
    Hit(enemy, 10.0, 0);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3024), 0);
    Hit(enemy, 10.0, 3000);
    Hit(enemy, 10.0, 3007);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3024), 2);
    // The third floor reaches BuffFloor 3: the mark goes, one explosion is queued, the enemy's
    // cooldown starts and 2 of 100 energy are paid.
    Hit(enemy, 10.0, 3000);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3024), 0) << "detonated";
    EXPECT_EQ(skill->Queued(), 1u);
    EXPECT_EQ(skill->OnCooldown(), 1u);
    EXPECT_FLOAT_EQ(Career->LeftEnergy(), 98.0f);
    const int counted = skill->CountedFloors();
    Hit(enemy, 10.0, 3000);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3024), 0) << "on cooldown";
    EXPECT_EQ(skill->CountedFloors(), counted);
    // 2.25 s, just past the cooldown of 2 s.
    Run(9);
    EXPECT_EQ(skill->OnCooldown(), 0u) << "2 s, the row's value";
    Hit(enemy, 10.0, 3000);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3024), 1);
}

TEST_F(MagicMarkSkillTest, AFullMarkWaitsForTheEnergy) {
    auto* skill = Marks();
    ASSERT_NE(skill, nullptr);
    Career->SetLeftEnergy(1.0f);
    FakeUnit* enemy = Sturdy(2.0f);
    // The fourth hit leaves the mark at its limit of 3: without the energy it is neither raised
    // further nor lost, and the next hit after the refill detonates it.
    for (int i = 0; i < 4; ++i) Hit(enemy, 10.0, 3000);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3024), 3);
    EXPECT_EQ(skill->Queued(), 0u);
    Career->SetLeftEnergy(50.0f);
    Hit(enemy, 10.0, 3000);
    EXPECT_EQ(skill->Queued(), 1u);
}

TEST_F(MagicMarkSkillTest, TwentyFiveDetonationsLeaveAsTenTenAndFive) {
    auto* skill = Marks();
    ASSERT_NE(skill, nullptr);
    for (int i = 0; i < 25; ++i) {
        FakeUnit* enemy = Sturdy(2.0f + 0.01f * static_cast<float>(i));
        // Three hits fill each mark, so 25 enemies cost 50 of the 100 energy and none is refused.
        for (int h = 0; h < 3; ++h) Hit(enemy, 10.0, 3000);
    }
    ASSERT_EQ(skill->Queued(), 25u);
    // Shots shown when each new batch had just started (its first show completes on a later frame).
    std::vector<int> batchStarts;
    int batches = 0;
    // 80 frames, or 20 s, are an upper bound that leaves the queue time to empty.
    for (int frame = 0; frame < 80; ++frame) {
        Run(1);
        if (skill->Batches() != batches) {
            batches = skill->Batches();
            // Each batch must begin only after the one before it is completely shown; an early
            // start would record a number below 10 or 20.
            batchStarts.push_back(ShotsOf(5007));
        }
    }
    EXPECT_EQ(batchStarts, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(ShotsOf(5007), 25);
    EXPECT_EQ(skill->Queued(), 0u);
}

TEST_F(MagicMarkSkillTest, ExplosionHitsAddTheirFloorsAndGrowthCountsEarlierMarks) {
    Learn(3025);
    Wear(3208);
    auto* skill = Marks();
    ASSERT_NE(skill, nullptr);
    // The basic floor plus 3025's 1. It counts for hits of the explosion itself, while other hits
    // still add one.
    EXPECT_EQ(skill->Floor(), 2);
    FakeUnit* enemy = Sturdy(2.0f);
    FakeUnit* other = Sturdy(2.1f);
    Hit(other, 10.0, 3000);
    Hit(enemy, 10.0, 3000);
    // The enemy's mark goes from 1 to 3 and is full. Together with the one floor on the other
    // enemy, 1 + 1 + 2 = 4 floors have been counted, and 10 percent for each turns 100 into 140.
    Hit(enemy, 10.0, 3024);  // an explosion hit adds two floors: full
    ASSERT_EQ(skill->Queued(), 1u);
    Run(2);
    ASSERT_EQ(ShotsOf(5007), 1);
    EXPECT_NEAR(Shots()[0].Damage, 100.0 * (1.0 + 0.4), 1e-3) << "four floors counted before it, 10 % each";
}

}  // namespace
}  // namespace GameLogic::MagicTest

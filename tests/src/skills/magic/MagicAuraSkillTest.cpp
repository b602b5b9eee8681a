// The storm (3027), the aura (3037) and the buffs of 3034 and 3046: pulse timing and counts, spent
// energy kept for the ice blast, the debuff that lapses after leaving the aura, and the boost on
// weakened enemies of any source's hits.
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/magic/MagicAuraSkillHandles.h"
#include "tests/src/skills/magic/MagicFixture.h"

namespace GameLogic::MagicTest {
namespace {

// Casts the skills on a field stepped in frames of a quarter second, then reads the outcome from
// the recorded shots, the damage units took and the buffs they carry. SkillRows supplies the
// numbers behind the expected values, and SetUp makes enemy buffs age with the frames. The first
// test lets the career cast by itself; the others call CastSkill or send the energy event. Runes
// are learned or worn before the handle is made, or Refresh is called afterwards, so that the
// handle takes them in.
class MagicAuraSkillTest : public MagicFixture {
protected:
    // Percentages are written as whole numbers: the 20.0 in 3210's BaseRadio lifts the storm's
    // cost from 10 to 12, and 3049's 50.0 lifts a hit of 10 to 15.
    std::vector<Json> SkillRows() const override {
        return {
            Magic(3027, {{"SkillHandle", "GameLogic.MagicSkillHandle_3027"}, {"SkillValues", {50.0}}, {"Range", 7.0},
                         {"Cd", 20.0}, {"NeedPower", 10}, {"Duration", 3.0}, {"SkillNumber", 3},
                         {"SkillEntity", "5008"}, {"SkillGroup", 2}}),
            Rune(3066, {{"SkillValues", {0.0}}, {"SkillNumber", 20}}),
            Rune(3210, {{"SkillValues", {1.0}}, {"BaseRadio", 20.0}, {"SkillNumber", 30}}),
            Magic(3037, {{"SkillHandle", "GameLogic.MagicSkillHandle_3037"}, {"SkillValues", {30.0}}, {"Range", 4.0},
                         {"Cd", 20.0}, {"Duration", 2.0}, {"BuffFloor", 1}, {"BuffState", "LowMoveSpeed"},
                         {"BuffProperty", "MoveSpeed"}, {"SkillEntity", "Anim_Skill_3037"}, {"SkillGroup", 3}}),
            Magic(3046, {{"SkillHandle", "GameLogic.MagicSkillHandle_3046"}, {"SkillValues", {20.0}}, {"Range", 8.0},
                         {"Cd", 20.0}, {"Duration", 2.0}, {"BuffFloor", 1}, {"SkillGroup", 4}}),
            Rune(3049, {{"SkillValues", {50.0}}}),
        };
    }
    void SetUp() override {
        MagicFixture::SetUp();
        // Enemies carry their buffs through time as in play.
        Platform::FrameLoop::Instance().AddUpdate([this] {
            // Enemies is read anew in each frame, so units added after SetUp age as well.
            for (FakeUnit* e : Enemies) e->Buffs.Update(Dt);
        });
    }
    // Casting allowed and the energy to pay: the career casts by itself in its frame.
    void LetCast() {
        Career->CanCast = true;
        Career->SetLeftEnergy(100.0f);
    }
    // Gives one entry per shot, not per pulse. The entries stand for pulses only while a single
    // enemy is in range, as in the storm test.
    std::vector<int> FramesOf(int row) const {
        std::vector<int> frames;
        for (const auto& s : Shots())
            if (s.Row == row) frames.push_back(s.Frame);
        return frames;
    }
};

TEST_F(MagicAuraSkillTest, TheStormPulsesInItsCastFrameAndEverySecondWhileItLasts) {
    auto* storm = MakeMagic<MagicSkillHandle_3027>(3027);
    ASSERT_NE(storm, nullptr);
    Sturdy(3.0f);
    LetCast();
    Run(1);
    EXPECT_GT(storm->Duration(), 0.0f) << "cast in this frame";
    // 21 frames make 5.25 s: longer than the 3 s storm, yet well inside its 20 s cooldown, so no
    // second cast adds pulses.
    Run(20);
    const std::vector<int> frames = FramesOf(5008);
    ASSERT_EQ(frames.size(), 3u) << "3 s of storm: pulses at 0, 1 and 2 s";
    EXPECT_EQ(frames[1] - frames[0], 4);
    EXPECT_EQ(frames[2] - frames[1], 4);
}

TEST_F(MagicAuraSkillTest, APulseShootsAtMostItsCountAndConsidersFifteenEnemies) {
    auto* storm = MakeMagic<MagicSkillHandle_3027>(3027);
    ASSERT_NE(storm, nullptr);
    struct Case {
        bool wide;
        int enemies;
        int shots;
    };
    // The expected shots are the smallest of the skill's count, the enemies present and 15: min(3,
    // 5, 15) = 3, min(20, 12, 15) = 12, min(20, 20, 15) = 15.
    for (const Case& c : {Case{false, 5, 3}, Case{true, 12, 12}, Case{true, 20, 15}}) {
        SCOPED_TRACE(c.enemies);
        // Units of the previous case have to be hidden before the list that points to them is
        // cleared; left on the field, they would still be there for the next query.
        for (FakeUnit* e : Enemies) Platform::EntityManager::Instance().HideEntity(*e);
        Enemies.clear();
        EquipSkillData::Data.clear();
        if (c.wide) Wear(3066);
        Refresh();
        EXPECT_EQ(storm->MaxNumber(), c.wide ? 20 : 3);
        // The farthest of 20 enemies stands at 1.0 + 0.2 * 19 = 4.8, inside the range of 7, so
        // distance excludes nobody.
        for (int i = 0; i < c.enemies; ++i) Sturdy(1.0f + 0.2f * static_cast<float>(i));
        ShotProbe::Shown.clear();
        storm->CastSkill();
        // Half a second takes in the first pulse but not the second, which is due after a full
        // one.
        Run(2);
        EXPECT_EQ(ShotsOf(5008), c.shots);
        if (c.shots == 3) EXPECT_FLOAT_EQ(Shots()[2].Start.X, 1.4f) << "the first enemies of the query";
    }
}

TEST_F(MagicAuraSkillTest, SpentEnergyWaitsForAnEnemyNearAndTheStormCostsMore) {
    Wear(3210);
    auto* storm = MakeMagic<MagicSkillHandle_3027>(3027);
    ASSERT_NE(storm, nullptr);
    EXPECT_FLOAT_EQ(storm->BaseCostEnergy(), 12.0f);
    // 60 is already twice the 30 that a blast takes, so it is the absent enemy that holds it back.
    for (float paid : {20.0f, 20.0f, 20.0f})
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnCostEnergyEventId, paid);
    EXPECT_FLOAT_EQ(storm->AllCostEnergy(), 60.0f) << "no enemy near: nothing spent on a blast";
    FakeUnit* enemy = Sturdy(3.0f);
    FakeUnit* beside = Sturdy(5.0f);
    // The second callback answers the search for a near enemy; this alone changes between the
    // payments above and the next one.
    ModeEnemies::SetSource(nullptr, [enemy] { return enemy; });
    // 60 + 1 - 30 = 31. What is left would pay for another blast, but one payment releases just
    // one.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnCostEnergyEventId, 1.0f);
    // Restored before the assertions, because a failing ASSERT leaves the test at once and the
    // global source would keep a lambda holding this enemy.
    ModeEnemies::SetSource(nullptr, nullptr);
    EXPECT_FLOAT_EQ(storm->AllCostEnergy(), 31.0f) << "one blast on the first payment that finds an enemy";
    ASSERT_EQ(enemy->Applied.size(), 1u);
    EXPECT_NEAR(enemy->Applied[0], 100.0 * 0.5 * 5.0, 1e-3);
    EXPECT_NEAR(beside->Applied.at(0), 250.0, 1e-3) << "within 3 of the blast";
}

TEST_F(MagicAuraSkillTest, TheAurasDebuffLapsesWithinASecondOfLeavingItsRange) {
    auto* aura = MakeMagic<MagicSkillHandle_3037>(3037);
    ASSERT_NE(aura, nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    aura->CastSkill();
    // 1.5 s into the 2 s aura, so it still runs when the debuff is read.
    Run(6);
    BuffHandleBase* debuff = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(3037, debuff));
    EXPECT_EQ(debuff->BuffType, BuffType::LowMoveSpeed);
    enemy->CachedTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Run(4);
    EXPECT_FALSE(enemy->TryGetBuff(3037, debuff)) << "gone within 1 s";
}

// Both 2.0 and 0.25 are exact in binary, so the countdown meets 0 itself instead of stepping over
// it. An end check that waited for a negative time would leave the aura shown.
TEST_F(MagicAuraSkillTest, TheAuraEndsWhenItsTimeLandsExactlyOnZero) {
    auto* aura = MakeMagic<MagicSkillHandle_3037>(3037);
    ASSERT_NE(aura, nullptr);
    aura->CastSkill();
    Run(1);  // the aura's show completes; 2 s of 0.25 s frames end exactly at 0
    Run(8);
    EXPECT_LE(aura->LeftTime(), 0.0f);
    EXPECT_FALSE(aura->AuraShown());
}

TEST_F(MagicAuraSkillTest, TheBoostOnWeakenedEnemiesTakesAnySourcesHitsForItsDuration) {
    Learn(3049);
    auto* buff = MakeMagic<MagicSkillHandle_3046>(3046);
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(buff->Values()->at(P::ElementDamage), 20.0f);
    FakeUnit* weak = Sturdy(2.0f);
    FakeUnit* plain = Sturdy(2.5f);
    // The weakness lasts 30 s, far beyond the test, so the later drop to 10 can come only from the
    // boost running out.
    weak->AddBuffState(1, BuffType::LowMoveSpeed, nullptr, 30.0f, 1, nullptr, "");
    auto foreign = [](FakeUnit* target) {
        // A summon's or pet's hit: no owner of the role, a skill id of its own.
        target->DoDamage(DamageData::Create(Platform::LargeNumber(10.0), -1, target, false, {}, false, 9999, false));
    };
    buff->CastSkill();
    foreign(weak);
    foreign(plain);
    EXPECT_NEAR(weak->Applied.back(), 15.0, 1e-3);
    EXPECT_NEAR(plain->Applied.back(), 10.0, 1e-3);
    // Nine frames are 2.25 s, just past the boost's 2 s.
    Run(9);
    foreign(weak);
    EXPECT_NEAR(weak->Applied.back(), 10.0, 1e-3) << "2 s after the cast";
}

}  // namespace
}  // namespace GameLogic::MagicTest

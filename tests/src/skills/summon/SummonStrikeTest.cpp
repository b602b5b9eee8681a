// The strike skill: one strike a cast until kills and creature deaths raise the count (capped,
// read again before each strike), the per-strike bonus, a cast with nobody near, the creature
// variant and its readiness cap, the extra strike at an enemy hit often and its cooldown.
#include "src/battle/enemy/EnemyEntity.h"
#include "src/skills/summon/SummonSkillHandle_6023.h"
#include "tests/src/skills/summon/SummonFixture.h"

namespace GameLogic::SummonTest {
namespace {

constexpr int StrikeRow = 5011;

class SummonStrikeTest : public SummonFixture {
protected:
    std::vector<Json> SkillRows() const override {
        return {Summon(6023, {{"SkillHandle", "GameLogic.SummonSkillHandle_6023"}, {"SkillValues", {100, 100, 100}},
                              {"Cd", 5.0}, {"SkillEntity", std::to_string(StrikeRow)}}),
                Summon(6024, {{"SkillValues", {0, 0, 0}}, {"SkillNumber", 5}}),
                SkillRow(6060, {{"SkillValues", {10, 10, 10}}}),
                Summon(6026, {{"SkillValues", {2, 2, 2}}, {"BaseRadio", 80.0}, {"SkillEntity", "1000"},
                              {"Duration", 8.0}, {"SkillNumber", 3}}),
                Summon(6027, {{"SkillValues", {0, 0, 0}}, {"BuffFloor", 3}, {"Cd", 2.0}})};
    }
    SummonSkillHandle_6023* Make() { return MakeSummoner<SummonSkillHandle_6023>(6023); }
    static void Kill(int skillId) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr),
                                            skillId, 0);
    }
    static size_t StrikesOf(int skillId) {
        size_t n = 0;
        for (const ShownShot& s : Shots()) n += s.Row == StrikeRow && s.SkillId == skillId;
        return n;
    }
    // Casts and lets the routine run its strikes (each waits for its show).
    void CastAndRun(SummonSkillHandle_6023* handle) {
        handle->CastSkill();
        Run(12);
    }
};

TEST_F(SummonStrikeTest, KillsAndCreatureDeathsRaiseTheNextCastsStrikesUpToTheCap) {
    FakeUnit* enemy = Sturdy(3.0f);
    auto* plain = Make();
    ASSERT_NE(plain, nullptr);
    const int hitId = 6023;
    Kill(hitId);
    CastAndRun(plain);
    EXPECT_EQ(StrikesOf(hitId), 1u) << "without the rune every cast strikes once";

    Learn(6024);
    Wear(6060);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    ShotProbe::Shown.clear();
    Kill(hitId);
    Kill(hitId);
    Kill(-1);  // another skill's kill adds nothing
    Raise(SummonRows::Hound, 1.0f, 0.0f)->DoDead();
    EXPECT_EQ(handle->Number(), 4);
    CastAndRun(handle);
    ASSERT_EQ(StrikesOf(hitId), 4u);
    // Each strike of a cast of four: 1 + 0.1 x 4 times the amount; all start beside the target.
    const double attack = Avatar->GetPropertyState(PropertyType::Attack);
    for (const ShownShot& s : Shots()) {
        EXPECT_NEAR(s.Damage, attack * 1.4, 1e-3);
        EXPECT_EQ(s.Target, enemy);
        EXPECT_LE((s.Start - Platform::Vector2{3.0f, 0.0f}).Magnitude(), 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(std::abs(s.Dir.X), 1.0f);
    }
    EXPECT_EQ(handle->Number(), 1) << "back to one after the cast";
    for (int i = 0; i < 9; ++i) Kill(hitId);
    EXPECT_EQ(handle->Number(), 5) << "never past the cap";
}

TEST_F(SummonStrikeTest, AKillDuringTheCastAddsAStrikeToTheSameCast) {
    Sturdy(3.0f);
    Learn(6024);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    handle->CastSkill();
    Kill(6023);  // the first strike's kill, before its show completes
    Run(12);
    EXPECT_EQ(StrikesOf(6023), 2u);
    EXPECT_EQ(handle->Number(), 1);
}

TEST_F(SummonStrikeTest, ACastWithNobodyNearStrikesNothingButPaysAndCoolsDown) {
    Learn(6024);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    Kill(6023);
    ASSERT_TRUE(Ready(handle));
    CastAndRun(handle);
    EXPECT_EQ(StrikesOf(6023), 0u);
    EXPECT_EQ(handle->Number(), 1);
    EXPECT_FALSE(Ready(handle)) << "the cooldown runs";
}

TEST_F(SummonStrikeTest, TheCreatureVariantRaisesCreaturesNearTheRoleAndWaitsBelowItsCap) {
    Sturdy(3.0f);
    Learn(6026);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    handle->CastSkill();
    Run(1);
    const std::vector<SummonBase*> shades = Shown(SummonRows::Shade);
    ASSERT_EQ(shades.size(), 2u);
    for (SummonBase* s : shades) {
        EXPECT_LE((SummonSpawn::PositionOf(s) - SummonSpawn::PositionOf(Avatar)).Magnitude(), 2.0f + 1e-4f);
        EXPECT_NEAR(s->LeftDuration(), 8.0f, 0.3f);
    }
    EXPECT_EQ(StrikesOf(6023), 0u);
    Run(24);  // past the cooldown: two of three alive, ready
    EXPECT_TRUE(Ready(handle));
    handle->CastSkill();  // four alive: above the cap, not ready until one dies
    Run(24);
    EXPECT_EQ(handle->Summons().size(), 4u);
    EXPECT_FALSE(Ready(handle));
    handle->Summons()[0]->DoDead();
    handle->Summons()[0]->DoDead();
    EXPECT_TRUE(Ready(handle));
}

TEST_F(SummonStrikeTest, TheThirdCountedHitStrikesAgainThenTheEnemyCoolsDown) {
    Learn(6026);
    Learn(6027);
    FakeUnit* enemy = Sturdy(3.0f);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    Hit(enemy, 10.0, 6023);
    Hit(enemy, 10.0, 6023);
    EXPECT_EQ(handle->HitCount(enemy), 2);
    EXPECT_EQ(StrikesOf(-1), 0u);
    Hit(enemy, 10.0, 6023);
    Run(1);
    EXPECT_EQ(StrikesOf(-1), 1u) << "the extra strike, which runs no on-hit action";
    EXPECT_TRUE(handle->InStrikeCooldown(enemy));
    for (int i = 0; i < 3; ++i) Hit(enemy, 10.0, 6023);
    EXPECT_EQ(handle->HitCount(enemy), 0) << "not counted while cooling down";
    Run(9);  // 2 s
    EXPECT_FALSE(handle->InStrikeCooldown(enemy));
    Hit(enemy, 10.0, 6023);
    EXPECT_EQ(handle->HitCount(enemy), 1);
    // An enemy gone from the field leaves the tables: a pooled enemy shown again starts afresh.
    Platform::EntityManager::Instance().HideEntity(*enemy);
    Run(1);
    EXPECT_EQ(handle->HitCount(enemy), 0);
}

}  // namespace
}  // namespace GameLogic::SummonTest

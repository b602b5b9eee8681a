// The hound skill: one phase at a time, dog waves on the interval for the phase's length, the
// role's buff, the demon replaced at every cast and healed by dog deaths, the execute bonus of the
// creatures' hits, and Clear taking everything away.
#include "src/battle/summon/SummonBase.h"
#include "src/skills/summon/SummonSkillHandle_6012.h"
#include "tests/src/skills/summon/SummonFixture.h"

namespace GameLogic::SummonTest {
namespace {

class DemonDogTest : public SummonFixture {
protected:
    std::vector<Json> SkillRows() const override {
        return {Summon(6012, {{"SkillHandle", "GameLogic.SummonSkillHandle_6012"}, {"SkillValues", {50, 60, 70}},
                              {"Cd", 2.0}, {"Duration", 5.0}, {"BuffFloor", 1}, {"SkillEntity", "1002"}}),
                Summon(6013, {{"SkillValues", {1, 1, 1}}}),
                Summon(6014, {{"SkillValues", {50, 50, 50}}, {"BaseRadio", 30.0}}),
                Summon(6015, {{"SkillValues", {2, 2, 2}}, {"BaseRadio", 20.0}}),
                Summon(6016, {{"SkillValues", {100, 100, 100}}, {"BaseRadio", 50.0}, {"SkillEntity", "1007"}}),
                Summon(6017, {{"SkillValues", {10, 10, 10}}, {"SkillNumber", 2}}),
                Summon(6021, {{"SkillValues", {15, 15, 15}}, {"BuffProperty", "AttackSpeed"}})};
    }
    SummonSkillHandle_6012* Make() {
        AddEnemy(3.0f, 0.0f);
        auto* handle = MakeSummoner<SummonSkillHandle_6012>(6012);
        if (Career) Career->CheckEnemy();  // the skill casts only with a target
        return handle;
    }
    // A hit of a creature on the target, carrying the id its handle gave it.
    static double CreatureHit(SummonBase* creature, FakeUnit* target, double damage, int skillId) {
        target->Applied.clear();
        target->DoDamage(DamageData::Create(Platform::LargeNumber(damage), creature->Id(), target, false, {0.0f, 0.0f},
                                            false, skillId, false));
        return target->Applied.empty() ? 0.0 : target->Applied.back();
    }
};

TEST_F(DemonDogTest, APhaseSpawnsAWaveAtTheCastAndOnEachIntervalAndBlocksTheNextCast) {
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(Ready(handle));
    handle->CastSkill();
    EXPECT_TRUE(handle->InPhase());
    BuffHandleBase* buff = nullptr;
    EXPECT_TRUE(Avatar->TryGetBuff(6012, buff)) << "the role carries the skill's buff, with no properties";
    Run(1);  // the frame of the cast
    EXPECT_EQ(RaisedOf(SummonRows::Hound), 1);
    const std::vector<SummonBase*> dogs = Shown(SummonRows::Hound);
    ASSERT_EQ(dogs.size(), 1u);
    EXPECT_NEAR(dogs[0]->LeftDuration(), 3.0f, 0.3f);
    EXPECT_TRUE(dogs[0]->Data()->EnableHurt());
    // Cooldown 2 s against a 5 s phase: never ready while the phase runs.
    for (int frame = 0; frame < 14; ++frame) {
        Run(1);
        EXPECT_FALSE(Ready(handle)) << "frame " << frame;
    }
    // 5 s at 0.25 s a frame: the wave of the cast, then one each time the 1 s wait falls below 0,
    // every fifth frame (1.25 s): waves in frames 1, 6, 11 and 16 of the phase's 20.
    Run(6);
    EXPECT_FALSE(handle->InPhase());
    EXPECT_EQ(RaisedOf(SummonRows::Hound), 4);
    EXPECT_TRUE(Ready(handle));
}

TEST_F(DemonDogTest, RunesSetTheCountTheDemonItsHealingAndTheBuff) {
    Learn(6013);
    Learn(6014);
    Learn(6015);
    Learn(6016);
    Learn(6021);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->SummonNumber(), 3) << "6015 adds two dogs a wave";
    Learn(6017);
    Career->OnPropertyChange();
    EXPECT_EQ(handle->SummonNumber(), 2) << "6017's count replaces the one 6015 raised";

    handle->CastSkill();
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(6012, buff));
    ASSERT_NE(buff->BuffDicValues(), nullptr);
    const auto speed = buff->BuffDicValues()->find(PropertyType::AttackSpeed);
    ASSERT_NE(speed, buff->BuffDicValues()->end());
    EXPECT_FLOAT_EQ(speed->second, 15.0f);
    DemonSummon* first = handle->Demon();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(SummonSpawn::PositionOf(first).X, SummonSpawn::PositionOf(Avatar).X);
    Run(1);
    ASSERT_EQ(handle->Dogs().size(), 2u);

    // A dog's death heals the demon by a tenth of its health, never past its maximum.
    const double max = first->MaxHealth().ToDouble();
    first->DoDamage(DamageData::Create(Platform::LargeNumber(max * 0.5), 0, first, false, {0.0f, 0.0f}, false, -1, false));
    const double hurt = first->HealthRadio().ToDouble();
    handle->Dogs()[0]->DoDead();
    EXPECT_NEAR(first->HealthRadio().ToDouble(), hurt + 0.1, 1e-6);
    for (int i = 0; i < 8; ++i) {
        for (SummonBase* dog : handle->Dogs()) dog->DoDead();
        Run(1);
    }
    EXPECT_LE(first->HealthRadio().ToDouble(), 1.0 + 1e-9);

    // The next cast hides the old demon (no death) and raises a new one.
    Run(20);
    ASSERT_TRUE(Ready(handle));
    const int firstId = first->Id();
    handle->CastSkill();
    ASSERT_NE(handle->Demon(), nullptr);
    EXPECT_NE(handle->Demon()->Id(), firstId);
    EXPECT_EQ(Shown(SummonRows::Demon).size(), 1u) << "the old demon is hidden";

    // Clear takes away every dog and the demon.
    Run(1);
    Career->Clear();
    EXPECT_TRUE(Shown(SummonRows::Hound).empty());
    EXPECT_TRUE(Shown(SummonRows::Demon).empty());
}

TEST_F(DemonDogTest, CreatureHitsOnWeakenedEnemiesAreBoostedButNotTheRolesOwn) {
    Learn(6013);
    Learn(6014);
    Learn(6016);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    handle->CastSkill();
    Run(1);
    ASSERT_FALSE(handle->Dogs().empty());
    SummonBase* dog = handle->Dogs()[0];
    const int hitId = dog->Data()->SkillId();
    FakeUnit* enemy = Sturdy(2.0f);
    EXPECT_NEAR(CreatureHit(dog, enemy, 100.0, hitId), 100.0, 1e-6) << "at full health";
    enemy->Health = enemy->MaxHp * Platform::LargeNumber(0.29);
    EXPECT_NEAR(CreatureHit(dog, enemy, 100.0, hitId), 150.0, 1e-6);
    EXPECT_NEAR(CreatureHit(handle->Demon(), enemy, 100.0, hitId), 150.0, 1e-6);
    enemy->Applied.clear();
    Hit(enemy, 100.0, 6000);  // the role's basic attack
    ASSERT_FALSE(enemy->Applied.empty());
    EXPECT_NEAR(enemy->Applied.back(), 100.0, 1e-6);
}

}  // namespace
}  // namespace GameLogic::SummonTest

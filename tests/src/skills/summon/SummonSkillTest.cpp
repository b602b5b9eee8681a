// The summoner's basic attack (spawns on hits and deaths, splits, marks) and its skeletons and
// ghosts (cap, freed places, the ghost cascade, ghost bonus, slashes, failed shows, Clear).
#include "src/skills/summon/SummonBaseSkillHandle.h"
#include "src/skills/summon/SummonSkillHandle_6005.h"
#include "tests/src/skills/summon/SummonFixture.h"

namespace GameLogic::SummonTest {
namespace {

class SummonBasicTest : public SummonFixture {
protected:
    std::vector<Json> SkillRows() const override {
        return {Summon(6000, {{"SkillHandle", "GameLogic.SummonBaseSkillHandle"}, {"SkillValues", {100, 110, 120}},
                              {"SkillEntity", "5010"}, {"SkillNumber", 1}}),
                Summon(6001, {{"SkillValues", {50, 60, 70}}, {"BaseRadio", 100.0}, {"Duration", 6.0}}),
                Summon(6004, {{"SkillValues", {10, 20, 30}}, {"BaseRadio", 40.0}, {"SkillEntity", "5012"}}),
                SkillRow(6056, {{"SkillValues", {10, 20, 30}}, {"BaseRadio", 100.0}, {"SkillNumber", 3}}),
                SkillRow(6112, {{"SkillValues", {1, 1, 1}}}),
                SkillRow(6084, {{"SkillValues", {10, 20, 30}}, {"Duration", 4.0}, {"BuffFloor", 3}})};
    }
    // A hit of one of the handle's creatures (it carries the basic attack's id).
    static void CreatureHit(SummonBase* creature, FakeUnit* target, double damage) {
        DamageData* data = DamageData::Create(Platform::LargeNumber(damage), creature->Id(), target, false,
                                              {0.0f, 0.0f}, false, 6000, false);
        target->DoDamage(data);
    }
};

TEST_F(SummonBasicTest, OwnHitsWithDamageSpawnAtTheTargetAndCreaturesSpawnNothing) {
    Learn(6001);
    Wear(6084);
    auto* handle = MakeSummoner<SummonBaseSkillHandle>(6000);
    ASSERT_NE(handle, nullptr);
    FakeUnit* enemy = Sturdy(3.0f, 1.0f);
    Hit(enemy, 0.0, 6000);  // a hit without damage runs no action
    Run(2);
    EXPECT_EQ(RaisedOf(SummonRows::Shade), 0);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 6084), 0);

    Hit(enemy, 10.0, 6000);
    Run(2);
    ASSERT_EQ(Shown(SummonRows::Shade).size(), 1u);
    SummonBase* shade = Shown(SummonRows::Shade)[0];
    EXPECT_TRUE(handle->Tracks(shade));
    EXPECT_FLOAT_EQ(shade->CachedTransform().Position().X, 3.0f);
    EXPECT_GT(shade->LeftDuration(), 5.0f);
    EXPECT_LE(shade->LeftDuration(), 6.0f);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 6084), 1);

    // The creature's own hit marks as well, but raises no further creature.
    CreatureHit(shade, enemy, 10.0);
    Run(2);
    EXPECT_EQ(RaisedOf(SummonRows::Shade), 1);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 6084), 2);
}

TEST_F(SummonBasicTest, HoundsRiseFromOtherCreaturesAndSplitUntilCleared) {
    Learn(6001);
    Learn(6004);
    Wear(6056);
    Wear(6112);
    auto* handle = MakeSummoner<SummonBaseSkillHandle>(6000);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->SummonId(), SummonRows::Hound);
    FakeUnit* enemy = Sturdy(3.0f);
    Hit(enemy, 10.0, 6000);
    Run(2);
    EXPECT_EQ(RaisedOf(SummonRows::Hound), 0) << "with hounds, hits spawn nothing";

    // Another handle's creature dies: one tracked hound rises in its place.
    Raise(SummonRows::Skeleton, 2.0f, 0.0f)->DoDead();
    Run(2);
    ASSERT_EQ(Shown(SummonRows::Hound).size(), 1u);
    SummonBase* hound = Shown(SummonRows::Hound)[0];
    EXPECT_TRUE(handle->Tracks(hound));
    // The death of a hound never calls 6112 again, tracked or not; a tracked one splits in three.
    hound->DoDead();
    EXPECT_EQ(handle->TrackedCount(), 0u);
    Run(6);
    EXPECT_EQ(RaisedOf(SummonRows::Hound), 4);
    for (SummonBase* split : Shown(SummonRows::Hound)) EXPECT_FALSE(handle->Tracks(split));

    // A split stopped by Clear after its first show.
    Raise(SummonRows::Skeleton, 2.0f, 0.0f)->DoDead();
    Run(2);
    SummonBase* second = nullptr;
    for (SummonBase* h : Shown(SummonRows::Hound))
        if (handle->Tracks(h)) second = h;
    ASSERT_NE(second, nullptr);
    const int before = RaisedOf(SummonRows::Hound);
    second->DoDead();
    for (int i = 0; i < 6 && RaisedOf(SummonRows::Hound) == before; ++i) Run(1);
    ASSERT_EQ(RaisedOf(SummonRows::Hound), before + 1);
    Career->Clear();
    Run(4);
    EXPECT_EQ(RaisedOf(SummonRows::Hound), before + 1);
}

class SkeletonTest : public SummonFixture {
protected:
    std::vector<Json> SkillRows() const override {
        return {Summon(6005, {{"SkillHandle", "GameLogic.SummonSkillHandle_6005"}, {"SkillValues", {60, 70, 80}},
                              {"BaseRadio", 60.0}, {"SkillEntity", "1004"}, {"SkillNumber", 2}}),
                Summon(6009, {{"SkillValues", {120, 140, 160}}, {"SkillEntity", "1010"}, {"SkillNumber", 2}}),
                Summon(6010, {{"SkillValues", {30, 40, 50}}, {"SkillEntity", "1003"}, {"SkillNumber", 3}}),
                Summon(6011, {{"SkillValues", {10, 20, 30}}, {"BaseRadio", 10.0}}),
                Summon(6006, {{"SkillValues", {5, 5, 5}}, {"Duration", 4.0}, {"BuffFloor", 3}}),
                Summon(6007, {{"SkillValues", {3, 4, 5}}}),
                Summon(6008, {{"SkillValues", {5, 10, 15}}}),
                SkillRow(6058, {{"SkillValues", {10, 10, 10}}, {"Cd", 2.0}, {"BaseRadio", 80.0}})};
    }
    SummonSkillHandle_6005* Make() {
        AddEnemy(20.0f, 0.0f);
        return MakeSummoner<SummonSkillHandle_6005>(6005);
    }
};

TEST_F(SkeletonTest, CountsFromTheCastUpToTheCapAndADeathFreesItsPlace) {
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->SkeletonMaxNumber(), 2);
    handle->CastSkill();
    handle->CastSkill();
    EXPECT_EQ(handle->SkeletonNumber(), 2) << "counted before the shows";
    EXPECT_FALSE(handle->SkillReady());
    Run(2);
    ASSERT_EQ(handle->SkeletonCount(), 2u);
    std::vector<SummonBase*> skeletons = Shown(SummonRows::Skeleton);
    ASSERT_EQ(skeletons.size(), 2u);
    EXPECT_TRUE(skeletons[0]->Data()->EnableHurt());
    EXPECT_FLOAT_EQ(skeletons[0]->LeftDuration(), -1.0f);
    skeletons[0]->DoDead();
    EXPECT_EQ(handle->SkeletonNumber(), 1);
    EXPECT_EQ(handle->SkeletonCount(), 1u);

    // Clear hides what the handle keeps, and a skeleton whose show ends after Clear is hidden at once.
    handle->CastSkill();
    Career->Clear();
    Run(2);
    EXPECT_TRUE(Shown(SummonRows::Skeleton).empty());
}

// The skill names a creature row whose entity has no template: every show fails.
class FailedSkeletonTest : public SkeletonTest {
protected:
    std::vector<Json> SkillRows() const override {
        std::vector<Json> rows = SkeletonTest::SkillRows();
        rows[0] = Summon(6005, {{"SkillHandle", "GameLogic.SummonSkillHandle_6005"}, {"SkillValues", {60, 70, 80}},
                                {"BaseRadio", 60.0}, {"SkillEntity", "1090"}, {"SkillNumber", 2}});
        return rows;
    }
};

TEST_F(FailedSkeletonTest, AFailedShowGivesThePlaceBack) {
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    for (int i = 0; i < 3; ++i) handle->CastSkill();
    Run(3);
    EXPECT_EQ(handle->SkeletonNumber(), 0) << "no cast keeps a place it never filled";
    EXPECT_EQ(handle->SkeletonCount(), 0u);
}

TEST_F(SkeletonTest, GhostsRiseFromSkeletonKillsAndDeathsAndDieWithASkeleton) {
    Learn(6009);
    Learn(6010);
    Learn(6011);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    handle->CastSkill();
    handle->CastSkill();
    Run(2);
    ASSERT_EQ(Shown(SummonRows::General).size(), 2u);
    EXPECT_FLOAT_EQ(Shown(SummonRows::General)[0]->GetPropertyState(PropertyType::DamageReduce), 10.0f);
    // Kills by slashes (-1) or ghosts (0) raise none; the deaths of other creatures do.
    auto& bus = Platform::EventBus::Instance();
    bus.Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr), -1, 0);
    bus.Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr), 0, 0);
    EXPECT_EQ(handle->GhostNumber(), 0);
    Raise(SummonRows::Hound, 1.0f, 0.0f)->DoDead();
    Raise(SummonRows::Hound, 2.0f, 0.0f)->DoDead();
    Run(2);
    EXPECT_EQ(handle->GhostNumber(), 2);
    ASSERT_EQ(Shown(SummonRows::Ghost).size(), 2u);

    // Every ghost counts for the skeletons' hits while it lasts, dead or not.
    FakeUnit* enemy = Sturdy(4.0f);
    Hit(enemy, 100.0, 6005);
    ASSERT_FALSE(enemy->Applied.empty());
    EXPECT_NEAR(enemy->Applied.back(), 100.0 * (1.0 + 2 * 0.10), 1e-4);

    // A skeleton dies: both ghosts die; the first death raises a replacement (2 < 3), the second not.
    Shown(SummonRows::General)[0]->DoDead();
    EXPECT_EQ(handle->GhostNumber(), 0);
    Run(2);
    EXPECT_EQ(Shown(SummonRows::Ghost).size(), 1u);
    EXPECT_EQ(handle->GhostCount(), 1u) << "the replacement joins the new list";
    EXPECT_EQ(handle->SkeletonNumber(), 1);
}

TEST_F(SkeletonTest, DeathsBetweenCastsRaiseTheNextSkeletonsShare) {
    Learn(6006);
    Learn(6007);
    Learn(6008);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->SkeletonMaxNumber(), 3);
    auto& bus = Platform::EventBus::Instance();
    for (int i = 0; i < 3; ++i) bus.Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr), 7, 0);
    handle->CastSkill();
    Run(2);
    Raise(SummonRows::Hound, 1.0f, 0.0f)->DoDead();
    EXPECT_EQ(handle->DeathCount(), 1) << "reset by the cast, then one creature death";
    // 100 Attack x (0.60 + 3 deaths x 0.05) for the first skeleton.
    ASSERT_EQ(Shown(SummonRows::Skeleton).size(), 1u);
    EXPECT_NEAR(Shown(SummonRows::Skeleton)[0]->GetPropertyState(PropertyType::Attack), 100.0f * 0.6f * 0.75f, 1e-3);
}

TEST_F(SkeletonTest, SkeletonsSlashAtTheirAttackSpeed) {
    Wear(6058);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    handle->CastSkill();
    Run(2);
    ASSERT_EQ(Shown(SummonRows::Skeleton).size(), 1u);
    SummonBase* skeleton = Shown(SummonRows::Skeleton)[0];
    skeleton->UpdateProperty(PropertyType::AttackSpeed, 100.0f);
    // The first slash comes when the base interval runs out; the timer then restarts at interval / 2.
    float last = handle->SlashTimer(skeleton);
    bool reset = false;
    for (int i = 0; i < 20 && !reset; ++i) {
        Run(1);
        const float now = handle->SlashTimer(skeleton);
        reset = now > last;
        last = now;
    }
    ASSERT_TRUE(reset);
    EXPECT_NEAR(last, 1.0f, 1e-4);
}

}  // namespace
}  // namespace GameLogic::SummonTest

namespace GameLogic::SummonTest {
namespace {

// The ghost row names a melee creature: a data error, so no ghost is set up, listed or left behind.
class WrongGhostTest : public SkeletonTest {
protected:
    std::vector<Json> SkillRows() const override {
        std::vector<Json> rows = SkeletonTest::SkillRows();
        rows[2] = Summon(6010, {{"SkillValues", {30, 40, 50}}, {"SkillEntity", "1091"}, {"SkillNumber", 3}});
        return rows;
    }
};

TEST_F(WrongGhostTest, AGhostOfTheWrongClassIsNeitherListedNorKept) {
    Learn(6009);
    Learn(6010);
    auto* handle = Make();
    ASSERT_NE(handle, nullptr);
    handle->CastSkill();
    Run(2);
    Raise(SummonRows::Hound, 1.0f, 0.0f)->DoDead();
    Run(2);
    EXPECT_EQ(RaisedOf(SummonRows::MeleeGhost), 1);
    EXPECT_EQ(handle->GhostCount(), 0u);
    EXPECT_TRUE(Shown(SummonRows::MeleeGhost).empty());
}

}  // namespace
}  // namespace GameLogic::SummonTest

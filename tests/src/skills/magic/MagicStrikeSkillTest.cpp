// The chained strikes (3007) and the bolt volleys (3011): whom and how often they strike, their
// growth and blast runes, volleys lost without a target and the extra volleys that deaths add.
#include "src/battle/EnemyEntity.h"
#include "src/skills/magic/MagicStrikeSkillHandles.h"
#include "tests/src/skills/magic/MagicFixture.h"

namespace GameLogic::MagicTest {
namespace {

// The tests put runes on with Learn or Wear before MakeMagic builds the handle, show enemies, call
// CheckEnemy so that the career has a target, then cast by hand and step time with Run. The two
// tests that leave CheckEnemy out are the ones about a missing target.
class MagicStrikeSkillTest : public MagicFixture {
protected:
    // The same column means different things from row to row. In 3007 and 3011 SkillValues is a
    // percentage of the attack of 100. In 3010 it is the number of strikes, in 3014 the bolts in a
    // volley, in 3009 and 3212 an added percentage, in 3058 a multiple of the attack. BaseRadio of
    // 3212 caps the growth, and SkillNumber of 3013 caps the added volleys.
    std::vector<Json> SkillRows() const override {
        return {
            Magic(3007, {{"SkillHandle", "GameLogic.MagicSkillHandle_3007"}, {"SkillValues", {100.0}}, {"Range", 7.0},
                         {"Cd", 5.0}, {"SkillEntity", "Anim_Skill_3007"}, {"DamageType", "FireDamage"},
                         {"SkillGroup", 1}}),
            Rune(3010, {{"SkillValues", {3.0}}}),
            Rune(3009, {{"SkillValues", {50.0}}, {"BaseRadio", 0.0}}),
            Rune(3058, {{"SkillValues", {2.0}}, {"SkillNumber", 1}, {"SkillEntity", "Anim_Skill_3058"}}),
            Rune(3212, {{"SkillValues", {10.0}}, {"BaseRadio", 30.0}}),
            Magic(3011, {{"SkillHandle", "GameLogic.MagicSkillHandle_3011"}, {"SkillValues", {50.0}}, {"Range", 8.0},
                         {"SkillNumber", 4}, {"SkillEntity", "5005"}, {"SkillGroup", 1}}),
            Rune(3013, {{"SkillValues", {0.0}}, {"SkillNumber", 2}}),
            Rune(3014, {{"SkillValues", {2.0}}}),
            Rune(3204, {{"SkillValues", {10.0}}}),
        };
    }
    // Counts every damage the unit took, whatever dealt it, so a blast counts beside the strikes.
    static size_t HitsOn(FakeUnit* unit) { return unit->Applied.size(); }
};

TEST_F(MagicStrikeSkillTest, StrikesWalkTheListAndTheLastEnemyTakesTheSurplus) {
    Learn(3010);
    auto* skill = MakeMagic<MagicSkillHandle_3007>(3007);
    ASSERT_NE(skill, nullptr);
    FakeUnit* near = Sturdy(2.0f);
    FakeUnit* far = Sturdy(6.0f);
    // The target has to be set before the cast, because the first strike falls inside CastSkill
    // itself.
    Career->CheckEnemy();
    skill->CastSkill();
    EXPECT_EQ(HitsOn(near), 1u) << "the first strike, at once";
    EXPECT_EQ(HitsOn(far), 0u);
    Run(1);
    EXPECT_EQ(HitsOn(far), 1u) << "200 ms later";
    Run(3);
    EXPECT_EQ(HitsOn(near), 1u);
    EXPECT_EQ(HitsOn(far), 2u) << "three strikes, two enemies: the last takes the rest";
    EXPECT_FALSE(skill->Casting());
    EXPECT_NEAR(near->Applied[0], 100.0, 1e-3);
}

TEST_F(MagicStrikeSkillTest, NoTargetAndNobodyInRangeStrikesNothing) {
    Learn(3010);
    auto* skill = MakeMagic<MagicSkillHandle_3007>(3007);
    ASSERT_NE(skill, nullptr);
    FakeUnit* outside = Sturdy(20.0f);
    skill->CastSkill();
    Run(4);
    EXPECT_EQ(HitsOn(outside), 0u);
    EXPECT_FALSE(skill->Casting()) << "the next cast may start";
}

TEST_F(MagicStrikeSkillTest, ATargetHiddenMeanwhileIsStruckWhereItWasLastSeen) {
    Learn(3010);
    auto* skill = MakeMagic<MagicSkillHandle_3007>(3007);
    ASSERT_NE(skill, nullptr);
    // The role stands away so that only the target is listed; a bystander stands beside it.
    Avatar->CachedTransform().SetPosition({-10.0f, 0.0f, 0.0f});
    // The role is 12 from the target and 12.5 from the bystander, both beyond the range of 7. The
    // bystander is 0.5 from the target, near enough to be caught by each strike, so its hits show
    // where the strikes fall.
    FakeUnit* target = Sturdy(2.0f);
    FakeUnit* bystander = Sturdy(2.5f);
    Career->CheckEnemy();
    skill->CastSkill();
    ASSERT_EQ(HitsOn(bystander), 1u);
    // The target is hidden; its pooled object may come back as another enemy far away.
    Platform::EntityManager::Instance().HideEntity(*target);
    FakeUnit* again = Sturdy(40.0f);
    // Read as a base instead of taken as 0, since a reused object may still hold the hits it took
    // as the target.
    const size_t before = HitsOn(again);
    Run(4);
    // One strike came at once and two came after the hiding, which makes three.
    EXPECT_EQ(HitsOn(bystander), 3u) << "the later strikes fall where the target was";
    EXPECT_EQ(HitsOn(again), before);
}

TEST_F(MagicStrikeSkillTest, CrowdedStrikesNeedEightUnits) {
    Learn(3009);
    auto* skill = MakeMagic<MagicSkillHandle_3007>(3007);
    ASSERT_NE(skill, nullptr);
    for (int crowd : {7, 8}) {
        SCOPED_TRACE(crowd);
        // Without hiding the first crowd, the second pass would have 7 + 8 enemies, and the limit
        // of eight would not be tested.
        for (FakeUnit* e : Enemies) Platform::EntityManager::Instance().HideEntity(*e);
        Enemies.clear();
        // The units stand 0.1 apart, from 2.0 to at most 2.7, so that one strike can reach the
        // whole crowd.
        for (int i = 0; i < crowd; ++i) Sturdy(2.0f + 0.1f * static_cast<float>(i));
        // The old target belongs to the crowd just hidden, so it is dropped before a new one is
        // looked for.
        Career->ClearTargetEnemy();
        Career->CheckEnemy();
        skill->CastSkill();
        Run(2);
        ASSERT_FALSE(Enemies[0]->Applied.empty());
        // The last entry is this pass's strike even if a reused unit kept older ones. Seven units
        // give the plain 100, eight give 100 x (1 + 50 %) = 150.
        EXPECT_NEAR(Enemies[0]->Applied.back(), crowd >= 8 ? 150.0 : 100.0, 1e-3);
    }
}

TEST_F(MagicStrikeSkillTest, GrowthCountsStruckEnemiesAcrossRefreshesUpToItsCap) {
    Wear(3212);
    auto* skill = MakeMagic<MagicSkillHandle_3007>(3007);
    ASSERT_NE(skill, nullptr);
    FakeUnit* a = Sturdy(2.0f);
    // Close enough to the first enemy that one strike hits both, so each cast adds 2 to the count.
    FakeUnit* b = Sturdy(2.2f);
    Career->CheckEnemy();
    skill->CastSkill();
    Run(2);
    EXPECT_NEAR(a->Applied[0], 100.0, 1e-3) << "the first strike of a fresh handle is plain";
    EXPECT_NEAR(b->Applied[0], 100.0, 1e-3);
    Refresh();
    EXPECT_FLOAT_EQ(skill->StruckCount(), 2.0f) << "a refresh keeps the count";
    skill->CastSkill();
    Run(2);
    // Two enemies were struck before this cast: 1 + 2 x 10 % = 1.2. The cast's own hits count only
    // for the next one.
    EXPECT_NEAR(a->Applied[1], 120.0, 1e-3);
    skill->CastSkill();
    Run(2);
    skill->CastSkill();
    Run(2);
    // Each cast strikes once here, so index 3 is the fourth cast. Six enemies were struck before
    // it, which would give 60 % without the cap.
    EXPECT_NEAR(a->Applied[3], 130.0, 1e-3) << "capped at 1 + 30 %";
}

TEST_F(MagicStrikeSkillTest, AtMostOneFireBlastACast) {
    Learn(3010);
    Wear(3058);
    auto* skill = MakeMagic<MagicSkillHandle_3007>(3007);
    ASSERT_NE(skill, nullptr);
    FakeUnit* enemy = Sturdy(0.5f);
    Career->CheckEnemy();
    for (int cast = 0; cast < 2; ++cast) {
        skill->CastSkill();
        // Long enough for all three strikes and the blast, so the second cast starts on a finished
        // chain.
        Run(4);
    }
    // Three strikes a cast and a blast for every strike: still one blast a cast (attack x 2).
    ASSERT_EQ(HitsOn(enemy), 8u);
    // Entries 0 to 2 are the strikes, so the blast comes fourth.
    EXPECT_NEAR(enemy->Applied[3], 200.0, 1e-3);
    EXPECT_EQ(skill->ExplosionNumber(), 4) << "3 - 1 + 3 - 1: the rest waits";
}

TEST_F(MagicStrikeSkillTest, VolleysWithoutATargetAreSpentAndFireNothing) {
    auto* skill = MakeMagic<MagicSkillHandle_3011>(3011);
    ASSERT_NE(skill, nullptr);
    skill->CastSkill();
    Run(1);
    // All four volleys are used up within one frame; they are not kept until an enemy appears.
    EXPECT_EQ(skill->LeftBulletNumber(), 0);
    EXPECT_FALSE(skill->IsShooting());
    EXPECT_EQ(ShotsOf(5005), 0);
}

TEST_F(MagicStrikeSkillTest, VolleysFireSideBySideAndGrowWith3204) {
    Learn(3014);
    Wear(3204);
    auto* skill = MakeMagic<MagicSkillHandle_3011>(3011);
    ASSERT_NE(skill, nullptr);
    Sturdy(4.0f);
    Career->CheckEnemy();
    skill->CastSkill();
    Run(30);
    ASSERT_EQ(ShotsOf(5005), 8) << "four volleys of two bolts";
    EXPECT_NEAR(Shots()[0].Damage, 50.0, 1e-3) << "the first volley is plain";
    // The last bolt belongs to the fourth volley. Three volleys went before it, each worth 10 %: 1
    // + 3 x 0.1 = 1.3.
    EXPECT_NEAR(Shots()[7].Damage, 50.0 * 1.3, 1e-3);
    // Only the gap between the two bolts is checked, not which of them is on which side.
    EXPECT_NEAR(std::abs(Shots()[1].Start.Y - Shots()[0].Start.Y), 0.5f, 1e-4f);
    EXPECT_EQ(Shots()[0].Type, PropertyType::RemoteDamage);
}

TEST_F(MagicStrikeSkillTest, DeathsAddVolleysOnlyWhileShootingAndUpToTheRune) {
    Learn(3013);
    auto* skill = MakeMagic<MagicSkillHandle_3011>(3011);
    ASSERT_NE(skill, nullptr);
    Sturdy(4.0f);
    Career->CheckEnemy();
    auto die = [] {
        // The cast gives the null the type EnemyEntity*; a bare nullptr would be a std::nullptr_t.
        // The handle counts the death without needing the enemy itself.
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr), 0, 0);
    };
    die();  // before the cast: nothing to add to
    skill->CastSkill();
    Run(1);
    // The deaths below count only while volleys are still to come, so the test stops here if
    // shooting is already over.
    ASSERT_TRUE(skill->IsShooting());
    die();
    die();
    // The third death is one more than SkillNumber 2 of rune 3013 allows, so it adds no volley.
    die();
    Run(40);
    EXPECT_EQ(ShotsOf(5005), 6) << "four volleys and two from deaths";
    die();
    Run(5);
    EXPECT_EQ(ShotsOf(5005), 6) << "a death after the last volley adds nothing";
}

}  // namespace
}  // namespace GameLogic::MagicTest

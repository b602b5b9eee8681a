// The nova (heal, push-back of all but bosses, slow, energy and the role's buff, readiness by an
// enemy in range), the evasion buff (one at a time, dodges mark the enemies around while it lasts,
// the creatures' dodge share given and taken back) and the knight (every knight counted, the buff
// following the latest, Clear hiding them all, the hit list dropping gone enemies).
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/battle/summon/SummonBase.h"
#include "src/skills/core/career/Careers.h"
#include "src/skills/summon/SummonSupportSkills.h"
#include "tests/src/skills/summon/SummonFixture.h"

namespace GameLogic::SummonTest {
namespace {

// Adds no behaviour to FakeUnit, only the IBossEnemy interface, so a boss differs from the other
// test enemies by its type alone and the nova has to recognise it through that.
class BossUnit : public FakeUnit, public IBossEnemy {};

class SummonSupportTest : public SummonFixture {
protected:
    // The numbers are chosen so that one result shows one row: the 10 of 6038 is the tenth healed,
    // the 7 of 6040 the energy gained, and the SkillNumber 2 of 6050 the count of knights at which
    // the skill stops being ready.
    std::vector<Json> SkillRows() const override {
        return {Summon(6038, {{"SkillHandle", "GameLogic.SummonSkillHandle_6038"}, {"SkillValues", {10, 10, 10}},
                              {"Cd", 5.0}, {"Range", 4.0}, {"SkillEntity", "Anim_Skill_6038"}}),
                Summon(6039, {{"SkillValues", {30, 30, 30}}, {"Duration", 3.0}, {"BuffFloor", 1},
                              {"BuffProperty", "MoveSpeed"}}),
                Summon(6040, {{"SkillValues", {7, 7, 7}}}),
                SkillRow(6086, {{"SkillValues", {5, 5, 5}}, {"BuffProperty", "Critical"}}),
                Summon(6041, {{"SkillHandle", "GameLogic.SummonSkillHandle_6041"}, {"SkillValues", {10, 10, 10}},
                              {"Cd", 1.0}, {"Duration", 3.0}, {"BuffFloor", 1}, {"BaseRadio", 20.0},
                              {"BuffProperty", "Dodge"}}),
                Summon(6042, {{"SkillValues", {10, 10, 10}}, {"Range", 4.0}, {"Duration", 3.0}, {"BuffFloor", 1}}),
                Summon(6050, {{"SkillHandle", "GameLogic.SummonSkillHandle_6050"}, {"SkillValues", {80, 80, 80}},
                              {"Cd", 0.5}, {"Duration", 20.0}, {"SkillNumber", 2}, {"BaseRadio", 80.0},
                              {"SkillEntity", std::to_string(SummonRows::Knight)}}),
                Summon(6051, {{"SkillValues", {5, 5, 5}}, {"BuffProperty", "AttackRate"}})};
    }
    // Goes through the entity manager itself because the unit must be created as a BossUnit, then
    // adds it to Enemies by hand. A negative x puts the boss on the other side from the enemies
    // placed at positive x.
    BossUnit* ShowBoss(float x) {
        auto& entities = Platform::EntityManager::Instance();
        auto* boss = dynamic_cast<BossUnit*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<BossUnit>("Test.BossUnit"), "Unit", "Enemy", nullptr));
        boss->CachedTransform().SetPosition({x, 0.0f, 0.0f});
        Enemies.push_back(boss);
        return boss;
    }
    // A hit of zero damage on the given unit, which the evasion test passes on as a dodge. The
    // tests name the same unit here and in the OnHitEnemy call.
    static DamageData* Dodged(IDamage* hurt) {
        return DamageData::Create(Platform::LargeNumber(0.0), 0, hurt, false, {0.0f, 0.0f}, false, -1, false);
    }
};

TEST_F(SummonSupportTest, TheNovaHealsPushesSlowsAndWaitsForAnEnemyInRange) {
    Learn(6039);
    Learn(6040);
    Wear(6086);
    auto* nova = MakeSummoner<SummonSkillHandle_6038>(6038);
    ASSERT_NE(nova, nullptr);
    // At 6.0 it lies outside the nova's Range of 4.0, so it must neither make the skill ready nor
    // be touched by the cast later on.
    FakeUnit* far = AddEnemy(6.0f, 0.0f);
    Career->CheckEnemy();
    EXPECT_FALSE(Ready(nova)) << "no enemy within its range, whatever the target";
    FakeUnit* near = AddEnemy(2.0f, 0.0f);
    // Both this boss and the near enemy stand 2.0 away, so only the boss type can explain why one
    // is pushed and the other is not.
    BossUnit* boss = ShowBoss(-2.0f);
    ASSERT_TRUE(Ready(nova));
    // Half health leaves room for the heal to show: 0.5 + 0.1 = 0.6 of the maximum. From full
    // health the gain could not be seen.
    Career->SetRoleHealth(Platform::LargeNumber(Career->RoleMaxHealth * 0.5f));
    Career->SetLeftEnergy(50.0f);
    nova->CastSkill();
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), Career->RoleMaxHealth * 0.6, 1e-3) << "a tenth healed";
    // The cast pays its own cost in the same call, so the expected energy is 50 + 7 less that
    // cost.
    EXPECT_FLOAT_EQ(Career->LeftEnergy(), 57.0f - nova->CostEnergy());
    // Only receives the buff that TryGetBuff finds; the checks below read the returned bool and
    // reuse the variable.
    BuffHandleBase* buff = nullptr;
    EXPECT_TRUE(Avatar->TryGetBuff(6038, buff)) << "the role's buff of 6086";
    // The enemy stands at positive x, so a positive push moves it away from the role.
    EXPECT_GT(near->Repel.X, 0.0f);
    EXPECT_NEAR(near->Repel.Magnitude(), 3000.0f, 1e-2f);
    EXPECT_FLOAT_EQ(boss->Repel.Magnitude(), 0.0f) << "bosses are only slowed";
    EXPECT_TRUE(boss->TryGetBuff(6039, buff));
    EXPECT_TRUE(near->TryGetBuff(6039, buff));
    EXPECT_FALSE(far->TryGetBuff(6039, buff));
    EXPECT_FLOAT_EQ(far->Repel.Magnitude(), 0.0f);
}

TEST_F(SummonSupportTest, TheEvasionBuffRunsOnceAndDodgesMarkTheEnemiesAroundWhileItLasts) {
    Learn(6042);
    auto* evasion = MakeSummoner<SummonSkillHandle_6041>(6041);
    ASSERT_NE(evasion, nullptr);
    auto* career = dynamic_cast<SummonCareer*>(Career.get());
    ASSERT_NE(career, nullptr);
    // The share is already there before the first cast: it comes with the skill, not with the
    // timed buff.
    EXPECT_FLOAT_EQ(career->GetInheritRadio(PropertyType::Dodge), 0.2f) << "the creatures' dodge share";
    FakeUnit* enemy = AddEnemy(2.0f, 0.0f);
    Career->CheckEnemy();
    ASSERT_TRUE(Ready(evasion));
    // A dodge by the role itself, but before any cast, so the enemy in range must stay unmarked.
    evasion->OnHitEnemy(Avatar, Dodged(Avatar));
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 6042), 0) << "no buff yet";
    evasion->CastSkill();
    Run(5);  // past the 1 s cooldown, within the 3 s buff
    EXPECT_FALSE(Ready(evasion)) << "not while its buff time runs";
    // Now the buff runs, but the unit that dodged is the enemy, so this must not mark it either.
    evasion->OnHitEnemy(enemy, Dodged(enemy));
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 6042), 0) << "only the role's dodges count";
    evasion->OnHitEnemy(Avatar, Dodged(Avatar));
    // The mark lands on the enemy around the role and not on the one who dodged: it stands at 2.0,
    // inside the 4.0 Range of 6042.
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 6042), 1);
    // With the five steps before, this passes the 3 s buff time, after which the skill may be
    // ready again.
    Run(8);
    EXPECT_TRUE(Ready(evasion));

    // Cleared, the share it gave is taken back: learning it again in the battle does not stack it.
    Career->Clear();
    // Exactly zero, not merely less than 0.2, shows that the whole share was removed.
    EXPECT_FLOAT_EQ(career->GetInheritRadio(PropertyType::Dodge), 0.0f);
}

TEST_F(SummonSupportTest, EveryKnightIsCountedAndTheBuffFollowsTheLatest) {
    Learn(6051);
    auto* knights = MakeSummoner<SummonSkillHandle_6050>(6050);
    ASSERT_NE(knights, nullptr);
    AddEnemy(2.0f, 0.0f);
    Career->CheckEnemy();
    knights->CastSkill();
    // Lets the first knight appear and the 0.5 s cooldown pass before the second cast.
    Run(3);
    knights->CastSkill();
    Run(3);
    ASSERT_EQ(knights->Knights().size(), 2u);
    EXPECT_EQ(knights->Number(), 2);
    EXPECT_FALSE(Ready(knights)) << "two knights: the cap";
    BuffHandleBase* buff = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(6050, buff));
    KnightSummon* latest = knights->Knight();
    ASSERT_NE(latest, nullptr);
    // The order inside Knights() is not relied on: whichever entry is not the latest knight is
    // taken as the earlier one.
    SummonBase* first = knights->Knights()[0] == latest ? knights->Knights()[1] : knights->Knights()[0];
    // The earlier knight has to die first, while the latest still lives; otherwise the test could
    // not tell whose death ends the buff.
    first->DoDead();
    EXPECT_EQ(knights->Number(), 1) << "an earlier knight's death counts too";
    EXPECT_TRUE(Avatar->TryGetBuff(6050, buff)) << "the buff follows the latest knight";
    // One knight is below the cap of two, so a single death is enough to make the skill ready
    // again.
    EXPECT_TRUE(Ready(knights));
    latest->DoDead();
    EXPECT_EQ(knights->Number(), 0);
    EXPECT_FALSE(Avatar->TryGetBuff(6050, buff));

    // A knight's hits list the enemy once; an enemy gone from the field leaves the list.
    knights->CastSkill();
    // The new knight must be on the field before the hits are sent.
    Run(3);
    FakeUnit* enemy = Sturdy(3.0f);
    Hit(enemy, 0.0, 6050);
    // Two hits on the same enemy, one of them for zero damage, still give a HitCount of 1: it
    // counts enemies, not hits.
    Hit(enemy, 10.0, 6050);
    EXPECT_TRUE(knights->WasHit(enemy));
    EXPECT_EQ(knights->HitCount(), 1u);
    Platform::EntityManager::Instance().HideEntity(*enemy);
    // The list is checked only after a step has run since the enemy was hidden.
    Run(1);
    EXPECT_EQ(knights->HitCount(), 0u);
    Career->Clear();
    EXPECT_TRUE(Shown(SummonRows::Knight).empty()) << "Clear hides every knight it keeps";
}

}  // namespace
}  // namespace GameLogic::SummonTest

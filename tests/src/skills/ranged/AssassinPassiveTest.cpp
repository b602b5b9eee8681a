// The assassin's passives: the first-hit bonus by serial id, the self-wound and frenzy, the chance
// on critical hits, the heal per energy spent, the window after casts, the step cycle and the
// growth per cast of a skill.
#include <vector>

#include "src/battle/EnemyEntity.h"
#include "src/skills/assassin/AssassinPassiveSkills.h"
#include "tests/src/skills/ranged/AssassinFixture.h"

namespace GameLogic::AssassinTest {
namespace {

// Checks passives that change hits, health or energy in answer to events: a hit landing, an enemy
// dying, energy being spent, a skill being cast or time passing. MakeAssassin puts one passive on
// the controller, and the tests then raise those events by hand, with Hit, Died, CostEnergy and
// the probes of Casters, and with Run for time. Results are read from the enemy's list of hits or
// from the career. Taken leaves out hits of 0, so a dodge has to be judged by its effect on the
// hits after it.
class AssassinPassiveTest : public AssassinFixture {
protected:
    std::vector<Testing::Json> SkillRows() const override {
        return {
            SkillRow(9025, {{"SkillHandle", "AssassinSkillHandle_9025"}, {"SkillValues", {30}}}),
            SkillRow(9120, {{"SkillValues", {2.0}}}),
            SkillRow(9037, {{"SkillHandle", "AssassinSkillHandle_9037"}, {"SkillValues", {50}}, {"BaseRadio", 10},
                            {"Cd", 2.0}, {"Duration", 1.0}}),
            SkillRow(9135, {{"SkillValues", {1.0}}, {"SkillNumber", 10}}),
            SkillRow(9039, {{"SkillHandle", "AssassinSkillHandle_9039"}, {"SkillValues", {50}}, {"BaseRadio", 100}}),
            SkillRow(9057, {{"SkillHandle", "AssassinSkillHandle_9057"}, {"SkillValues", {10}}, {"SkillNumber", 100}}),
            SkillRow(9136, {{"SkillHandle", "AssassinSkillHandle_9136"}, {"SkillValues", {50}}, {"SkillNumber", 2},
                            {"Duration", 1.0}}),
            SkillRow(9151, {{"SkillHandle", "AssassinSkillHandle_9151"}, {"SkillValues", {10}}, {"SkillNumber", 2}}),
            SkillRow(9154, {{"SkillHandle", "AssassinSkillHandle_9154"}, {"SkillValues", {10}}}),
            SkillRow(9990, {{"SkillValues", {100}}, {"SkillGroup", 0}}),
            SkillRow(9991, {{"SkillValues", {100}}, {"SkillGroup", 1}}),
            SkillRow(9992, {{"SkillValues", {100}}, {"SkillGroup", 2}}),
            SkillRow(9993, {{"SkillValues", {100}}, {"SkillGroup", 3}}),
        };
    }
    static void Died() {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr),
                                            -1, 0);
    }
};

// Numbered skills that cast on demand; they hold their extra damage between casts.
struct Casters {
    explicit Casters(Platform::EntityLogic* owner) {
        // The row ids 9990 to 9993 carry SkillGroup 0 to 3 in that order, so the index of a probe
        // is also its group. Changing those rows would break Group().
        for (int i = 0; i < 4; ++i) probes[i].InitSkill(owner, 9990 + i, 1);
    }
    // The probes aren't made by the controller, so they are cleared here; as a local of the test
    // this happens before the fixture is torn down.
    ~Casters() {
        for (auto& p : probes) p.Clear();
    }
    // The index isn't checked: g must be 0 to 3.
    CastProbe& Group(int g) { return probes[g]; }
    CastProbe probes[4];
};

TEST_F(AssassinPassiveTest, TheFirstHitOnEachEnemyTakesTheBonusUntilAnyEnemyDies) {
    // The worn rune goes into the map before MakeAssassin, which keeps it for the refresh.
    EquipSkillData::Data[9120] = 1;
    auto* first = MakeAssassin<AssassinSkillHandle_9025>(9025);
    ASSERT_NE(first, nullptr);
    // The rune's 2.0 multiplies the base bonus: 30 percent x 2 = 0.6, so a raised hit deals 160.
    EXPECT_FLOAT_EQ(first->DamageRadio(), 0.6f);
    FakeUnit* a = Sturdy(2.0f);
    FakeUnit* b = Sturdy(3.0f);
    Hit(a, 100.0, -1);     // a tick never takes it
    Hit(a, 100.0, 0);      // nor a hit without a skill
    // The dodge itself is missing from Taken, but the next hit on the same enemy is plain because
    // of it.
    Hit(a, 0.0, 9000);     // a dodged hit uses it up
    Hit(a, 100.0, 9000);
    Hit(b, 100.0, 9000);
    // The event names no enemy, so the bonus comes back for all of them and not just for the one
    // that died.
    Died();
    Hit(a, 100.0, 9000);
    ExpectNear(Taken(a), {100.0, 100.0, 100.0, 160.0});
    ExpectNear(Taken(b), {160.0});

    // Shown again from the pool (hidden without a kill): a new enemy with its bonus.
    auto& entities = Platform::EntityManager::Instance();
    entities.HideEntity(*b);
    FakeUnit* again = ShowUnit();
    ASSERT_EQ(again, b);
    // The pooled object still carries its old hits, and the list below must hold nothing but the
    // new one.
    again->Applied.clear();
    again->Dead = false;
    Hit(again, 100.0, 9000);
    ExpectNear(Taken(again), {160.0});
}

TEST_F(AssassinPassiveTest, TheSelfWoundStartsAFrenzyThatHealsAtItsEnd) {
    // The second pass wears 9135, which should change the energy at the end and leave wound,
    // damage and heal alone.
    for (bool worn : {false, true}) {
        SCOPED_TRACE(worn);
        EquipSkillData::Data.clear();
        if (worn) EquipSkillData::Data[9135] = 1;
        auto* frenzy = MakeAssassin<AssassinSkillHandle_9037>(9037);
        ASSERT_NE(frenzy, nullptr);
        Career->SetLeftEnergy(10.0f);
        FakeUnit* enemy = Sturdy(3.0f);
        // This hit comes before the first wound and stays plain at 100, as the base for the 150
        // dealt inside the frenzy.
        Hit(enemy, 100.0, 9000);
        Run(9);  // 2.25 s: the first wound after 2 s
        EXPECT_NEAR(Career->RoleHealth().ToDouble(), 900.0, 1e-3) << "10 % of the current health";
        EXPECT_GT(frenzy->LeftTime(), 0.0f);
        Hit(enemy, 100.0, 9000);
        // Another second outlasts the frenzy's 1.0 s, so its closing heal has taken place.
        Run(4);
        // The heal is 1000 x 10 % x 50 % = 50. Taken from the current 900 instead, it would be 45
        // and the health 945.
        EXPECT_NEAR(Career->RoleHealth().ToDouble(), 950.0, 1e-3) << "half the share of the maximum back";
        EXPECT_FLOAT_EQ(Career->LeftEnergy(), worn ? 20.0f : 10.0f);
        ExpectNear(Taken(enemy), {100.0, 150.0});
        Career->Clear();
        Career.reset();
        Enemies.clear();
    }
}

TEST_F(AssassinPassiveTest, OnlyCriticalHitsThatAreNoTicksGetTheChance) {
    // The BaseRadio of 100 makes the chance certain, so the result doesn't hang on a random draw.
    MakeAssassin<AssassinSkillHandle_9039>(9039);
    FakeUnit* enemy = Sturdy(3.0f);
    Hit(enemy, 100.0, 9000, true);
    Hit(enemy, 100.0, 9000, false);
    DamageData* tick = DamageData::Create(Platform::LargeNumber(100.0), Avatar->Id(), enemy, false, {}, true, -1, false);
    // The mark has to be set before DoDamage hands the record on. The chance is certain, so a
    // plain 100 shows that ticks are left out.
    tick->IsBuffDamage = true;
    enemy->DoDamage(tick);
    ExpectNear(Taken(enemy), {150.0, 100.0, 100.0});
}

TEST_F(AssassinPassiveTest, SpentEnergyHealsOnceAboveTheCountAndTheExcessIsDropped) {
    auto* heal = MakeAssassin<AssassinSkillHandle_9057>(9057);
    ASSERT_NE(heal, nullptr);
    Career->SetRoleHealth(Platform::LargeNumber(500.0));
    Career->SetLeftEnergy(100.0f);
    Career->CostEnergy(60.0f);
    EXPECT_DOUBLE_EQ(Career->RoleHealth().ToDouble(), 500.0);
    // The costs add up: 60 stays under the count of 100, and 60 + 50 = 110 passes it and heals 10
    // percent of the 1000 maximum.
    Career->CostEnergy(50.0f);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 600.0, 1e-3);
    EXPECT_FLOAT_EQ(heal->CostNumber(), 0.0f) << "not 10";
}

TEST_F(AssassinPassiveTest, EveryOtherNumberedCastOpensTheWindowAndBasicAttacksDoNotCount) {
    auto* window = MakeAssassin<AssassinSkillHandle_9136>(9136);
    ASSERT_NE(window, nullptr);
    Casters casts(Avatar);
    FakeUnit* enemy = Sturdy(3.0f);
    casts.Group(1).CastSkill();
    // Two basic casts would fill the count of 2 on their own, so the plain hit after them shows
    // they were skipped.
    casts.Group(0).CastSkill();
    casts.Group(0).CastSkill();
    Hit(enemy, 100.0, 9000);
    // The second numbered cast after group 1; it opens the window and sets the count back to 0.
    casts.Group(3).CastSkill();
    Hit(enemy, 100.0, 9000);
    Hit(enemy, 0.0, 9000);
    // Four frames last exactly the 1.0 s of the window, so the next hit is plain again.
    Run(4);
    Hit(enemy, 100.0, 9000);
    ExpectNear(Taken(enemy), {100.0, 150.0, 100.0});
    EXPECT_EQ(window->CastNumber(), 0);
}

TEST_F(AssassinPassiveTest, TheStepCycleRunsThroughItsCountAndStartsOver) {
    MakeAssassin<AssassinSkillHandle_9151>(9151);
    FakeUnit* enemy = Sturdy(3.0f);
    // A count of 2 gives a cycle of three hits, with 0, 1 and 2 steps of 10 percent: 100, 110,
    // 120, then 100 again.
    for (int i = 0; i < 5; ++i) Hit(enemy, 100.0, 9000);
    Hit(enemy, 0.0, 9000);  // a dodged hit takes no step
    // The step waiting from before the dodge is 2, hence 120; had the dodge used it, this hit
    // would deal 100.
    Hit(enemy, 100.0, 9000);
    ExpectNear(Taken(enemy), {100.0, 110.0, 120.0, 100.0, 110.0, 120.0});
}

TEST_F(AssassinPassiveTest, EachFirstOrSecondTierSkillCountsItsOwnCasts) {
    MakeAssassin<AssassinSkillHandle_9154>(9154);
    Casters casts(Avatar);
    for (int i = 0; i < 3; ++i) casts.Group(1).CastSkill();
    // The probe keeps its extra damage after the cast, so it can be read here: 0 for the first
    // cast, 0.1 for the second, 0.2 for the third.
    EXPECT_NEAR(casts.Group(1).GetExtraDamageUp(), 0.2f, 1e-6f) << "the third cast deals 2 x 10 % more";
    casts.Group(2).CastSkill();
    EXPECT_FLOAT_EQ(casts.Group(2).GetExtraDamageUp(), 0.0f) << "its own first cast";
    casts.Group(2).CastSkill();
    EXPECT_NEAR(casts.Group(2).GetExtraDamageUp(), 0.1f, 1e-6f);
    // Two casts are needed, because a first cast has no growth even in the groups that do count.
    for (int g : {0, 3}) {
        casts.Group(g).CastSkill();
        casts.Group(g).CastSkill();
        EXPECT_FLOAT_EQ(casts.Group(g).GetExtraDamageUp(), 0.0f) << "group " << g;
    }
}

}  // namespace
}  // namespace GameLogic::AssassinTest

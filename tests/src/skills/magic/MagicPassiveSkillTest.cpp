// The magic passives: cooldown cuts for a group, hit scaling by target, energy and stacks, the
// health steps, the energy bar's stacks with their carry-over and self-hit, and the base-layer
// stacks that a refresh without a rebuild must not count twice.
#include "src/battle/EnemyEntity.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/data/RolePropertyManager.h"
#include "src/skills/magic/MagicPassiveSkillHandles.h"
#include "src/skills/magic/MagicStrikeSkillHandles.h"
#include "tests/src/skills/magic/MagicFixture.h"

namespace GameLogic::MagicTest {
namespace {

// Sends the events the passives listen to, such as energy, payment, health, death and hits, and
// reads the changed damage, buffs or counters. BossUnit adds the boss interface to the fake unit,
// which is how a passive can tell a boss from other enemies. The two later test classes inherit
// the helpers but replace the rows and supply the mode's enemies through a global source, which
// they take back in TearDown. Passives that depend on each other are learned before the first
// handle is made.
class BossUnit : public FakeUnit, public IBossEnemy {};

class MagicPassiveSkillTest : public MagicFixture {
protected:
    std::vector<Json> SkillRows() const override {
        // Builds the class name from the id so that the two cannot disagree; fields in extra are
        // written last and win.
        auto passive = [](int id, const Json& extra) {
            Json fields = {{"SkillHandle", "GameLogic.MagicSkillHandle_" + std::to_string(id)}};
            for (auto& [key, value] : extra.items()) fields[key] = value;
            return Magic(id, fields);
        };
        return {
            Magic(3011, {{"SkillHandle", "GameLogic.MagicSkillHandle_3011"}, {"SkillValues", {50.0}}, {"SkillGroup", 1},
                         {"SkillNumber", 1}, {"SkillEntity", "5005"}}),
            passive(3020, {{"SkillValues", {20.0}}, {"SkillNumber", 1}}),
            passive(3030, {{"SkillValues", {2.0}}}),
            passive(3078, {{"SkillValues", {50.0}}, {"BaseRadio", 10.0}}),
            passive(3081, {{"SkillValues", {20.0}}, {"BuffProperty", "DamageAdd"}}),
            passive(3083, {{"SkillValues", {2.0}}, {"BaseRadio", 10.0}, {"BuffFloor", 1}}),
            passive(3086, {{"SkillValues", {5.0}}, {"SkillNumber", 20}, {"BuffProperty", "Critical"}}),
            passive(3087, {{"SkillValues", {20.0}}, {"BaseRadio", 50.0}}),
            passive(3098, {{"SkillValues", {0.4}}}),
            passive(3101, {{"SkillValues", {10.0}}, {"BaseRadio", 5.0}}),
        };
    }
    // Sends the ratio as an event and does not itself set the career's energy, so a test can
    // choose a ratio freely.
    void Energy(float ratio) { Platform::EventBus::Instance().Send(Constant::GameEvent::RoleEnergyChangeEventId, ratio); }
    void Pay(float value) { Platform::EventBus::Instance().Send(Constant::GameEvent::OnCostEnergyEventId, value); }
    BossUnit* ShowBoss() {
        auto& entities = Platform::EntityManager::Instance();
        // The cast gives null if the shown entity is not a BossUnit, which the hit test asserts
        // before using it.
        return dynamic_cast<BossUnit*>(entities.ShowEntity(
            entities.GenerateSerialId(), Platform::EntityLogicType::Of<BossUnit>("Test.BossUnit"), "Unit", "Enemy", nullptr));
    }
};

TEST_F(MagicPassiveSkillTest, CooldownCutsOnlyRunningCooldownsOfTheGroup) {
    // 3011 is in group 1, the group that 3020 names in its SkillNumber, so its cooldown is the one
    // that may be cut.
    Learn(3011);
    Learn(3020);
    ASSERT_NE(MakeMagic<MagicSkillHandle_3020>(3020), nullptr);
    auto* volley = Handle<MagicSkillHandle_3011>(3011);
    FakeUnit* enemy = Sturdy(2.0f);
    Hit(enemy, 10.0, 3011);
    // Cutting 20 percent from -1 would give a meaningless time, so the value must stay as it is.
    EXPECT_FLOAT_EQ(volley->LeftCDTime(), -1.0f) << "a cooldown of -1 is not running";
    volley->SetLeftCDTime(10.0f);
    Hit(enemy, 10.0, 3011);
    // 20 percent off 10 s leaves 8 s.
    EXPECT_FLOAT_EQ(volley->LeftCDTime(), 8.0f);
    Hit(enemy, 0.0, 3011);
    Hit(enemy, 10.0, 3000);
    EXPECT_FLOAT_EQ(volley->LeftCDTime(), 8.0f) << "dodged hits and other skills cut nothing";
}

TEST_F(MagicPassiveSkillTest, BossHitsGrowAndOthersShrink) {
    ASSERT_NE(MakeMagic<MagicSkillHandle_3078>(3078), nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    BossUnit* boss = ShowBoss();
    ASSERT_NE(boss, nullptr);
    Hit(enemy, 100.0, 3011);
    Hit(boss, 100.0, 3011);
    // The same 100 damage falls by 3078's BaseRadio of 10 percent here and grows by its
    // SkillValues of 50 percent on the boss.
    EXPECT_NEAR(enemy->Applied.back(), 90.0, 1e-3);
    EXPECT_NEAR(boss->Applied.back(), 150.0, 1e-3);
}

TEST_F(MagicPassiveSkillTest, EnergyBonusesWaitForTheFirstEnergyChange) {
    // Made without a career, so that no energy change reaches them first.
    MagicSkillHandle_3087 full;
    MagicSkillHandle_3098 empty;
    full.InitSkill(Avatar, 3087, 1);
    empty.InitSkill(Avatar, 3098, 1);
    FakeUnit* enemy = Sturdy(2.0f);
    Hit(enemy, 100.0, 3011);
    EXPECT_NEAR(enemy->Applied.back(), 100.0, 1e-3) << "no bonus before any energy change";
    Energy(0.75f);
    Hit(enemy, 100.0, 3011);
    // At 0.75 the energy is above 3087's 50 percent, which gives 1.2; 3098 adds 0.4 times the
    // empty quarter, 1.1. Together 132.
    EXPECT_NEAR(enemy->Applied.back(), 100.0 * 1.2 * (1.0 + 0.4 * 0.25), 1e-3);
    Energy(0.5f);
    Hit(enemy, 100.0, 3011);
    // Exactly 0.5 is not above the ratio, so 3087 gives nothing, and 3098's empty half alone makes
    // 120.
    EXPECT_NEAR(enemy->Applied.back(), 100.0 * (1.0 + 0.4 * 0.5), 1e-3) << "3087 only above its ratio";
    Hit(enemy, 100.0, -1);
    EXPECT_NEAR(enemy->Applied.back(), 100.0 * (1.0 + 0.4 * 0.5), 1e-3) << "3087 skips ticks; 3098 takes every own hit";
    // No career owns these two, so the test has to clear them before they go out of scope.
    full.Clear();
    empty.Clear();
}

TEST_F(MagicPassiveSkillTest, HealthStepsCountExactMultiplesAndNeverDivideByZero) {
    struct Case {
        float ratio;
        float perRadio;
        int steps;
    };
    // At 0.6 the lost health is 40 percent, but 1 - 0.6f in float is slightly less than 0.4, and
    // plain truncation would count 3 steps instead of 4. At 0.55 the 45 percent lost hold four
    // full steps. A step size of 0 gives no steps, and neither does a health ratio of 0, although
    // everything is lost there.
    for (const Case& c : {Case{0.6f, 10.0f, 4}, Case{0.9f, 10.0f, 1}, Case{0.55f, 10.0f, 4}, Case{1.0f, 10.0f, 0},
                          Case{0.3f, 0.0f, 0}, Case{0.0f, 10.0f, 0}})
        EXPECT_EQ(MagicSkillHandle_3083::Steps(c.ratio, c.perRadio), c.steps) << c.ratio << " " << c.perRadio;
    auto* heart = MakeMagic<MagicSkillHandle_3083>(3083);
    ASSERT_NE(heart, nullptr);
    Platform::EventBus::Instance().Send(Constant::GameEvent::RoleHealthChangeEventId, 0.6f);
    // Four steps of 2 each; the same total goes to speed and to damage reduction.
    EXPECT_FLOAT_EQ(heart->Values()->at(P::MoveSpeed), 8.0f);
    EXPECT_FLOAT_EQ(heart->Values()->at(P::DamageReduce), 8.0f);
}

TEST_F(MagicPassiveSkillTest, AFullBarPaidHurtsOnceCarriesTheRestAndStacksOwnHits) {
    auto* power = MakeMagic<MagicSkillHandle_3101>(3101);
    ASSERT_NE(power, nullptr);
    ASSERT_EQ(Career->MaxEnergy, 100);
    EXPECT_EQ(power->SelfHitType(), P::PhysicalDamage) << "all resistances tie";
    Pay(60.0f);
    // 60 + 40 is exactly one bar, which is not yet enough.
    Pay(40.0f);
    EXPECT_EQ(power->Stacks(), 0) << "strictly more than a bar";
    // 130 passes the bar of 100: one stack, and 30 are carried over.
    Pay(30.0f);
    EXPECT_EQ(power->Stacks(), 1);
    EXPECT_FLOAT_EQ(power->Carried(), 30.0f);
    ASSERT_FALSE(Avatar->Applied.empty());
    EXPECT_NEAR(Avatar->Applied.back(), 50.0, 1e-3) << "5 % of the role's health";
    // 30 + 250 = 280, less one bar leaves 180. That is still more than a bar, but it waits for a
    // later payment.
    Pay(250.0f);
    EXPECT_EQ(power->Stacks(), 2) << "one payment, one stack";
    EXPECT_FLOAT_EQ(power->Carried(), 180.0f);
    FakeUnit* enemy = Sturdy(2.0f);
    Hit(enemy, 100.0, 3011);
    // Two stacks at 10 percent each.
    EXPECT_NEAR(enemy->Applied.back(), 120.0, 1e-3);
}

TEST_F(MagicPassiveSkillTest, EveryDeathHealsAndRefillsEnergy) {
    ASSERT_NE(MakeMagic<MagicSkillHandle_3030>(3030), nullptr);
    Career->SetLeftEnergy(50.0f);
    // The cast gives the null pointer the enemy type; a bare nullptr would be deduced as a type of
    // its own. The passive has to work without looking at the enemy that died.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyDieEventId, static_cast<EnemyEntity*>(nullptr), -1, 0);
    EXPECT_FLOAT_EQ(Career->LeftEnergy(), 52.0f);
}

TEST_F(MagicPassiveSkillTest, BaseLayerStacksHoldOnceUntilTheLayerIsRebuilt) {
    Learn(3081);
    Learn(3086);
    // 30 is above 3081's limit of 20, so the expected 20 shows that the limit holds.
    View.Unit->Base[P::EnergyMaxAdd] = 30;
    // The manager is global, so it is reset at the end for the tests that follow.
    PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
    auto& manager = *PlayerData::PropertyManager;
    // Empties the base layer and raises RefreshCount along with it. The count is what
    // distinguishes a new layer, where the stacks must be added again, from the old one, where
    // they are already included.
    auto rebuild = [&] {
        manager.BaseRoleProperty.clear();
        manager.BaseRoleProperty.insert_or_assign(P::DamageAdd, 0.0f);
        manager.BaseRoleProperty.insert_or_assign(P::Critical, 0.0f);
        ++manager.RefreshCount;
    };
    rebuild();
    // Both passives were learned beforehand, so making this one brings 3086 into play too, as its
    // Critical value below shows.
    ASSERT_NE(MakeMagic<MagicSkillHandle_3081>(3081), nullptr);
    EXPECT_FLOAT_EQ(manager.BaseRoleProperty.at(P::DamageAdd), 20.0f) << "min(20, 30)";
    EXPECT_FLOAT_EQ(manager.BaseRoleProperty.at(P::Critical), 5.0f);
    Refresh();  // a refresh without a rebuild, as on entering a battle
    EXPECT_FLOAT_EQ(manager.BaseRoleProperty.at(P::DamageAdd), 20.0f);
    EXPECT_FLOAT_EQ(manager.BaseRoleProperty.at(P::Critical), 5.0f);
    rebuild();
    // The layer was back at 0, so 20 means added once: 40 would be a double count, and 0 would
    // mean the stacks were lost with the old layer.
    Refresh();
    EXPECT_FLOAT_EQ(manager.BaseRoleProperty.at(P::DamageAdd), 20.0f) << "once per rebuild";
    PlayerData::PropertyManager.reset();
}

}  // namespace
}  // namespace GameLogic::MagicTest

namespace GameLogic::MagicTest {
namespace {

// Has 3075 as its one skill row and lets the test decide, through Mode, which enemies the battle
// reports.
class MagicCrowdSkillTest : public MagicPassiveSkillTest {
protected:
    std::vector<Json> SkillRows() const override {
        return {Magic(3075, {{"SkillHandle", "GameLogic.MagicSkillHandle_3075"}, {"SkillValues", {3.0}}, {"Range", 5.0},
                             {"SkillNumber", 4}, {"BuffProperty", "DamageAdd"}, {"BuffFloor", 1}})};
    }
    void SetUp() override {
        MagicPassiveSkillTest::SetUp();
        // Mode is copied at each query, so a test can change it between frames.
        ModeEnemies::SetSource([this](std::vector<IDamage*>& out) { out.assign(Mode.begin(), Mode.end()); }, nullptr);
    }
    void TearDown() override {
        // The source holds a lambda with this fixture's pointer and must be gone before the
        // fixture is.
        ModeEnemies::SetSource(nullptr, nullptr);
        MagicPassiveSkillTest::TearDown();
    }
    // A missing buff, a null one and one without values all read as 0, so tests can compare the
    // bonus without first asking whether the buff exists.
    float Bonus() const {
        BuffHandleBase* buff = nullptr;
        if (!Avatar->TryGetBuff(3075, buff) || buff == nullptr || buff->BuffDicValues() == nullptr) return 0.0f;
        return buff->BuffDicValues()->at(P::DamageAdd);
    }
    // Kept apart from Enemies: a unit on the field counts for the crowd only once it is entered
    // here.
    std::vector<IDamage*> Mode;
};

TEST_F(MagicCrowdSkillTest, TheCrowdBuffFollowsTheCountAndABossCountsAsTheMost) {
    auto* crowd = MakeMagic<MagicSkillHandle_3075>(3075);
    ASSERT_NE(crowd, nullptr);
    Mode = {Sturdy(1.0f), Sturdy(2.0f), Sturdy(9.0f)};
    Run(1);
    EXPECT_EQ(crowd->LastCount(), 2) << "the one at 9 is out of range";
    // Two enemies within 5, at 3 each.
    EXPECT_FLOAT_EQ(Bonus(), 6.0f);
    BossUnit* boss = ShowBoss();
    boss->CachedTransform().SetPosition({3.0f, 0.0f, 0.0f});
    Mode.push_back(boss);
    // Three frames in all, 0.75 s, so the check that would see the boss is not yet due.
    Run(2);
    EXPECT_EQ(crowd->LastCount(), 2) << "checked once a second";
    Run(3);
    // Two enemies and the boss would be three, but a boss in range sets the count to the row's
    // SkillNumber of 4, which gives 4 * 3 = 12.
    EXPECT_EQ(crowd->LastCount(), 4);
    EXPECT_FLOAT_EQ(Bonus(), 12.0f);
    Mode.clear();
    Run(5);
    EXPECT_EQ(crowd->LastCount(), 0);
    EXPECT_FLOAT_EQ(Bonus(), 0.0f) << "no enemy: no buff";
}

}  // namespace
}  // namespace GameLogic::MagicTest

namespace GameLogic::MagicTest {
namespace {

// Tests passives that leave marks on enemies or a buff on the role. Here the mode reports the
// fixture's Enemies, so units made by Sturdy are found without further steps.
class MagicMarkPassiveTest : public MagicPassiveSkillTest {
protected:
    std::vector<Json> SkillRows() const override {
        return {Magic(3074, {{"SkillHandle", "GameLogic.MagicSkillHandle_3074"}, {"SkillValues", {10.0}}, {"Range", 4.0},
                             {"Duration", 3.0}, {"BuffFloor", 3}}),
                Magic(3084, {{"SkillHandle", "GameLogic.MagicSkillHandle_3084"}, {"SkillValues", {7.0}}, {"Duration", 3.0},
                             {"BuffFloor", 1}}),
                Magic(3088, {{"SkillHandle", "GameLogic.MagicSkillHandle_3088"}, {"SkillValues", {5.0}}, {"Duration", 4.0},
                             {"BuffFloor", 3}, {"DamageType", "LightningDamage"}})};
    }
    void SetUp() override {
        MagicPassiveSkillTest::SetUp();
        ModeEnemies::SetSource([this](std::vector<IDamage*>& out) { out.assign(Enemies.begin(), Enemies.end()); },
                               nullptr);
    }
    void TearDown() override {
        ModeEnemies::SetSource(nullptr, nullptr);
        MagicPassiveSkillTest::TearDown();
    }
    // A hit an enemy deals to the role.
    void Taken(double damage) {
        Avatar->DoDamage(DamageData::Create(Platform::LargeNumber(damage), -1, Avatar, false, {}, false, 10001, false));
    }
};

TEST_F(MagicMarkPassiveTest, HitsTakenMarkNearEnemiesAndSpeedTheRole) {
    Learn(3074);
    Learn(3084);
    ASSERT_NE(MakeMagic<MagicSkillHandle_3074>(3074), nullptr);
    // One enemy on each side of the mark's range of 4.
    FakeUnit* near = Sturdy(3.0f);
    FakeUnit* far = Sturdy(6.0f);
    Taken(0.0);
    EXPECT_EQ(RangedHit::FloorsOf(near, 3074), 0) << "a dodged hit marks nobody";
    Taken(50.0);
    Taken(50.0);
    // Two hits give two floors, still below the limit of 3.
    EXPECT_EQ(RangedHit::FloorsOf(near, 3074), 2);
    EXPECT_EQ(RangedHit::FloorsOf(far, 3074), 0);
    BuffHandleBase* speed = nullptr;
    ASSERT_TRUE(Avatar->TryGetBuff(3084, speed));
    // Stays at 7 after two hits, not 14: 3084 allows a single floor, so the second hit does not
    // stack.
    EXPECT_FLOAT_EQ(speed->BuffDicValues()->at(P::MoveSpeed), 7.0f);
    EXPECT_FLOAT_EQ(speed->BuffDicValues()->at(P::DamageAdd), 7.0f);
}

TEST_F(MagicMarkPassiveTest, OwnSkillHitsMarkTheTargetForTheRowsType) {
    ASSERT_NE(MakeMagic<MagicSkillHandle_3088>(3088), nullptr);
    FakeUnit* enemy = Sturdy(2.0f);
    Hit(enemy, 10.0, -1);
    EXPECT_EQ(RangedHit::FloorsOf(enemy, 3088), 0) << "ticks mark nothing";
    Hit(enemy, 10.0, 3007);
    Hit(enemy, 10.0, 3007);
    BuffHandleBase* mark = nullptr;
    ASSERT_TRUE(enemy->TryGetBuff(3088, mark));
    EXPECT_EQ(mark->BuffFloor(), 2);
    EXPECT_EQ(mark->BuffDamageUpLimit(), P::LightningDamage);
    // Two floors at 5 percent each, valid for the damage type in the row's DamageType column.
    EXPECT_NEAR(mark->BuffDamageUp(), 0.1f, 1e-6f);
}

}  // namespace
}  // namespace GameLogic::MagicTest

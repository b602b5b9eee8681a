// Equipment and shared passive skills that react to the battle: the basic-attack weakening, energy
// on a timer, the buff that grows with health lost, the element weakness, shots, poison, blasts at
// deaths and health balls on dodges, and a worn item bringing its skill into battle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "src/battle/EnemyEntity.h"
#include "src/battle/drop/DropEntity.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/equip/ReactiveSkillHandles.h"
#include "tests/src/skills/ranged/RangedFixture.h"

namespace GameLogic::ReactiveTest {

using namespace RangedTest;
using Testing::Json;

// A cast of a skill of some group, announced as the active handles do.
class CastingSkill : public ActiveSkillHandleBase {};

// Tests create a handle from one of the rows below, drive it by hand with SkillUpdate, direct hits
// or events on the bus, then read the effect back. Dt is a quarter of a second: seven updates make
// the 1.75 s named in the cooldown test.
class ReactiveSkillTest : public RangedFixture {
protected:
    void SetUp() override {
        RangedFixture::SetUp();
        Platform::CodeModuleBuilder module("ReactiveTest");
        // The registered name is what Row builds for the ReactiveCastingSkill rows, so the class
        // must be known before a test creates one of those handles.
        module.Add<CastingSkill>("GameLogic.ReactiveCastingSkill").Derives<SkillHandleBase>();
        ClassRegistry::Instance().Register(module.Build());
        MakeCareer("Archer");
        Career->CanCast = false;
        Enemy = Sturdy(1.0f);
    }
    // Builds a skill row from two defaults and the caller's fields. The handle name gets the
    // "GameLogic." prefix here, so callers pass it without one.
    static Json Row(int id, const std::string& handle, const Json& extra) {
        Json fields = {{"SkillHandle", "GameLogic." + handle}, {"SkillType", 1}};
        // Written after the defaults, so a key given in extra replaces the default of the same
        // name.
        for (auto& [key, value] : extra.items()) fields[key] = value;
        return SkillRow(id, fields);
    }
    // One row per behaviour under test. Some rows hold bad values on purpose: 7063 has a step of
    // 0, 7066 an id list that does not parse, 7074 a Duration of 0, and 7075 names an entity with
    // no row. Changing a number here changes the expected values in the test that uses the id.
    std::vector<Json> SkillRows() const override {
        return {
            Row(7060, "BaseAttack_WeakenEnemy", {{"SkillValues", {10}}, {"BuffFloor", 3}, {"Duration", 5.0}}),
            Row(7061, "IntervalRecoverEnergy", {{"SkillValues", {3.7}}, {"Cd", 1.0}}),
            Row(7062, "EquipSkillHandle_OnLossHealthAddBuff",
                {{"SkillValues", {5}}, {"BaseRadio", 10.0}, {"BuffProperty", "DamageAdd"}, {"BuffFloor", 1}}),
            Row(7063, "EquipSkillHandle_OnLossHealthAddBuff",
                {{"SkillValues", {5}}, {"BaseRadio", 0.0}, {"BuffProperty", "DamageAdd"}, {"BuffFloor", 1}}),
            Row(7064, "SkillHandle_ElementWeakness", {{"SkillValues", {20}}, {"BuffFloor", 3}, {"Duration", 5.0}}),
            Row(7017, "EquipSkillHandle_7017",
                {{"SkillValues", {1.0}}, {"BuffProperty", "AttackSpeed"}, {"BaseRadio", 30.0}, {"BuffFloor", 1}}),
            Row(7018, "EquipSkillHandle_7018", {{"SkillValues", {2.0}}, {"BaseRadio", 10.0}}),
            Row(7033, "EquipSkillHandle_7033", {{"BaseRadio", 50.0}, {"SkillNumber", 2}}),
            Row(7065, "EquipSkillHandle_SkillCastAddSkillDamage",
                {{"SkillValues", {10}}, {"SkillEntity", "1301|1300"}, {"SkillNumber", 1}, {"BuffFloor", 3},
                 {"Duration", 1.0}}),
            Row(7066, "EquipSkillHandle_SkillCastAddSkillDamage", {{"SkillEntity", "1300|x"}}),
            Row(7067, "EquipSkillHandle_SkillCastShoot",
                {{"SkillValues", {50}}, {"SkillEntity", "2000"}, {"Range", 3.0}, {"DamageType", "FireDamage"}}),
            Row(7068, "EquipSkillHandle_PickupRecoverEnergy", {{"SkillValues", {4.9}}}),
            Row(1303, "ReactiveCastingSkill", {{"SkillGroup", 0}}),
            Row(1304, "ReactiveCastingSkill", {{"SkillGroup", 3}}),
            Row(7069, "EquipSkillHandle_SkillCastAddBuff",
                {{"SkillValues", {7}}, {"SkillNumber", 0}, {"BuffProperty", "AttackSpeed"}, {"Duration", 2.0},
                 {"BuffFloor", 2}}),
            Row(7070, "EquipSkillHandle_RecoverMaxHealth", {{"SkillValues", {5}}, {"BaseRadio", 50.0}, {"Cd", 1.0}}),
            Row(7015, "EquipSkillHandle_7015",
                {{"SkillValues", {-30}}, {"BuffProperty", "MoveSpeed"}, {"AddBuffRate", 0.0}, {"Duration", 2.0},
                 {"BuffFloor", 1}}),
            Row(7071, "EquipSkillHandle_OnKillEnemyRecoverHealth", {{"SkillValues", {2}}, {"BaseRadio", 100.0}}),
            Row(7072, "EquipSkillHandle_OnEnemyDeadBuff",
                {{"SkillValues", {4}}, {"AddBuffRate", 0.0}, {"BuffProperty", "AttackSpeed"}, {"Duration", 3.0},
                 {"BuffFloor", 5}}),
            Row(7012, "EquipSkillHandle_7012", {{"SkillValues", {10}}, {"Duration", 1.0}, {"BuffFloor", 3}}),
            Row(7011, "EquipSkillHandle_7011", {{"BaseRadio", 100.0}}),
            Row(7023, "EquipSkillHandle_7023",
                {{"SkillValues", {40}}, {"SkillEntity", "2000"}, {"Range", 3.0}, {"DamageType", "ToxinDamage"},
                 {"Duration", 4.0}, {"BuffFloor", 3}}),
            Row(7074, "EquipSkillHandle_7023",
                {{"SkillValues", {40}}, {"SkillEntity", "2000"}, {"Range", 3.0}, {"Duration", 0.0}, {"BuffFloor", 3}}),
            Row(7073, "EquipSkillHandle_EnemyDieExplosion",
                {{"SkillValues", {5}}, {"SkillEntity", "2000"}, {"BaseRadio", 100.0}, {"SkillNumber", 2},
                 {"DamageType", "FireDamage"}}),
            Row(7075, "EquipSkillHandle_EnemyDieExplosion", {{"SkillEntity", "2999"}}),
            Row(1300, "ReactiveCastingSkill", {{"SkillGroup", 1}}),
            Row(1302, "ReactiveCastingSkill", {{"SkillGroup", 2}}),
        };
    }
    // Gives nullptr both when the career creates no handle and when the handle is of another
    // class, so one null check in a test covers both. The tests do not touch the pointer again
    // after RemoveSkillHande for its id.
    template <class H>
    H* Make(int id, int level = 1) {
        return dynamic_cast<H*>(Career->CreateSkillHandle(id, level));
    }
    // Hits the enemy and returns the last damage it recorded, or -1 if it has recorded none.
    // Applied keeps growing through a test, so the result belongs to this hit only if the hit was
    // recorded.
    double Strike(double amount, int skillId, std::vector<PropertyType> types = {}) {
        Hit(Enemy, amount, skillId, false, std::move(types));
        return Enemy->Applied.empty() ? -1.0 : Enemy->Applied.back();
    }
    // Only announces a ratio; the career's own health stays as it was. Tests that check healing or
    // draining set RoleHealth separately, and the two need not agree: the drain test announces 0.9
    // while health is 1000 of 1000.
    static void Health(float ratio) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::RoleHealthChangeEventId, ratio);
    }
    // Drops can be shown on the field: their template is the plain unit.
    static void AllowDrops() {
        using Testing::Row;
        // Both entities use the asset "Unit", the name under which HealthBalls looks for shown
        // drops.
        Singleton<ConfigSystem>::Instance().Tables().SetDRGameEntityTable(MakeTable<DRGameEntityTable>(
            {Row("DRGameEntityTable", {{"EntityId", 1}, {"AssetName", "Unit"}}),
             Row("DRGameEntityTable", {{"EntityId", DropData::EntityId}, {"AssetName", "Unit"}})}));
    }
    // The health balls shown on the field.
    static int HealthBalls() {
        int balls = 0;
        for (Platform::EntityLogic* logic : Platform::EntityManager::Instance().GetEntities("Unit")) {
            // Plain units are listed under the same asset name, so the cast picks out the drops,
            // and a drop without data is passed over before its type is read.
            auto* drop = dynamic_cast<DropEntity*>(logic);
            if (drop != nullptr && drop->Data() != nullptr && drop->Data()->Type() == DropType::HealthBall) ++balls;
        }
        return balls;
    }
    // Floors of the enemy's buff with this id. 0 also stands for no such buff, which lets tests
    // check with one call that nothing was laid.
    int Floors(int id) {
        BuffHandleBase* buff = nullptr;
        return Enemy->TryGetBuff(id, buff) && buff != nullptr ? buff->BuffFloor() : 0;
    }

    FakeUnit* Enemy = nullptr;
};

TEST_F(ReactiveSkillTest, BasicAttackHitsWeakenTheirVictimFromTheFirstHitOn) {
    Career->BasicAttackSkillId = 1000;
    ASSERT_NE(Make<BaseAttack_WeakenEnemy>(7060), nullptr);
    EXPECT_NEAR(Strike(100, 5), 100.0, 1e-3);  // not a basic attack: no weakening yet
    // The floor is added before the hit is scaled, so the first basic attack already gains 10 %:
    // 100 x 1.1 = 110. The third reaches the limit of 3 floors, and the fourth stays at 130.
    for (double expected : {110.0, 120.0, 130.0, 130.0}) EXPECT_NEAR(Strike(100, 1000), expected, 1e-3);
    EXPECT_NEAR(Strike(100, 5), 130.0, 1e-3);  // every hit on the weakened enemy is raised
}

TEST_F(ReactiveSkillTest, IntervalEnergyComesOnTheFirstFrameThenEveryCd) {
    Career->CostEnergy(50.0f);
    auto* handle = Make<IntervalRecoverEnergy>(7061);
    ASSERT_NE(handle, nullptr);
    // Cleared so that the counts below hold only what the updates bring, not anything recorded
    // during set-up.
    Events.Recovered.clear();
    handle->SkillUpdate(Dt);
    EXPECT_EQ(Events.Recovered, std::vector<float>{3.0f});  // v truncated
    // These four updates make up a full second since the first tick and still bring nothing; the
    // tick comes with the fifth.
    for (int i = 0; i < 4; ++i) handle->SkillUpdate(Dt);
    EXPECT_EQ(Events.Recovered.size(), 1u);
    handle->SkillUpdate(Dt);
    EXPECT_EQ(Events.Recovered.size(), 2u);
}

// BaseRadio is the step in percent of health lost, and the level's value is granted per whole
// step. A ratio of 0 leaves the value as it was, and a full ratio takes it back to 0.
TEST_F(ReactiveSkillTest, HealthLossBuffGrowsPerStepAndIgnoresDeathAndAZeroStep) {
    auto* handle = Make<EquipSkillHandle_OnLossHealthAddBuff>(7062);
    ASSERT_NE(handle, nullptr);
    BuffHandleBase* buff = nullptr;
    // The buff is on the role as soon as the handle exists, before any health change is announced.
    EXPECT_TRUE(Avatar->TryGetBuff(7062, buff));
    // A loss of 25 % holds two whole steps of 10 %, and the remaining 5 % counts for nothing: 2 x
    // 5 = 10.
    Health(0.75f);
    EXPECT_FLOAT_EQ(handle->Value(), 10.0f);  // two steps of 10 %
    Health(0.0f);
    EXPECT_FLOAT_EQ(handle->Value(), 10.0f);
    Health(1.0f);
    EXPECT_FLOAT_EQ(handle->Value(), 0.0f);
    Career->RemoveSkillHande(7062);

    auto* broken = Make<EquipSkillHandle_OnLossHealthAddBuff>(7063);
    ASSERT_NE(broken, nullptr);
    // Half the health is lost, but a step of 0 % cannot be divided into it, so the value has to
    // stay 0.
    Health(0.5f);
    EXPECT_FLOAT_EQ(broken->Value(), 0.0f);
}

// A hit is scaled by the floors that were there before it, and only then adds its own element.
// This differs from the basic-attack weakening, where the hit that adds a floor already profits
// from it.
TEST_F(ReactiveSkillTest, ElementWeaknessCountsDistinctElements) {
    ASSERT_NE(Make<SkillHandle_ElementWeakness>(7064), nullptr);
    struct Case {
        std::vector<PropertyType> Types;
        double Expected;
        int FloorsAfter;
    };
    // The cases run in order on one enemy, so each builds on the floors left by those before. Ice,
    // for example, meets the single fire floor and deals 100 x 1.2 = 120, then makes it two
    // floors, which the next hit feels as 140.
    const Case cases[] = {
        {{P::RemoteDamage, P::FireDamage}, 100.0, 1},  // lays the weakness
        {{P::RemoteDamage, P::FireDamage}, 120.0, 1},  // the same element again
        {{P::RemoteDamage, P::IceDamage}, 120.0, 2},
        {{P::RemoteDamage}, 140.0, 2},  // one type: scaled, nothing recorded
        {{P::RemoteDamage, P::ToxinDamage}, 140.0, 3},
        {{P::RemoteDamage, P::LightningDamage}, 160.0, 3},  // at the floor limit
    };
    // The strike must come before the floor check, since the second column is the state after the
    // hit.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(Strike(100, 5, cases[i].Types), cases[i].Expected, 1e-3) << i;
        EXPECT_EQ(Floors(7064), cases[i].FloorsAfter) << i;
    }
}

TEST_F(ReactiveSkillTest, PausedBuffLeavesOnEveryHitTakenAndComesBackAfterThePause) {
    auto* handle = Make<EquipSkillHandle_7017>(7017);
    ASSERT_NE(handle, nullptr);
    BuffHandleBase* buff = nullptr;
    EXPECT_TRUE(Avatar->TryGetBuff(7017, buff));
    Hit(Avatar, 0, 5);  // a dodged hit pauses it too
    EXPECT_FALSE(Avatar->TryGetBuff(7017, buff));
    for (int i = 0; i < 3; ++i) handle->SkillUpdate(Dt);
    Hit(Avatar, 10, 5);  // restarts the pause
    // By now 1.5 s have passed since the first hit but only 0.75 s since the second. The buff
    // would be back already if the second hit had not started the 1 s pause again.
    for (int i = 0; i < 3; ++i) handle->SkillUpdate(Dt);
    EXPECT_FALSE(Avatar->TryGetBuff(7017, buff));
    // This update completes the full second after the last hit, and reaching it exactly is enough.
    handle->SkillUpdate(Dt);
    EXPECT_TRUE(Avatar->TryGetBuff(7017, buff));
}

TEST_F(ReactiveSkillTest, LethalHitIsCancelledOnceWithinTheCooldown) {
    Career->RoleMaxHealth = 1000.0f;
    Career->SetRoleHealth(Platform::LargeNumber(50.0));
    auto* handle = Make<EquipSkillHandle_7018>(7018);
    ASSERT_NE(handle, nullptr);
    handle->SkillUpdate(Dt);  // ready once below 0
    Hit(Avatar, 0, 5);        // a dodged hit is not lethal
    // Below the 50 health left, so it goes through. Hits on the avatar are recorded in Applied but
    // do not lower the career's health, so it is still 50 for the next one.
    Hit(Avatar, 40, 5);
    EXPECT_NEAR(Avatar->Applied.back(), 40.0, 1e-3);
    // 80 exceeds the 50 health, so the hit is reduced to 0 and the role gains 10 % of its maximum:
    // 50 + 100 = 150.
    Hit(Avatar, 80, 5);
    EXPECT_NEAR(Avatar->Applied.back(), 0.0, 1e-3);
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 150.0, 1e-3);  // healed by 10 %
    for (int i = 0; i < 7; ++i) handle->SkillUpdate(Dt);  // 1.75 s of the 2 s cooldown
    // More than the 150 health, so it would be cancelled too if the cooldown had ended; a quarter
    // of a second is still left.
    Hit(Avatar, 500, 5);
    EXPECT_NEAR(Avatar->Applied.back(), 500.0, 1e-3);
}

// BaseRadio is the threshold in percent and SkillNumber the percentage drained. The announced
// ratio decides whether the timer runs, and SkillUpdate moves it on.
TEST_F(ReactiveSkillTest, HealthDrainStopsAtTheThresholdAndResumesASecondAfterHealing) {
    Career->RoleMaxHealth = 1000.0f;
    Career->SetRoleHealth(Platform::LargeNumber(1000.0));
    auto* handle = Make<EquipSkillHandle_7033>(7033);
    ASSERT_NE(handle, nullptr);
    auto health = [&] { return Career->RoleHealth().ToDouble(); };
    Health(0.9f);
    // Three updates are 0.75 s, so nothing is drained yet. The fourth completes the second and
    // takes 2 % of 1000, which is 20.
    for (int i = 0; i < 3; ++i) handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 1000.0, 1e-3);
    handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 980.0, 1e-3);
    Health(0.5f);  // at the threshold: stopped
    // Two seconds pass, enough for two more drains if the timer were still running.
    for (int i = 0; i < 8; ++i) handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 980.0, 1e-3);
    Health(0.6f);
    Health(0.7f);  // a running timer is left alone
    for (int i = 0; i < 3; ++i) handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 980.0, 1e-3);
    handle->SkillUpdate(Dt);
    // Another 20 and not 19.6: the share is taken from the maximum of 1000, not from the 980 left.
    EXPECT_NEAR(health(), 960.0, 1e-3);
}

TEST_F(ReactiveSkillTest, CastsStackSkillDamageUpToTheFloorsWithinTheWindow) {
    auto* target = Make<CastingSkill>(1300);
    auto* other = Make<CastingSkill>(1302);
    auto* handle = Make<EquipSkillHandle_SkillCastAddSkillDamage>(7065);
    ASSERT_TRUE(target != nullptr && other != nullptr && handle != nullptr);
    handle->UpdateSkillEffect(0);  // 1301 is not held: 1300 is the target
    // The parameter turns the handle into an ActiveSkillHandleBase pointer before it is sent, the
    // same type the explicit casts give in the cast rules test.
    auto cast = [](ActiveSkillHandleBase* h) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId, h);
    };
    cast(other);  // another group
    EXPECT_FLOAT_EQ(target->GetExtraDamageUp(), 0.0f);
    // Each round uses up 0.75 s of the window, so the floors last through 3 s only because every
    // cast restarts it. Four casts stop at the limit of 3 floors: 3 x 10 % = 0.3.
    for (int i = 0; i < 4; ++i) {
        cast(target);
        handle->SkillUpdate(Dt * 3);  // each cast restarts the 1 s window
    }
    EXPECT_EQ(handle->Floors(), 3);
    EXPECT_NEAR(target->GetExtraDamageUp(), 0.3f, 1e-5);
    // Completes 1 s since the last cast. The floors all go together, not one by one, and the
    // target loses the whole bonus with them.
    handle->SkillUpdate(Dt);
    EXPECT_EQ(handle->Floors(), 0);
    EXPECT_FLOAT_EQ(target->GetExtraDamageUp(), 0.0f);
    // Counting starts afresh after the window has run out, so this cast gives one floor and not a
    // fourth.
    cast(target);
    EXPECT_EQ(handle->Floors(), 1);
    EXPECT_NEAR(target->GetExtraDamageUp(), 0.1f, 1e-5);
    // Removed while a floor is still active: the bonus sits on the target skill, so the leaving
    // handle must take it back.
    Career->RemoveSkillHande(7065);
    EXPECT_FLOAT_EQ(target->GetExtraDamageUp(), 0.0f);

    EXPECT_EQ(Career->CreateSkillHandle(7066, 1), nullptr);  // "1300|x" is no id list
}

TEST_F(ReactiveSkillTest, CastShotsAimAtEnemiesInRangeAndLeaveOneAFrame) {
    auto* basic = Make<CastingSkill>(1303);
    auto* late = Make<CastingSkill>(1304);
    auto* handle = Make<EquipSkillHandle_SkillCastShoot>(7067);
    ASSERT_TRUE(basic != nullptr && late != nullptr && handle != nullptr);
    auto cast = [](ActiveSkillHandleBase* h) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId, h);
    };
    cast(late);  // group 3
    EXPECT_EQ(handle->Queued(), 0u);
    // A cast with an enemy in range queues one shot, and SkillUpdate releases one per call, so two
    // casts in the same frame leave on different frames.
    cast(basic);  // a basic attack counts
    cast(basic);
    EXPECT_EQ(handle->Queued(), 2u);
    handle->SkillUpdate(Dt);
    EXPECT_EQ(handle->Queued(), 1u);
    handle->SkillUpdate(Dt);
    EXPECT_EQ(handle->Queued(), 0u);
    Career->IsDead = true;  // the shows complete on the frame loop, the controller kept still
    // Shots are shown asynchronously, so a few frames must pass before they can be counted.
    Run(3);
    Career->IsDead = false;
    ASSERT_EQ(Shots().size(), 2u);
    EXPECT_EQ(Shots()[0].Type, P::FireDamage);
    EXPECT_EQ(Shots()[0].SkillId, 7067);
    // 50 % of the role's attack of 100.
    EXPECT_NEAR(Shots()[0].Damage, 50.0, 1e-3);
    EXPECT_GT(Shots()[0].Dir.X, 0.0f);  // toward the enemy at x 1

    // At x 5 the enemy is beyond the Range of 3. The check is made at the cast, so nothing enters
    // the queue.
    Enemy->CachedTransform().SetPosition({5.0f, 0.0f, 0.0f});  // out of range
    cast(basic);
    EXPECT_EQ(handle->Queued(), 0u);
}

TEST_F(ReactiveSkillTest, HealthBallPickupGivesTruncatedEnergy) {
    Career->CostEnergy(50.0f);
    ASSERT_NE(Make<EquipSkillHandle_PickupRecoverEnergy>(7068), nullptr);
    Events.Recovered.clear();
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnPickupHealthBallEventId);
    // 4.9 is cut to 4; rounding would give 5.
    EXPECT_EQ(Events.Recovered, std::vector<float>{4.0f});
}

TEST_F(ReactiveSkillTest, CastRulesOfTheCastReactingHandles) {
    auto* basic = Make<CastingSkill>(1303);  // group 0
    auto* first = Make<CastingSkill>(1300);  // group 1
    auto* second = Make<CastingSkill>(1302); // group 2
    auto* late = Make<CastingSkill>(1304);   // group 3
    ASSERT_TRUE(basic && first && second && late);
    auto row = [](int number, int effect) {
        DRSkill r;
        r.SkillNumber = number;
        r.EffectSkillId = effect;
        return r;
    };
    struct Case {
        CastRule Rule;
        DRSkill Row;
        std::vector<bool> Matches;  // basic, first, second, late
    };
    // FirstGroups takes groups 0 to 2, and GroupOfNumber the group equal to SkillNumber.
    // SkillOrGroup looks at EffectSkillId first: with 1302 set, the group 1 skill does not match
    // although SkillNumber is 1. Without an id it compares the group, where a SkillNumber of 0
    // means every group but the basic attack's 0.
    const Case cases[] = {
        {CastRule::FirstGroups, row(0, 0), {true, true, true, false}},
        {CastRule::GroupOfNumber, row(2, 0), {false, false, true, false}},
        {CastRule::SkillOrGroup, row(0, 0), {false, true, true, true}},
        {CastRule::SkillOrGroup, row(1, 1302), {false, false, true, false}},
        {CastRule::SkillOrGroup, row(3, 0), {false, false, false, true}},
    };
    const ActiveSkillHandleBase* casts[] = {basic, first, second, late};
    for (size_t i = 0; i < std::size(cases); ++i)
        for (size_t c = 0; c < 4; ++c)
            EXPECT_EQ(CastMatches(cases[i].Rule, cases[i].Row, casts[c]), cases[i].Matches[c]) << i << " " << c;

    // The row has SkillNumber 0 and no effect id, so the basic attack must add nothing while the
    // group 1 casts do. Three of those stop at the limit of 2 floors.
    ASSERT_NE(Make<EquipSkillHandle_SkillCastAddBuff>(7069), nullptr);
    BuffHandleBase* buff = nullptr;
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                        static_cast<ActiveSkillHandleBase*>(basic));
    EXPECT_FALSE(Avatar->TryGetBuff(7069, buff));
    for (int i = 0; i < 3; ++i)
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                            static_cast<ActiveSkillHandleBase*>(first));
    ASSERT_TRUE(Avatar->TryGetBuff(7069, buff));
    EXPECT_EQ(buff->BuffFloor(), 2);
}

TEST_F(ReactiveSkillTest, LowHealthHealsEveryCdOnceAHighRatioArmedIt) {
    Career->RoleMaxHealth = 1000.0f;
    Career->SetRoleHealth(Platform::LargeNumber(300.0));
    auto* handle = Make<EquipSkillHandle_RecoverMaxHealth>(7070);
    ASSERT_NE(handle, nullptr);
    auto health = [&] { return Career->RoleHealth().ToDouble(); };
    Health(0.3f);  // the first ratio is low: the timer at 0 does not start
    for (int i = 0; i < 8; ++i) handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 300.0, 1e-3);
    // A ratio above the 50 % threshold arms the timer, and the low one after it sets it running.
    // Without this step the low ratio would have no effect, as the loop above shows.
    Health(0.6f);
    Health(0.3f);
    for (int i = 0; i < 3; ++i) handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 300.0, 1e-3);
    // Completes the 1 s Cd and heals 5 % of the maximum: 300 + 50 = 350.
    handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 350.0, 1e-3);
    Health(0.5f);  // at the threshold: stopped
    for (int i = 0; i < 8; ++i) handle->SkillUpdate(Dt);
    EXPECT_NEAR(health(), 350.0, 1e-3);
}

TEST_F(ReactiveSkillTest, OwnSkillHitsSlowTheirVictimDodgedOrNot) {
    ASSERT_NE(Make<EquipSkillHandle_7015>(7015), nullptr);
    BuffHandleBase* buff = nullptr;
    Strike(100, 0);  // a basic attack
    EXPECT_FALSE(Enemy->TryGetBuff(7015, buff));
    Strike(0, 5);  // a dodged skill hit still counts
    // The row's AddBuffRate is 0 and the slow is laid all the same, so a rate of 0 does not mean
    // that the buff never comes.
    ASSERT_TRUE(Enemy->TryGetBuff(7015, buff));
    // The row names MoveSpeed with a value of -30; a negative value has to be filed as a slow, not
    // as a speed gain.
    EXPECT_EQ(buff->BuffType, BuffType::LowMoveSpeed);
}

TEST_F(ReactiveSkillTest, EnemyDeathsHealAndStackABuffButArrivalsDoNot) {
    Career->RoleMaxHealth = 1000.0f;
    Career->SetRoleHealth(Platform::LargeNumber(100.0));
    ASSERT_NE(Make<EquipSkillHandle_OnKillEnemyRecoverHealth>(7071), nullptr);
    auto* buffs = Make<EquipSkillHandle_OnEnemyDeadBuff>(7072);
    ASSERT_NE(buffs, nullptr);
    buffs->UpdateSkillEffect(0);
    // Sends a null enemy, so both handles must work from the dead flag alone. The cast gives the
    // null the pointer type the event carries.
    auto state = [](bool dead) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnEnemyStateChangeEventId,
                                            static_cast<EnemyEntity*>(nullptr), dead);
    };
    BuffHandleBase* buff = nullptr;
    state(false);  // an enemy joining
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 100.0, 1e-3);
    EXPECT_FALSE(Avatar->TryGetBuff(7072, buff));
    state(true);
    state(true);
    // Two deaths at 2 % of 1000 each: 100 + 20 + 20 = 140.
    EXPECT_NEAR(Career->RoleHealth().ToDouble(), 140.0, 1e-3);
    ASSERT_TRUE(Avatar->TryGetBuff(7072, buff));
    EXPECT_EQ(buff->BuffFloor(), 2);
    ASSERT_NE(buff->BuffDicValues(), nullptr);
    // The buff stands at two floors, yet its table holds the value of one. Floors are kept apart
    // from the value, so 4 must not be read as the total.
    EXPECT_FLOAT_EQ(buff->BuffDicValues()->find(P::AttackSpeed)->second, 4.0f);
}

TEST_F(ReactiveSkillTest, HealthBallsStackAHitBonusThatEndsWithItsBuff) {
    auto* handle = Make<EquipSkillHandle_7012>(7012);
    ASSERT_NE(handle, nullptr);
    handle->UpdateSkillEffect(0);
    EXPECT_NEAR(Strike(100, 5), 100.0, 1e-3);
    // Two floors of 10 % raise the next hit to 120. The buff that counts them is on the role,
    // while the bonus shows in the damage done to the enemy.
    for (int i = 0; i < 2; ++i) Platform::EventBus::Instance().Send(Constant::GameEvent::OnPickupHealthBallEventId);
    EXPECT_NEAR(Strike(100, 5), 120.0, 1e-3);
    // The buff is taken off directly, without telling the handle. The handle must notice that it
    // is gone and not go on using its old floors.
    Avatar->RemoveBuff(7012);
    EXPECT_NEAR(Strike(100, 5), 100.0, 1e-3);  // the ended buff is forgotten
}

TEST_F(ReactiveSkillTest, DeathBlastsGoOffUpToSkillNumberARoutineTheRestLater) {
    auto* handle = Make<EquipSkillHandle_EnemyDieExplosion>(7073);
    ASSERT_NE(handle, nullptr);
    // Calls the handle directly with positions, so no enemy has to die and the queue order is
    // known.
    for (float x : {1.0f, 2.0f, 3.0f}) handle->EnemyDied({x, 0.0f});  // three deaths in one frame
    handle->SkillUpdate(Dt);
    EXPECT_TRUE(handle->Waiting());
    handle->SkillUpdate(Dt);  // no second routine while the first waits for its show
    // The running routine has taken one of the three deaths and waits for its blast to be shown,
    // which leaves two. A second routine would have taken another.
    EXPECT_EQ(handle->Queued(), 2u);
    Career->IsDead = true;  // the shows complete on the frame loop, the controller kept still
    Run(4);
    ASSERT_EQ(Shots().size(), 2u);
    EXPECT_FALSE(handle->Waiting());
    EXPECT_EQ(handle->Queued(), 1u);  // the third waits for a later routine
    EXPECT_LT(Shots()[0].Frame, Shots()[1].Frame);  // one after another
    for (size_t i = 0; i < 2; ++i) {
        // Deaths are served in the order they came, at their own positions: x 1, then x 2.
        EXPECT_FLOAT_EQ(Shots()[i].Start.X, static_cast<float>(i + 1));
        EXPECT_NEAR(Shots()[i].Damage, 0.05, 1e-6);  // v % of the struck enemy's maximum health
        EXPECT_EQ(Shots()[i].SkillId, 7073);
        EXPECT_EQ(Shots()[i].Type, P::FireDamage);
        EXPECT_FLOAT_EQ(Shots()[i].Dir.X, 0.0f);
    }
    // SkillNumber limits one routine, not the total, so the next update starts a new routine for
    // the death left over.
    handle->SkillUpdate(Dt);
    Run(2);
    EXPECT_EQ(Shots().size(), 3u);

    // Cleared while a routine waits: the routine wakes to nothing.
    for (float x : {4.0f, 5.0f}) handle->EnemyDied({x, 0.0f});
    // Starts a routine that takes the death at x 4 and waits; the one at x 5 is still queued when
    // the handle is removed.
    handle->SkillUpdate(Dt);
    Career->RemoveSkillHande(7073);
    Run(3);
    // One more than before: the blast already under way is still shown, while the queued death at
    // x 5 is dropped.
    EXPECT_EQ(Shots().size(), 4u);
    Career->IsDead = false;

    EXPECT_EQ(Career->CreateSkillHandle(7075, 1), nullptr);  // its projectile row is missing
}

TEST_F(ReactiveSkillTest, DodgedHitsTakenDropHealthBalls) {
    AllowDrops();
    ASSERT_NE(Make<EquipSkillHandle_7011>(7011), nullptr);
    Avatar->CachedTransform().SetPosition({2.0f, 1.0f, 0.0f});
    Hit(Avatar, 10, 5);  // a hit that lands
    Strike(0, 5);        // the enemy dodging the role
    Career->IsDead = true;
    // Frames must pass before counting, because a drop is shown over the frame loop. Checked at
    // once, the count could be 0 even if a ball were on its way.
    Run(2);
    EXPECT_EQ(HealthBalls(), 0);
    // Damage of 0 is what makes a hit count as dodged. The role is the one dodging here, unlike
    // the strike above, so a ball drops.
    Hit(Avatar, 0, 5);
    Run(2);
    Career->IsDead = false;
    ASSERT_EQ(HealthBalls(), 1);
}

TEST_F(ReactiveSkillTest, DartsPoisonTheirVictimsPerFloorEverySecond) {
    auto* darts = Make<EquipSkillHandle_7023>(7023);
    ASSERT_NE(darts, nullptr);
    darts->UpdateSkillEffect(0);  // the refresh makes the tick
    Strike(100, 5);     // another skill's hit
    Strike(0, 7023);    // a dodged dart
    EXPECT_EQ(Floors(7023), 0);
    // Only landed hits that carry the handle's own skill id poison the victim, and each adds one
    // floor.
    Strike(100, 7023);
    Strike(100, 7023);
    EXPECT_EQ(Floors(7023), 2);
    // Empties the record of the strikes, so that what follows is poison damage alone.
    Enemy->Applied.clear();
    Enemy->Buffs.Update(0.26f);  // the first tick at the poison's next update
    ASSERT_EQ(Enemy->Applied.size(), 1u);
    // Two floors give 100 x 0.4 x 2 / 4 = 20 per tick. The division by Duration is why the row
    // below with a Duration of 0 cannot work.
    EXPECT_NEAR(Enemy->Applied[0], 100 * 0.4 * 2 / 4.0, 1e-3);  // attack x v % x floors / Duration
    // With the first update this makes 1.04 s, just past one second, so exactly one more tick is
    // due.
    for (int i = 0; i < 3; ++i) Enemy->Buffs.Update(0.26f);  // then every second
    EXPECT_EQ(Enemy->Applied.size(), 2u);
    EXPECT_EQ(Enemy->AppliedTypes.back(), std::vector<PropertyType>{P::ToxinDamage});
    Career->RemoveSkillHande(7023);

    // A Duration of 0 would divide by zero: logged with the row, and the darts poison nothing.
    auto* broken = Make<EquipSkillHandle_7023>(7074);
    ASSERT_NE(broken, nullptr);
    broken->UpdateSkillEffect(0);
    Strike(100, 7074);
    EXPECT_EQ(Floors(7074), 0);
}

TEST_F(ReactiveSkillTest, AWornItemBringsItsSkillIntoBattle) {
    AllowDrops();
    using Testing::Row;
    // The item worn below agrees with this row in id, slot and quality, and the row leads to skill
    // 7011.
    Singleton<ConfigSystem>::Instance().Tables().SetDREquipTable(MakeTable<DREquipTable>(
        {Row("DREquipTable", {{"Id", 100}, {"EquipType", "Shoes"}, {"Qualitys", {"Rare"}}, {"SkillIds", {7011}}})}));
    auto item = std::make_shared<EquipData::EquipItemData>();
    item->EquipId = 100;
    item->Quality = EquipQuality::Rare;
    Role->EquipData->EquipedData.insert_or_assign(EquipType::Shoes, item);
    // The career from SetUp was made before the item was worn, so a new one is needed, and CanCast
    // has to be switched off again on it.
    MakeCareer("Archer");
    Career->CanCast = false;
    Career->OnPropertyChange();
    // The handle is looked up, not created: this test makes no call to Make, so it can only have
    // come from the worn item.
    ASSERT_NE(Handle<EquipSkillHandle_7011>(7011), nullptr);
    EXPECT_EQ(EquipSkillData::Data.at(7011), 1);
    Hit(Avatar, 0, 5);
    Career->IsDead = true;
    Run(2);
    Career->IsDead = false;
    EXPECT_EQ(HealthBalls(), 1);
}

}  // namespace GameLogic::ReactiveTest

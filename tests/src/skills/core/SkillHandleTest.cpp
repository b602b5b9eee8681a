/*
 * Drives skill handles over simulated frames and checks when they cast, what they pay and how
 * their numbers are rebuilt. A handle is bound to a unit, skill id and level by InitSkill,
 * computes its values in UpdateSkillEffect, and is then ticked by SkillUpdate, which casts on its
 * own once cooldown, energy, career and range allow. Casts, refreshes and hits travel over the
 * event bus, so the tests observe or influence handles by subscribing. Handles listen to hits from
 * InitSkill until they are cleared or destroyed.
 */
#include "src/skills/core/ActiveSkillHandleBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "tests/src/skills/core/CombatFixture.h"

namespace GameLogic::CombatTest {
namespace {

using P = PropertyType;
constexpr int Strike = 201;    // a skill of the skill bar: Cd 2, 10 energy, no range
constexpr int Ranged = 202;    // range 3
constexpr int Basic = 203;     // the basic-attack group
constexpr int ShortRow = 204;  // two levels only
constexpr int Missing = 999;

// A handle with one rune, re-applied at every refresh as career skills do.
class RuneHandle : public ActiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override {
        // The base call has to come first: it resets the values to the configured ones, and the
        // rune steps then multiply them. Run the other way round, the reset would wipe the rune
        // out.
        ActiveSkillHandleBase::UpdateSkillEffect(level);
        UpdateAttackAdd(50.0f);
        UpdateBaseCd(-0.5f);
        // Sent last, so listeners adjust values that already include the rune.
        SendSkillUpdateEffect();
    }
    // Notes the skill id of any hit heard, not just hits of this handle's own skill.
    void OnHitEnemy(IDamage*, DamageData* data) override { Hits.push_back(data->SkillId); }
    std::vector<int> Hits;
};

class HearingPassive : public PassiveSkillHandleBase {
public:
    void OnHitEnemy(IDamage*, DamageData* data) override { Hits.push_back(data->SkillId); }
    std::vector<int> Hits;
};

struct CastLog {
    std::vector<std::pair<int, int>> Casts;  // (frame, skill id)
    // Points at the fixture's frame counter, so that a cast is stamped with the frame in which it
    // happens; it must be set before the first cast.
    int* Frame = nullptr;
    void OnCast(ActiveSkillHandleBase* handle) { Casts.emplace_back(*Frame, handle->SkillId()); }
};

class SkillHandleTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        using Testing::Row;
        SetSkills({
            Row("DRSkillTable", {{"Id", Strike}, {"SkillValues", {100, 150, 200}}, {"Cd", 2.0}, {"NeedPower", 10},
                                 {"SkillGroup", 1}, {"SkillEntity", "5001"}}),
            Row("DRSkillTable", {{"Id", Ranged}, {"SkillValues", {100}}, {"Cd", 1.0}, {"Range", 3.0},
                                 {"SkillGroup", 1}, {"SkillEntity", "Anim_Slash"}}),
            Row("DRSkillTable", {{"Id", Basic}, {"SkillValues", {100}}, {"Cd", 2.0}, {"NeedPower", 10},
                                 {"SkillGroup", 0}}),
            Row("DRSkillTable", {{"Id", ShortRow}, {"SkillValues", {100, 120}}, {"Cd", 1.0}, {"SkillGroup", 1}}),
        });
        Player = ShowUnit("Role");
        Player->Career = &Career;
        // 100 is the neutral attack speed: a basic attack then keeps its configured cooldown.
        Player->Base[P::AttackSpeed] = 100;
        Enemy = ShowUnit();
        // The role data lives outside the fixture. With none set, no stored skill level or enhance
        // level changes the values.
        PlayerData::RoleData.reset();
        Log.Frame = &Frame;
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnSkillCastEventId, &Log, &CastLog::OnCast);
        Platform::FrameLoop::Instance().AddUpdate([this] {
            // Counted before the handles are ticked, so the first frame run is frame 1.
            ++Frame;
            for (auto* handle : Driven) handle->SkillUpdate(Dt);
        });
    }
    void TearDown() override {
        PlayerData::RoleData.reset();
        CombatFixture::TearDown();
    }
    template <class H = ActiveSkillHandleBase>
    std::unique_ptr<H> Make(int id, int level = 1) {
        auto handle = std::make_unique<H>();
        handle->InitSkill(Player, id, level);
        // InitSkill alone leaves the effect values to this refresh. The argument 0 is not the
        // skill level: the level stored by InitSkill is the one used.
        handle->UpdateSkillEffect(0);
        return handle;
    }
    void Run(int frames) { Platform::FrameLoop::Instance().RunFrames(frames, Dt); }

    // Exact in binary floating point, so cooldown sums carry no rounding error: four frames make
    // exactly 2 seconds.
    static constexpr float Dt = 0.5f;
    FakeCareer Career;
    FakeUnit* Player = nullptr;
    FakeUnit* Enemy = nullptr;
    CastLog Log;
    int Frame = 0;
    // Plain pointers to handles owned by the test body, ticked in list order. No frame may run
    // after a listed handle has been destroyed.
    std::vector<ActiveSkillHandleBase*> Driven;
};

TEST_F(SkillHandleTest, AReadyHandleCastsByItselfAsItsCooldownAndEnergyAllow) {
    // 25 energy pays for two casts of 10. The cast in frame 1 starts the 2 second cooldown, and
    // frames 2 to 5 use it up, so the second falls in frame 5. In frame 9 the cooldown is over
    // again, but only 5 energy is left.
    Career.Energy = 25.0f;
    auto strike = Make(Strike);
    Driven = {strike.get()};
    Run(12);
    // Never cast: ready at once; then a 2 s cooldown at 0.5 s frames; then out of energy.
    EXPECT_EQ(Log.Casts, (std::vector<std::pair<int, int>>{{1, Strike}, {5, Strike}}));
    EXPECT_EQ(Career.Paid, (std::vector<float>{10.0f, 10.0f}));
    Career.Energy = 100.0f;
    Run(1);
    EXPECT_EQ(Log.Casts.back(), std::make_pair(13, Strike));

    Career.CanCast = false;
    // Clearing the cooldown leaves the career's refusal as the only thing holding the cast back.
    strike->SetLeftCDTime(0.0f);
    Run(2);
    EXPECT_EQ(Log.Casts.size(), 3u);
}

TEST_F(SkillHandleTest, TwoHandlesReadyInOneFrameCastInTableOrderEachPayingItsOwnEnergy) {
    // 15 energy covers one cast. The first handle pays 10 at once, so the second finds 5 in the
    // same frame and stays at -1, the value of a handle that has never cast.
    Career.Energy = 15.0f;
    auto first = Make(Strike);
    auto second = Make(Strike);
    Driven = {first.get(), second.get()};
    Run(1);
    ASSERT_EQ(Log.Casts.size(), 1u);
    EXPECT_FLOAT_EQ(first->LeftCDTime(), 2.0f);
    EXPECT_FLOAT_EQ(second->LeftCDTime(), -1.0f);
    EXPECT_FLOAT_EQ(Career.Energy, 5.0f);
}

TEST_F(SkillHandleTest, ARangedHandleNeedsATargetStrictlyInsideItsRange) {
    auto ranged = Make(Ranged);
    EXPECT_FALSE(ranged->SkillReady());  // no target
    Career.Target = Enemy;
    Player->CachedTransform().SetPosition({1.0f, 1.0f, 0.0f});
    // Both units share the same height, so the distance is just the difference in X: 4 - 1 = 3 is
    // refused, 3.9 - 1 = 2.9 is accepted.
    Enemy->CachedTransform().SetPosition({4.0f, 1.0f, 0.0f});
    EXPECT_FALSE(ranged->SkillReady());  // exactly 3 away
    Enemy->CachedTransform().SetPosition({3.9f, 1.0f, 0.0f});
    EXPECT_TRUE(ranged->SkillReady());
    // The enemy still stands 2.9 away, farther than a range of 0, so being ready shows that the
    // distance is not tested at all.
    EXPECT_TRUE(Make(Strike)->SkillReady());  // range 0: no target needed
}

TEST_F(SkillHandleTest, EffectiveCooldownAndCostFollowTheGroupRules) {
    auto basic = Make(Basic);
    auto strike = Make(Strike);
    // Set after the handles were built and refreshed: CD and CostEnergy read the unit's properties
    // when called, so changes count without another refresh.
    Player->Base[P::CD] = 25;
    Player->Base[P::CostEnergy] = 50;
    Player->Base[P::AttackSpeed] = 200;
    EXPECT_FLOAT_EQ(basic->CD(), 1.0f);           // halved by attack speed, CD ignored
    EXPECT_FLOAT_EQ(basic->CostEnergy(), 10.0f);  // cost property ignored
    // The other group ignores attack speed and uses the properties instead: 2 x (1 - 0.25) = 1.5
    // seconds and 10 x (1 + 0.5) = 15 energy.
    EXPECT_FLOAT_EQ(strike->CD(), 1.5f);
    EXPECT_FLOAT_EQ(strike->CostEnergy(), 15.0f);

    Platform::LogCapture log;
    Player->Base[P::AttackSpeed] = 0;
    EXPECT_FLOAT_EQ(basic->CD(), 2.0f);  // no division by zero: the base cooldown
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "DRSkill 203"));
}

// Plays the part of another skill that strengthens Strike whenever it refreshes. The id check
// matters because the event is sent for other handles too.
struct RatioBooster {
    void OnUpdateEffect(ActiveSkillHandleBase* handle) {
        if (handle->SkillId() == Strike) handle->UpdateAttackAdd(100.0f);
    }
};

TEST_F(SkillHandleTest, RefreshesResetToTheConfigBeforeRunesSoTheyNeverAccumulate) {
    // Another handle raises the ratio when this one announces its refresh.
    RatioBooster booster;
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnSkillUpdateEffectEventId, &booster,
                                             &RatioBooster::OnUpdateEffect);
    auto rune = Make<RuneHandle>(Strike);
    // The increases multiply: 1.0 x 1.5 from the rune x 2 from the booster = 3.0.
    EXPECT_FLOAT_EQ(rune->AttackAdd(), 3.0f);
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnSkillUpdateEffectEventId, &booster,
                                               &RatioBooster::OnUpdateEffect);
    rune->UpdateSkillEffect(0);
    // With the booster gone, the next refresh drops its share by itself, since values restart from
    // the config. The cooldown likewise stays at 2 x 0.5 = 1 however often it is refreshed.
    EXPECT_FLOAT_EQ(rune->AttackAdd(), 1.5f);
    EXPECT_FLOAT_EQ(rune->BaseCD(), 1.0f);
    rune->UpdateSkillEffect(0);
    rune->UpdateSkillEffect(0);
    EXPECT_FLOAT_EQ(rune->AttackAdd(), 1.5f);
    EXPECT_FLOAT_EQ(rune->BaseCD(), 1.0f);
    EXPECT_FLOAT_EQ(rune->BaseCostEnergy(), 10.0f);
    EXPECT_EQ(rune->AttackSkillBuffId(), Strike);
    EXPECT_EQ(rune->SkillViewId(), 5001);
    EXPECT_EQ(Make(Ranged)->SkillViewId(), 0);  // a clip name is not an id

    // An enhance level multiplies the ratio at every refresh, not cumulatively.
    PlayerData::RoleData = std::make_shared<RoleData>();
    PlayerData::RoleData->SkillEnhanceData.insert_or_assign(Strike, 2);
    rune->UpdateSkillEffect(0);
    rune->UpdateSkillEffect(0);
    // Two refreshes still give 1.0 x 1.6 x 1.5 = 2.4; a cumulative factor would have counted 1.6
    // twice.
    EXPECT_FLOAT_EQ(rune->AttackAdd(), 1.0f * 1.6f * 1.5f);
}

TEST_F(SkillHandleTest, ANewLevelIsStoredBeforeTheRefreshThatUsesIt) {
    auto strike = Make(Strike, 1);
    // Only stores the level. The row's values 100, 150 and 200 stand for ratios 1.0, 1.5 and 2.0
    // at levels 1 to 3, and the ratio moves when the next refresh reads them.
    strike->UpdateSkillLevel(3);
    EXPECT_FLOAT_EQ(strike->AttackAdd(), 1.0f);  // nothing recomputed yet
    strike->UpdateSkillEffect(0);
    EXPECT_FLOAT_EQ(strike->AttackAdd(), 2.0f);

    // A refresh reads the role's level after its reset: the next refresh uses it.
    PlayerData::RoleData = std::make_shared<RoleData>();
    auto learned = std::make_shared<SkillData>();
    learned->SkillId = Strike;
    learned->SkillLevel = 2;
    PlayerData::RoleData->SkillData.insert_or_assign(Strike, learned);
    // This refresh still computes with level 3 and only afterwards takes over the role's level 2.
    // That is why the ratio stays at 2.0 here and falls to 1.5 one refresh later.
    strike->UpdateSkillEffect(0);
    EXPECT_EQ(strike->SkillLevel(), 2);
    EXPECT_FLOAT_EQ(strike->AttackAdd(), 2.0f);
    strike->UpdateSkillEffect(0);
    EXPECT_FLOAT_EQ(strike->AttackAdd(), 1.5f);
}

TEST_F(SkillHandleTest, BadRowsAndLevelsAreLoggedWithTheRowAndDoNothing) {
    Platform::LogCapture log;
    // Levels count from 1 and this row has two values, so 3 and 0 both fall outside it and give a
    // ratio of 0 instead of reading past the list.
    auto beyond = Make(ShortRow, 3);
    EXPECT_FLOAT_EQ(beyond->AttackAdd(), 0.0f);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "DRSkill 204: level 3"));
    auto zero = Make(ShortRow, 0);
    EXPECT_FLOAT_EQ(zero->AttackAdd(), 0.0f);

    auto missing = Make(Missing);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "skill 999"));
    // Without a row the handle stays disabled: ticking it casts nothing, and Clear may still be
    // called on it.
    EXPECT_FALSE(missing->IsEnable);
    Driven = {missing.get()};
    Run(3);
    EXPECT_TRUE(Log.Casts.empty());
    missing->Clear();
}

TEST_F(SkillHandleTest, ExtraDamageUpSourcesAndCooldownReductions) {
    auto strike = Make(Strike);
    // The first argument names the source. Shares of different sources add up, 1 + 0.2 + 0.3 =
    // 1.5, and setting a source again replaces its old share, so 0 removes it and leaves 1.3. No
    // refresh is needed for this.
    strike->SetExtraDamageUp(1, 0.2f);
    strike->SetExtraDamageUp(2, 0.3f);
    EXPECT_FLOAT_EQ(strike->AttackAdd(), 1.5f);
    strike->SetExtraDamageUp(1, 0.0f);
    EXPECT_FLOAT_EQ(strike->AttackAdd(), 1.3f);

    strike->ReduceLeftCDTime(0.5f);
    // The -1 of a handle that never cast is a marker, not a time, so it must not be scaled.
    EXPECT_FLOAT_EQ(strike->LeftCDTime(), -1.0f);  // never cast: unchanged
    strike->SetLeftCDTime(0.0f);
    strike->ReduceLeftCDTime(0.5f);
    EXPECT_FLOAT_EQ(strike->LeftCDTime(), 0.0f);
    strike->SetLeftCDTime(2.0f);
    // The argument is a fraction of the time left, not seconds: 2 x (1 - 0.5) = 1, where
    // subtracting seconds would give 1.5.
    strike->ReduceLeftCDTime(0.5f);
    EXPECT_FLOAT_EQ(strike->LeftCDTime(), 1.0f);
}

TEST_F(SkillHandleTest, HandlesHearEveryHitFromInitUntilClear) {
    auto active = Make<RuneHandle>(Strike);
    auto passive = std::make_unique<HearingPassive>();
    // The passive gets no refresh here, so InitSkill alone is enough to start hearing hits.
    passive->InitSkill(Player, Ranged, 1);
    Enemy->DoDamage(DamageData::Create(Platform::LargeNumber(10.0), Player, Enemy, false, {}, 5));
    // The unit hit does not matter: handles hear hits on their own unit as well as on the enemy.
    Player->DoDamage(DamageData::Create(Platform::LargeNumber(10.0), Enemy, Player, false, {}, 6));
    EXPECT_EQ(active->Hits, (std::vector<int>{5, 6}));
    EXPECT_EQ(passive->Hits, (std::vector<int>{5, 6}));

    active->Clear();
    passive->Clear();
    EXPECT_FALSE(active->IsEnable);
    EXPECT_EQ(active->AttackSkillBuffId(), -1);
    Enemy->DoDamage(DamageData::Create(Platform::LargeNumber(10.0), Player, Enemy, false, {}, 7));
    EXPECT_EQ(active->Hits.size(), 2u);
    EXPECT_EQ(passive->Hits.size(), 2u);

    // A handle cleared by an earlier listener of the same hit hears no more of it, although the bus
    // still calls a listener removed during its delivery.
    struct Clearer {
        RuneHandle* Target = nullptr;
        void OnHit(IDamage*, DamageData*) { Target->Clear(); }
    } clearer;
    // Must be subscribed before the late handle is built, because listeners run in subscription
    // order and the clearing has to come first.
    Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, &clearer, &Clearer::OnHit);
    auto late = Make<RuneHandle>(Strike);
    clearer.Target = late.get();
    Enemy->DoDamage(DamageData::Create(Platform::LargeNumber(10.0), Player, Enemy, false, {}, 9));
    EXPECT_TRUE(late->Hits.empty());
    Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, &clearer, &Clearer::OnHit);

    // A handle dropped without Clear leaves the bus too.
    {
        // The handle is destroyed at the end of this block. If it were still subscribed, the next
        // hit would call into a dead object.
        auto dropped = Make<RuneHandle>(Strike);
    }
    Enemy->DoDamage(DamageData::Create(Platform::LargeNumber(10.0), Player, Enemy, false, {}, 8));
    // Every hit sent in this test, including those whose listeners were cleared, has returned its
    // record to the pool.
    EXPECT_EQ(HitsInUse(), 0);
}

}  // namespace
}  // namespace GameLogic::CombatTest

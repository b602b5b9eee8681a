/*
 * Grants buffs to a fake unit and steps the frame loop to check how floors stack, how time and
 * ticks run, and when a buff leaves the sums and returns to the pool. AddBuffState yields a pooled
 * BuffHandleBase, Buffs.Update ages it, and GetPropertyState reads the aggregated values. A buff
 * tied to a skill follows that skill's state and map; one without a skill keeps its own copy. The
 * second fixture answers effect requests with pending tasks, so a test decides when an effect
 * arrives, even after its buff has gone.
 */
#include "src/skills/core/BuffHandleBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/tasks/Task.h"
#include "src/skills/core/SkillHandleBase.h"
#include "tests/src/skills/core/CombatFixture.h"

namespace GameLogic::CombatTest {
namespace {

using P = PropertyType;

// Gives each test one shown bearer and an Attack value of 10 per floor, so three floors read 30.
class BuffTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        Bearer = ShowUnit();
        Values.insert_or_assign(P::Attack, 10.0f);
        // The bearer's buffs advance with the frame loop, as the enemy's update does.
        Platform::FrameLoop::Instance().AddUpdate([this] {
            // A hidden bearer's buffs do not age, since this hook skips them.
            if (Bearer != nullptr && Bearer->IsShown()) Bearer->Buffs.Update(Frame);
        });
    }
    void TearDown() override {
        // The shower is static, and the one BuffEffectTest installs captures its fixture, so it
        // must be gone before the fixture is.
        BuffHandleBase::SetEffectShower(nullptr);
        CombatFixture::TearDown();
    }
    void RunFrames(int count) { Platform::FrameLoop::Instance().RunFrames(count, Frame); }
    // The count covers the whole pool, so tests compare it with a value taken beforehand and not
    // with zero.
    static int BuffsInUse() { return Platform::ReferencePool::GetInfo<BuffHandleBase>().UsingReferenceCount; }

    // Half a second is exact in binary, so 1.0 and 2.5 seconds are reached without rounding. The
    // tests on exact limits depend on that.
    static constexpr float Frame = 0.5f;
    FakeUnit* Bearer = nullptr;
    BuffValues Values;
};

TEST_F(BuffTest, FloorsStackToTheLimitAndEachNewFloorReaggregates) {
    BuffHandleBase* buff = nullptr;
    for (int i = 0; i < 4; ++i) {
        // With a limit of 3, the four grants give 1, 2, 3 and 3 floors. The last adds no floor, so
        // it renews the time without another refresh, and RefreshCount stays at 3.
        buff = Bearer->AddBuffState(100, BuffType::None, &Values, 5.0f, 3, nullptr, "");
        if (i == 0) RunFrames(2);  // time passes; every later grant renews it
    }
    EXPECT_EQ(buff->BuffFloor(), 3);
    EXPECT_FLOAT_EQ(buff->LeftTime(), 5.0f);
    EXPECT_EQ(Bearer->RefreshCount, 3);
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Attack), 30.0f);
    EXPECT_EQ(Bearer->Buffs.Count(), 1u);
    // Asking for five more floors is still capped at the limit.
    EXPECT_EQ(buff->UpdateFloor(5), 3);
}

TEST_F(BuffTest, ABuffEndsWithItsTimeLeavesTheAggregationAndGoesBackToThePool) {
    int before = BuffsInUse();
    Bearer->AddBuffState(100, BuffType::None, &Values, 1.0f, 3, nullptr, "");
    Bearer->AddBuffState(100, BuffType::None, &Values, 1.0f, 3, nullptr, "");
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Attack), 20.0f);
    // One second is two frames. The first leaves 0.5 s, so the buff is still there; the second
    // brings it to zero and ends both floors together.
    RunFrames(1);
    EXPECT_EQ(Bearer->Buffs.Count(), 1u);
    RunFrames(1);
    EXPECT_EQ(Bearer->Buffs.Count(), 0u);
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Attack), 0.0f);
    EXPECT_EQ(BuffsInUse(), before);

    BuffHandleBase* found = nullptr;
    EXPECT_FALSE(Bearer->TryGetBuff(100, found));
    Bearer->RemoveBuff(100);  // absent: nothing
    EXPECT_EQ(BuffsInUse(), before);
}

TEST_F(BuffTest, TheActionTicksOnceAnIntervalHasStrictlyPassedAndOnTheLastFrame) {
    std::vector<int> ticks;
    int frame = 0;
    // Added after the bearer's hook from SetUp, so during a tick the counter still holds the
    // number of finished frames.
    Platform::FrameLoop::Instance().AddUpdate([&] { ++frame; });
    BuffHandleBase* buff = Bearer->AddBuffState(7, BuffType::Poisoned, nullptr, 2.5f, 1, nullptr, "");
    buff->SetAction(1.0f, [&](IDamage* bearer, int floor) {
        EXPECT_EQ(bearer, Bearer);
        EXPECT_EQ(floor, 1);
        ticks.push_back(frame + 1);  // the counting hook runs after the bearer's
    });
    // The buff lasts five frames of 0.5 s; the sixth shows that nothing ticks after its end. The
    // first tick comes in frame 1, without waiting out an interval.
    RunFrames(6);
    // 1.5 s ticks, 1.0 s does not; the fifth frame uses up the time and still ticks.
    EXPECT_EQ(ticks, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(Bearer->Buffs.Count(), 0u);
}

TEST_F(BuffTest, APermanentBuffNeverTicksAndStaysUntilRemoved) {
    int ticks = 0;
    // A duration of 0 means no time limit, so the ten frames, five seconds in all, do not end it.
    BuffHandleBase* buff = Bearer->AddBuffState(8, BuffType::Electrify, nullptr, 0.0f, 1, nullptr, "");
    buff->SetAction(1.0f, [&](IDamage*, int) { ++ticks; });
    RunFrames(10);
    EXPECT_EQ(ticks, 0);
    const BuffType wanted[] = {BuffType::Immobilize, BuffType::Electrify};
    // One match in the list is enough: the bearer has Electrify but not Immobilize.
    EXPECT_TRUE(Bearer->HasBuff(wanted));
    Bearer->RemoveBuff(8);
    EXPECT_FALSE(Bearer->HasBuff(wanted));
    EXPECT_EQ(buff->UpdateFloor(1), 0);  // a released buff is inactive
}

TEST_F(BuffTest, ABuffOfAClearedSkillStopsAddingAndEndsForcedWithoutOutlivingTheHandle) {
    auto skill = std::make_unique<SkillHandleBase>();
    skill->IsEnable = true;
    Bearer->AddBuffState(9, BuffType::AddMoveSpeed, &Values, 10.0f, 2, skill.get(), "");
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Attack), 10.0f);
    skill->IsEnable = false;
    // Disabling the skill changes no sum by itself. The next aggregation leaves its buff out, and
    // the next update removes it.
    Bearer->RefreshAllBuffProperty();
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Attack), 0.0f);
    // Taken after the explicit refresh, so only a refresh made by the coming frame could change
    // it.
    int refreshes = Bearer->RefreshCount;
    RunFrames(1);
    EXPECT_EQ(Bearer->Buffs.Count(), 0u);
    EXPECT_EQ(Bearer->RefreshCount, refreshes);  // a forced end does not re-aggregate

    // A handle destroyed while its buff lives is noticed, not read.
    auto gone = std::make_unique<SkillHandleBase>();
    gone->IsEnable = true;
    Bearer->AddBuffState(10, BuffType::None, &Values, 10.0f, 2, gone.get(), "");
    gone.reset();
    // The buff had 10 s left, so a single frame can end it only because its handle is gone.
    RunFrames(1);
    EXPECT_EQ(Bearer->Buffs.Count(), 0u);
}

TEST_F(BuffTest, ABuffKeepsItsOwnCopyOfThePropertyValues) {
    auto values = std::make_unique<BuffValues>();
    values->insert_or_assign(P::Armor, 5.0f);
    // No skill is given, so the values are copied here. Were the map merely referenced, the
    // refresh below would read 1000 or freed memory.
    Bearer->AddBuffState(11, BuffType::None, values.get(), 10.0f, 2, nullptr, "");
    (*values)[P::Armor] = 1000.0f;
    values.reset();  // the skill dropped its map
    Bearer->RefreshAllBuffProperty();
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Armor), 5.0f);
}

TEST_F(BuffTest, ABuffOfASkillAppliesTheSkillsOwnMapAsItIsNow) {
    auto skill = std::make_unique<SkillHandleBase>();
    skill->IsEnable = true;
    BuffValues skillMap;
    skillMap.insert_or_assign(P::Armor, 5.0f);
    // With a skill given, the buff reads this map again at each aggregation, so the map has to
    // stay alive as long as the skill does.
    Bearer->AddBuffState(13, BuffType::None, &skillMap, 10.0f, 3, skill.get(), "");
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Armor), 5.0f);
    // The skill refreshed its numbers: a re-grant (and any aggregation) shows the fresh ones.
    skillMap[P::Armor] = 7.0f;
    Bearer->AddBuffState(13, BuffType::None, &skillMap, 10.0f, 3, skill.get(), "");
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Armor), 14.0f);  // two floors of 7
    skill.reset();  // a handle that is gone is not read
    Bearer->RefreshAllBuffProperty();
    EXPECT_FLOAT_EQ(Bearer->GetPropertyState(P::Armor), 0.0f);
}

// Records each effect request at the same index in all three lists, so Pending[i] completes the
// request for Requests[i] under Parents[i].
class BuffEffectTest : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        BuffHandleBase::SetEffectShower([this](int parentId, std::string asset, bool, Platform::Vector2, bool) {
            Requests.push_back(asset);
            Parents.push_back(parentId);
            Pending.emplace_back();
            return Pending.back().GetTask();
        });
    }
    // The replaced shower only hands out a task, so the test must show the entity itself before
    // completing that task with it.
    Platform::EntityLogic* ShowEffect() { return ShowUnit("VFX"); }

    std::vector<std::string> Requests;
    std::vector<int> Parents;
    std::vector<Platform::TaskCompletionSource<Platform::EntityLogic*>> Pending;
};

TEST_F(BuffEffectTest, TheEffectIsShownOncePerAssetAndHiddenWithItsBuff) {
    BuffHandleBase* buff = Bearer->AddBuffState(12, BuffType::Fire, nullptr, 10.0f, 1, nullptr, "");
    // AddBuffState has already asked for this asset because of the Fire type, so the list holds
    // one request, not two.
    buff->ShowBuffEffect("Anim_FireDebuff", true, {}, true);  // the same asset again: nothing
    // An ASSERT, because the lines below index the first request.
    ASSERT_EQ(Requests, (std::vector<std::string>{"Anim_FireDebuff"}));
    EXPECT_EQ(Parents[0], Bearer->Id());
    Platform::EntityLogic* effect = ShowEffect();
    Pending[0].TrySetResult(effect);
    EXPECT_EQ(buff->BuffEntity(), effect);
    Bearer->RemoveBuff(12);
    EXPECT_FALSE(effect->IsShown());
}

TEST_F(BuffEffectTest, AnEffectCompletingAfterItsBuffWasReleasedOrItsBearerHiddenIsHidden) {
    BuffHandleBase* first = Bearer->AddBuffState(13, BuffType::Blood, nullptr, 10.0f, 1, nullptr, "");
    Bearer->RemoveBuff(13);
    // The pool hands the same record to a new buff before the old effect arrives.
    BuffHandleBase* reused = Bearer->AddBuffState(14, BuffType::None, nullptr, 10.0f, 1, nullptr, "");
    ASSERT_EQ(reused, first);
    Platform::EntityLogic* late = ShowEffect();
    // This task belongs to the Blood buff, but its record now serves buff 14. The late effect must
    // be hidden and not attached to the new owner.
    Pending[0].TrySetResult(late);
    EXPECT_FALSE(late->IsShown());
    EXPECT_EQ(reused->BuffEntity(), nullptr);

    BuffHandleBase* slow = Bearer->AddBuffState(15, BuffType::LowMoveSpeed, nullptr, 10.0f, 1, nullptr, "");
    // Blood and LowMoveSpeed each asked for an effect; buff 14, of type None, did not, so the slow
    // request is at index 1.
    ASSERT_EQ(Pending.size(), 2u);
    (void)slow;
    // The bearer is hidden while the request is still open, so the effect has nobody to show it on
    // when it arrives.
    Platform::EntityManager::Instance().HideEntity(*Bearer);
    Platform::EntityLogic* afterHide = ShowEffect();
    Pending[1].TrySetResult(afterHide);
    EXPECT_FALSE(afterHide->IsShown());
}

}  // namespace
}  // namespace GameLogic::CombatTest

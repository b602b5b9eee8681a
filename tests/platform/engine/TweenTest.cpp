/*
 * Steps tweens through the frame loop with fixed frame times and compares values, callbacks and
 * counts with results worked out by hand. Making a tween just registers it; its setter first runs
 * when Frames advances the loop. The address or object given as target is the key by which tweens
 * are later found and killed. Tweens, frame loop and time scale are global, so the fixture puts
 * them back around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/tween/Tween.h"

using namespace Platform;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        Tweens::KillAll();
    }
    void TearDown() override {
        // Some tests end with tweens still running whose callbacks refer to that test's locals.
        // Those are gone by now, so the tweens must be dropped before another frame runs.
        Tweens::KillAll();
        // One test leaves the scale at 2, which would make scaled tweens in a later test run at
        // double speed.
        Time::SetTimeScale(1.0f);
        FrameLoop::Instance().Reset();
    }
    // Runs n frames of dt seconds. Scaled tweens advance by dt times the time scale, those with
    // SetUpdate(true) by dt itself.
    static void Frames(int n, float dt) { FrameLoop::Instance().RunFrames(n, dt); }

    float Value = 0.0f;
    int Completions = 0;
};

struct TimingCase {
    float Duration, Delay, Dt;
    // Counts the completing frame too: the test runs one frame less, checks that the tween is
    // still active, then runs the last.
    int FramesToComplete;
};

TEST_F(TweenTest, CompletesOnTheExactFrameUnderAFixedFrameTime) {
    // Adding up 0.02 or 1/60 as floats need not land exactly on the duration, yet completion must
    // not slip to a 26th or 61st frame. With the delay, 0.75 s in all is 7.5 frames of 0.1 s, so
    // the tween ends on the eighth.
    const TimingCase cases[] = {
        {0.5f, 0.0f, 0.1f, 5},
        {0.5f, 0.0f, 0.02f, 25},
        {1.0f, 0.0f, 1.0f / 60.0f, 60},
        {0.5f, 0.25f, 0.1f, 8},  // the delay's leftover 0.05 s counts toward the tween
        {0.0f, 0.0f, 0.1f, 1},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "duration " << c.Duration << " delay " << c.Delay << " dt " << c.Dt);
        Value = 0.0f;
        Completions = 0;
        Tween t = Tweens::Value(this, 0.0f, 1.0f, c.Duration, [this](float v) { Value = v; })
                      .SetEase(Ease::Linear)
                      .SetDelay(c.Delay)
                      .OnComplete([this] { ++Completions; });
        // For the row of zero duration this runs no frame at all: even such a tween stays active,
        // with its value unset, until the first frame.
        Frames(c.FramesToComplete - 1, c.Dt);
        EXPECT_TRUE(t.IsActive());
        EXPECT_LT(Value, 1.0f);
        Frames(1, c.Dt);
        EXPECT_FALSE(t.IsActive());
        EXPECT_TRUE(t.IsComplete());
        // Compared exactly, since the last step must deliver the end value itself and not a sum
        // close to it.
        EXPECT_EQ(Value, 1.0f);
        EXPECT_EQ(Completions, 1);
        Frames(3, c.Dt);
        EXPECT_EQ(Completions, 1);
    }
}

TEST_F(TweenTest, ValuesAlongTheWayAndStartReadAfterTheDelay) {
    float x = 0.0f;
    Tweens::To<float>(&x, [&] { return x; }, [&](float v) { x = v; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f);
    Frames(1, 0.1f);
    x = 5.0f;  // moved during the delay: the tween starts from here
    // This frame uses up the 0.2 s delay with nothing left over, so x still stands at its start
    // value.
    Frames(1, 0.1f);
    EXPECT_EQ(x, 5.0f);
    Frames(5, 0.1f);
    // Halfway from 5 to 10. Had the start been read when the tween was made, x would be 5 here.
    EXPECT_NEAR(x, 7.5f, 1e-4f);
    Frames(5, 0.1f);
    EXPECT_EQ(x, 10.0f);
}

TEST_F(TweenTest, ScaledTweensHoldAtTimeScaleZeroAndRealTimeOnesRun) {
    float scaled = 0.0f, real = 0.0f;
    Tweens::Value(&scaled, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween r = Tweens::Value(&real, 0.0f, 1.0f, 0.5f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(3, 0.1f);
    EXPECT_EQ(scaled, 0.0f);
    // 0.3 s of 0.5 s have passed in real time, while the scaled tween has not moved.
    EXPECT_NEAR(real, 0.6f, 1e-5f);
    Frames(2, 0.1f);
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(r.IsActive());
    Time::SetTimeScale(2.0f);
    Frames(2, 0.1f);
    // Two frames of 0.1 s at double speed are 0.4 s, and 0.4 / 0.5 is 0.8. The time spent at scale
    // zero is not made up for.
    EXPECT_NEAR(scaled, 0.8f, 1e-5f);
}

TEST_F(TweenTest, LoopTypes) {
    std::vector<float> seen;
    auto record = [&](float v) { seen.push_back(v); };

    Tweens::Value(this, 0.0f, 1.0f, 1.0f, record).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Frames(8, 0.25f);
    // A loop takes four frames. The first ends on 1, and the second runs back down to 0.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}));

    // The tween before has finished exactly on its last frame, so it adds nothing more to the
    // list.
    seen.clear();
    Tweens::Value(this, 0.0f, 1.0f, 1.0f, record).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
    Frames(8, 0.25f);
    // Where one loop passes into the next, the value is already the new loop's start, so the
    // fourth entry is 0; the end value 1 appears when the last loop ends.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));

    seen.clear();
    Tweens::Value(this, 0.0f, 1.0f, 1.0f, record).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    Frames(12, 0.25f);
    // Stops the test on a short list, since the next line indexes into it.
    ASSERT_EQ(seen.size(), 12u);
    // Each loop starts where the one before ended, so the sixth step, at 1.5 s, gives 1.5 and the
    // third loop ends on 3.
    EXPECT_EQ(seen[5], 1.5f);
    EXPECT_EQ(seen.back(), 3.0f);

    // Without end: still running after many loops; killing it with completion ends a loop.
    float spin = 0.0f;
    Tween endless = Tweens::Value(&spin, 0.0f, 360.0f, 4.0f, [&](float v) { spin = v; })
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental);
    Frames(100, 0.1f);  // 10 s: two and a half turns
    EXPECT_TRUE(endless.IsActive());
    // 10 s at 4 s a turn is 2.5 turns of 360 degrees. The tolerance is wider because a hundred
    // float steps add up to a large value.
    EXPECT_NEAR(spin, 900.0f, 1e-2f);
    EXPECT_EQ(Tweens::Kill(&spin), 1);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompletion) {
    float a = 0.0f, b = 0.0f;
    std::vector<std::string> events;
    Tweens::Value(&a, 0.0f, 1.0f, 1.0f, [&](float v) { a = v; })
        .OnComplete([&] { events.push_back("a complete"); })
        .OnKill([&] { events.push_back("a kill"); });
    Tweens::Value(&b, 0.0f, 1.0f, 1.0f, [&](float v) { b = v; })
        .OnComplete([&] { events.push_back("b complete"); })
        .OnKill([&] { events.push_back("b kill"); });
    // A second tween on the same target with an empty setter, so that b shows the first one's
    // value alone.
    Tween second = Tweens::Value(&b, 0.0f, 5.0f, 1.0f, [](float) {});
    Frames(2, 0.1f);
    float before = a;
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 1);
    EXPECT_EQ(a, before);
    // Killing with completion jumps to the end value and reports the completion before the kill;
    // both tweens on b are counted. The plain kill of a left its value alone and reported no
    // completion.
    EXPECT_EQ(Tweens::Kill(&b, true), 2);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(Tweens::IsTweening(&b));
    EXPECT_EQ(Tweens::Kill(&b), 0);
    // A stale handle does nothing.
    second.SetEase(Ease::InBack).Kill(true);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeByACompletionStartsOnTheNextFrame) {
    std::vector<float> seen;
    Tweens::Value(this, 0.0f, 1.0f, 0.1f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::Value(this, 10.0f, 20.0f, 0.2f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    });
    Frames(1, 0.1f);
    // The new tween is made while this frame is being stepped. Had it taken part in the frame, a
    // second value would be here already.
    EXPECT_EQ(seen, (std::vector<float>{1.0f}));
    Frames(2, 0.1f);
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 15.0f, 20.0f}));
}

TEST_F(TweenTest, KillsFromACallbackDuringTheFrameLeaveTheOtherTweensStepsAsTheyWere) {
    // Four tweens in making order; the second one's first step kills the first (already stepped)
    // and the third (not yet), and the fourth must still take this frame's step, once.
    std::vector<int> steps(4, 0);
    float a = 0.0f, c = 0.0f;
    Tweens::Value(&a, 0.0f, 1.0f, 1.0f, [&](float) { ++steps[0]; });
    bool killed = false;
    Tweens::Value(this, 0.0f, 1.0f, 1.0f, [&](float) { ++steps[1]; }).OnUpdate([&] {
        // OnUpdate runs again on the next frame, so the flag limits the kills to the first step.
        if (killed) return;
        killed = true;
        Tweens::Kill(&a);
        Tweens::Kill(&c);
    });
    Tweens::Value(&c, 0.0f, 1.0f, 1.0f, [&](float) { ++steps[2]; });
    Tweens::Value(&Value, 0.0f, 1.0f, 1.0f, [&](float) { ++steps[3]; });
    Frames(1, 0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1, 1, 0, 1}));
    // The second and the fourth are left.
    EXPECT_EQ(Tweens::ActiveCount(), 2u);
    Frames(1, 0.1f);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 0, 2}));
    // A kill of everything from a callback: nothing steps after it, this frame or the next.
    Tweens::Value(&a, 0.0f, 1.0f, 1.0f, [&](float) { ++steps[0]; }).OnUpdate([] { Tweens::KillAll(); });
    Frames(2, 0.1f);
    // The new tween is last in order, so on the first of these frames the two survivors step once
    // more before its callback ends everything. The second frame adds nothing.
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 0, 3}));
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndKnownPoints) {
    // Walks the enum by number, which needs its values to run without gaps from Unset to
    // InOutBounce.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(ToText(static_cast<Ease>(e)));
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
    }
    // t * t * ((s + 1) * t - s) with t = 0.5 and s = 1.70158 is 0.25 * -0.35079. The out curve
    // below mirrors it as 1 - in(1 - t), hence 1.0876975.
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f), -0.0876975f, 1e-6f);  // overshoot 1.70158
    EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);  // no overshoot: cubic
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f), 1.0876975f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutBounce, 0.5f), 0.765625f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::Unset, 0.5f), 0.75f, 1e-6f);  // the default: out-quad
    EXPECT_NEAR(EaseValue(Ease::Linear, 2.0f), 1.0f, 1e-6f);  // clamped
}

}  // namespace

namespace {

TEST_F(TweenTest, TransformAndSpriteTweensEndOnTheirTargetsAndDieWithThem) {
    GameObject* object = GameObject::Create("Tweened");
    Transform& t = object->GetTransform();
    auto* sprite = object->AddComponent<SpriteRenderer>();
    bool moved = false;
    Tweens::Move(t, Vector3{4.0f, 2.0f, 0.0f}, 0.5f).OnComplete([&] { moved = true; });
    Tweens::Scale(t, 2.0f, 0.5f);
    Tweens::RotateZ(t, 90.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fade(*sprite, 0.0f, 0.5f);
    Frames(5, 0.1f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(t.Position().X, 4.0f);
    EXPECT_EQ(t.LocalScale().Y, 2.0f);
    // The angle is worked back from a rotation, so it is compared with a tolerance, unlike the
    // position and scale.
    EXPECT_NEAR(t.LocalEulerAngles().Z, 90.0f, 1e-3f);
    EXPECT_EQ(sprite->GetColor().a, 0.0f);

    Tweens::LocalMoveY(t, 100.0f, 1.0f).SetUpdate(true);
    EXPECT_TRUE(Tweens::IsTweening(&t));
    // The tween still has most of its second to run and would go on writing to the transform after
    // the object is destroyed.
    Tweens::Kill(&t);  // before the object goes
    Tweens::Kill(sprite);
    GameObject::Destroy(object);
    // 2 s, well past the killed tween's one second, so a step left over would have had its chance
    // to run.
    Frames(20, 0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace

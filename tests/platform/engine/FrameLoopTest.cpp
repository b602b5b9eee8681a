#include "platform/engine/FrameLoop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { Loop().Reset(); }
    void TearDown() override { Loop().Reset(); }
    static FrameLoop& Loop() { return FrameLoop::Instance(); }
};

TEST_F(FrameLoopTest, OneFrameRunsFixedThenUpdateThenLate) {
    std::vector<std::string> calls;
    Loop().AddLateUpdate([&] { calls.push_back("late"); });
    Loop().AddUpdate([&] { calls.push_back("update1"); });
    Loop().AddFixedUpdate([&] {
        calls.push_back("fixed");
        EXPECT_TRUE(Time::InFixedStep());
        EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime);
    });
    Loop().AddUpdate([&] {
        calls.push_back("update2");
        EXPECT_FALSE(Time::InFixedStep());
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.04f);
    });
    Loop().Step(0.04f);
    EXPECT_EQ(calls, (std::vector<std::string>{"fixed", "fixed", "update1", "update2", "late"}));
    EXPECT_EQ(Time::FrameCount(), 1);
}

struct FixedCase {
    float Delta;
    float Scale;
    int Frames;
    int ExpectedSteps;
};

class FixedStepCount : public FrameLoopTest, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedStepCount, StepsFollowScaledTime) {
    const FixedCase c = GetParam();
    int steps = 0;
    Loop().AddFixedUpdate([&] { ++steps; });
    Time::SetTimeScale(c.Scale);
    Loop().RunFrames(c.Frames, c.Delta);
    EXPECT_EQ(steps, c.ExpectedSteps);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedStepCount,
                         ::testing::Values(FixedCase{0.02f, 1.0f, 10, 10},    // one per frame
                                           FixedCase{0.01f, 1.0f, 10, 5},     // every second frame
                                           FixedCase{1.0f / 60.0f, 1.0f, 60, 50},
                                           FixedCase{0.05f, 1.0f, 4, 10},     // 2.5 per frame, remainder kept
                                           FixedCase{0.02f, 2.0f, 10, 20},    // double speed
                                           FixedCase{0.02f, 0.5f, 10, 5},
                                           FixedCase{0.02f, 0.0f, 10, 0},     // paused game time
                                           FixedCase{1.0f, 1.0f, 2, 16}));    // capped at 8 per frame

TEST_F(FrameLoopTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Time::SetTimeScale(0.0f);
    Loop().RunFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(Time::SinceStart(), 0.0);
    EXPECT_NEAR(Time::RealSinceStart(), 0.5, 1e-6);
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(FrameLoopTest, HookAddedDuringFrameRunsFromNextFrame) {
    int late = 0;
    int added = 0;
    Loop().AddUpdate([&] {
        if (Time::FrameCount() == 1) Loop().AddUpdate([&] { ++added; });
    });
    Loop().AddFixedUpdate([&] {
        if (Time::FrameCount() == 1) Loop().AddLateUpdate([&] { ++late; });
    });
    Loop().Step(0.02f);
    EXPECT_EQ(added, 0);
    EXPECT_EQ(late, 0);
    Loop().Step(0.02f);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(late, 1);
}

TEST_F(FrameLoopTest, RemovedHookIsNotCalledAgainEvenInTheSameFrame) {
    int second = 0;
    FrameLoop::HookId secondId = 0;
    int selfCalls = 0;
    FrameLoop::HookId selfId = 0;
    selfId = Loop().AddUpdate([&] {
        ++selfCalls;
        Loop().Remove(selfId);
        Loop().Remove(secondId);
    });
    secondId = Loop().AddUpdate([&] { ++second; });
    Loop().RunFrames(3, 0.02f);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(FrameLoopTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    LogCapture capture;
    int after = 0;
    Loop().AddUpdate([] { throw std::runtime_error("boom"); });
    Loop().AddUpdate([&] { ++after; });
    Loop().AddLateUpdate([&] { ++after; });
    Loop().RunFrames(2, 0.02f);
    EXPECT_EQ(after, 4);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

TEST_F(FrameLoopTest, PauseOnChangeOnlyAndShutdownOnce) {
    std::vector<bool> pauses;
    int shutdowns = 0;
    Loop().AddPause([&](bool paused) { pauses.push_back(paused); });
    Loop().AddShutdown([&] { ++shutdowns; });
    Loop().SetPaused(true);
    Loop().SetPaused(true);
    Loop().SetPaused(false);
    Loop().Shutdown();
    Loop().Shutdown();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(FrameLoopTest, RunSecondsCountsRealTime) {
    Time::SetTimeScale(0.0f);
    Loop().RunSeconds(1.0f, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 10);
}

TEST(WallClockTest, OverridePinsTheClockAndMovesOnlyByAdvance) {
    using namespace std::chrono;
    const WallClock::TimePoint pinned = sys_days{year{2024} / 3 / 1} + hours{23};
    WallClock::SetOverride(pinned, 8 * 60);
    EXPECT_EQ(WallClock::UtcNow(), pinned);
    EXPECT_EQ(WallClock::LocalNow(), pinned + hours{8});
    WallClock::Advance(minutes{90});
    EXPECT_EQ(WallClock::UtcNow(), pinned + minutes{90});
    WallClock::ClearOverride();
    EXPECT_GT(WallClock::UtcNow(), pinned);
}

}  // namespace
}  // namespace Platform

/*
 * Pins down how coroutine tasks run on the frame loop: a task starts inside the call that makes
 * it, parks at its first unfinished wait and goes on in a later frame or when its source is set.
 * Its result or exception goes to whoever awaits it; a failure nobody awaits ends in the log.
 * Small coroutines that wait a given number of frames serve as probes, and the tests step frames
 * by hand to see exactly when each one finishes. The loop is a singleton, so it is reset around
 * every test.
 */
#include "platform/tasks/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"

namespace Platform {
namespace {

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Instance().Reset(); }
    void TearDown() override { FrameLoop::Instance().Reset(); }
    static void Frames(int n, float dt = 0.02f) { FrameLoop::Instance().RunFrames(n, dt); }
};

// The coroutine keeps a reference, not a copy, so the vector must outlive the task.
Task<> Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame();
    log.push_back("frame");
}

TEST_F(TaskTest, StartsAtOnceAndRunsUpToItsFirstWait) {
    std::vector<std::string> log;
    Task<> task = Steps(log);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_FALSE(task.IsCompleted());
    // Asking too early throws; it does not block until the task is done.
    EXPECT_THROW(task.Result(), std::logic_error);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame"}));
    EXPECT_TRUE(task.IsCompleted());
}

// Returns the number of the frame it resumed in, so a case can check the exact frame and not just
// that the wait ended.
Task<int64_t> FrameAfter(FrameWait wait) {
    co_await wait;
    co_return Time::FrameCount();
}

struct WaitCase {
    const char* Name;
    FrameWait Wait;
    float Scale;
    int64_t ExpectedFrame;  // with 0.02 s frames; 0: not done after 50 frames
};

class WaitFrames : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitFrames, ResumeOnTheFrameTheTimeIsReached) {
    const WaitCase c = GetParam();
    Time::SetTimeScale(c.Scale);
    Task<int64_t> task = FrameAfter(c.Wait);
    // The cap of 50 frames ends the loop for a wait that never finishes.
    for (int i = 0; i < 50 && !task.IsCompleted(); ++i) Frames(1);
    if (c.ExpectedFrame == 0) {
        EXPECT_FALSE(task.IsCompleted()) << c.Name;
    } else {
        ASSERT_TRUE(task.IsCompleted()) << c.Name;
        EXPECT_EQ(task.Result(), c.ExpectedFrame) << c.Name;
    }
}

// A frame is 20 ms, and a wait ends on the first frame that reaches its time: 100 ms takes 5
// frames, 30 ms takes 1.5 and so 2. At double speed a frame counts as 40 ms, so 100 ms takes 2.5,
// rounded up to 3. At scale 0 scaled time stands still, and only real-time waits and plain frame
// waits end.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitFrames,
    ::testing::Values(WaitCase{"next frame", NextFrame(), 1.0f, 1},
                      WaitCase{"delay 0 waits a frame", Delay(0), 1.0f, 1},
                      WaitCase{"delay 100ms", Delay(100), 1.0f, 5},
                      WaitCase{"delay 30ms rounds up to a frame", Delay(30), 1.0f, 2},
                      WaitCase{"seconds 0.5", WaitForSeconds(0.5f), 1.0f, 25},
                      WaitCase{"delay at double speed", Delay(100), 2.0f, 3},
                      WaitCase{"scaled delay holds at scale 0", Delay(100), 0.0f, 0},
                      WaitCase{"real delay runs at scale 0", Delay(100, true), 0.0f, 5},
                      WaitCase{"real seconds run at scale 0", WaitForSeconds(0.2f, true), 0.0f, 10},
                      WaitCase{"next frame runs at scale 0", NextFrame(), 0.0f, 1}));

// With 0 frames it never suspends and is complete when the call returns.
Task<int> Value(int v, int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return v;
}

Task<int> Sum() {
    int a = co_await Value(2, 1);
    int b = co_await Value(3, 0);  // already complete: no extra frame
    co_return a + b;
}

TEST_F(TaskTest, AwaitingPassesResultsAndCompletedTasksDoNotWait) {
    Task<int> task = Sum();
    EXPECT_FALSE(task.IsCompleted());
    // One frame is enough for both awaits, 1 + 0, and the sum is 2 + 3 = 5.
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 5);
}

// With 0 frames it throws during the call itself; the exception is kept in the task and does not
// reach the caller. `what` is held as a bare pointer across the waits, so it must live as long as
// they do, as a literal does.
Task<> Fail(int frames, const char* what) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error(what);
}

Task<std::string> CatchIt() {
    try {
        co_await Fail(1, "inner failed");
    } catch (const std::exception& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "none";
}

TEST_F(TaskTest, AwaitedFailureIsRethrownToTheAwaiterAndNotLogged) {
    LogCapture capture;
    Task<std::string> task = CatchIt();
    Frames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "caught inner failed");
    // The awaiter received the exception, so it does not count as forgotten.
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

TEST_F(TaskTest, ForgottenFailureIsLoggedWithItsOriginAndTheFrameGoesOn) {
    LogCapture capture;
    int updates = 0;
    FrameLoop::Instance().AddUpdate([&] { ++updates; });
    Forget(Fail(2, "late boom"), "Spawner.Wave");
    Forget(Fail(0, "early boom"), "Loader.Start");  // fails before its first wait
    // Checked before any frame runs: a task that has already failed is logged by Forget itself.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Loader.Start"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "early boom"));
    // The late failure comes in frame 2; the third frame shows that the loop still runs its
    // updates after it.
    Frames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Spawner.Wave"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "late boom"));
    EXPECT_EQ(TaskScheduler::Instance().PendingCount(), 0u);
}

TEST_F(TaskTest, DroppedUnfinishedTaskRunsOnAndItsFailureIsLogged) {
    LogCapture capture;
    int progress = 0;
    // The captures live in the lambda object, not in the coroutine, so `body` must be a named
    // variable that outlives the task's last step.
    auto body = [&progress]() -> Task<> {
        co_await NextFrame();
        ++progress;
        throw std::runtime_error("after drop");
    };
    { Task<> dropped = body(); }
    Frames(1);
    // Dropping the handle does not cancel the task: the step after its wait still ran.
    EXPECT_EQ(progress, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "after drop"));
}

TEST_F(TaskTest, WhenAllWaitsForTheSlowestAndKeepsOrder) {
    std::vector<Task<int>> list;
    list.push_back(Value(1, 3));
    list.push_back(Value(2, 1));
    list.push_back(Value(3, 0));
    Task<std::vector<int>> all = WhenAll(std::move(list));
    Frames(2);
    EXPECT_FALSE(all.IsCompleted());
    Frames(1);
    ASSERT_TRUE(all.IsCompleted());
    // Results stand in list order, though the tasks finished in the order 3, 2, 1.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    std::vector<std::string> log;
    // Tasks of different result types can be combined; the outcome carries no values and is done
    // after the slower of 2 and 1 frames.
    Task<> mixed = WhenAll(Value(1, 2), Steps(log));
    Frames(1);
    EXPECT_FALSE(mixed.IsCompleted());
    Frames(1);
    EXPECT_TRUE(mixed.IsCompleted());
}

TEST_F(TaskTest, WhenAllRethrowsAFailure) {
    std::vector<Task<>> list;
    list.push_back(Fail(1, "one failed"));
    Task<> all = WhenAll(std::move(list));
    Frames(1);
    // The failure stays in the combined task until Result rethrows it with its own type.
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(all.Result(), std::runtime_error);
}

TEST_F(TaskTest, CompletionSourceResumesWaitersWhenSet) {
    TaskCompletionSource<int> source;
    Task<int> first = source.GetTask();
    // This lambda is a temporary, gone before the task ends, so it captures nothing and takes the
    // task as a parameter, which the coroutine keeps.
    auto doubled = [](Task<int> t) -> Task<int> { co_return 2 * co_await t; }(source.GetTask());
    Frames(2);
    EXPECT_FALSE(first.IsCompleted());
    // Waiters are resumed inside this call: both tasks are complete below without another frame.
    EXPECT_TRUE(source.TrySetResult(21));
    // The first result stands; a later one is refused and 21 remains.
    EXPECT_FALSE(source.TrySetResult(5));
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(first.Result(), 21);
    EXPECT_EQ(doubled.Result(), 42);
    Task<int> late = source.GetTask();  // already complete
    EXPECT_EQ(late.Result(), 21);

    TaskCompletionSource<> failing;
    Task<> waiting = failing.GetTask();
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("load failed")));
    EXPECT_THROW(waiting.Result(), std::runtime_error);
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrame) {
    int counter = 0;
    FrameLoop::Instance().AddUpdate([&] { ++counter; });
    Task<> task = WaitUntil([&] { return counter >= 3; });
    Frames(3);
    EXPECT_FALSE(task.IsCompleted());  // the third update comes after this frame's task tick
    // In frame 3 the check still saw 2; in frame 4 it sees 3.
    Frames(1);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, EndOfFrameResumesAfterTheAfterFrameHooksOncePerFrame) {
    std::vector<std::string> log;
    FrameLoop::Instance().AddLateUpdate([&] { log.push_back("late " + std::to_string(Time::FrameCount())); });
    auto body = [&log]() -> Task<> {
        // The second wait begins in the end phase of frame 1 and must not be served in that same
        // phase, or "end 1" would appear twice.
        for (int i = 0; i < 2; ++i) {
            co_await EndOfFrame();
            log.push_back("end " + std::to_string(Time::FrameCount()));
        }
    };
    Task<> task = body();
    Frames(3);
    // Frame 3 adds only its late update, as the two rounds were over in frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"late 1", "end 1", "late 2", "end 2", "late 3"}));
    EXPECT_TRUE(task.IsCompleted());
}

}  // namespace
}  // namespace Platform

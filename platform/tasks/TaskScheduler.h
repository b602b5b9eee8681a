#pragma once
// The continuations of waiting tasks. The frame loop ticks it once per frame, right after the frame
// time is taken; a wait registered during a tick is looked at on the next tick, so every wait lasts
// at least until the next frame. No threads: everything runs on the frame loop.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class TaskScheduler {
public:
    enum class WaitKind { NextFrame, ScaledTime, RealTime, EndOfFrame };

    static TaskScheduler& Instance();

    // Resume `handle` on the first tick of a later frame (NextFrame), once the scaled / real time
    // since start has reached `seconds` more than now, or after the after-frame hooks of the running
    // frame (EndOfFrame; outside a frame, or from the end-of-frame tick itself: of the next frame).
    void Schedule(std::coroutine_handle<> handle, WaitKind kind, double seconds = 0.0);

    void Tick();            // resumes every due wait, in the order they were registered
    void TickEndOfFrame();  // resumes the end-of-frame waits registered before it
    size_t PendingCount() const { return m_Waits.size() + m_EndOfFrame.size(); }
    // Drops every pending wait without resuming it (tests, between runs). The waiting coroutines are
    // abandoned, not destroyed: their owners may still hold them.
    void Reset();

private:
    struct Wait {
        std::coroutine_handle<> Handle;
        WaitKind Kind;
        double Due;       // seconds since start (scaled or real)
        int64_t DueFrame;  // first frame on which it may resume
    };
    std::vector<Wait> m_Waits;
    std::vector<std::coroutine_handle<>> m_EndOfFrame;
    // Buffers reused from tick to tick, so a frame allocates nothing (a nested tick uses its own).
    std::vector<Wait> m_Ticking, m_Kept;
    std::vector<std::coroutine_handle<>> m_Ending;
    bool m_InTick = false, m_InEndTick = false;
};

}  // namespace Platform

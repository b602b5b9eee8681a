#include "platform/tasks/TaskScheduler.h"

#include "platform/core/Clock.h"

namespace Platform {
namespace {

// Frame times are floats summed into doubles; a wait of 0.1 s over five 0.02 s frames must not
// miss its frame by a rounding error.
constexpr double DueTolerance = 1e-6;

}  // namespace

TaskScheduler& TaskScheduler::Instance() {
    static TaskScheduler* scheduler = new TaskScheduler();  // never destroyed (exit order)
    return *scheduler;
}

void TaskScheduler::Schedule(std::coroutine_handle<> handle, WaitKind kind, double seconds) {
    if (kind == WaitKind::EndOfFrame) {
        m_EndOfFrame.push_back(handle);
        return;
    }
    Wait wait{handle, kind, 0.0, Time::FrameCount() + 1};
    if (kind == WaitKind::ScaledTime) wait.Due = Time::SinceStart() + seconds;
    if (kind == WaitKind::RealTime) wait.Due = Time::RealSinceStart() + seconds;
    m_Waits.push_back(wait);
}

void TaskScheduler::Tick() {
    std::vector<Wait> ownTicking, ownKept;
    const bool nested = m_InTick;
    std::vector<Wait>& ticking = nested ? ownTicking : m_Ticking;
    std::vector<Wait>& kept = nested ? ownKept : m_Kept;
    m_InTick = true;
    // Waits registered while resuming land in m_Waits and are looked at next tick.
    ticking.clear();
    ticking.swap(m_Waits);
    kept.clear();
    const int64_t frame = Time::FrameCount();
    for (const Wait& wait : ticking) {
        bool due = false;
        switch (wait.Kind) {
            case WaitKind::NextFrame: due = frame >= wait.DueFrame; break;
            case WaitKind::ScaledTime: due = Time::SinceStart() + DueTolerance >= wait.Due; break;
            case WaitKind::RealTime: due = Time::RealSinceStart() + DueTolerance >= wait.Due; break;
            case WaitKind::EndOfFrame: due = true; break;  // kept in its own list
        }
        if (due) {
            wait.Handle.resume();  // task bodies catch their own exceptions
        } else {
            kept.push_back(wait);
        }
    }
    ticking.clear();
    if (!kept.empty()) m_Waits.insert(m_Waits.begin(), kept.begin(), kept.end());
    kept.clear();
    if (!nested) m_InTick = false;
}

void TaskScheduler::TickEndOfFrame() {
    std::vector<std::coroutine_handle<>> own;
    const bool nested = m_InEndTick;
    std::vector<std::coroutine_handle<>>& ending = nested ? own : m_Ending;
    m_InEndTick = true;
    ending.clear();
    ending.swap(m_EndOfFrame);
    for (auto handle : ending) handle.resume();
    ending.clear();
    if (!nested) m_InEndTick = false;
}

void TaskScheduler::Reset() {
    m_Waits.clear();
    m_EndOfFrame.clear();
}

}  // namespace Platform

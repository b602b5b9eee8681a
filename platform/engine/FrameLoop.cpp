/*
 * Keeps lists of hooks and runs them in a fixed order on each Step: clock, tasks, fixed steps,
 * per-frame hooks, after-frame hooks, end-of-frame tasks. m_Running counts how deep the loop is
 * inside a frame or a list. While it is above zero the lists keep their shape: Add queues new
 * hooks in m_Pending and Remove just marks entries. ApplyPending makes both changes real once the
 * count is back at zero.
 */
#include "platform/engine/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Clock.h"
#include "platform/core/ExceptionReport.h"
#include "platform/core/Log.h"
#include "platform/tasks/TaskScheduler.h"

namespace Platform {
namespace {

// Fixed steps are counted in doubles with a little slack, so 0.01 s frames give one step every
// second frame and not one short after rounding.
constexpr double FixedTolerance = 1e-6;

}  // namespace

FrameLoop& FrameLoop::Instance() {
    // Never destroyed: objects torn down at exit may still remove their hooks.
    static FrameLoop* loop = new FrameLoop();
    return *loop;
}

FrameLoop::HookId FrameLoop::Add(std::vector<Entry>& list, Entry entry) {
    // The id is given out even when the hook has to wait, so a hook added during a frame can be
    // removed in that same frame.
    entry.Id = m_NextId++;
    const HookId id = entry.Id;
    if (m_Running > 0) {
        m_Pending.emplace_back(&list, std::move(entry));
    } else {
        list.push_back(std::move(entry));
    }
    return id;
}

// The 0 is a placeholder that Add replaces with the real id. An entry fills either the plain or
// the pause function, and RunList picks the one that is set.
FrameLoop::HookId FrameLoop::AddUpdate(Hook hook) { return Add(m_Update, Entry{0, std::move(hook), {}}); }
FrameLoop::HookId FrameLoop::AddFixedUpdate(Hook hook) { return Add(m_Fixed, Entry{0, std::move(hook), {}}); }
FrameLoop::HookId FrameLoop::AddLateUpdate(Hook hook) { return Add(m_Late, Entry{0, std::move(hook), {}}); }
FrameLoop::HookId FrameLoop::AddShutdown(Hook hook) { return Add(m_Shutdown, Entry{0, std::move(hook), {}}); }
FrameLoop::HookId FrameLoop::AddPause(PauseHook hook) { return Add(m_PauseHooks, Entry{0, {}, std::move(hook)}); }

// An id that matches nothing changes nothing. A hook marked while its list is being walked is
// skipped if its turn has not yet come.
void FrameLoop::Remove(HookId id) {
    for (auto* list : {&m_Update, &m_Fixed, &m_Late, &m_Shutdown, &m_PauseHooks}) {
        for (Entry& entry : *list) {
            if (entry.Id == id) {
                entry.Removed = true;
                m_AnyRemoved = true;
            }
        }
    }
    for (auto& pending : m_Pending) {
        // m_AnyRemoved can stay unset here, because ApplyPending drops a marked entry before it
        // reaches a list.
        if (pending.second.Id == id) pending.second.Removed = true;
    }
    if (m_Running == 0) ApplyPending();
}

void FrameLoop::ApplyPending() {
    // Queued hooks join at the end in the order they were added, so hooks run in order of
    // registration.
    for (auto& [list, entry] : m_Pending) {
        if (!entry.Removed) list->push_back(std::move(entry));
    }
    m_Pending.clear();
    // Runs after every frame; the lists hold removed hooks only after a Remove.
    if (!m_AnyRemoved) return;
    m_AnyRemoved = false;
    for (auto* list : {&m_Update, &m_Fixed, &m_Late, &m_Shutdown, &m_PauseHooks}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const Entry& e) { return e.Removed; }),
                    list->end());
    }
}

void FrameLoop::RunList(std::vector<Entry>& list, const char* stage, bool pauseArg) {
    ++m_Running;
    // Additions wait in m_Pending, so the list does not grow while it is walked.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (list[i].Removed) continue;
        // Each hook has its own try, so one that throws is reported and the next ones still run.
        // It stays registered and runs again next time.
        try {
            if (list[i].Pause) {
                list[i].Pause(pauseArg);
            } else if (list[i].Plain) {
                list[i].Plain();
            }
        } catch (const std::exception& e) {
            Log::Error("Frame loop {0} hook failed: {1}", stage, e.what());
            ReportException(e.what(), Format("frame loop {0} hook", stage));
        } catch (...) {
            Log::Error("Frame loop {0} hook failed with an unknown exception.", stage);
            ReportException("unknown exception", Format("frame loop {0} hook", stage));
        }
    }
    --m_Running;
}

void FrameLoop::Step(float unscaledDelta) {
    if (m_Running > 0) {
        Log::Error("FrameLoop::Step called from inside a frame; ignored.");
        return;
    }
    // Held for the whole frame, not just for each list, so a hook added by a fixed step or a task
    // first runs in the next frame.
    ++m_Running;
    // The clock moves first, since the tasks and the accumulator below work with the new frame's
    // time.
    Time::BeginFrame(unscaledDelta);
    TaskScheduler::Instance().Tick();

    m_FixedAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime;
    int steps = 0;
    // With a step of 0.02, a frame of 0.05 runs two steps and keeps 0.01; the next frame of 0.05
    // makes 0.06 and runs three.
    while (m_FixedAccumulator + FixedTolerance >= step && steps < MaxFixedStepsPerFrame) {
        Time::SetInFixedStep(true);
        RunList(m_Fixed, "physics-step");
        Time::SetInFixedStep(false);
        m_FixedAccumulator -= step;
        ++steps;
    }
    // A long frame beyond the cap is dropped rather than replayed on later frames.
    if (m_FixedAccumulator + FixedTolerance >= step) m_FixedAccumulator = std::fmod(m_FixedAccumulator, step);
    // The tolerance lets a step run slightly early: 0.0199995 counts as 0.02 and leaves
    // -0.0000005, which is set to zero here.
    if (m_FixedAccumulator < 0) m_FixedAccumulator = 0;
    m_FixedStepsLastFrame = steps;

    RunList(m_Update, "per-frame");
    RunList(m_Late, "after-frame");
    TaskScheduler::Instance().TickEndOfFrame();
    // The count must drop before the queued changes are applied, so that the lists are free to
    // change.
    --m_Running;
    ApplyPending();
}

void FrameLoop::RunFrames(int count, float delta) {
    for (int i = 0; i < count; ++i) Step(delta);
}

void FrameLoop::RunSeconds(float seconds, float delta) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(delta > 0.0f)) {
        Log::Error("FrameLoop::RunSeconds needs a positive frame time.");
        return;
    }
    const double until = Time::RealSinceStart() + seconds;
    while (Time::RealSinceStart() + FixedTolerance < until) Step(delta);
}

void FrameLoop::SetPaused(bool paused) {
    if (paused == m_Paused) return;
    // Set before the hooks run, so a hook that asks for the same state again returns at once
    // instead of recursing.
    m_Paused = paused;
    RunList(m_PauseHooks, "pause", paused);
    if (m_Running == 0) ApplyPending();
}

void FrameLoop::Shutdown() {
    if (m_ShutDown) return;
    // Set before the hooks run, so they run once even if one of them calls Shutdown; Reset allows
    // another round.
    m_ShutDown = true;
    RunList(m_Shutdown, "shutdown");
    if (m_Running == 0) ApplyPending();
}

void FrameLoop::Reset() {
    if (m_Running > 0) {
        Log::Error("FrameLoop::Reset called from inside a frame; ignored.");
        return;
    }
    // m_NextId is not reset, so an id kept from before cannot remove a hook added later.
    m_Update.clear();
    m_Fixed.clear();
    m_Late.clear();
    m_Shutdown.clear();
    m_PauseHooks.clear();
    m_Pending.clear();
    m_AnyRemoved = false;
    m_FixedAccumulator = 0;
    m_FixedStepsLastFrame = 0;
    m_QuitRequested = false;
    m_ShutDown = false;
    m_Paused = false;
    Time::Reset();
    TaskScheduler::Instance().Reset();
}

}  // namespace Platform

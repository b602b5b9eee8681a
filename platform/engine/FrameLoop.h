#pragma once
// The frame loop: one frame runs the task continuations, the physics steps (fixed 0.02 s, as many
// as the accumulated scaled time allows), the per-frame hooks, the after-frame hooks, then the
// tasks waiting for the end of the frame.
// Headless runs and tests step it with a fixed frame time; nothing here sleeps.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

class FrameLoop {
public:
    using Hook = std::function<void()>;
    using PauseHook = std::function<void(bool paused)>;
    using HookId = uint64_t;

    static FrameLoop& Instance();

    // Hooks run in the order added. A hook added during a frame first runs next frame; a removed hook
    // is never called again, not even later in the same frame (its owner may be gone by then).
    // A hook that throws is logged at error level; the frame goes on.
    HookId AddUpdate(Hook hook);
    HookId AddFixedUpdate(Hook hook);
    HookId AddLateUpdate(Hook hook);
    HookId AddShutdown(Hook hook);
    HookId AddPause(PauseHook hook);
    void Remove(HookId id);

    // One frame: frame time, due task continuations, the physics steps (at most MaxFixedStepsPerFrame;
    // time beyond that is dropped), the per-frame hooks, the after-frame hooks.
    void Step(float unscaledDelta);
    void RunFrames(int count, float delta);    // count frames of a fixed time
    void RunSeconds(float seconds, float delta);  // frames of a fixed time until that much real time passed
    void SetPaused(bool paused);               // application pause / resume hooks (on a change only)
    bool Paused() const { return m_Paused; }
    int FixedStepsLastFrame() const { return m_FixedStepsLastFrame; }
    static constexpr int MaxFixedStepsPerFrame = 8;
    void Shutdown();                           // runs the shutdown hooks once
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }

    void Reset();  // drops every hook and resets time (tests)

private:
    struct Entry { HookId Id; std::function<void()> Plain; PauseHook Pause; bool Removed = false; };
    HookId Add(std::vector<Entry>& list, Entry entry);
    void RunList(std::vector<Entry>& list, const char* stage, bool pauseArg = false);
    void ApplyPending();

    std::vector<Entry> m_Update, m_Fixed, m_Late, m_Shutdown, m_PauseHooks;
    // Hooks added during a frame (or while a hook list runs) wait here, with their list, until it ends.
    std::vector<std::pair<std::vector<Entry>*, Entry>> m_Pending;
    HookId m_NextId = 1;
    double m_FixedAccumulator = 0;
    int m_FixedStepsLastFrame = 0;
    int m_Running = 0;  // depth of frames and hook lists being run
    bool m_AnyRemoved = false;  // a hook in the lists is marked removed (ApplyPending drops it)
    bool m_QuitRequested = false;
    bool m_ShutDown = false;
    bool m_Paused = false;
};

}  // namespace Platform

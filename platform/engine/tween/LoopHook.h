#pragma once
// A frame-loop hook that a service keeps registered: Ensure() adds it when it is not registered,
// also after the frame loop dropped every hook (Reset), which the hook notices through the
// destruction of its own callable. Main thread only.
#include <functional>
#include <memory>

#include "platform/engine/FrameLoop.h"

namespace Platform {

class LoopHook {
public:
    enum class Kind { Update, FixedUpdate, LateUpdate, Shutdown, Pause };  // Pause: on pause and resume

    LoopHook(Kind kind, std::function<void()> body) : m_Kind(kind), m_Body(std::move(body)) {}
    LoopHook(const LoopHook&) = delete;
    LoopHook& operator=(const LoopHook&) = delete;

    bool Attached() const { return m_Alive && *m_Alive; }

    void Ensure() {
        if (Attached()) return;
        m_Alive = std::make_shared<bool>(true);
        auto guard = std::make_shared<Guard>(m_Alive);
        std::function<void()> body = m_Body;
        auto hook = [guard, body]() { body(); };
        FrameLoop& loop = FrameLoop::Instance();
        switch (m_Kind) {
            case Kind::Update: m_Id = loop.AddUpdate(hook); break;
            case Kind::FixedUpdate: m_Id = loop.AddFixedUpdate(hook); break;
            case Kind::LateUpdate: m_Id = loop.AddLateUpdate(hook); break;
            case Kind::Shutdown: m_Id = loop.AddShutdown(hook); break;
            case Kind::Pause: m_Id = loop.AddPause([hook](bool) { hook(); }); break;
        }
    }

    void Detach() {
        if (!Attached()) return;
        *m_Alive = false;
        m_Alive.reset();
        FrameLoop::Instance().Remove(m_Id);
    }

private:
    struct Guard {
        explicit Guard(std::shared_ptr<bool> flag) : Flag(std::move(flag)) {}
        ~Guard() { *Flag = false; }
        std::shared_ptr<bool> Flag;
    };

    Kind m_Kind;
    std::function<void()> m_Body;
    std::shared_ptr<bool> m_Alive;
    FrameLoop::HookId m_Id = 0;
};

}  // namespace Platform

#pragma once
// A logic system: a process-wide service that GameApp drives every frame, in registration order.
#include <string>
#include <typeinfo>

#include "platform/framework/CodeModule.h"

namespace GameLogic {

class ILogicSys {
public:
    virtual ~ILogicSys() = default;

    // Prepares the system; false refuses its registration.
    virtual bool OnInit() = 0;
    // The application is shutting down.
    virtual void OnShutdown() = 0;
    // Runs once, after all systems are registered.
    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    // After the frame's ordinary updates.
    virtual void OnLateUpdate() = 0;
    // Once per physics step.
    virtual void OnFixedUpdate() = 0;
    // Never called by the host.
    virtual void OnRoleLogout() = 0;
    // Never called: the host's debug-drawing hook is empty.
    virtual void OnDebugDraw() = 0;
    // The application is paused (true) or resumed (false).
    virtual void OnPause(bool pause) = 0;

    // The class name used in the host's log lines.
    virtual std::string ClassName() const { return Platform::TypeShortName(typeid(*this)); }
};

}  // namespace GameLogic

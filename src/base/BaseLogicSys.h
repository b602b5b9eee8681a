#pragma once
// The generic base of a logic system: every hook empty, and one process-wide instance of T that
// lives until the process ends. T's default constructor must be reachable from here (public, or
// befriend BaseLogicSys<T>).
#include <memory>

#include "src/base/ILogicSys.h"

namespace GameLogic {

template <class T>
class BaseLogicSys : public ILogicSys {
public:
    // The one instance, made with T's default constructor on first use.
    static T& Instance() {
        if (!s_Instance) s_Instance.reset(new T());
        return *s_Instance;
    }
    static bool HasInstance() { return s_Instance != nullptr; }

    bool OnInit() override {
        if (!s_Instance) s_Instance.reset(new T());
        return true;
    }
    void OnStart() override {}
    void OnUpdate() override {}
    void OnLateUpdate() override {}
    void OnFixedUpdate() override {}
    void OnRoleLogout() override {}
    void OnShutdown() override {}
    void OnDebugDraw() override {}
    void OnPause(bool) override {}
    // Never called.
    virtual void OnMapChanged() {}

private:
    static inline std::unique_ptr<T> s_Instance;
};

}  // namespace GameLogic

#pragma once
// Lazily made plain singletons. Both live until the process ends; nothing releases them. T's default
// constructor must be reachable from the base (public, or befriend it).
#include <memory>

#include "platform/core/Log.h"
#include "platform/framework/CodeModule.h"

namespace GameLogic {

// Reached through Instance(); the instance's existence is asserted through the framework log.
template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!s_Instance) s_Instance.reset(new T());
        if (!s_Instance) Platform::Log::Fatal("Singleton instance of {0} is null.", Platform::TypeFullName(typeid(T)));
        return *s_Instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> s_Instance;
};

// Reached through the Singleton() property.
template <class T>
class SingletonTemplate {
public:
    static T& Singleton() {
        if (!s_Instance) s_Instance.reset(new T());
        return *s_Instance;
    }

protected:
    SingletonTemplate() = default;

private:
    static inline std::unique_ptr<T> s_Instance;
};

}  // namespace GameLogic

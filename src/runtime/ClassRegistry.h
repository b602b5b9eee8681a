#pragma once
// The table through which every object the game makes from a class name is made: game modes,
// careers, skill handles, enemy skills, entity controllers and ad controllers.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/framework/CodeModule.h"

namespace GameLogic {

class ClassRegistry {
public:
    // The process-wide table, holding the classes of the in-process game module from its first use.
    static ClassRegistry& Instance();

    ClassRegistry() = default;

    // Registers a class under its full name; a later entry of the same name replaces the earlier one.
    void Register(std::shared_ptr<const Platform::ClassInfo> info);
    void Register(const Platform::CodeModule& module);
    template <class T>
    void Register(std::string fullName) {
        Register(Platform::CodeModuleBuilder::MakeClassInfo<T>(std::move(fullName)));
    }

    // The entry of a name, or nullptr.
    const Platform::ClassInfo* Find(std::string_view fullName) const;

    // A new object of the named class seen as T. A missing name, a class that is not a T, or one
    // without the constructor asked for: nothing is made, the error is logged and the result is nullptr.
    template <class T>
    std::unique_ptr<T> Create(std::string_view fullName) const {
        const Platform::ClassInfo* info = Checked<T>(fullName);
        if (!info) return nullptr;
        if (!info->CanConstruct()) {
            Platform::Log::Error("Class '{0}' has no constructor without arguments.", fullName);
            return nullptr;
        }
        return info->New<T>();
    }
    template <class T>
    std::unique_ptr<T> Create(std::string_view fullName, std::string_view argument) const {
        const Platform::ClassInfo* info = Checked<T>(fullName);
        if (!info) return nullptr;
        if (!info->CanConstructWithText()) {
            Platform::Log::Error("Class '{0}' has no constructor taking a text.", fullName);
            return nullptr;
        }
        return info->New<T>(argument);
    }

    size_t Count() const { return m_Entries.size(); }
    // Every entry, by full name.
    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& [name, info] : m_Entries) visit(*info);
    }

private:
    template <class T>
    const Platform::ClassInfo* Checked(std::string_view fullName) const {
        const Platform::ClassInfo* info = Find(fullName);
        if (!info) {
            Platform::Log::Error("Class '{0}' is not registered.", fullName);
            return nullptr;
        }
        if (!info->CanHoldAs<T>()) {
            Platform::Log::Error("Class '{0}' is not a {1}.", fullName, Platform::TypeFullName(typeid(T)));
            return nullptr;
        }
        return info;
    }

    std::map<std::string, std::shared_ptr<const Platform::ClassInfo>, std::less<>> m_Entries;
};

}  // namespace GameLogic

/*
 * Fills and searches the table from full class name to class info on which Create relies; the
 * first Instance call loads it from GameModule.
 */
#include "src/runtime/ClassRegistry.h"

#include "src/runtime/GameModule.h"

namespace GameLogic {

ClassRegistry& ClassRegistry::Instance() {
    // Never deleted, so it outlives the destruction of other statics at exit.
    static ClassRegistry* registry = [] {
        auto* made = new ClassRegistry();
        made->Register(GameModule());
        return made;
    }();
    return *registry;
}

void ClassRegistry::Register(std::shared_ptr<const Platform::ClassInfo> info) {
    if (!info || info->FullName.empty()) {
        Platform::Log::Error("A class without a name cannot be registered.");
        return;
    }
    std::string name = info->FullName;
    m_Entries.insert_or_assign(std::move(name), std::move(info));
}

void ClassRegistry::Register(const Platform::CodeModule& module) {
    for (const auto& info : module.Classes) Register(info);
}

// The pointer is borrowed: registering the same name again can destroy the info behind it.
const Platform::ClassInfo* ClassRegistry::Find(std::string_view fullName) const {
    auto it = m_Entries.find(fullName);
    return it == m_Entries.end() ? nullptr : it->second.get();
}

}  // namespace GameLogic

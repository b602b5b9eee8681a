/*
 * Keeps named procedure machines, finding them by a walk over the list and retiring rather than
 * freeing those destroyed.
 */
#include "platform/framework/Fsm.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Platform {

FsmManager& FsmManager::Instance() {
    static FsmManager* manager = new FsmManager();  // never destroyed, as the game's machine
    return *manager;
}

ProcedureManager& FsmManager::Create(std::string_view name) {
    if (ProcedureManager* existing = Get(name)) {
        Log::Error("Already exist FSM '{0}'.", name);
        return *existing;
    }
    // Held by pointer, so references handed out earlier survive the vector's growth.
    m_Machines.push_back(std::make_unique<ProcedureManager>(std::string(name)));
    return *m_Machines.back();
}

ProcedureManager* FsmManager::Get(std::string_view name) const {
    for (const auto& machine : m_Machines) {
        if (machine->Name() == name) return machine.get();
    }
    return nullptr;
}

bool FsmManager::Destroy(std::string_view name) {
    auto it = std::find_if(m_Machines.begin(), m_Machines.end(),
                           [&](const auto& machine) { return machine->Name() == name; });
    if (it == m_Machines.end()) return false;
    // Taken off the list before Destroy runs the procedures' hooks, so a hook may create a
    // machine, even of the same name, without upsetting the iterator.
    std::unique_ptr<ProcedureManager> machine = std::move(*it);
    m_Machines.erase(it);
    machine->Destroy();
    m_Retired.push_back(std::move(machine));
    return true;
}

}  // namespace Platform

#pragma once
// Named procedure machines besides the game's own (ProcedureManager::Instance()), such as the
// launcher's, which the game destroys at the hand-over. A destroyed machine stops at once; its
// object stays valid (empty) for the life of the process, so a hook of it that is still running
// when it is destroyed returns safely.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/Procedure.h"

namespace Platform {

class FsmManager {
public:
    static FsmManager& Instance();

    // A new machine; a name in use logs an error and yields the existing machine.
    ProcedureManager& Create(std::string_view name);
    ProcedureManager* Get(std::string_view name) const;
    bool Has(std::string_view name) const { return Get(name) != nullptr; }
    bool Destroy(std::string_view name);  // false when there is no such machine
    size_t Count() const { return m_Machines.size(); }

private:
    std::vector<std::unique_ptr<ProcedureManager>> m_Machines;
    std::vector<std::unique_ptr<ProcedureManager>> m_Retired;
};

}  // namespace Platform

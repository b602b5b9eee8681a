#pragma once
// The game's procedures that GameApp hands the procedure machine at the hand-over.
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/framework/Procedure.h"

namespace GameLogic {

struct GameProcedureSet {
    std::vector<std::unique_ptr<Platform::ProcedureBase>> Procedures;  // in the machine's order
    const std::type_info* Start = nullptr;                             // the first current procedure
};

// ProcedureChangeScene, ProcedureBattle and ProcedureMenu, each newly made, starting with ProcedureMenu.
GameProcedureSet MakeGameProcedures();

}  // namespace GameLogic

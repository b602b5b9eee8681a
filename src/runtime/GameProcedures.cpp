/*
 * Makes the procedures for the caller to own and marks the menu by its typeid, whose object lives
 * until the program ends.
 */
#include "src/runtime/GameProcedures.h"

#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/ProcedureChangeScene.h"
#include "src/runtime/ProcedureMenu.h"

namespace GameLogic {

GameProcedureSet MakeGameProcedures() {
    GameProcedureSet set;
    set.Procedures = Platform::MakeProcedures<ProcedureChangeScene, ProcedureBattle, ProcedureMenu>();
    set.Start = &typeid(ProcedureMenu);
    return set;
}

}  // namespace GameLogic

#include "src/runtime/GameProcedures.h"

namespace GameLogic {

GameProcedureSet MakeGameProcedures() {
    GameProcedureSet set;
    // Filled once the game procedures exist:
    //   set.Procedures = Platform::MakeProcedures<ProcedureChangeScene, ProcedureBattle, ProcedureMenu>();
    //   set.Start = &typeid(ProcedureMenu);
    return set;
}

}  // namespace GameLogic

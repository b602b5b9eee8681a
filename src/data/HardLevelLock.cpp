/*
 * Asks the running battle afresh on each call and keeps no state; without a battle or row nothing
 * is locked.
 */
#include "src/data/HardLevelLock.h"

#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigRows.h"

namespace GameLogic {

bool HardLevelLock::IsLocked() {
    const IGame* game = IGame::Instance;
    if (!game || game->Mode() == GameMode::Training) return false;
    const DRBattleLevel* level = game->Config();
    return level && !level->ChangeEquip;
}

}  // namespace GameLogic

/*
 * Reads and zeroes the pending altar level, which GameBase keeps as a static.
 */
#include "src/ui/dungeon/AltarLevel.h"

#include "src/battle/mode/GameBase.h"

namespace GameLogic::AltarLevel {

int Get() { return GameBase::AltarDungeonLevel; }
void Clear() { GameBase::AltarDungeonLevel = 0; }

}  // namespace GameLogic::AltarLevel

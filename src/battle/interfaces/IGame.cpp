/*
 * Narrows the running mode to IBattleGame; the cast gives null when no mode runs.
 */
#include "src/battle/interfaces/IGame.h"

namespace GameLogic {

IBattleGame* IBattleGame::Current() { return dynamic_cast<IBattleGame*>(IGame::Instance); }

}  // namespace GameLogic

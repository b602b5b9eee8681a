#pragma once
// The names of the procedure machine's variables through which the menu, the scene change and the
// battle hand the battle request on, and the game modes the screens name.
namespace GameLogic::ProcedureData {

inline constexpr const char* IsBattle = "IsBattle";              // bool: into a battle (true) or back to the menu
inline constexpr const char* BattleConfigID = "BattleConfigID";  // int: the battle-level row the mode reads
inline constexpr const char* GameLevel = "GameLevel";            // int: the level within it
inline constexpr const char* GameMode = "GameMode";              // string: the class name of the mode

inline constexpr const char* ClassicalGameMode = "GameLogic.GameBase";
inline constexpr const char* BossGameMode = "GameLogic.BossGame";
inline constexpr const char* TowerGameMode = "GameLogic.TowerGame";
inline constexpr const char* TrainingGameMode = "GameLogic.WoodenPileGame";

}  // namespace GameLogic::ProcedureData

#pragma once
// Texts and the way out shared by the battle screens.
#include <string>

namespace GameLogic {
class DRBattleLevel;
}

namespace GameLogic::BattleScreens {

// Before the first cleared level a battle cannot be left by hand.
inline constexpr const char* QuitLockedTip = "新手关卡首次通过后方可主动退出";
inline constexpr const char* QuitConfirmText = "确定要退出战斗吗？";

// A whole number with at least two digits ("07", "10", "123").
std::string TwoDigits(long value);
// Whole seconds as "mm:ss" (truncated, at least two digits of minutes, never negative).
std::string MinuteSecondText(float seconds);
// A cooldown: the whole seconds left, rounded up.
std::string CooldownText(float seconds);
// The level's name: the row's name, or, for a level at or beyond the table's row count, the row's
// name filled with how far beyond the table it lies (plus one).
std::string LevelName(const DRBattleLevel& row, int gameLevel);
// Asks the running battle procedure to end the battle (to the menu, or the same level again with
// restart); logged and ignored outside a battle.
void QuitBattle(bool restart);

}  // namespace GameLogic::BattleScreens

/*
 * Turns seconds, counts and level rows into the texts of the battle screens and passes a quit
 * request on to the running battle procedure. The functions keep no state between calls.
 */
#include "src/ui/battle/BattleScreens.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/Procedure.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/ProcedureBattle.h"

namespace GameLogic::BattleScreens {

std::string TwoDigits(long value) {
    // The battle clock asks for this every frame: the common case skips the format parser.
    if (value >= 0 && value < 100) return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    return Platform::Format("{0:D2}", static_cast<int64_t>(value));
}

std::string MinuteSecondText(float seconds) {
    // The finiteness test must come before the cast, since converting NaN or infinity to an
    // integer is undefined. 125.9 becomes 125 and reads "02:05".
    long total = std::isfinite(seconds) && seconds > 0.0f ? static_cast<long>(seconds) : 0L;
    return TwoDigits(total / 60) + ":" + TwoDigits(total % 60);
}

std::string CooldownText(float seconds) {
    // 0.2 s left still reads "1"; a value below zero reads "0".
    return Platform::Format("{0}", static_cast<int>(std::ceil(std::max(seconds, 0.0f))));
}

std::string LevelName(const DRBattleLevel& row, int gameLevel) {
    size_t rows = 0;
    try {
        rows = ConfigSystem::Instance().Tables().DRBattleLevelTable().DataList().size();
    } catch (const std::exception& e) {
        Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
        return row.DungeonName;
    }
    int n = static_cast<int>(rows);
    // A material row inside the table (the boss row) is numbered from itself, as the dungeon list does.
    if (gameLevel < n && row.DungeonQuality < 6) return row.DungeonName;
    // With 30 rows, level 32 on a row with Id 30 gives 32 - 30 + 1 = 3; a level below the Id is
    // held at 1.
    return Platform::Format(row.DungeonName, std::max(gameLevel - row.Id, 0) + 1);
}

void QuitBattle(bool restart) {
    // The cast yields null both without a procedure and with one of another kind.
    auto* battle = dynamic_cast<ProcedureBattle*>(Platform::ProcedureManager::Instance().CurrentProcedure());
    if (battle == nullptr) {
        Platform::Log::Warning("No battle is running; the request to leave it is ignored.");
        return;
    }
    battle->QuitGame(restart);
}

}  // namespace GameLogic::BattleScreens

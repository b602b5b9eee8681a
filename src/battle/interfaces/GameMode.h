#pragma once
// Which kind of battle runs.
#include <cstdint>

#include "platform/core/EnumNames.h"

namespace GameLogic {

enum class GameMode : int32_t { Classical = 0, Training = 1, Tower = 2, Boss = 3 };
EMBERHOLD_ENUM_NAMES(GameMode, Classical, Training, Tower, Boss)

}  // namespace GameLogic

#pragma once
// The day's random game effect of a battle: the fewer effects the role met today, the likelier the
// next one. Asked once at the start of a classical battle from level 5 on.
#include "src/config/ConfigRows.h"

namespace GameLogic {

class RoleData;

// With chance 0.5 - 0.5 n / (n + 3), n = the effects the role met today: counts one more met
// effect, saves the role (the write waits while a battle runs) and returns a uniformly picked
// effect row unlocked at gameLevel (none when no row is unlocked yet). Otherwise none.
const DRGameEffect* GetIsMeeting(RoleData& role, int gameLevel);

}  // namespace GameLogic

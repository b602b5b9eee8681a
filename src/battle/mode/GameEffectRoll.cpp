/*
 * Rolls whether the role meets a random game effect, records the meeting on the role, and only
 * then draws a row from the config table.
 */
#include "src/battle/mode/GameEffectRoll.h"

#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "src/config/ConfigSystem.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

const DRGameEffect* GetIsMeeting(RoleData& role, int gameLevel) {
    const float n = role.TodayGameEffectNumber;
    // At n = 0 the chance is the full maximum, at n = 3 half of it, and it never quite reaches 0.
    const float chance = RoleData::MaxEffectMeetRadio - RoleData::MaxEffectMeetRadio * n / (n + 3.0f);
    if (!(Platform::Random::Value() < chance)) return nullptr;
    // Counted before the table is read, so a failed read still uses up the meeting.
    role.TodayGameEffectNumber = n + 1.0f;
    role.ResaveData(true, false);
    std::vector<const DRGameEffect*> open;
    try {
        for (const DRGameEffect* row : ConfigSystem::Instance().Tables().DRGameEffectTable().DataList())
            if (row != nullptr && row->UnlcokLevel <= gameLevel) open.push_back(row);
    } catch (const std::exception& e) {
        Platform::Log::Error("The game effect table cannot be read: {0}", e.what());
        return nullptr;
    }
    return StaticUtility::GetListRandomValue(open);
}

}  // namespace GameLogic

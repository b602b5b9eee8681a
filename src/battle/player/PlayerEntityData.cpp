/*
 * Makes the avatar's show record and, in the same step, switches the shared PlayerData state to
 * the new role. Property reads go through that state, so they follow the role set last, whichever
 * record is at hand.
 */
#include "src/battle/player/PlayerEntityData.h"

#include "platform/core/Log.h"
#include "src/data/PlayerData.h"
#include "src/data/RolePropertyManager.h"

namespace GameLogic {

std::unique_ptr<PlayerEntityData> PlayerEntityData::Create(std::shared_ptr<GameLogic::RoleData> roleData,
                                                           const DRCareer* careerConfig, bool isBattle) {
    auto data = std::make_unique<PlayerEntityData>();
    data->m_IsBattle = isBattle;
    data->m_CareerConfig = careerConfig;
    if (roleData == nullptr) {
        Platform::Log::Error("The avatar's record was made without a role; the role in play stays as it was.");
        return data;
    }
    // Must come before the build, which fills the table from the role in play.
    PlayerData::RoleData = std::move(roleData);
    BuildPropertyManager();
    return data;
}

void PlayerEntityData::BuildPropertyManager() {
    auto manager = std::make_shared<RolePropertyManager>();
    // Published before the fill, so a read of PlayerData during InitProperty meets the new table.
    PlayerData::PropertyManager = manager;
    manager->InitProperty();
}

float PlayerEntityData::GetProperty(PropertyType type) { return PlayerData::GetProperty(type); }

}  // namespace GameLogic

#pragma once
// The avatar's show record: whether it is shown in a battle or in the menu scene, and the career
// row of the role. Making one puts the role in play (PlayerData::RoleData) and builds a fresh
// property table for it (PlayerData::PropertyManager). A plain record: the caller owns it and keeps
// it while the avatar is shown.
#include <memory>

#include "src/battle/Entity.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class DRCareer;
class RoleData;

class PlayerEntityData : public EntityData {
public:
    PlayerEntityData() = default;

    // Zero position, identity rotation; sets the role in play and builds and fills its property
    // table. A null role is logged and leaves the role in play as it was.
    static std::unique_ptr<PlayerEntityData> Create(std::shared_ptr<GameLogic::RoleData> roleData,
                                                    const DRCareer* careerConfig, bool isBattle);
    // Replaces PlayerData::PropertyManager with a new table filled from the role in play.
    static void BuildPropertyManager();

    // The battle value of a property (the battle-temporary shares included).
    static float GetProperty(PropertyType type);

    bool IsBattle() const { return m_IsBattle; }
    const DRCareer* CareerConfig() const { return m_CareerConfig; }
    void Clear() {}

private:
    bool m_IsBattle = false;
    const DRCareer* m_CareerConfig = nullptr;
};

}  // namespace GameLogic

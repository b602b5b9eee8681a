#pragma once
// The role in play and its property table, class-wide. Set when the player's show record is made
// for a role; every rule of the saved state reads the role in play from here.
#include <memory>

#include "src/config/ConfigEnums.h"

namespace GameLogic {

class RoleData;
class RolePropertyManager;

class PlayerData {
public:
    // Nothing until a role is first put in play; never cleared after that.
    static inline std::shared_ptr<GameLogic::RoleData> RoleData;
    static inline std::shared_ptr<GameLogic::RolePropertyManager> PropertyManager;

    // PropertyManager's base value of the type; 0 while there is none.
    static float GetProperty(PropertyType type);
};

}  // namespace GameLogic

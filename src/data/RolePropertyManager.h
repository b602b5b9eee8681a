#pragma once
// The property table of the role in play: values by property type in a base layer and a battle
// layer. RefreshProperty rebuilds the base layer from the role's records and announces the change
// with RolePropertyChangeEventId. Owned through PlayerData::PropertyManager. Main thread only.
#include <cstdint>

#include "platform/core/OrderedMap.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class RolePropertyManager {
public:
    // The value of a property; with battle true the battle layer's value is added.
    float GetProperty(PropertyType type, bool battle = false) const;
    // Sets one base value (the player entity's property change).
    void UpdateProperty(PropertyType type, float value);
    // Rebuilds the base layer and sends RolePropertyChangeEventId.
    void RefreshProperty();

    Platform::OrderedMap<PropertyType, float> BaseRoleProperty;
    Platform::OrderedMap<PropertyType, float> BattleTempProperty;
    int RefreshCount = 0;  // how often the table was rebuilt (tests)
};

}  // namespace GameLogic

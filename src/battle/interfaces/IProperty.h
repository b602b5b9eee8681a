#pragma once
// What every holder of battle properties offers: its current values and the buff shares added to them.
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class IProperty {
public:
    virtual ~IProperty() = default;

    // The holder's current value: its own base value plus the shares its buffs added.
    virtual float GetPropertyState(PropertyType property) = 0;
    // Adds one buff share, stacked by the property stacking rule; buffs call it when they refresh.
    virtual void UpdateProperty(PropertyType property, float value) = 0;
};

}  // namespace GameLogic

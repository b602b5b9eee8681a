#pragma once
// The property table of the role in play: one value per property type, in a base layer rebuilt
// from the role's records (InitProperty) and a battle layer that buffs and battle effects add to
// (UpdateProperty). RefreshProperty rebuilds both and announces RolePropertyChangeEventId. One
// instance at a time, PlayerData::PropertyManager, built after PlayerData::RoleData is set. Main
// thread only.
#include <cstdint>

#include "platform/core/OrderedMap.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class RoleData;

class RolePropertyManager {
public:
    static constexpr int32_t RoleBaseHealth = 100;
    static constexpr int32_t PropertyTypeCount = 47;  // None 0 .. BloodDamageUp 46
    static constexpr float NoCriticalDamageCap = 2147483648.0f;

    // Reads the career's growth factors of the role in play; both layers start empty.
    RolePropertyManager();

    // Fills the empty base layer from the role in play. A missing config row is logged and leaves
    // the layer partly built (false).
    bool InitProperty();
    // Empties both layers, runs InitProperty and, when it succeeded, sends RolePropertyChangeEventId.
    void RefreshProperty();
    // The combined value of a property; isShow leaves out the battle layer and the critical-damage
    // cap (screens). Lookups and arithmetic only.
    float GetProperty(PropertyType property, bool isShow) const;
    // Adds a change to the battle layer by the increment form of the stacking rule.
    void UpdateProperty(PropertyType property, float value);

    // The cap of battle reads of CriticalDamage (no cap by default).
    float MaxCriticalDamage = NoCriticalDamageCap;
    Platform::OrderedMap<PropertyType, float> BaseRoleProperty;
    Platform::OrderedMap<PropertyType, float> BattleTempProperty;
    int RefreshCount = 0;  // how often RefreshProperty ran (tests)

private:
    float Base(PropertyType property) const;
    float Battle(PropertyType property) const;
    void Add(PropertyType property, float value);
    void FillFrom(const RoleData& role);

    float m_AttackRadio = 0.0f;
    float m_HealthRadio = 0.0f;
};

}  // namespace GameLogic

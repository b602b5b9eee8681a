#pragma once
// The values that the role's upgrade records (peak points, gems, enhance and forge levels, the
// equipment book) add to the property table. Missing rows raise the table's ConfigError.
#include <cstdint>
#include <utility>

#include "src/config/ConfigEnums.h"
#include "src/data/RoleRecords.h"

namespace GameLogic {

class PropertySources {
public:
    PropertySources() = delete;

    // What `points` peak points in a property give; resetNumber is the role's CurResetNumber.
    static float PeakPropertyValue(PropertyType property, int32_t points, int32_t resetNumber);
    // The gem's value at its level (DRGemProperty LevelValues); a level past the row is logged, 0.
    static float GemPropertyValue(const GemData::PosGemData& gem);
    // The enhance value of a type at a level: min(level, 100) times the type's factor; 0 for no slot.
    static float EnhancePropertyValue(EquipType type, int32_t level);
    // Forging adds attack to Hand, Weapon, SubWeapon, Ring and Necklace (and any value past them).
    static bool ForgeIsAttack(EquipType type);
    // The equipment-book bonus of a claimed entry, by the slot of the equipment row.
    static std::pair<PropertyType, int32_t> ClothValue(int32_t equipId);
};

}  // namespace GameLogic

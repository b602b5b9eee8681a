/*
 * Works out what a single source is worth to the role: peak points, a gem, an enhanced slot or an
 * equipment book entry. The methods keep no state and do not call one another; the gem and book
 * values also read the config tables. A missing row or an unknown type gives zero, so a caller
 * adding up many sources can go on past a bad one.
 */
#include "src/data/PropertySources.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"

namespace GameLogic {

// Rebirths raise only Attack and Health. 10 points after 2 rebirths give (2 + 5) * 10 = 70 Attack
// and (2 + 10) * 10 = 120 Health, while CD stays at 0.4 * 10 = 4 whatever the rebirths.
float PropertySources::PeakPropertyValue(PropertyType property, int32_t points, int32_t resetNumber) {
    const float level = static_cast<float>(points);
    const float n = static_cast<float>(resetNumber);
    switch (property) {
        case PropertyType::Attack: return (1.0f * n + 5.0f) * level;
        case PropertyType::Health: return (1.0f * n + 10.0f) * level;
        case PropertyType::CD: return 0.4f * level;
        case PropertyType::Critical: return 0.3f * level;
        case PropertyType::CriticalDamage: return 1.2f * level;
        case PropertyType::DamageAdd:
        case PropertyType::DamageReduce: return 0.6f * level;
        case PropertyType::ElementDamage: return 1.0f * level;
        default: return 0.0f;
    }
}

float PropertySources::GemPropertyValue(const GemData::PosGemData& gem) {
    // A bad row counts this gem as nothing; the rest of the rebuild goes on.
    const DRGemProperty* row = ConfigSystem::Instance().Tables().DRGemPropertyTable().GetOrDefault(gem.RoleProperty);
    if (row == nullptr) {
        Platform::Log::Error("A gem of {0} has no DRGemProperty row; it is skipped.", gem.RoleProperty);
        return 0.0f;
    }
    // Gem levels count from 1 and the list from 0. With 3 values, level 3 reads index 2, while
    // level 4 (index 3) and level 0 (index -1) are logged and count as 0.
    const int32_t index = gem.GemLevel - 1;
    if (index < 0 || index >= static_cast<int32_t>(row->LevelValues.size())) {
        Platform::Log::Error("A gem of {0} at level {1} is past its table.", gem.RoleProperty, gem.GemLevel);
        return 0.0f;
    }
    return row->LevelValues[static_cast<size_t>(index)];
}

float PropertySources::EnhancePropertyValue(EquipType type, int32_t level) {
    float factor = 0.0f;
    switch (type) {
        case EquipType::Head: factor = 1.2f; break;
        case EquipType::Shoulder: factor = 0.15f; break;
        case EquipType::Hand: factor = 0.6f; break;
        case EquipType::Shoes: factor = 0.3f; break;
        case EquipType::Armor: factor = 0.7f; break;
        case EquipType::Belt: factor = 1.0f; break;
        case EquipType::Weapon: factor = 0.5f; break;
        case EquipType::SubWeapon: factor = 0.7f; break;
        case EquipType::Ring: factor = 1.0f; break;
        case EquipType::Necklace: factor = 1.0f; break;
        default: return 0.0f;
    }
    // Levels above 100 add nothing more: Head at 120 gives 100 * 1.2 = 120, the same as at 100.
    return static_cast<float>(std::min(level, 100)) * factor;
}

// Lists the slots that are not attack; any other type falls to true, so a new slot counts as
// attack until it is added here.
bool PropertySources::ForgeIsAttack(EquipType type) {
    switch (type) {
        case EquipType::Head:
        case EquipType::Shoulder:
        case EquipType::Shoes:
        case EquipType::Armor:
        case EquipType::Belt:
            return false;
        default:
            return true;
    }
}

// The bonus depends on the slot alone, not on the item's other values. None with 0 stands both for
// a missing row and for a slot without a bonus, and only the missing row is logged.
std::pair<PropertyType, int32_t> PropertySources::ClothValue(int32_t equipId) {
    const DREquip* row = ConfigSystem::Instance().Tables().DREquipTable().GetOrDefault(equipId);
    if (row == nullptr) {
        Platform::Log::Error("Equipment book entry {0} has no DREquip row; it is skipped.", equipId);
        return {PropertyType::None, 0};
    }
    switch (row->EquipType) {
        case EquipType::Head:
        case EquipType::Shoes:
        case EquipType::Armor:
            return {PropertyType::Health, 30};
        case EquipType::Shoulder:
        case EquipType::Hand:
        case EquipType::Belt:
            return {PropertyType::Attack, 10};
        default:
            return {PropertyType::None, 0};
    }
}

}  // namespace GameLogic

#pragma once
// The equipment of a role: its items (EquipData::EquipItemData), the ten worn slots, the backpack
// and the warehouse tabs. Items live in exactly one place and are held through shared pointers;
// the role that owns the EquipData owns them. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/OrderedMap.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class DREquip;

class EquipData {
public:
    // One piece of equipment. Every field is saved; the saved form also carries EquipType, IsSuit,
    // SkillLevel (derived from the item's equipment row, ignored when read) and CanResolve.
    class EquipItemData {
    public:
        int32_t EquipId = 0;
        int32_t EquipLevel = 0;
        int32_t MainPropertyValue = 0;
        // Main property first, then (shoes) MoveSpeed, then the drawn properties in draw order.
        Platform::OrderedMap<PropertyType, float> PropertyValues;
        EquipQuality Quality = EquipQuality::None;
        bool IsLock = false;
        bool IsEquiped = false;
        bool IsGold = false;
        bool IsNew = false;
        int32_t RefineIndex = -1;
        std::vector<int32_t> OwerPage;
        int32_t CraftLevel = 0;
        std::optional<std::vector<PropertyType>> ImmortalTypes;       // null for an ordinary item
        std::optional<Platform::OrderedMap<PropertyType, int32_t>> CraftTypes;  // null until the first milestone

        // The item's equipment row, or null when the table has none (or cannot be read).
        const DREquip* Config() const;
        GameLogic::EquipType EquipType() const;
        bool IsSuit() const;
        // 1 for a set piece, else max(quality - 2, 1).
        int32_t SkillLevel() const;
        bool CanResolve() const { return m_CanResolve && !IsLock; }
        void CanResolve(bool value) { m_CanResolve = value; }

    private:
        friend void EmberholdJsonWrite(Platform::Json::Writer& w, const EquipItemData& item);
        friend void EmberholdJsonRead(const Platform::Json::Node& node, EquipItemData& into);
        bool m_CanResolve = false;
    };
    using ItemPtr = std::shared_ptr<EquipItemData>;

    static constexpr int32_t BackpackCapacity = 110;

    // The ten slots in the order of every walk over the worn items; all present, empty, from creation.
    static constexpr EquipType SlotOrder[10] = {
        EquipType::Head,  EquipType::Hand,   EquipType::Shoulder,  EquipType::Belt, EquipType::Armor,
        EquipType::Shoes, EquipType::Weapon, EquipType::SubWeapon, EquipType::Ring, EquipType::Necklace,
    };

    std::vector<ItemPtr> BackpackItems;
    Platform::OrderedMap<GameLogic::EquipType, ItemPtr> EquipedData;
    Platform::OrderedMap<int32_t, std::vector<ItemPtr>> HouseEquip;

    EquipData();
};

void EmberholdJsonWrite(Platform::Json::Writer& w, const EquipData::EquipItemData& item);
void EmberholdJsonRead(const Platform::Json::Node& node, EquipData::EquipItemData& into);

EMBERHOLD_JSON(EquipData, BackpackItems, EquipedData, HouseEquip)

}  // namespace GameLogic

#pragma once
// The equipment of a role: its items (EquipData::EquipItemData), the ten worn slots, the backpack
// and the warehouse tabs. Items live in exactly one place and are held through shared pointers;
// the role that owns the EquipData owns them. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
        // The empty form the save reader fills.
        EquipItemData() = default;
        // A new rolled item (drops, purchases, rewards). A missing config row is logged and ends the
        // roll; the item keeps the entries made so far.
        EquipItemData(int32_t equipid, EquipQuality quality, int32_t equipLevel, bool isDrop);
        // The gift item: a Mythic immortal item with best values.
        EquipItemData(int32_t equipid, int32_t equipLevel);
        // The cast result: a new Mythic gold item of useData's equipment id and level; none (logged)
        // when its properties cannot be rolled, so a cast can refuse before it takes anything.
        static std::optional<EquipItemData> MakeCast(const EquipItemData& useData);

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

        // The effective value of a held property, with the immortal and craft bonuses (Attack and
        // Armor get none). A type the item does not hold is logged and gives 0.
        float GetPropertyValue(PropertyType type) const;
        // Combat power: raw values by their power weights, plus 4500 per skill level from Epic on.
        int64_t GetPower() const;
        // Quality, or None for a set piece (the frame of the item views).
        EquipQuality GetQuality(const DREquip* config) const;

        // One refine candidate: a uniform pick of data, valued without the level factor and never
        // outside the candidate's [Min, Max].
        struct RefineRange {
            PropertyType Type = PropertyType::None;
            float Min = 0.0f;
            float Max = 0.0f;
        };
        std::pair<PropertyType, float> GetRefineProperty(const std::vector<RefineRange>& data) const;
        // Puts a refine result at a position, refreshes the properties and saves. A position past the
        // entries is logged and changes nothing.
        void ReplaceProperty(int32_t index, PropertyType type, float vlaue);
        // The type at a position of PropertyValues; None out of range.
        PropertyType GetIndexPropertyType(int32_t index) const;

        // One craft step paid by the role in play; false (with a toast) when it cannot pay, logged
        // when the item is already at the top level.
        bool EquipCraft();
        // The third material of the next craft step and its count.
        std::pair<PropType, int32_t> GetCraftOtherMatNumber() const;
        // Back to craft level 0 for CraftResetGold.
        bool ResetCraft();
        // Toggles IsLock and saves the role in play.
        void ChangeLockState();
        // Worn-page bookkeeping: wearing adds the page; taking off outside a page switch removes it.
        void UpdateOwerPage(bool isWear, int32_t page, bool isChangePage);

    private:
        friend void EmberholdJsonWrite(Platform::Json::Writer& w, const EquipItemData& item);
        friend void EmberholdJsonRead(const Platform::Json::Node& node, EquipItemData& into);
        // Rolls PropertyValues for the item's row; raises the table's ConfigError on a missing row.
        void RollProperties(bool bought, bool immortal);
        void RollLogged(bool bought, bool immortal);
        bool m_CanResolve = false;
    };
    using ItemPtr = std::shared_ptr<EquipItemData>;

    static constexpr int32_t BackpackCapacity = 110;
    static constexpr float ImmoralUpRadio = 0.5f;
    static constexpr float CrafEachRadio = 0.05f;
    static constexpr float CraftOneRadio = 0.25f;
    static constexpr int32_t CraftMaxLevel = 12;
    static constexpr std::array<int64_t, 12> CraftNeedGold = {65000,  85000,   110000,  150000,  450000,  600000,
                                                              800000, 1200000, 1700000, 2300000, 3000000, 4500000};
    static constexpr std::array<int32_t, 12> CraftNeedStone = {15, 30, 45, 60, 90, 180, 360, 540, 670, 1350, 2250, 3350};
    static constexpr int64_t CraftResetGold = 5000000;
    static constexpr int64_t RefineNeedGold = 10000;
    static constexpr int32_t MaxHouseCount = 24;
    static constexpr int64_t EquipResolveCount = 7;

    // The ten slots in the order of every walk over the worn items; all present, empty, from creation.
    static constexpr EquipType SlotOrder[10] = {
        EquipType::Head,  EquipType::Hand,   EquipType::Shoulder,  EquipType::Belt, EquipType::Armor,
        EquipType::Shoes, EquipType::Weapon, EquipType::SubWeapon, EquipType::Ring, EquipType::Necklace,
    };

    std::vector<ItemPtr> BackpackItems;
    Platform::OrderedMap<GameLogic::EquipType, ItemPtr> EquipedData;
    Platform::OrderedMap<int32_t, std::vector<ItemPtr>> HouseEquip;

    EquipData();

    // Wears an item of the backpack on the role in play's active page (the slot's item goes back to
    // the backpack); refused with a toast for another career.
    void WearEquip(const ItemPtr& equip);
    // Takes a worn item off into the backpack; refused with a toast when not replacing and full.
    void RemoveWearEquip(const ItemPtr& equip, bool isReplace, bool isChangePage);
    // Into the backpack, or worn at once for a battle pickup into an empty slot where the level
    // allows changing equipment. The capacity is the callers' concern.
    void AddEquipItem(const ItemPtr& itemData, bool isPickup, bool isEquiped);
    // Removes the item from the backpack when it is there; BackpackEquipChangeEventId unless isArray.
    void RemoveEquipItem(const ItemPtr& itemData, bool isArray);
    // Removes each item (last first) and sends BackpackEquipChangeEventId once.
    void RemoveEquipItem(const std::vector<ItemPtr>& datas);

    // Sum of the worn items' power.
    int64_t GetPower() const;
    // 0 for an empty slot, 2147483647 for a worn Legend-or-better item, else the worn item's power.
    int64_t GetTypeEquipPower(GameLogic::EquipType type) const;
    // The first worn item (slot order) whose equipment skill is skillId.
    bool TryGetEquipItemWithSkillId(int32_t skillId, ItemPtr& data) const;
    // The equipment skill of the row for the role in play's career; 0 for none or no row.
    static int32_t GetSkillId(int32_t equipId);
    // What resolving an item of the quality pays.
    static std::vector<std::pair<PropType, int64_t>> GetResolveYield(EquipQuality quality);

    // Warehouse tabs (EquipWarehouse.cpp). Videos needed to open a tab; tab 1 needs none.
    static int32_t GetHouseUnlockNeedAD(int32_t index);
    // The tab's items, opening it when the role in play has watched enough videos; null while locked.
    std::vector<ItemPtr>* GetHouseEquips(int32_t index);
    // Moves an item of the backpack into tab index, or an item of that tab back into the backpack;
    // false when refused (a toast for a full place, a logged error for anything else).
    bool MoveEquip(int32_t index, const ItemPtr& equip);
    // Whether the item is in the backpack (by object).
    bool InBackpack(const ItemPtr& equip) const;
};

// The one sort order of every equipment list: upgrades over the role in play's worn items first,
// then immortal items (more immortal types first), higher quality, set pieces, lower slot, lower id.
class EquipItemComparer {
public:
    // Ranks against the worn items of the role in play (no role: every item ranks as an upgrade).
    EquipItemComparer();
    explicit EquipItemComparer(const EquipData* worn) : m_Worn(worn) {}

    // Negative when x comes first, positive when y does, 0 when no key differs.
    int Compare(const EquipData::EquipItemData& x, const EquipData::EquipItemData& y) const;
    bool operator()(const EquipData::ItemPtr& x, const EquipData::ItemPtr& y) const {
        return x && y ? Compare(*x, *y) < 0 : static_cast<bool>(x) > static_cast<bool>(y);
    }

private:
    int Rank(const EquipData::EquipItemData& item) const;
    const EquipData* m_Worn = nullptr;
};

void EmberholdJsonWrite(Platform::Json::Writer& w, const EquipData::EquipItemData& item);
void EmberholdJsonRead(const Platform::Json::Node& node, EquipData::EquipItemData& into);

EMBERHOLD_JSON(EquipData, BackpackItems, EquipedData, HouseEquip)

}  // namespace GameLogic

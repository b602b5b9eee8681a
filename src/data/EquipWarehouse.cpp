// Where equipment goes besides the backpack and the worn slots: the role's warehouse tabs and the
// account's shared warehouse; and how items turn into materials (resolve) and materials into the
// next tier (merge). Every move takes an item out of exactly one place: a rule given an item that
// is not where it expects refuses with a logged error before anything is paid or moved.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/config/ConfigRows.h"
#include "src/data/EquipData.h"
#include "src/data/EquipTip.h"
#include "src/data/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

namespace {

using ItemPtr = EquipData::ItemPtr;

// Compares pointers, not contents: a copy of an item with all fields equal does not count as held.
bool Holds(const std::vector<ItemPtr>& list, const ItemPtr& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// ---- Warehouse tabs ----

int32_t EquipData::GetHouseUnlockNeedAD(int32_t index) {
    // The first tab is free and each later one costs twice the one before: tab 2 needs 40 videos,
    // tab 3 needs 80, tab 5 needs 320.
    if (index <= 1) return 0;
    // In floating point: 2^(index - 2) outgrows every integer type long before the tab count does.
    const double need = 40.0 * std::exp2(static_cast<double>(index) - 2.0);
    // The cap must come before the cast, because converting a double beyond the int32_t range is
    // undefined. Tab 27 still fits with 1342177280; tab 28 would need 2684354560 and gets the
    // maximum.
    if (need >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(need);
}

// An existing tab is returned before the video count is looked at, so it stays reachable whatever
// the count says. Otherwise a tab whose need is met is created empty on first access and saved.
// Null means a locked tab, no role in play or an index below 1; only the last is logged.
std::vector<ItemPtr>* EquipData::GetHouseEquips(int32_t index) {
    if (auto it = HouseEquip.find(index); it != HouseEquip.end()) return &it->second;
    RoleData* role = PlayerData::RoleData.get();
    if (index < 1) {
        Platform::Log::Error("GetHouseEquips: there is no warehouse tab {0}.", index);
        return nullptr;
    }
    if (!role || role->ADNumber < GetHouseUnlockNeedAD(index)) return nullptr;
    HouseEquip.insert_or_assign(index, std::vector<ItemPtr>{});
    role->ResaveData(true, false);
    return &HouseEquip.find(index)->second;
}

bool EquipData::InBackpack(const ItemPtr& equip) const { return equip && Holds(BackpackItems, equip); }

// The item's present place decides the direction: from the backpack into the tab, or from the tab
// back into the backpack. The tab must already exist, as this method does not create one;
// GetHouseEquips does.
bool EquipData::MoveEquip(int32_t index, const ItemPtr& equip) {
    auto tab = HouseEquip.find(index);
    if (tab == HouseEquip.end()) {
        Platform::Log::Error("MoveEquip: there is no warehouse tab {0}; nothing is moved.", index);
        return false;
    }
    RoleData* role = PlayerData::RoleData.get();
    if (!equip || !role) {
        Platform::Log::Error("MoveEquip: {0}.", equip ? "there is no role in play" : "there is no item");
        return false;
    }
    std::vector<ItemPtr>& items = tab->second;
    if (InBackpack(equip)) {
        // Both directions test the room at the destination before touching either list, so a
        // refused move changes nothing.
        if (static_cast<int32_t>(items.size()) >= MaxHouseCount) {
            EquipTip::ShowTip("仓库已满，请清理后再尝试");
            return false;
        }
        // A stored item belongs to no backpack page. The same object goes into the tab, so the
        // cleared membership is still cleared when it comes back.
        equip->OwerPage.clear();
        items.push_back(equip);
        RemoveEquipItem(equip, false);
    } else if (auto it = std::find(items.begin(), items.end(), equip); it != items.end()) {
        if (role->BackpackIsFull()) {
            EquipTip::ShowTip("背包已满，请清理后再尝试");
            return false;
        }
        items.erase(it);
        AddEquipItem(equip, false, false);
    } else {
        Platform::Log::Error("MoveEquip: equipment {0} is neither in the backpack nor in tab {1}; nothing is moved.",
                             equip->EquipId, index);
        return false;
    }
    // Reached only after a completed move; each refusal has returned earlier, without a save or an
    // event.
    role->ResaveData(true, false);
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnHouseEquipChangeEventid);
    return true;
}

// ---- Shared warehouse ----

int32_t GameData::GetWarehouseNumber() {
    // Step k adds 5 places once the videos exceed 50 * k * (k + 1), that is 100, 300, 600 and so
    // on up to 4500. The comparison is strict: 100 videos still give 5 places, 101 give 10 and
    // 4501 give the full 50. An unreadable record counts as 0 videos and so gives 5.
    const int32_t videos = Load().ADNumber;
    int32_t capacity = 5;
    for (int32_t k = 1; k <= 9; ++k) {
        if (videos > 50 * k * (k + 1)) capacity += 5;
        else break;
    }
    return capacity;
}

// Entries read from the record are new objects each time, so pointers cannot identify them; their
// serialized text is compared instead. Two items with identical text are interchangeable, and
// RemoveEquipItem takes the first.
bool GameData::SameSavedItem(const EquipData::EquipItemData& a, const EquipData::EquipItemData& b) {
    return Platform::Json::Serialize(a) == Platform::Json::Serialize(b);
}

bool GameData::AddEquipItem(const EquipData::EquipItemData& item) {
    GameData data;
    if (!TryLoad(data)) return false;
    // The capacity comes from a separate read of the stored record, not from data, so it reflects
    // the stored video count. A full warehouse returns before Store and leaves the record
    // untouched.
    if (static_cast<int32_t>(data.EquipDatas.size()) >= GetWarehouseNumber()) {
        EquipTip::ShowTip("仓库已满, 需要清理");
        return false;
    }
    data.EquipDatas.push_back(std::make_shared<EquipData::EquipItemData>(item));
    Store(data);
    return true;
}

bool GameData::RemoveEquipItem(const EquipData::EquipItemData& item) {
    GameData data;
    if (!TryLoad(data)) return false;
    RoleData* role = PlayerData::RoleData.get();
    if (!role) {
        Platform::Log::Error("RemoveEquipItem: there is no role in play to receive equipment {0}.", item.EquipId);
        return false;
    }
    auto it = std::find_if(data.EquipDatas.begin(), data.EquipDatas.end(),
                           [&](const ItemPtr& entry) { return entry && SameSavedItem(*entry, item); });
    if (it == data.EquipDatas.end()) {
        Platform::Log::Error("RemoveEquipItem: equipment {0} is not in the shared warehouse; nothing is moved.", item.EquipId);
        return false;
    }
    // The entry read from the record goes into the backpack: a fresh object that nothing else holds.
    const ItemPtr entry = *it;
    // The entry is erased only once the backpack has accepted it, so a refusal keeps it in the
    // shared warehouse.
    const bool taken = role->AddEquipToBackpack(entry, false, false);
    if (taken) data.EquipDatas.erase(it);
    Store(data);
    return taken;
}

bool RoleData::MoveEquipToSharedBackpack(const std::shared_ptr<GameLogic::EquipData::EquipItemData>& item) {
    // InBackpack is false for a null item, so the item can be dereferenced past this check.
    if (!EquipData || !EquipData->InBackpack(item)) {
        Platform::Log::Error("MoveEquipToSharedBackpack: equipment {0} is not in the backpack of role {1}; nothing is moved.",
                             item ? item->EquipId : 0, ID);
        return false;
    }
    // Like a warehouse tab, the shared warehouse keeps no page membership.
    GameLogic::EquipData::EquipItemData stored = *item;
    // Cleared on the copy first: if the shared warehouse refuses, the item in the backpack keeps
    // its pages.
    stored.OwerPage.clear();
    // The copy is stored before the original leaves the backpack, so a full warehouse or an
    // unreadable record costs the player nothing.
    const bool moved = GameData::AddEquipItem(stored);
    if (moved) {
        item->OwerPage.clear();
        EquipData->RemoveEquipItem(item, false);
    }
    ResaveData(true, false);
    return moved;
}

// ---- Resolve and merge ----

bool RoleData::ResolveEquip(const std::shared_ptr<GameLogic::EquipData::EquipItemData>& item, bool isArray) {
    // The backpack check comes before any payment, so resolving the same item a second time pays
    // nothing. CanResolve is not asked here; only ResolveEquips filters by it.
    if (!EquipData || !EquipData->InBackpack(item)) {
        Platform::Log::Error("ResolveEquip: equipment {0} is not in the backpack of role {1}; nothing is resolved.",
                             item ? item->EquipId : 0, ID);
        return false;
    }
    EquipData->RemoveEquipItem(item, isArray);
    // Alone, the payments' writes merge into the save at the end; in a batch each payment saves.
    for (const auto& [type, gain] : GameLogic::EquipData::GetResolveYield(item->Quality)) UpdatePropCount(type, gain, true, isArray);
    if (!isArray) ResaveData(true, false);
    return true;
}

// Removes every resolvable backpack item and adds up the yields, so each material is paid once
// however many items went.
void RoleData::ResolveEquips() {
    if (!EquipData) return;
    // Also the order in which the totals are paid. A yield of a type not listed here would not be
    // counted, so a new resolve material has to be added.
    static constexpr PropType Order[] = {PropType::CommonMat, PropType::RareMat, PropType::EpicMat, PropType::LegendMat,
                                         PropType::GodStone};
    int64_t totals[std::size(Order)] = {};
    std::vector<ItemPtr>& backpack = EquipData->BackpackItems;
    // Walks from the back because removing an item shifts only the ones behind it, which have been
    // visited already. With three items i takes 2, 1, 0; an empty backpack never enters the loop.
    for (size_t i = backpack.size(); i-- > 0;) {
        // A copy of the pointer, not a reference: it keeps the item alive for the Quality read
        // after the removal.
        const ItemPtr item = backpack[i];
        if (!item || !item->CanResolve()) continue;
        EquipData->RemoveEquipItem(item, true);
        for (const auto& [type, gain] : GameLogic::EquipData::GetResolveYield(item->Quality))
            for (size_t k = 0; k < std::size(Order); ++k)
                if (Order[k] == type) totals[k] += gain;
    }
    // The payments' writes merge into the one save at the end.
    for (size_t k = 0; k < std::size(Order); ++k)
        if (totals[k] != 0) UpdatePropCount(Order[k], totals[k], true, false);
    // One mark and one event stand for the whole batch, after all removals and payments.
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::EQUIP);
    Platform::EventBus::Instance().Send(Constant::GameEvent::BackpackEquipChangeEventId);
    ResaveData(true, false);
}

// Here value counts the units produced, not the units spent.
bool RoleData::MatMerge(const DRPropData& config, int32_t value) {
    const PropType from = config.Type;
    if (from != PropType::CommonMat && from != PropType::RareMat && from != PropType::EpicMat) {
        Platform::Log::Error("MatMerge: {0} does not merge into another material.", from);
        return false;
    }
    if (value < 1) {
        Platform::Log::Error("MatMerge: a merge of {0} units is refused.", value);
        return false;
    }
    // Widened before multiplying, so a large value cannot overflow 32 bits. If the quality's count
    // were 5, a value of 3 would cost 15 units.
    const int64_t need = static_cast<int64_t>(value) * StaticUtility::GetQualityMatCount(config.Quality);
    if (GetPropCount(from) < need) {
        EquipTip::ShowTip("材料数量不足");
        return false;
    }
    // The writes merge into the one save at the end.
    UpdatePropCount(from, -need, false, false);
    // The next tier is found by adding one to the enum number, so CommonMat, RareMat, EpicMat and
    // LegendMat must stay consecutive in PropType.
    UpdatePropCount(static_cast<PropType>(static_cast<int32_t>(from) + 1), value, false, false);
    ResaveData(true, false);
    return true;
}

}  // namespace GameLogic

// The equipment book, costumes and body looks.
#include <algorithm>

#include "platform/core/Log.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/PropertySources.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RuleSupport.h"

namespace GameLogic {

using RuleSupport::FindRow;

// Returns true when a state was stored. Claimed is final, and an entry already in the book reaches
// it only by paying UnlockEquipNeedGold from the role in play. The row is checked first, so ids
// without equipment never enter the book.
bool RoleData::UpdateEquipStateData(int32_t id, RewardType type) {
    if (!FindRow("UpdateEquipStateData", &Tables::DREquipTable, id)) return false;
    auto it = EquipStateData.find(id);
    if (it == EquipStateData.end()) {
        EquipStateData.insert_or_assign(id, type);
        return true;
    }
    if (it->second == RewardType::Claimed) return false;
    if (type == RewardType::Claimed) {
        RoleData* role = RuleSupport::RoleInPlay("UpdateEquipStateData");
        if (!role) return false;
        if (role->GetPropCount(PropType::Gold) < UnlockEquipNeedGold) {
            EquipTip::ShowTip("<color=#F75826>金币</color> 不足");
            return false;
        }
        role->UpdatePropCount(PropType::Gold, -static_cast<int64_t>(UnlockEquipNeedGold), false, false);
        // Set before the refresh, so a rebuild that reads the book already finds the entry
        // claimed.
        it->second = RewardType::Claimed;
        RuleSupport::RefreshRoleInPlay();
        return true;
    }
    it->second = type;
    return true;
}

// An id that was never recorded reads as Lock.
RewardType RoleData::GetEquipState(int32_t id) const {
    auto it = EquipStateData.find(id);
    return it == EquipStateData.end() ? RewardType::Lock : it->second;
}

std::pair<PropertyType, int32_t> RoleData::GetClothValue(int32_t id) { return PropertySources::ClothValue(id); }

// Counts 100 for each claimed entry and nothing for other states, so 3 claimed among 5 entries
// give 300.
int64_t RoleData::GetClothPower() const {
    int64_t claimed = 0;
    for (const auto& [id, state] : EquipStateData)
        if (state == RewardType::Claimed) ++claimed;
    return 100 * claimed;
}

// Works as a switch: choosing the look already shown for the type removes it and returns false,
// while another id replaces it and returns true. Both ways are saved.
bool RoleData::UpdateClothView(int32_t id, EquipType type) {
    auto it = ClothViewData.find(type);
    if (it != ClothViewData.end() && it->second == id) {
        ClothViewData.erase(it);
        ResaveData(true, false);
        return false;
    }
    ClothViewData.insert_or_assign(type, id);
    ResaveData(true, false);
    return true;
}

// 0 means the part has no look chosen.
int32_t RoleData::GetBodyViewId(BodyPart part) const {
    auto it = BodyViewData.find(part);
    return it == BodyViewData.end() ? 0 : it->second.Id;
}

// Changing the look of a part keeps its dyed colour; a part set for the first time starts white.
bool RoleData::UpdateBodyView(BodyPart party, int32_t Id) {
    if (!FindRow("UpdateBodyView", &Tables::DRBodyVieTable, Id)) return false;
    auto it = BodyViewData.find(party);
    if (it != BodyViewData.end()) it->second.Id = Id;
    else BodyViewData.insert_or_assign(party, RoleViewData{Id, Platform::Color(1.0f, 1.0f, 1.0f, 1.0f)});
    ResaveData(true, false);
    return true;
}

bool RoleData::UpdateBodyViewColor(BodyPart party, const Platform::Color& color) {
    // Tested before the count goes down, so it cannot fall below 0 here: with 1 left this dye
    // passes and the next is refused.
    if (ToDayDyeNumber <= 0) {
        Platform::Log::Error("UpdateBodyViewColor: no dyes are left today; nothing is changed.");
        return false;
    }
    --ToDayDyeNumber;
    if (auto it = BodyViewData.find(party); it != BodyViewData.end()) it->second.Color = color;
    ResaveData(true, false);
    return true;
}

// Every check comes before the first change, so a refusal leaves both the unlock list and the
// props as they were. The list is searched first so that a look is not paid for twice.
bool RoleData::UnlockBodyView(int32_t id) {
    if (std::find(UnlockBodyData.begin(), UnlockBodyData.end(), id) != UnlockBodyData.end()) {
        Platform::Log::Error("UnlockBodyView: look {0} is bought already; nothing is paid.", id);
        return false;
    }
    const DRBodyView* row = FindRow("UnlockBodyView", &Tables::DRBodyVieTable, id);
    if (!row) return false;
    // A negative price would turn the payment below into a gift: -(-50) adds 50 props. A price of
    // 0 is allowed.
    if (row->UnlockNeed < 0) {
        Platform::Log::Error("UnlockBodyView: look {0} has the price {1}; nothing is changed.", id, row->UnlockNeed);
        return false;
    }
    RoleData* role = RuleSupport::RoleInPlay("UnlockBodyView");
    if (!role) return false;
    if (role->GetPropCount(row->UnlockType) < row->UnlockNeed) {
        EquipTip::ShowTip("道具数量不足");
        return false;
    }
    // Recorded before the price is taken, so whatever UpdatePropCount sets off already finds the
    // look unlocked.
    UnlockBodyData.push_back(id);
    role->UpdatePropCount(row->UnlockType, -static_cast<int64_t>(row->UnlockNeed), false, true);
    return true;
}

}  // namespace GameLogic

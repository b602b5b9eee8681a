/*
 * Decides from the role's data and the config tables whether a red dot is lit. The calculators
 * fetch the role through Role(), give 0 when it or the part they need is missing, and reduce one
 * condition to 1 or 0. Work that reads a config table runs inside Guarded, so a failed read ends
 * as an error log and an unlit dot. The cloth calculators share ClothOfType and differ just in the
 * equip type they pass. GetRedDotResultText turns a result into the label for the dot.
 */
#include "src/ui/framework/RedDotUtilities.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/data/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"

namespace GameLogic {

namespace {

// Borrowed pointer, null when no role is in play. Callers ask for it again on each call instead of
// keeping it.
RoleData* Role() { return PlayerData::RoleData.get(); }

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A calculator whose table cannot be read lights nothing.
template <class Body>
int Guarded(const char* calculator, Body body) {
    // The body runs before Guarded returns, so callers may capture their locals by reference.
    // Exceptions not derived from std::exception still pass through.
    try {
        return body();
    } catch (const std::exception& e) {
        Platform::ConsoleLog::Error(std::string("红点计算") + calculator + "失败: " + e.what());
        return 0;
    }
}

// The followed pet among the owned ones, or null.
const PetData::PetItemData* FollowedPet(const RoleData& role) {
    // An EquipPetId without an entry, or with a null entry, gives null as well. The role's map
    // keeps ownership of the pet.
    if (!role.PetData) return nullptr;
    auto it = role.PetData->Pets.find(role.PetData->EquipPetId);
    return it == role.PetData->Pets.end() ? nullptr : it->second.get();
}

int ClothOfType(EquipType type) {
    RoleData* role = Role();
    // Dungeon level 14 gives 0 without touching the table; from 15 on the states are scanned.
    if (!role || role->DungeonLevel < RedDotUtilities::ClothUnlockDungeonLevel) return 0;
    return Guarded("Cloth", [&] {
        const DREquipTable& equips = Singleton<ConfigSystem>::Instance().Tables().DREquipTable();
        for (const auto& [equipId, state] : role->EquipStateData) {
            // Entries in the Unlock state are the ones that count, and an id without a config row
            // is passed over. The first match ends the scan, so the result is a flag and not a
            // number of items.
            if (state != RewardType::Unlock) continue;
            const DREquip* row = equips.GetOrDefault(equipId);
            if (row && row->EquipType == type) return 1;
        }
        return 0;
    });
}

}  // namespace

int RedDotUtilities::HaveDailyBonus() {
    RoleData* role = Role();
    if (!role || !role->RewardData) return 0;
    // The whole && chain is the condition of the ?:. With SignInDays at 10, an unclaimed day 9
    // lights the dot and day 10 does not.
    return !role->RewardData->SignInReward && role->RewardData->SignInDay < SignInDays ? 1 : 0;
}

int RedDotUtilities::PassReward() {
    RoleData* role = Role();
    if (!role || !role->RewardData) return 0;
    return Guarded("PassReward", [&] {
        const auto& rows = Singleton<ConfigSystem>::Instance().Tables().DRChallengeRewardTable().DataList();
        const RewardData& reward = *role->RewardData;
        // The second reward list counts only once the role's ADNumber has reached the threshold.
        const bool adUnlocked = role->ADNumber >= RewardData::UnlockHighChallengeRewardNeedAD;
        // Rows above the role's level are skipped rather than ending the loop, so the result does
        // not depend on the table's order. At dungeon level 20 with rows 10, 20 and 30, row 30 is
        // skipped, then 20 and 10 are checked; one unclaimed reward among them is enough.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const DRChallengeReward& row = **it;
            if (row.DungeonLevel > role->DungeonLevel) continue;
            if (!Contains(reward.ChallengeReward, row.DungeonLevel)) return 1;
            if (adUnlocked && !Contains(reward.ADChallengeReward, row.DungeonLevel)) return 1;
        }
        return 0;
    });
}

int RedDotUtilities::MonthReward() {
    RoleData* role = Role();
    if (!role) return 0;
    // GetMonthReward is read as a flag on the role, not called.
    return GameData::GetMonthRewardDay() >= 1 && !role->GetMonthReward ? 1 : 0;
}

int RedDotUtilities::OfflineReward() {
    RoleData* role = Role();
    if (!role) return 0;
    // The limit itself does not count: 180 gives 0, 181 gives 1.
    return role->OfflineTime > OfflineRewardSeconds ? 1 : 0;
}

int RedDotUtilities::ShopCanBuy() { return 0; }

int RedDotUtilities::StudySkill() {
    RoleData* role = Role();
    if (!role) return 0;
    return role->Level < RoleData::MaxLevel && role->GetLeftSkillPoints() > 0 ? 1 : 0;
}

int RedDotUtilities::PeakLevel() {
    RoleData* role = Role();
    if (!role || !role->PeakDotData) return 0;
    // The threshold is included: 9 points left give 0, 10 give 1.
    return role->PeakDotData->GetLeftPoints() >= PeakPointsForDot ? 1 : 0;
}

int RedDotUtilities::HavePowerUpEquip() {
    RoleData* role = Role();
    if (!role || !role->EquipData) return 0;
    const EquipData& equip = *role->EquipData;
    // Empty backpack slots are skipped. The direction of the walk affects just how soon a hit is
    // found, not the result.
    for (auto it = equip.BackpackItems.rbegin(); it != equip.BackpackItems.rend(); ++it) {
        if (!*it) continue;
        auto worn = equip.EquipedData.find((*it)->EquipType());
        // Nothing worn for this equip type means that the item lights the dot at once, without
        // comparing power.
        if (worn == equip.EquipedData.end() || !worn->second) return 1;
        // A worn Legend or better item is never beaten.
        const EquipData::EquipItemData& wornItem = *worn->second;
        // The comparison is strict, so equal power is no upgrade: a worn Epic item of power 100 is
        // beaten by 101 but not by another 100.
        if (wornItem.Quality <= EquipQuality::Epic && wornItem.GetPower() < (*it)->GetPower()) return 1;
    }
    return 0;
}

int RedDotUtilities::PetFollow() {
    RoleData* role = Role();
    if (!role || !role->PetData || role->DungeonLevel < PetUnlockDungeonLevel) return 0;
    // An id below 1 counts as no pet being followed.
    return role->PetData->EquipPetId < 1 ? 1 : 0;
}

int RedDotUtilities::PetUpgrade() {
    RoleData* role = Role();
    if (!role || role->DungeonLevel < PetUnlockDungeonLevel) return 0;
    const PetData::PetItemData* pet = FollowedPet(*role);
    // The role's level is the pet's ceiling: for a role at level 30, a pet at 29 lights the dot
    // and one at 30 does not.
    return pet && pet->PetLevel < role->Level ? 1 : 0;
}

int RedDotUtilities::PetEvolution() {
    RoleData* role = Role();
    if (!role || role->DungeonLevel < PetUnlockDungeonLevel) return 0;
    const PetData::PetItemData* pet = FollowedPet(*role);
    if (!pet || pet->PetQuality >= PetData::MaxPetQuality) return 0;
    return Guarded("PetEvolution", [&] {
        // The upgrade prop depends on the pet's config row, so a pet without a row gives 0.
        // Holding one such prop is enough to light the dot.
        const DRPet* row = Singleton<ConfigSystem>::Instance().Tables().DRPetTable().GetOrDefault(pet->PetId);
        return row && role->GetPropCount(row->UpgradeProp) > 0 ? 1 : 0;
    });
}

int RedDotUtilities::ClothHead() { return ClothOfType(EquipType::Head); }
int RedDotUtilities::ClothShoulder() { return ClothOfType(EquipType::Shoulder); }
int RedDotUtilities::ClothHand() { return ClothOfType(EquipType::Hand); }
int RedDotUtilities::ClothShoes() { return ClothOfType(EquipType::Shoes); }
int RedDotUtilities::ClothArmor() { return ClothOfType(EquipType::Armor); }
int RedDotUtilities::ClothBelt() { return ClothOfType(EquipType::Belt); }

// NEW is tested before NUMBER, so a type with both flags shows the word and not the number. With
// NUMBER alone a result of 3 gives "3".
std::string RedDotUtilities::GetRedDotResultText(int result, RedDotType redDotType) {
    if (result <= 0) return "";
    if (HasFlag(redDotType, RedDotType::NEW)) return "新";
    if (HasFlag(redDotType, RedDotType::NUMBER)) return std::to_string(result);
    return "";
}

}  // namespace GameLogic

/*
 * Holds the daily and peak steps of the role's records and the constructors that give each
 * per-type map an entry for all ten equipment types, so loops over these maps meet every type even
 * on a new role.
 */
#include "src/data/RoleRecords.h"

#include <exception>

#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"

namespace GameLogic {

void PeakDotData::PeakLevelAdd() {
    if (PeakLevel >= MaxLevel) return;
    ++PeakLevel;
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PEAK);
}

void RewardData::DailyReset() {
    // The run moves from day 8 to day 9 and then stays there; on day 9 the claimed flag is not
    // reset either.
    if (!SignInReward || SignInDay > MaxSignInRewardNumber - 1) return;
    ++SignInDay;
    SignInReward = false;
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::DAILYBONUS);
}

EnhanceData::EnhanceData() {
    for (EquipType type : AllEquipTypes) EquipEnhanceData.insert_or_assign(type, 0);
}

ForgeData::ForgeData() {
    for (EquipType type : AllEquipTypes) EquipForgeData.insert_or_assign(type, 0);
}

EnchantingData::EnchantingData() {
    for (EquipType type : AllEquipTypes) {
        // Null marks a slot without an enchantment, so readers must check the pointer.
        EnchantingDatas.insert_or_assign(type, nullptr);
        EnchantingNumber.insert_or_assign(type, 0);
        GetPropertyNumber.insert_or_assign(type, 15);
    }
}

GemData::GemData() {
    // Sockets per type, in the order they are made.
    static constexpr std::pair<EquipType, int> Sockets[] = {
        {EquipType::Weapon, 3}, {EquipType::Necklace, 3},  {EquipType::Shoulder, 3}, {EquipType::Armor, 3},
        {EquipType::Head, 3},   {EquipType::Ring, 2},      {EquipType::SubWeapon, 2}, {EquipType::Shoes, 2},
        {EquipType::Hand, 2},   {EquipType::Belt, 2},
    };
    // Sizing the vector creates null pointers, which are the empty sockets.
    for (const auto& [type, count] : Sockets)
        EquipGemDatas.insert_or_assign(type, std::vector<std::shared_ptr<PosGemData>>(static_cast<size_t>(count)));
}

}  // namespace GameLogic

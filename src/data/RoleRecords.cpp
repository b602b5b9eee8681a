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

bool PetData::HasPet(int32_t petId) const { return Pets.contains(petId); }

bool PetData::GetPet(int32_t petId, bool isBuy) {
    if (HasPet(petId)) return false;
    const DRPet* row = nullptr;
    try {
        row = ConfigSystem::Instance().Tables().DRPetTable().GetOrDefault(petId);
    } catch (const std::exception& e) {
        Platform::Log::Error("The pet table cannot be read: {0}", e.what());
        return false;
    }
    if (!row) {
        Platform::Log::Error("There is no pet {0}; it is not added.", petId);
        return false;
    }
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    if (isBuy) {
        if (!role) {
            Platform::Log::Error("A pet is bought without a role in play; it is not added.");
            return false;
        }
        if (row->UnlockNeed > 0 && role->GetPropCount(row->UnlockPropType) < row->UnlockNeed) {
            // The toast of the screens shows this text.
            Platform::Log::Info("道具不足");
            return false;
        }
    }
    auto pet = std::make_shared<PetItemData>();
    pet->PetId = petId;
    Pets.insert_or_assign(petId, std::move(pet));
    if (!isBuy) return true;
    if (row->UnlockNeed > 0) role->UpdatePropCount(row->UnlockPropType, -static_cast<int64_t>(row->UnlockNeed), false, false);
    role->ResaveData(true, false);
    return true;
}

void RewardData::DailyReset() {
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
    for (const auto& [type, count] : Sockets)
        EquipGemDatas.insert_or_assign(type, std::vector<std::shared_ptr<PosGemData>>(static_cast<size_t>(count)));
}

}  // namespace GameLogic

#pragma once
// The plain save mirror of a role: the same fields under the same names, written to and read from
// the role's save file as JSON under "RoleData_Key". A mirror made for saving refers to the role's
// own sub-records; a role made from a read mirror takes the mirror's over.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Json.h"
#include "platform/core/OrderedMap.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"
#include "src/data/RoleRecords.h"

namespace GameLogic {

class RoleData;

struct RoleTempData {
    std::string UnionId;
    int32_t ID = 0;
    RoleCareer Career = RoleCareer::None;
    Platform::DateTime CreateTime;
    int32_t Level = 1;
    float RoleEXP = 0.0f;
    int32_t DungeonLevel = 0;
    int32_t BossLevel = 0;
    int32_t DungeonBestPassTime = 0;
    int32_t BossBestPassTime = 0;
    int32_t KillEnemyNumber = 0;
    Platform::OrderedMap<PropType, int64_t> PropData;
    Platform::OrderedMap<int32_t, RewardType> DungeonRewardData;
    Platform::OrderedMap<int32_t, RewardType> BossRewardData;
    Platform::OrderedMap<int32_t, int32_t> SuitData;
    Platform::OrderedMap<int32_t, int32_t> AmplifyData;
    int32_t AmplifySkill = 0;
    std::string LastLoginTime;
    int32_t OfflineTime = 0;
    int32_t OfflineTimeLimite = 3600;
    int32_t OfflineLevel = 0;
    bool DisableTired = false;
    int32_t RewardLevel = 0;
    int32_t EXPLevel = 0;
    int32_t DropLevel = 0;
    int32_t DropHeighLevel = 0;
    float OnLineTime = 0.0f;
    float TodayGameEffectNumber = 0.0f;
    int32_t LastSelectDungeonLevel = 1;
    int32_t LastSelectBossLevel = 1;
    int32_t ADNumber = 0;
    bool GetMonthReward = false;
    std::shared_ptr<GameLogic::EquipData> EquipData = std::make_shared<GameLogic::EquipData>();
    std::shared_ptr<GameLogic::PetData> PetData = std::make_shared<GameLogic::PetData>();
    Platform::OrderedMap<int32_t, int32_t> SkillEnhanceData;
    Platform::OrderedMap<int32_t, std::shared_ptr<GameLogic::SkillData>> SkillData;
    Platform::OrderedMap<int32_t, std::vector<std::shared_ptr<GameLogic::SkillData>>> PageSkillData;
    std::shared_ptr<GameLogic::PeakDotData> PeakDotData = std::make_shared<GameLogic::PeakDotData>();
    std::shared_ptr<GameLogic::GemData> GemData = std::make_shared<GameLogic::GemData>();
    std::shared_ptr<GameLogic::ShopData> ShopData = std::make_shared<GameLogic::ShopData>();
    std::shared_ptr<GameLogic::RewardData> RewardData = std::make_shared<GameLogic::RewardData>();
    std::shared_ptr<GameLogic::ForgeData> ForgeData = std::make_shared<GameLogic::ForgeData>();
    std::shared_ptr<GameLogic::EnhanceData> EnhanceData = std::make_shared<GameLogic::EnhanceData>();
    std::shared_ptr<GameLogic::EnchantingData> EnchantingData = std::make_shared<GameLogic::EnchantingData>();
    std::array<std::shared_ptr<GameLogic::EnchantingData>, 5> AllEnchantings;
    int32_t IndexOfEnchantingData = 0;
    int32_t EquipPageIndex = 0;
    int32_t SkillPageIndex = 0;
    Platform::OrderedMap<BodyPart, RoleViewData> BodyViewData;
    Platform::OrderedMap<GameLogic::EquipType, int32_t> ClothViewData;
    Platform::OrderedMap<int32_t, RewardType> EquipStateData;
    std::vector<int32_t> UnlockBodyData;
    int32_t ToDayDyeNumber = 3;

    // The mirror of a role for saving: plain values copied, PropData, SuitData, AmplifyData and
    // SkillEnhanceData copied into new maps, everything else the role's own objects. UnionId is the
    // role's, else the store account's union id.
    static RoleTempData ToRoleTempData(const RoleData& role);
    // A new role with every value and sub-record of this mirror (the four maps above copied). The
    // applied enchanting page is shared again with its entry in AllEnchantings.
    std::shared_ptr<RoleData> ToRoleDate() const;
};
EMBERHOLD_JSON(RoleTempData, UnionId, ID, Career, CreateTime, Level, RoleEXP, DungeonLevel, BossLevel,
               DungeonBestPassTime, BossBestPassTime, KillEnemyNumber, PropData, DungeonRewardData, BossRewardData,
               SuitData, AmplifyData, AmplifySkill, LastLoginTime, OfflineTime, OfflineTimeLimite, OfflineLevel,
               DisableTired, RewardLevel, EXPLevel, DropLevel, DropHeighLevel, OnLineTime, TodayGameEffectNumber,
               LastSelectDungeonLevel, LastSelectBossLevel, ADNumber, GetMonthReward, EquipData, PetData,
               SkillEnhanceData, SkillData, PageSkillData, PeakDotData, GemData, ShopData, RewardData, ForgeData,
               EnhanceData, EnchantingData, AllEnchantings, IndexOfEnchantingData, EquipPageIndex, SkillPageIndex,
               BodyViewData, ClothViewData, EquipStateData, UnlockBodyData, ToDayDyeNumber)

}  // namespace GameLogic

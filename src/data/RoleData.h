#pragma once
// One role: its saved fields with their sub-records and the rules that move it forward (prop
// counts, experience and levels, offline time, dungeon scores, the daily reset). A role is held by
// shared pointer; the role in play is PlayerData::RoleData and only its changes reach its file,
// through ResaveData. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/OrderedMap.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"
#include "src/data/RoleRecords.h"

namespace GameLogic {

class DRPropData;
class DRSkill;

class RoleData {
public:
    static constexpr int32_t MaxRoleCount = 7;
    static constexpr int32_t MaxLevel = 50;
    static constexpr float MaxEffectMeetRadio = 0.5f;
    static constexpr int32_t SuitAttack = 3;
    static constexpr int32_t SuitHealth = 5;
    static constexpr std::array<int32_t, 10> OfflineLevelData = {1, 2, 3, 5, 7, 9, 11, 13, 15, 25};
    static constexpr std::array<int32_t, 10> OfflineNeedDiamond = {1000, 2200, 4400, 6500, 9800,
                                                                   12900, 16300, 21600, 27000, 32400};
    static constexpr float RewardRadio = 0.05f;
    static constexpr float EXPRadio = 0.1f;
    static constexpr float FatigueBenefit = 0.13f;
    static constexpr int32_t ClothHealthAdd = 30;
    static constexpr int32_t ClothAttackAdd = 10;
    static constexpr int32_t DyeMaxNumber = 3;
    static constexpr int32_t UnlockEquipNeedGold = 30000;
    // Battle seconds since the daily reset after which gains are tired.
    static constexpr float TiredOnLineTime = 28800.0f;
    static constexpr int32_t BaseOfflineTimeLimite = 3600;

    RoleData() = default;
    // Roles share their sub-records through pointers; a copy would alias them.
    RoleData(const RoleData&) = delete;
    RoleData& operator=(const RoleData&) = delete;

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
    int32_t OfflineTimeLimite = BaseOfflineTimeLimite;
    int32_t OfflineLevel = 0;
    float OnLineTime = 0.0f;
    bool DisableTired = false;
    int32_t RewardLevel = 0;
    int32_t EXPLevel = 0;
    int32_t DropLevel = 0;
    int32_t DropHeighLevel = 0;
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
    // The applied enchanting page; also AllEnchantings[IndexOfEnchantingData] once that page is filled.
    std::shared_ptr<GameLogic::EnchantingData> EnchantingData = std::make_shared<GameLogic::EnchantingData>();
    std::array<std::shared_ptr<GameLogic::EnchantingData>, 5> AllEnchantings;
    int32_t IndexOfEnchantingData = 0;
    int32_t EquipPageIndex = 0;
    int32_t SkillPageIndex = 0;
    Platform::OrderedMap<BodyPart, RoleViewData> BodyViewData;
    Platform::OrderedMap<GameLogic::EquipType, int32_t> ClothViewData;
    Platform::OrderedMap<int32_t, RewardType> EquipStateData;
    std::vector<int32_t> UnlockBodyData;
    int32_t ToDayDyeNumber = DyeMaxNumber;

    // A new role with the next id, recorded in the role list "RoleDataList_Key" (the settings are
    // saved); its file is written at its first save.
    static std::shared_ptr<RoleData> CreateRole(RoleCareer career, const Platform::DateTime& now);

    // Writes the role's save file when force is set, or when save is set and no battle is under way
    // or the running battle is decided. True only when the file was written; a failed write logs an
    // error and gives false.
    bool ResaveData(bool save, bool force);
    // Set on a role whose save file was deleted; it is never written again.
    bool IsDeleted() const { return m_Deleted; }
    void MarkDeleted() { m_Deleted = true; }

    // Prop counts: PetCrystal, HighPetCrystal, Diamond and NoAD are the account's, the rest the role's.
    int64_t GetPropCount(PropType type) const;
    // Adds change (negative to pay) and saves with ResaveData(save, false). With showTip a positive
    // gain is tired and multiplied by the reward level and announced on OnPickupShowTipEventId.
    void UpdatePropCount(PropType type, int64_t change, bool showTip, bool save);

    int32_t GetBackpackCapacity() const { return GameLogic::EquipData::BackpackCapacity; }
    bool BackpackIsFull() const;
    // The one entry of new items. A plain add (neither pickup nor purchase) is refused with a toast
    // when the backpack is full (the role is still saved, false). A pickup may be resolved at once
    // by the followed pet; kept pickups and purchases are announced and not capacity-checked.
    bool AddEquipToBackpack(const std::shared_ptr<GameLogic::EquipData::EquipItemData>& item, bool isPickUp, bool isBuy);
    // Switches the equipment page of the role in play: takes off the worn items and wears the
    // page's items; refused with a toast when the backpack cannot take the worn items.
    bool ChangeEquipPage(int32_t index);

    // Warehouses, resolve and merge (EquipWarehouse.cpp). Each acts on a backpack item of this role
    // only and refuses anything else with a logged error.
    bool MoveEquipToSharedBackpack(const std::shared_ptr<GameLogic::EquipData::EquipItemData>& item);
    bool ResolveEquip(const std::shared_ptr<GameLogic::EquipData::EquipItemData>& item, bool isArray);
    // Resolves every marked backpack item and pays one total per material.
    void ResolveEquips();
    // Merges into value units of the material after config's; CommonMat, RareMat and EpicMat only.
    bool MatMerge(const DRPropData& config, int32_t value);

    // Levels and experience.
    float GetNextExp() const;
    bool AddExp(float add, bool isOffline);
    void LevelUp();
    std::string GetLevel() const;
    std::string GetExpProgress(float radio) const;

    // Offline time and login time. The time since the last login is added, up to the offline cap;
    // a time from the device clock (fromNetwork false) that lies before the last login adds nothing
    // and leaves the last login where it was, so a clock set back earns nothing later either.
    void RecordOfflineTime(const Platform::DateTime& now, bool reset, bool fromNetwork = true);
    void UpdateLastLoginTime(const Platform::DateTime& loginTime);
    void UpdateMaxOfflineTime();

    void DailyReset();

    // Dungeon and boss scores; useTime in whole seconds.
    void UpdateBeseDungeonScore(int32_t dungeonLevel, int32_t useTime);
    void UpdateBossDungeonScore(int32_t bossLevel, int32_t useTime);
    RewardType GetDungeonRewardType(int32_t dungeonId) const;
    // Sets or adds the state; does not save.
    void UpdateDungeonRewardType(int32_t dungeonId, RewardType type);
    int32_t AddKillEnemyNumber();
    void UpdateLastPlayerDungeonLevel(int32_t level);

    // Skills of the current page (the role in play): used and free points, tier points below a
    // group, study, refund, reset, page switch, the exclusive choice and enhancement.
    int32_t GetUseSkillPoints() const;
    int32_t GetLeftSkillPoints() const;
    int32_t GetBeforGroupSkillPoints(int32_t group) const;
    bool CanStudySkill(int32_t id);
    void StudySkill(int32_t id);
    void RemoveSkill(int32_t id);
    void ResetSkill(bool isChange);
    void ChangeSkillPage(int32_t pageIndex);
    const DRSkill* StudiedSimilarSkill(int32_t skillId) const;
    bool SkillEnhance(int32_t skillId, int32_t cost);

    // Rewards: the offline reward level for diamonds and the count of completed videos.
    bool UpgradeOfflineRewardLevel();
    void AddTodayADNumber();

    // Upgrades: the active enchanting page and suit levels.
    bool ChangeEnchantingData(int32_t index, const std::shared_ptr<GameLogic::EnchantingData>& data);
    void UpdateSuitLevel(int32_t suitId, int32_t number);
    // The power shown on the role list: pets, gems, peak, equipment, book, enchanting, forge, enhance.
    int64_t GetCombatPower() const;

    // The equipment book, costumes and body looks.
    bool UpdateEquipStateData(int32_t id, RewardType type);
    RewardType GetEquipState(int32_t id) const;
    static std::pair<PropertyType, int32_t> GetClothValue(int32_t id);
    int64_t GetClothPower() const;
    bool UpdateClothView(int32_t id, GameLogic::EquipType type);
    int32_t GetBodyViewId(BodyPart part) const;
    bool UpdateBodyView(BodyPart party, int32_t Id);
    bool UpdateBodyViewColor(BodyPart party, const Platform::Color& color);
    bool UnlockBodyView(int32_t id);

    // The fixed text form of login times: local date and time to the second, "yyyy-MM-dd HH:mm:ss".
    static std::string LoginTimeToText(const Platform::DateTime& time);
    static std::optional<Platform::DateTime> ParseLoginTime(std::string_view text);

private:
    // After a clear raised the need of the next level: the experience keeps its share of the level.
    void KeepExpShare(float needBefore);
    void EnableUnlockedTiers(int32_t fromGroup);
    bool m_Deleted = false;
};

// A float cut toward zero to a 32-bit integer, clamped first (NaN gives 0).
int32_t CutToInt(float value);

}  // namespace GameLogic

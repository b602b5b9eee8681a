#pragma once
// The small saved sub-records of a role: looks, learned skills, peak points, pets, shop counters,
// sign-in claims, gems, forge, enhance and enchant levels. Each is written into the role save file
// with its public fields under their names. A role and its save mirror hold them through shared
// pointers, so the mirror made for a save refers to the role's own objects. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Json.h"
#include "platform/core/OrderedMap.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"

namespace Platform {
class AnimationCurve;
}

namespace GameLogic {

class DRPet;
class DRShopData;
class DRChallengeReward;
struct ChallengeRewardData;
struct SignInRewardConfig;

// State of a reward or of an equipment-book entry; an absent map entry reads as Lock.
enum class RewardType : int32_t { Lock = 0, Unlock = 1, Claimed = 2 };
EMBERHOLD_ENUM_NAMES(RewardType, Lock, Unlock, Claimed)

// The chosen look and tint of one body part.
struct RoleViewData {
    int32_t Id = 0;
    Platform::Color Color;
};
EMBERHOLD_JSON(RoleViewData, Id, Color)

// One learned skill of the skill tree.
struct SkillData {
    int32_t SkillLevel = 1;
    int32_t SkillId = 0;
    bool IsEnable = true;

    // Skill stones from enhance level e to e + 1, and the damage bonus in % at level e + 1.
    static constexpr std::array<int32_t, 10> EnhanceSkillCost = {10, 30, 80, 200, 500, 1200, 2400, 3600, 4800, 6000};
    static constexpr std::array<int32_t, 10> SkillEnhanceValue = {40, 60, 80, 100, 120, 140, 160, 190, 220, 250};
    static constexpr int32_t MaxEnhanceLevel = 10;

    // An enabled skill announces its removal; unless the page is only being switched it is disabled.
    void Clear(bool isChangePage);
};
EMBERHOLD_JSON(SkillData, SkillLevel, SkillId, IsEnable)

// Peak level beyond the level cap, rebirths and the points put into eight properties.
struct PeakDotData {
    static constexpr int32_t MaxPointsCount = 50;
    static constexpr int32_t MaxLevel = 2000;
    static constexpr int32_t MaxRebirthNumber = 10;
    static constexpr float RebirthValueAdd = 1.0f;
    static constexpr int64_t RebirthNeedGold = 10'000'000;

    int32_t PeakLevel = 1;
    int32_t CurResetNumber = 0;
    // The eight point properties, in their fixed order.
    Platform::OrderedMap<PropertyType, int32_t> AddPointData = {
        {PropertyType::Attack, 0},    {PropertyType::Health, 0},         {PropertyType::CD, 0},
        {PropertyType::Critical, 0},  {PropertyType::CriticalDamage, 0}, {PropertyType::DamageAdd, 0},
        {PropertyType::DamageReduce, 0}, {PropertyType::ElementDamage, 0},
    };

    // Below the top peak level: one level more and the peak red dot marked; at the top nothing.
    void PeakLevelAdd();

    // Peak level less every point spent (negative for a record holding too many).
    int32_t GetLeftPoints() const;
    // Sets the points of one of the eight properties within its limits and announces it; refused
    // with a toast under the hard-level lock. Neither refreshes nor saves (the peak screen does).
    void SetDot(PropertyType type, int32_t value);
    void AddDot(PropertyType type, int32_t value);
    void RemoveDot(PropertyType type, int32_t value);
    // What `level` points in a property give, at the rebirths of the role in play.
    static float GetPropertyValue(PropertyType property, int32_t level);
    // Every point back, the role in play refreshed and saved.
    void Reset();
    // One rebirth paid in gold by the role in play; false at the last rebirth or without the gold.
    bool ResetPeakLevel();
    // The gold of the next rebirth.
    int64_t RebirthGold() const;
    int64_t GetPower() const;
};
EMBERHOLD_JSON(PeakDotData, PeakLevel, CurResetNumber, AddPointData)

// The pets a role owns and the pet that follows it.
struct PetData {
    struct PetItemData {
        int32_t PetId = 0;
        int32_t PetLevel = 1;
        int32_t PetQuality = 1;

        // One pet level for gold (never above the role's level).
        bool LevelUp();
        // One quality step for one of the pet's upgrade prop.
        bool PetUpgrade();
        int64_t GetPower() const;
    };
    static constexpr int32_t MaxPetQuality = 6;

    std::vector<EquipQuality> ResolveQualities;
    bool DontSelectHighScoreEquip = true;
    Platform::OrderedMap<int32_t, std::shared_ptr<PetItemData>> Pets;
    int32_t EquipPetId = 0;
    bool OnlyResolveSkillState = false;

    bool HasPet(int32_t petId) const;
    // Adds a pet at level 1 and quality 1; false when it is owned already. Without isBuy nothing is
    // paid or saved (the caller saves). With isBuy the pet's unlock price is checked ("道具不足")
    // and paid, and the role in play is saved.
    bool GetPet(int32_t petId, bool isBuy);
    // Makes an owned pet follow, or stops it when it follows already; whether a pet follows after.
    bool SetFollowPet(int32_t petId);
    // Quality None sets DontSelectHighScoreEquip; any other adds or removes that quality.
    void UpdateResolveSetting(EquipQuality quality, bool value);
    void ChangeResolveSkillState(bool value);
    // Power of the following pet, 0 without one.
    int64_t GetPetPower() const;
    // The following pet's record, or null.
    const PetItemData* FollowingPet() const;
};

// Order of the pet list: the following pet, then owned pets, then lower quality first.
class PetComparer {
public:
    explicit PetComparer(const PetData* pets) : m_Pets(pets) {}
    int Compare(const DRPet& x, const DRPet& y) const;
    bool operator()(const DRPet* x, const DRPet* y) const { return x && y && Compare(*x, *y) < 0; }

private:
    const PetData* m_Pets = nullptr;
};
EMBERHOLD_JSON(PetData::PetItemData, PetId, PetLevel, PetQuality)
EMBERHOLD_JSON(PetData, ResolveQualities, DontSelectHighScoreEquip, Pets, EquipPetId, OnlyResolveSkillState)

// Shop counters of a role.
struct ShopData {
    static constexpr int32_t MaxADDiamondAdd = 25;

    // Videos completed today per item: each raises that item's next video reward, so the count
    // starts again every day (kept for good, a video would pay more every day without end).
    Platform::OrderedMap<int32_t, int32_t> ItemADDatas;
    Platform::OrderedMap<int32_t, int32_t> ItemBuyData;  // units bought today per item

    void DailyReset() {
        ItemADDatas.clear();
        ItemBuyData.clear();
    }

    // Buys count units of a shop row for the role in play; a video item is granted once its video
    // completes (false now).
    bool BuyItem(const DRShopData& data, int32_t count);
    // Buys count equipment boxes with soul stones.
    void BuyEquipBox(const DRShopData& data, int32_t count);
    int32_t GetShopItemBuyData(int32_t id) const;
    void RecordItemBuyData(int32_t id, int32_t number);
    void RecordItemADData(int32_t id);
    // Videos completed for the item today, at most MaxADDiamondAdd for a diamond reward.
    int32_t GetShopItemADData(const DRShopData& config) const;

private:
    void GrantVideoItem(const DRShopData& data, int32_t count);
};
EMBERHOLD_JSON(ShopData, ItemADDatas, ItemBuyData)

// Sign-in run and challenge-reward claims of a role.
struct RewardData {
    static constexpr int32_t MaxSignInRewardNumber = 9;
    static constexpr int32_t UnlockHighChallengeRewardNeedAD = 250;

    int32_t SignInDay = 1;
    bool SignInReward = false;
    std::vector<int32_t> ChallengeReward;
    std::vector<int32_t> ADChallengeReward;

    // Moves the sign-in run on once today's reward was claimed; an unclaimed day waits.
    void DailyReset();
    // Claims today's sign-in reward for the role in play; false when claimed already.
    bool GetSignInReward(const SignInRewardConfig& config);
    // Claims a challenge reward once; false when claimed already.
    bool GetChallengeReward(bool isAD, int32_t dungeonLevel, const ChallengeRewardData& data);
};
EMBERHOLD_JSON(RewardData, SignInDay, SignInReward, ChallengeReward, ADChallengeReward)

// The equipment types in the order Head .. Necklace (the order of the per-type maps).
inline constexpr std::array<EquipType, 10> AllEquipTypes = {
    EquipType::Head,  EquipType::Shoulder, EquipType::Hand,      EquipType::Shoes, EquipType::Armor,
    EquipType::Belt,  EquipType::Weapon,   EquipType::SubWeapon, EquipType::Ring,  EquipType::Necklace,
};

// Enhance levels per equipment type.
struct EnhanceData {
    static constexpr int32_t MaxEnhanceLevel = 100;
    Platform::OrderedMap<EquipType, int32_t> EquipEnhanceData;
    EnhanceData();

    // One enhance step paid with gold and the chosen material: 2 when done, 0 when refused.
    int32_t EnhanceLevelUp(EquipType type, PropType prop);
    static int64_t GetNeedGold(int32_t level);
    static int32_t GetEnhanceNeedMat(PropType type, int32_t level);
    static PropertyType GetPropertyWithEquipType(EquipType type);
    static float GetPropertyValueWithEquipType(EquipType type, int32_t level);
    int64_t GetPower() const;
};
EMBERHOLD_JSON(EnhanceData, EquipEnhanceData)

// Forge levels per equipment type.
struct ForgeData {
    static constexpr int32_t MaxForgeLevel = 100;
    Platform::OrderedMap<EquipType, int32_t> EquipForgeData;
    ForgeData();

    bool ForgeLevelUp(EquipType type);
    static bool IsAttack(EquipType type);
    // Forge power of the types whose worn item is Inherit or Mythic.
    int64_t GetPower(const Platform::OrderedMap<EquipType, EquipData::ItemPtr>& equipData) const;
};
EMBERHOLD_JSON(ForgeData, EquipForgeData)

// One enchanting page: an enchant slot per equipment type.
struct EnchantingData {
    struct EnchantingItemData {
        int32_t Level = 0;
        int32_t EquipId = 0;
        Platform::OrderedMap<PropertyType, float> PropertyValues;

        static constexpr size_t MaxPropertyCount = 4;
        // Puts a drawn property at a position of a full slot (only the value changes when the slot
        // holds the type); the role in play is refreshed and saved.
        void ReplaceProperty(int32_t index, PropertyType type, float vlaue);
        int64_t GetPower() const;
    };
    static constexpr int32_t EnchantingGoldNumber = 30000;
    static constexpr int32_t FirstPropertyNumber = 15;

    Platform::OrderedMap<EquipType, std::shared_ptr<EnchantingItemData>> EnchantingDatas;
    Platform::OrderedMap<EquipType, int32_t> EnchantingNumber;
    Platform::OrderedMap<EquipType, int32_t> GetPropertyNumber;
    EnchantingData();

    // What a feed drew: the property (None without a draw), its value, and whether the slot lacked it.
    struct FeedResult {
        PropertyType Property = PropertyType::None;
        float Value = 0.0f;
        bool IsNew = false;
    };
    // Feeds a backpack item of the role in play into the slot of its type on page pageIndex (this
    // record) for 30000 gold; nullopt when refused (logged or toasted), nothing changed.
    std::optional<FeedResult> UpdateEnchantingItemData(int32_t pageIndex, const EquipData::ItemPtr& equipData,
                                                       const Platform::AnimationCurve& curve);
    std::shared_ptr<EnchantingItemData> GetData(EquipType type) const;
    int64_t GetPower() const;
};
EMBERHOLD_JSON(EnchantingData::EnchantingItemData, Level, EquipId, PropertyValues)
EMBERHOLD_JSON(EnchantingData, EnchantingDatas, EnchantingNumber, GetPropertyNumber)

// Gem sockets per equipment type.
struct GemData {
    struct PosGemData {
        PropertyType RoleProperty = PropertyType::None;
        int32_t GemLevel = 1;

        // The value of the gem's property at its level (0, logged, past the row).
        float GetGemPropertyValue() const;
        // One level more while below MaxGemLevel.
        void Upgrade();
        void SetProperty(PropertyType type) { RoleProperty = type; }
    };
    static constexpr int32_t MaxGemLevel = 10;
    static constexpr int32_t GetGemCost = 50;
    static constexpr std::array<int64_t, 10> SwitchGemCost = {500, 1500, 2500, 5000, 7500, 10000, 15000, 25000, 35000, 50000};
    static constexpr std::array<int64_t, 9> UpgradeGemCost = {100, 300, 800, 2000, 5000, 12000, 24000, 36000, 50000};

    // Each socket empty (null) or a gem.
    Platform::OrderedMap<EquipType, std::vector<std::shared_ptr<PosGemData>>> EquipGemDatas;
    GemData();

    // Sockets a new gem of the property (50 GemDebris) or changes the property of the gem there (gold).
    bool AddGem(EquipType pos, PropertyType property, int32_t gemIndex);
    // Raises the gem of the socket one level for GemDebris.
    bool UpgradeGem(EquipType pos, int32_t gemIndex);
    int64_t GetGemsPower() const;
};
EMBERHOLD_JSON(GemData::PosGemData, RoleProperty, GemLevel)
EMBERHOLD_JSON(GemData, EquipGemDatas)

}  // namespace GameLogic

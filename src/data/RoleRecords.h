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

namespace GameLogic {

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
};
EMBERHOLD_JSON(PeakDotData, PeakLevel, CurResetNumber, AddPointData)

// The pets a role owns and the pet that follows it.
struct PetData {
    struct PetItemData {
        int32_t PetId = 0;
        int32_t PetLevel = 1;
        int32_t PetQuality = 1;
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
};
EMBERHOLD_JSON(PetData::PetItemData, PetId, PetLevel, PetQuality)
EMBERHOLD_JSON(PetData, ResolveQualities, DontSelectHighScoreEquip, Pets, EquipPetId, OnlyResolveSkillState)

// Shop counters of a role.
struct ShopData {
    static constexpr int32_t MaxADDiamondAdd = 25;

    Platform::OrderedMap<int32_t, int32_t> ItemADDatas;  // videos completed per item, never reset
    Platform::OrderedMap<int32_t, int32_t> ItemBuyData;  // units bought today per item

    void DailyReset() { ItemBuyData.clear(); }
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
};
EMBERHOLD_JSON(EnhanceData, EquipEnhanceData)

// Forge levels per equipment type.
struct ForgeData {
    static constexpr int32_t MaxForgeLevel = 100;
    Platform::OrderedMap<EquipType, int32_t> EquipForgeData;
    ForgeData();
};
EMBERHOLD_JSON(ForgeData, EquipForgeData)

// One enchanting page: an enchant slot per equipment type.
struct EnchantingData {
    struct EnchantingItemData {
        int32_t Level = 0;
        int32_t EquipId = 0;
        Platform::OrderedMap<PropertyType, float> PropertyValues;
    };
    static constexpr int32_t EnchantingGoldNumber = 30000;

    Platform::OrderedMap<EquipType, std::shared_ptr<EnchantingItemData>> EnchantingDatas;
    Platform::OrderedMap<EquipType, int32_t> EnchantingNumber;
    Platform::OrderedMap<EquipType, int32_t> GetPropertyNumber;
    EnchantingData();
};
EMBERHOLD_JSON(EnchantingData::EnchantingItemData, Level, EquipId, PropertyValues)
EMBERHOLD_JSON(EnchantingData, EnchantingDatas, EnchantingNumber, GetPropertyNumber)

// Gem sockets per equipment type.
struct GemData {
    struct PosGemData {
        PropertyType RoleProperty = PropertyType::None;
        int32_t GemLevel = 1;
    };
    static constexpr int32_t MaxGemLevel = 10;
    static constexpr int32_t GetGemCost = 50;

    // Each socket empty (null) or a gem.
    Platform::OrderedMap<EquipType, std::vector<std::shared_ptr<PosGemData>>> EquipGemDatas;
    GemData();
};
EMBERHOLD_JSON(GemData::PosGemData, RoleProperty, GemLevel)
EMBERHOLD_JSON(GemData, EquipGemDatas)

}  // namespace GameLogic

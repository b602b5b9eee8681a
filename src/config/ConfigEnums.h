/*
 * Defines the numbered kinds that config rows, saves and game code share, each with a list of its
 * member names for conversion to and from text. A new member therefore needs a fresh number at the
 * end of its enum and an entry in the name list below it. The comparer template at the end gives
 * each enum equality and hashing by its number, so the enums can serve as keys of hash containers.
 */
#pragma once
// The twelve enums of the config tables. Their values are stored in the table files and in the save
// files, so every value is fixed; never renumber a member.
#include <cstddef>
#include <cstdint>

#include "platform/core/EnumNames.h"

namespace GameLogic {

// Serves as the key of property tables such as the one in SummonData. The numbers run from 0 to 46
// without a gap, so the next free one is 47.
enum class PropertyType : int32_t {
    None = 0, Attack = 1, AttackRate = 2, Armor = 3, ArmorRate = 4, Health = 5, HealthRate = 6,
    AttackSpeed = 7, CD = 8, Critical = 9, CriticalDamage = 10, Dodge = 11, DamageAdd = 12,
    DamageReduce = 13, EnergyMaxAdd = 14, MoveSpeed = 15, HealthRecover = 16, HealthBallRecover = 17,
    // Damage kinds and their reductions lie at fixed distances: 3 for range, remote and melee
    // (RangeDamage 21, RangeDamageReduce 24) and 6 for the elements (FireDamage 29,
    // FireDamageReduce 35).
    EnergyRecover = 18, EliteDamageAdd = 19, EliteDamageReduce = 20, RangeDamage = 21, RemoteDamage = 22,
    MeleeDamage = 23, RangeDamageReduce = 24, RemoteDamageReduce = 25, MeleeDamageReduce = 26,
    ElementDamage = 27, PhysicalDamage = 28, FireDamage = 29, IceDamage = 30, LightningDamage = 31,
    DivineDamage = 32, ToxinDamage = 33, PhysicalDamageReduce = 34, FireDamageReduce = 35,
    IceDamageReduce = 36, LightningDamageReduce = 37, DivineDamageReduce = 38, ToxinDamageReduce = 39,
    AllDamageAdd = 40, AllDamageReduce = 41, AllElementDamageReduce = 42, PickupNumberAdd = 43,
    CostEnergy = 44, FireDamageUp = 45, BloodDamageUp = 46,
};
// Holds names without numbers, in the order of the enum. Renaming a member means changing both
// places.
EMBERHOLD_ENUM_NAMES(PropertyType, None, Attack, AttackRate, Armor, ArmorRate, Health, HealthRate,
                     AttackSpeed, CD, Critical, CriticalDamage, Dodge, DamageAdd, DamageReduce, EnergyMaxAdd,
                     MoveSpeed, HealthRecover, HealthBallRecover, EnergyRecover, EliteDamageAdd,
                     EliteDamageReduce, RangeDamage, RemoteDamage, MeleeDamage, RangeDamageReduce,
                     RemoteDamageReduce, MeleeDamageReduce, ElementDamage, PhysicalDamage, FireDamage,
                     IceDamage, LightningDamage, DivineDamage, ToxinDamage, PhysicalDamageReduce,
                     FireDamageReduce, IceDamageReduce, LightningDamageReduce, DivineDamageReduce,
                     ToxinDamageReduce, AllDamageAdd, AllDamageReduce, AllElementDamageReduce,
                     PickupNumberAdd, CostEnergy, FireDamageUp, BloodDamageUp)

enum class PropType : int32_t {
    // None is 0, so a zeroed field reads as no prop.
    None = 0, CommonMat = 1, RareMat = 2, EpicMat = 3, LegendMat = 4, EpicBox = 5, LegedBox = 6,
    SuitBox = 7, GemDebris = 8, PetCrystal = 9, HighPetCrystal = 10, SoulStone = 11, Gold = 12,
    // The boxes 14 to 23 cover the ten equipment slots, but in another order than EquipType:
    // WeaponBox is 14 for Weapon 6, HeadBox 16 for Head 0. A fixed offset cannot convert one into
    // the other.
    Diamond = 13, WeaponBox = 14, SubWeaponBox = 15, HeadBox = 16, ArmorBox = 17, ShoulderBox = 18,
    BeltBox = 19, HandBox = 20, ShoesBox = 21, RingBox = 22, NecklaceBox = 23, NoAD = 24,
    EnhanceBook = 25, SkillStone = 26, GodStone = 27, CraftStone = 28, MagicStone = 29, RebirthStone = 30,
};
EMBERHOLD_ENUM_NAMES(PropType, None, CommonMat, RareMat, EpicMat, LegendMat, EpicBox, LegedBox, SuitBox,
                     GemDebris, PetCrystal, HighPetCrystal, SoulStone, Gold, Diamond, WeaponBox, SubWeaponBox,
                     HeadBox, ArmorBox, ShoulderBox, BeltBox, HandBox, ShoesBox, RingBox, NecklaceBox, NoAD,
                     EnhanceBook, SkillStone, GodStone, CraftStone, MagicStone, RebirthStone)

// Equipment slots; 0 is Head, there is no empty value.
enum class EquipType : int32_t {
    // A zeroed field therefore reads as Head, and code that needs "no slot" has to keep that apart
    // from the value.
    Head = 0, Shoulder = 1, Hand = 2, Shoes = 3, Armor = 4, Belt = 5, Weapon = 6, SubWeapon = 7, Ring = 8,
    Necklace = 9,
};
EMBERHOLD_ENUM_NAMES(EquipType, Head, Shoulder, Hand, Shoes, Armor, Belt, Weapon, SubWeapon, Ring, Necklace)

// Lowest first, so qualities compare by value.
enum class EquipQuality : int32_t { None = 0, Common = 1, Rare = 2, Epic = 3, Legend = 4, Inherit = 5, Mythic = 6 };
// Inherit ranks above Legend and below Mythic, so a test for at least Epic accepts the values 3 to
// 6, and None falls below Common.
EMBERHOLD_ENUM_NAMES(EquipQuality, None, Common, Rare, Epic, Legend, Inherit, Mythic)

// The member name is also the career's name in class names and save-file names.
enum class RoleCareer : int32_t {
    // Since the names reach into save files, renaming a member breaks as much as renumbering one.
    None = 0, Warrior = 1, Archer = 2, Magic = 3, TwoSword = 4, SwordShield = 5, Assassin = 6, Summon = 7,
};
EMBERHOLD_ENUM_NAMES(RoleCareer, None, Warrior, Archer, Magic, TwoSword, SwordShield, Assassin, Summon)

enum class BuffType : int32_t {
    None = 0, LowMoveSpeed = 1, AddMoveSpeed = 2, Electrify = 3, ImmuneLowMove = 4, Immobilize = 5,
    ImmunePullRepel = 6, Fire = 7, Poisoned = 8, Blood = 9,
};
EMBERHOLD_ENUM_NAMES(BuffType, None, LowMoveSpeed, AddMoveSpeed, Electrify, ImmuneLowMove, Immobilize,
                     ImmunePullRepel, Fire, Poisoned, Blood)

enum class BuyType : int32_t { None = 0, Coin = 1, AD = 2, SourceGem = 3, Diamond = 4, NoAD = 5 };
// Diamond and NoAD also occur in PropType under other numbers, 13 and 24 there against 4 and 5
// here, so a cast between the two enums gives a wrong kind.
EMBERHOLD_ENUM_NAMES(BuyType, None, Coin, AD, SourceGem, Diamond, NoAD)

enum class ADType : int32_t { Splash = 0, Banner = 1, Reward = 2, Inter = 3 };
// Has no empty value either: a zeroed field reads as Splash.
EMBERHOLD_ENUM_NAMES(ADType, Splash, Banner, Reward, Inter)

enum class BodyPart : int32_t {
    // Head is 1 here but 0 in EquipType, so a body part and an equipment slot cannot be exchanged
    // by number.
    Body = 0, Head = 1, Hair = 2, Eyebrows = 3, Eyes = 4, Mouth = 5, Beard = 6, Ears = 7, Cape = 8,
};
EMBERHOLD_ENUM_NAMES(BodyPart, Body, Head, Hair, Eyebrows, Eyes, Mouth, Beard, Ears, Cape)

// Gem colours; 0 is RedGem, there is no empty value.
enum class GemType : int32_t {
    RedGem = 0, YellowGem = 1, BlueGem = 2, PurpleGem = 3, OrangeGem = 4, CyanGem = 5, GreenGem = 6,
    BrownGem = 7,
};
EMBERHOLD_ENUM_NAMES(GemType, RedGem, YellowGem, BlueGem, PurpleGem, OrangeGem, CyanGem, GreenGem, BrownGem)

enum class GameEffect : int32_t {
    None = 0, DropRadio = 1, DropNumber = 2, DropCoinNumber = 3, DropCoinRadio = 4, DropHighEquipRadio = 5,
    DropEquipRadio = 6, DropEquipNumber = 7, DropRecoverRadio = 8, DropGem = 9, Energy_CD = 10,
    Move_Attack = 11, Critical_Damage = 12, Damage = 13, DropSuitEquip = 14,
};
EMBERHOLD_ENUM_NAMES(GameEffect, None, DropRadio, DropNumber, DropCoinNumber, DropCoinRadio, DropHighEquipRadio,
                     DropEquipRadio, DropEquipNumber, DropRecoverRadio, DropGem, Energy_CD, Move_Attack,
                     Critical_Damage, Damage, DropSuitEquip)

// Form ids 1..44; 0 names no form.
enum class UIFormId : int32_t {
    // With a fixed underlying type a cast from 0 or from 45 is still a legal value, but it matches
    // no member, so a number read from data needs a range check before use.
    UIHomeForm = 1, UISettingForm = 2, UIPopupMaskForm = 3, UIDailyBonusForm = 4, UIOfflineRewardForm = 5,
    UIChallengeRewardForm = 6, UIConfirmForm = 7, UICrossForm = 8, UITipForm = 9, UIRoleSelectForm = 10,
    UIRoleForm = 11, UISkillForm = 12, UIDungeonForm = 13, UIEquipForm = 14, UIPetForm = 15, UIMenuForm = 16,
    UIBattleForm = 17, UIShopForm = 18, UIWarningForm = 19, UIRewardForm = 20, UINormalForm = 21,
    UIGameResultForm = 22, UIPropertyForm = 23, UIPeakForm = 24, UIEquipInforForm = 25, UIResolveForm = 26,
    UIHouseEquipForm = 27, UISkillInforForm = 28, UIGemForm = 29, UIClothForm = 30, UIRefineForm = 31,
    UIEnchantingForm = 32, UIForgeForm = 33, UIEquipBookForm = 34, UIEnhanceForm = 35, UIMonthRewardForm = 36,
    UITowerForm = 37, UITowerBattleForm = 38, UICastForm = 39, UISuitForm = 40, UIReviewForm = 41,
    UICraftForm = 42, UIAmplifyForm = 43, UIBossForm = 44,
};
// Begins with form 1; the value 0 has no name to look up.
EMBERHOLD_ENUM_NAMES(UIFormId, UIHomeForm, UISettingForm, UIPopupMaskForm, UIDailyBonusForm, UIOfflineRewardForm,
                     UIChallengeRewardForm, UIConfirmForm, UICrossForm, UITipForm, UIRoleSelectForm, UIRoleForm,
                     UISkillForm, UIDungeonForm, UIEquipForm, UIPetForm, UIMenuForm, UIBattleForm, UIShopForm,
                     UIWarningForm, UIRewardForm, UINormalForm, UIGameResultForm, UIPropertyForm, UIPeakForm,
                     UIEquipInforForm, UIResolveForm, UIHouseEquipForm, UISkillInforForm, UIGemForm,
                     UIClothForm, UIRefineForm, UIEnchantingForm, UIForgeForm, UIEquipBookForm, UIEnhanceForm,
                     UIMonthRewardForm, UITowerForm, UITowerBattleForm, UICastForm, UISuitForm, UIReviewForm,
                     UICraftForm, UIAmplifyForm, UIBossForm)

// Equality comparers of the config enums: Equals and GetHashCode (the member's value). They also
// serve as hash and key-equality of the standard unordered containers.
template <class E>
struct ConfigEnumComparer {
    static bool Equals(E x, E y) { return x == y; }
    // The number itself is the hash, so two different members never share one.
    static int32_t GetHashCode(E x) { return static_cast<int32_t>(x); }
    // Passing through uint32_t keeps a negative number from being sign-extended: -1 becomes
    // 4294967295 where size_t has 64 bits.
    size_t operator()(E x) const { return static_cast<size_t>(static_cast<uint32_t>(GetHashCode(x))); }
    // The number of arguments tells the two call operators apart, so one type can fill both
    // places, as in std::unordered_map<PropType, int, PropTypeComparer, PropTypeComparer>.
    bool operator()(E x, E y) const { return Equals(x, y); }
};

// These types add no state or behaviour; each one only gives the template a plain name for one
// enum. A further enum used as a key needs a line of its own here, or the template named directly.
struct ADTypeComparer : ConfigEnumComparer<ADType> {};
struct BodyPartComparer : ConfigEnumComparer<BodyPart> {};
struct BuffTypeComparer : ConfigEnumComparer<BuffType> {};
struct BuyTypeComparer : ConfigEnumComparer<BuyType> {};
struct EquipQualityComparer : ConfigEnumComparer<EquipQuality> {};
struct EquipTypeComparer : ConfigEnumComparer<EquipType> {};
struct GameEffectComparer : ConfigEnumComparer<GameEffect> {};
struct GemTypeComparer : ConfigEnumComparer<GemType> {};
struct PropertyTypeComparer : ConfigEnumComparer<PropertyType> {};
struct PropTypeComparer : ConfigEnumComparer<PropType> {};
struct RoleCareerComparer : ConfigEnumComparer<RoleCareer> {};
struct UIFormIdComparer : ConfigEnumComparer<UIFormId> {};

}  // namespace GameLogic

/*
 * Holds the game's table rows as plain data, one class per table, whose public members mirror a
 * record of the file. The macro at the top of each class supplies the key, the factory, the text
 * form and the type id. The factory makes a default row and passes it through Fields, which pulls
 * the values from the reader in the listed order. ResolveRef is a separate step that takes the
 * loaded tables and fills the _Ref pointers, which the factory leaves null or empty. Rows without
 * such pointers have an empty ResolveRef, so code can treat all row types alike.
 */
#pragma once
// The 28 config row types. Each lists its fields once, in file order, through Fields(row, visitor);
// the reader, the text form, the table compiler and the dumper all walk that list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/config/ConfigEnums.h"
#include "src/config/ConfigFields.h"
#include "src/config/ConfigValues.h"

namespace GameLogic {

// Rows use Tables only as a reference parameter, so an incomplete type is enough and this header
// needs no include for it.
class Tables;
class DRGameEntity;
class DRSkill;
// Interface sounds, played on the "UISound" group; key Id; table DRUISoundTable.
class DRUISound : public ConfigRowBase {
    // The macro begins with public:, so the members below it are public although a class starts
    // out private. Key() can name Id before its declaration because member function bodies are
    // compiled once the class is complete. The type ids here run from 1 to 28 without a repeat.
    EMBERHOLD_CONFIG_ROW(DRUISound, 1, int32_t, Id)
    int32_t Id = 0;
    std::string AssetName;
    int32_t Priority = 0;
    float Volume = 0.0f;

    // R is deduced as the plain row when reading and as the const row in ToString, so one list
    // serves both. The visitor comes by reference because it may gather state, such as the byte
    // sum of ConfigMinBytesVisitor.
    template <class R, class V>
    static void Fields(R& r, V& v) {
        // The order of these calls is the file layout, and the file does not name its fields.
        // Moving a line, or adding one without rebuilding the data, shifts all values after it;
        // the order of the member declarations does not matter. The shortest row takes 1 + 1 + 1 +
        // 4 = 7 bytes.
        v(Field("Id"), r.Id);
        v(Field("AssetName"), r.AssetName);
        v(Field("Priority"), r.Priority);
        v(Field("Volume"), r.Volume);
    }
    // Not virtual and not part of ConfigRowBase, so it is called through the concrete row type;
    // the empty body lets code written for any row type compile.
    void ResolveRef(Tables&) {}
};

// Music tracks; key Id; table DRMusicTable.
class DRMusic : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRMusic, 2, int32_t, Id)
    int32_t Id = 0;
    std::string AssetName;
    float Volume = 0.0f;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("AssetName"), r.AssetName);
        // A float always takes four raw bytes, while Id takes one to five, so the shortest row is
        // 1 + 1 + 4 = 6 bytes.
        v(Field("Volume"), r.Volume);
    }
    void ResolveRef(Tables&) {}
};

// Battle and effect sounds, played on the "Sound" group; key Id; table DRSoundTable.
class DRSound : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRSound, 3, int32_t, Id)
    int32_t Id = 0;
    std::string AssetName;
    int32_t Priority = 0;
    bool Loop = false;
    float Volume = 0.0f;
    float SpatialBlend = 0.0f;
    float MaxDistance = 0.0f;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("AssetName"), r.AssetName);
        v(Field("Priority"), r.Priority);
        // Stored as one byte of its own, and any nonzero value reads as true.
        v(Field("Loop"), r.Loop);
        v(Field("Volume"), r.Volume);
        v(Field("SpatialBlend"), r.SpatialBlend);
        v(Field("MaxDistance"), r.MaxDistance);
    }
    void ResolveRef(Tables&) {}
};

// The form registry; key Id; table DRUIFormTable.
class DRUIForm : public ConfigRowBase {
    // The key is an enum, read as a compact integer and cast without a check against the members.
    // A row whose number UIFormId lacks still loads, under that number.
    EMBERHOLD_CONFIG_ROW(DRUIForm, 4, UIFormId, Id)
    UIFormId Id{};
    std::string AssetName;
    std::string UiGroupName;
    bool AllowMultiInstance = false;
    bool PauseCoveredUiForm = false;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("AssetName"), r.AssetName);
        v(Field("UiGroupName"), r.UiGroupName);
        v(Field("AllowMultiInstance"), r.AllowMultiInstance);
        v(Field("PauseCoveredUiForm"), r.PauseCoveredUiForm);
    }
    void ResolveRef(Tables&) {}
};

// Entity assets by game-entity id; key EntityId; table DRGameEntityTable.
class DRGameEntity : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRGameEntity, 5, int32_t, EntityId)
    int32_t EntityId = 0;
    std::string AssetName;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        // The bytes 07 03 6F 72 63 read as EntityId 7 and AssetName "orc", and ToString gives "{
        // entityId:7,assetName:orc,}": the first letter is lowered and a comma follows every
        // field, the last one too.
        v(Field("EntityId"), r.EntityId);
        v(Field("AssetName"), r.AssetName);
    }
    void ResolveRef(Tables&) {}
};

// Rewarded-ad placements; key AdTyp; table DRADConfigTable.
class DRADConfig : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRADConfig, 6, ADType, AdTyp)
    ADType AdTyp = ADType::Splash;
    std::string AdPos;
    std::string AdController;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("AdTyp"), r.AdTyp);
        v(Field("AdPos"), r.AdPos);
        // To the reader this is an ordinary string; the ClassName mark matters only to visitors
        // that look at the FieldInfo.
        v(ClassField("AdController"), r.AdController);
    }
    void ResolveRef(Tables&) {}
};

// Sign-in icons (never loaded by the game); key Day; table DRSignInTable.
class DRSignIn : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRSignIn, 7, int32_t, Day)
    int32_t Day = 0;
    std::vector<std::string> ItemIcon;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Day"), r.Day);
        // Stored as a count followed by that many strings. Two icons "a" and "b" print as
        // "itemIcon:[a,b],", and a count of 0 leaves the list empty.
        v(Field("ItemIcon"), r.ItemIcon);
    }
    void ResolveRef(Tables&) {}
};

// One row per career; key Career; table DRCareerTable.
class DRCareer : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRCareer, 8, RoleCareer, Career)
    RoleCareer Career = RoleCareer::None;
    int32_t EntityId = 0;
    std::string Icon;
    float AttackCd = 0.0f;
    float Range = 0.0f;
    float AttackRadio = 0.0f;
    float HealthRadio = 0.0f;
    std::string Dec;
    std::vector<PropertyType> DamageTypes;
    std::vector<PropertyType> ElementDamage;
    // Left out of Fields, so it is neither read nor printed; a pointer would not even compile
    // there, as no branch of ReadConfigValue takes one. It is null until ResolveRef has run, and
    // the row does not own what it points at.
    const DRGameEntity* EntityId_Ref = nullptr;  // resolved from EntityId

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Career"), r.Career);
        // The file holds only the number; the mark adds which table it belongs to. The table is
        // named by a string, so the compiler does not catch a misspelling.
        v(RefField("EntityId", "DRGameEntityTable"), r.EntityId);
        v(Field("Icon"), r.Icon);
        v(Field("AttackCd"), r.AttackCd);
        v(Field("Range"), r.Range);
        v(Field("AttackRadio"), r.AttackRadio);
        v(Field("HealthRadio"), r.HealthRadio);
        v(Field("Dec"), r.Dec);
        v(Field("DamageTypes"), r.DamageTypes);
        v(Field("ElementDamage"), r.ElementDamage);
    }
    // Only declared here, because a body that uses Tables needs its full definition.
    void ResolveRef(Tables& tables);
};

// Dungeon levels; key Id; table DRBattleLevelTable.
class DRBattleLevel : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRBattleLevel, 9, int32_t, Id)
    int32_t Id = 0;
    std::string DungeonName;
    int32_t DungeonQuality = 0;
    float EnemyAttackMultiply = 0.0f;
    float EnemyHealthMultiply = 0.0f;
    EquipQuality RewardQuality = EquipQuality::None;
    int32_t Duration = 0;
    int32_t MaxEnemy = 0;
    int32_t ExpUp = 0;
    int32_t GoldUp = 0;
    bool Rebirth = false;
    bool ChangeEquip = false;
    std::string SystemIcon;
    std::string LevelTip;
    // Iteration follows the order of the pairs in the file. The same quality twice in one row
    // makes the read throw DuplicateKey at the offset of the second pair.
    ConfigMap<EquipQuality, float> EquipDropRate;
    float IsSuit = 0.0f;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("DungeonName"), r.DungeonName);
        v(Field("DungeonQuality"), r.DungeonQuality);
        v(Field("EnemyAttackMultiply"), r.EnemyAttackMultiply);
        v(Field("EnemyHealthMultiply"), r.EnemyHealthMultiply);
        v(Field("RewardQuality"), r.RewardQuality);
        v(Field("Duration"), r.Duration);
        v(Field("MaxEnemy"), r.MaxEnemy);
        v(Field("ExpUp"), r.ExpUp);
        v(Field("GoldUp"), r.GoldUp);
        v(Field("Rebirth"), r.Rebirth);
        v(Field("ChangeEquip"), r.ChangeEquip);
        v(Field("SystemIcon"), r.SystemIcon);
        v(Field("LevelTip"), r.LevelTip);
        // A count and then the pairs, each at least five bytes: one for the quality and four for
        // the float. The file may leave qualities out, so a lookup must allow for a missing key.
        v(Field("EquipDropRate"), r.EquipDropRate);
        v(Field("IsSuit"), r.IsSuit);
    }
    void ResolveRef(Tables&) {}
};

// Props: currencies, materials, boxes, stones; key Type; table DRPropDataTable.
class DRPropData : public ConfigRowBase {
    // Other rows refer to this key through fields of type PropType, among them shop rewards, pet
    // unlocks and forge costs.
    EMBERHOLD_CONFIG_ROW(DRPropData, 10, PropType, Type)
    PropType Type = PropType::None;
    std::string Name;
    std::string Dec;
    std::string Icon;
    std::string Sprite;
    EquipQuality Quality = EquipQuality::None;
    std::string SourceDec;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Type"), r.Type);
        v(Field("Name"), r.Name);
        v(Field("Dec"), r.Dec);
        v(Field("Icon"), r.Icon);
        v(Field("Sprite"), r.Sprite);
        v(Field("Quality"), r.Quality);
        v(Field("SourceDec"), r.SourceDec);
    }
    void ResolveRef(Tables&) {}
};

// Shop items; key Id; table DRShopDataTable.
class DRShopData : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRShopData, 11, int32_t, Id)
    int32_t Id = 0;
    std::string Name;
    PropType RewardType = PropType::None;
    int32_t Reward = 0;
    // The type is qualified because the field has the same name: inside this class BuyType means
    // the field.
    GameLogic::BuyType BuyType = GameLogic::BuyType::None;
    int32_t Cost = 0;
    int32_t DailyLimit = 0;
    int32_t RewardAdd = 0;
    std::string ItemIcon;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("Name"), r.Name);
        // A reference may be held in an enum field as well as in an integer; None names no prop.
        // No _Ref pointer goes with it, so users look the prop up by RewardType.
        v(RefField("RewardType", "DRPropDataTable"), r.RewardType);
        v(Field("Reward"), r.Reward);
        v(Field("BuyType"), r.BuyType);
        v(Field("Cost"), r.Cost);
        v(Field("DailyLimit"), r.DailyLimit);
        v(Field("RewardAdd"), r.RewardAdd);
        v(Field("ItemIcon"), r.ItemIcon);
    }
    void ResolveRef(Tables&) {}
};

// Skills and skill-tree nodes; key Id; table DRSkillTable.
class DRSkill : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRSkill, 12, int32_t, Id)
    int32_t Id = 0;
    std::string SkillName;
    std::vector<float> SkillValues;
    float BaseRadio = 0.0f;
    RoleCareer CareerLimit = RoleCareer::None;
    int32_t SkillGroup = 0;
    float AoeAngle = 0.0f;
    std::string SkillIcon;
    float Cd = 0.0f;
    int32_t NeedPower = 0;
    float Range = 0.0f;
    float Duration = 0.0f;
    int32_t PreSkills = 0;
    int32_t UnlockSkillNeed = 0;
    std::string SkillEntity;
    int32_t SkillNumber = 0;
    std::string SkillHandle;
    int32_t SkillType = 0;
    float AddBuffRate = 0.0f;
    int32_t BuffFloor = 0;
    BuffType BuffState = BuffType::None;
    PropertyType BuffProperty = PropertyType::None;
    int32_t EffectSkillId = 0;
    std::vector<PropertyType> PropertyData;
    PropertyType DamageType = PropertyType::None;
    std::string SkillDec;
    std::string SkillUpDec;
    // Points into the table this row itself belongs to. The skill it names may stand later in the
    // file, so it can be resolved only once all skills are loaded.
    const DRSkill* PreSkills_Ref = nullptr;  // resolved from PreSkills

    template <class R, class V>
    static void Fields(R& r, V& v) {
        // The row has 27 items, six of them floats, so it takes at least 21 + 6 * 4 = 45 bytes. A
        // list counts as one byte there, since an empty one is just its count.
        v(Field("Id"), r.Id);
        v(Field("SkillName"), r.SkillName);
        // The length comes from the file and may differ from skill to skill, so check the size
        // before indexing.
        v(Field("SkillValues"), r.SkillValues);
        v(Field("BaseRadio"), r.BaseRadio);
        v(Field("CareerLimit"), r.CareerLimit);
        v(Field("SkillGroup"), r.SkillGroup);
        v(Field("AoeAngle"), r.AoeAngle);
        v(Field("SkillIcon"), r.SkillIcon);
        v(Field("Cd"), r.Cd);
        v(Field("NeedPower"), r.NeedPower);
        v(Field("Range"), r.Range);
        v(Field("Duration"), r.Duration);
        v(RefField("PreSkills", "DRSkillTable"), r.PreSkills);
        v(Field("UnlockSkillNeed"), r.UnlockSkillNeed);
        v(Field("SkillEntity"), r.SkillEntity);
        v(Field("SkillNumber"), r.SkillNumber);
        v(ClassField("SkillHandle"), r.SkillHandle);
        v(Field("SkillType"), r.SkillType);
        v(Field("AddBuffRate"), r.AddBuffRate);
        v(Field("BuffFloor"), r.BuffFloor);
        v(Field("BuffState"), r.BuffState);
        v(Field("BuffProperty"), r.BuffProperty);
        // Also names a skill, but stays a plain id; only PreSkills has a pointer beside it.
        v(RefField("EffectSkillId", "DRSkillTable"), r.EffectSkillId);
        v(Field("PropertyData"), r.PropertyData);
        v(Field("DamageType"), r.DamageType);
        v(Field("SkillDec"), r.SkillDec);
        v(Field("SkillUpDec"), r.SkillUpDec);
    }
    void ResolveRef(Tables& tables);
};

// Equipment items; key Id; table DREquipTable.
class DREquip : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DREquip, 13, int32_t, Id)
    int32_t Id = 0;
    std::string Name;
    std::string Icon;
    std::string Sprite;
    std::string DropSprite;
    // Qualified for the same reason as BuyType in DRShopData. The initial Head is an ordinary
    // member of the enum, so a default row looks the same as one read with Head.
    GameLogic::EquipType EquipType = GameLogic::EquipType::Head;
    std::vector<EquipQuality> Qualitys;
    std::vector<RoleCareer> Career;
    int32_t Suit = 0;
    std::vector<int32_t> SkillIds;
    // Empty until ResolveRef has run; after that, index i belongs to SkillIds[i]. Ids {5, 9}
    // without a row 9 give {row 5, null}: the null holds the place, so test entries before use and
    // do not remove them.
    std::vector<const DRSkill*> SkillIds_Ref;  // one per SkillIds entry, null where the id has no row

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("Name"), r.Name);
        v(Field("Icon"), r.Icon);
        v(Field("Sprite"), r.Sprite);
        v(Field("DropSprite"), r.DropSprite);
        v(Field("EquipType"), r.EquipType);
        v(Field("Qualitys"), r.Qualitys);
        v(Field("Career"), r.Career);
        v(Field("Suit"), r.Suit);
        v(RefField("SkillIds", "DRSkillTable"), r.SkillIds);
    }
    void ResolveRef(Tables& tables);
};

// Enemies; key Id; table DREnemyTable.
class DREnemy : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DREnemy, 14, int32_t, Id)
    int32_t Id = 0;
    int32_t Entity = 0;
    std::string EnemyController;
    int32_t BulletId = 0;
    std::string AssetName;
    float Range = 0.0f;
    float BaseHealth = 0.0f;
    float BaseAttack = 0.0f;
    float AttackCd = 0.0f;
    int32_t ExpAdd = 0;
    int32_t CoinDropRate = 0;
    int32_t CoinDrop = 0;
    // A plain integer here, while the field of the same name in DRBattleLevel is a map from
    // quality to float, so the two cannot be used in the same way.
    int32_t EquipDropRate = 0;
    int32_t HealthballDropRate = 0;
    int32_t EnergyballDropRate = 0;
    int32_t AttackSoundId = 0;
    float IsEliteRadio = 0.0f;
    int32_t Weight = 0;
    int32_t NumberOne = 0;
    const DRGameEntity* Entity_Ref = nullptr;  // resolved from Entity

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(RefField("Entity", "DRGameEntityTable"), r.Entity);
        v(ClassField("EnemyController"), r.EnemyController);
        // BulletId and AttackSoundId are references by id alone; of this row's three references,
        // only Entity has a pointer.
        v(RefField("BulletId", "DRBulletTable"), r.BulletId);
        v(Field("AssetName"), r.AssetName);
        v(Field("Range"), r.Range);
        v(Field("BaseHealth"), r.BaseHealth);
        v(Field("BaseAttack"), r.BaseAttack);
        v(Field("AttackCd"), r.AttackCd);
        v(Field("ExpAdd"), r.ExpAdd);
        v(Field("CoinDropRate"), r.CoinDropRate);
        v(Field("CoinDrop"), r.CoinDrop);
        v(Field("EquipDropRate"), r.EquipDropRate);
        v(Field("HealthballDropRate"), r.HealthballDropRate);
        v(Field("EnergyballDropRate"), r.EnergyballDropRate);
        v(RefField("AttackSoundId", "DRSoundTable"), r.AttackSoundId);
        v(Field("IsEliteRadio"), r.IsEliteRadio);
        v(Field("Weight"), r.Weight);
        v(Field("NumberOne"), r.NumberOne);
    }
    void ResolveRef(Tables& tables);
};

// The random effects of a battle; key Id; table DRGameEffectTable.
class DRGameEffect : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRGameEffect, 15, GameLogic::GameEffect, Id)
    GameLogic::GameEffect Id = GameLogic::GameEffect::None;
    float Value = 0.0f;
    std::string Dec;
    int32_t UnlcokLevel = 0;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("Value"), r.Value);
        v(Field("Dec"), r.Dec);
        // The string gives the text form its label, "unlcokLevel", so changing the spelling
        // changes that output. Reading ignores the name.
        v(Field("UnlcokLevel"), r.UnlcokLevel);
    }
    void ResolveRef(Tables&) {}
};

// Ranges of rolled item properties; key Property; table DRPropertyTable.
class DRProperty : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRProperty, 16, PropertyType, Property)
    PropertyType Property = PropertyType::None;
    // Reading recurses from map to list to float, and each list has its own count. One quality
    // with two values takes 1 + 1 + 1 + 8 = 11 bytes: map count, key, list count, floats. The
    // format does not fix the list's length at two.
    ConfigMap<EquipQuality, std::vector<float>> RandomMinMax;
    ConfigMap<EquipQuality, float> LevelQualityPara;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Property"), r.Property);
        v(Field("RandomMinMax"), r.RandomMinMax);
        v(Field("LevelQualityPara"), r.LevelQualityPara);
    }
    void ResolveRef(Tables&) {}
};

// Property rolls per equipment slot; key Equip; table DREquipPropertyTable.
class DREquipProperty : public ConfigRowBase {
    // EquipType needs no qualification here because the field is called Equip and does not hide
    // the type.
    EMBERHOLD_CONFIG_ROW(DREquipProperty, 17, EquipType, Equip)
    EquipType Equip = EquipType::Head;
    PropertyType BaseProperty = PropertyType::None;
    float BasePropertyRadio = 0.0f;
    ConfigMap<PropertyType, int32_t> RandomProperty;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Equip"), r.Equip);
        v(Field("BaseProperty"), r.BaseProperty);
        v(Field("BasePropertyRadio"), r.BasePropertyRadio);
        // Zero weights are kept in this map and printed by ToString. With weights A:10, B:0, C:5
        // GetEquipWeights gives A:10, C:5, so the two maps can differ in size.
        v(Field("RandomProperty"), r.RandomProperty);
    }
    void ResolveRef(Tables&) {}

    // RandomProperty without its zero weights, in file order; made on the first call, then the same map.
    const ConfigMap<PropertyType, int32_t>& GetEquipWeights() const;

private:
    // Mutable so that the const getter can fill it. Null means not made yet, which differs from a
    // made but empty map. The unique_ptr also makes this row type non-copyable, and since Fields
    // does not list it, it is neither read nor printed.
    mutable std::unique_ptr<ConfigMap<PropertyType, int32_t>> m_EquipWeightsDic;
};

// Projectiles and explosions; key Id; table DRBulletTable.
class DRBullet : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRBullet, 18, int32_t, Id)
    int32_t Id = 0;
    int32_t BulletEntity = 0;
    std::string Controller;
    std::string BulletAsset;
    int32_t SpriteType = 0;
    bool IsRatate = false;
    bool IsFollow = false;
    float Speed = 0.0f;
    PropertyType DamageType = PropertyType::None;
    vector2 ExplosionRange;
    vector2 ExplosionOffset;
    int32_t SoundId = 0;
    float SpecialData = 0.0f;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(RefField("BulletEntity", "DRGameEntityTable"), r.BulletEntity);
        v(ClassField("Controller"), r.Controller);
        v(Field("BulletAsset"), r.BulletAsset);
        v(Field("SpriteType"), r.SpriteType);
        v(Field("IsRatate"), r.IsRatate);
        v(Field("IsFollow"), r.IsFollow);
        v(Field("Speed"), r.Speed);
        v(Field("DamageType"), r.DamageType);
        // A vector2 is stored inline, with no count or marker: the reader runs its own Fields at
        // this point. A change to that list therefore shifts the layout of this row too, and the
        // text form nests a second "{ ... }".
        v(Field("ExplosionRange"), r.ExplosionRange);
        v(Field("ExplosionOffset"), r.ExplosionOffset);
        v(RefField("SoundId", "DRSoundTable"), r.SoundId);
        v(Field("SpecialData"), r.SpecialData);
    }
    // Empty although the row refers to an entity and a sound: it has no _Ref pointers to fill, so
    // users look both up by id.
    void ResolveRef(Tables&) {}
};

// Skills of elite enemies; key Id; table DREnemySkillTable.
class DREnemySkill : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DREnemySkill, 19, int32_t, Id)
    int32_t Id = 0;
    std::string Handle;
    int32_t Number = 0;
    float SkillValue = 0.0f;
    float Duration = 0.0f;
    float Cd = 0.0f;
    int32_t RangeType = 0;
    float RangeValue = 0.0f;
    int32_t BulletId = 0;
    int32_t Weight = 0;
    float BuffDuration = 0.0f;
    float AddBuffRate = 0.0f;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        // Twelve items, six of them floats, make a shortest row of 6 + 24 = 30 bytes.
        v(Field("Id"), r.Id);
        v(ClassField("Handle"), r.Handle);
        v(Field("Number"), r.Number);
        v(Field("SkillValue"), r.SkillValue);
        v(Field("Duration"), r.Duration);
        v(Field("Cd"), r.Cd);
        v(Field("RangeType"), r.RangeType);
        v(Field("RangeValue"), r.RangeValue);
        v(RefField("BulletId", "DRBulletTable"), r.BulletId);
        v(Field("Weight"), r.Weight);
        v(Field("BuffDuration"), r.BuffDuration);
        v(Field("AddBuffRate"), r.AddBuffRate);
    }
    void ResolveRef(Tables&) {}
};

// Appearance parts; key Id; table DRBodyVieTable.
class DRBodyView : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRBodyView, 20, int32_t, Id)
    int32_t Id = 0;
    std::string SpriteAsset;
    std::string IconAsset;
    BodyPart PartType = BodyPart::Body;
    bool IsPaint = false;
    PropType UnlockType = PropType::None;
    int32_t UnlockNeed = 0;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("SpriteAsset"), r.SpriteAsset);
        v(Field("IconAsset"), r.IconAsset);
        // The file holds the enum's number, not its name, so renumbering BodyPart changes the
        // meaning of files already built.
        v(Field("PartType"), r.PartType);
        v(Field("IsPaint"), r.IsPaint);
        v(RefField("UnlockType", "DRPropDataTable"), r.UnlockType);
        v(Field("UnlockNeed"), r.UnlockNeed);
    }
    void ResolveRef(Tables&) {}
};

// Pets; key Id; table DRPetTable.
class DRPet : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRPet, 21, int32_t, Id)
    int32_t Id = 0;
    std::string Name;
    EquipQuality Quality = EquipQuality::None;
    PropType UnlockPropType = PropType::None;
    int32_t UnlockNeed = 0;
    std::string AssetName;
    int32_t SkillId = 0;
    PropType UpgradeProp = PropType::None;
    // Only SkillId is turned into a pointer; UnlockPropType and UpgradeProp stay keys into the
    // prop table.
    const DRSkill* SkillId_Ref = nullptr;  // resolved from SkillId

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(Field("Name"), r.Name);
        v(Field("Quality"), r.Quality);
        v(RefField("UnlockPropType", "DRPropDataTable"), r.UnlockPropType);
        v(Field("UnlockNeed"), r.UnlockNeed);
        v(Field("AssetName"), r.AssetName);
        v(RefField("SkillId", "DRSkillTable"), r.SkillId);
        v(RefField("UpgradeProp", "DRPropDataTable"), r.UpgradeProp);
    }
    void ResolveRef(Tables& tables);
};

// Pet levels; key Level; table DRPetUpgradeTable.
class DRPetUpgrade : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRPetUpgrade, 22, int32_t, Level)
    int32_t Level = 0;
    int32_t Attack = 0;
    int32_t Health = 0;
    int32_t Cost = 0;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        // Four compact integers, so a row's length depends on its values: 02, 81 2C, C0 4E 20, 05
        // read as Level 2, Attack 300, Health 20000 and Cost 5, seven bytes where the shortest row
        // has four.
        v(Field("Level"), r.Level);
        v(Field("Attack"), r.Attack);
        v(Field("Health"), r.Health);
        v(Field("Cost"), r.Cost);
    }
    void ResolveRef(Tables&) {}
};

// Gems; key PropertyType; table DRGemPropertyTable.
class DRGemProperty : public ConfigRowBase {
    // The third argument is the key's type and the fourth the field. Both are called PropertyType,
    // so the type is qualified to keep it apart from the member declared below.
    EMBERHOLD_CONFIG_ROW(DRGemProperty, 23, GameLogic::PropertyType, PropertyType)
    GameLogic::PropertyType PropertyType = GameLogic::PropertyType::None;
    GameLogic::GemType GemType = GameLogic::GemType::RedGem;
    std::vector<float> LevelValues;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("PropertyType"), r.PropertyType);
        v(Field("GemType"), r.GemType);
        // Three levels take 1 + 3 * 4 = 13 bytes, the count and then the floats. The count alone
        // sets how many levels a gem has, so check a level against the size before indexing.
        v(Field("LevelValues"), r.LevelValues);
    }
    void ResolveRef(Tables&) {}
};

// Gem sockets per slot; key EquipType; table DREquipTypGemTable.
class DREquipTypeGem : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DREquipTypeGem, 24, GameLogic::EquipType, EquipType)
    GameLogic::EquipType EquipType = GameLogic::EquipType::Head;
    int32_t UnlockLevel = 0;
    // PropertyType is the enum here, as this class has no field of that name; only EquipType is
    // hidden by a member.
    std::vector<PropertyType> Properties;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("EquipType"), r.EquipType);
        // Holds the Id of a battle level, not a count or a level of the item; 0 names no row.
        v(RefField("UnlockLevel", "DRBattleLevelTable"), r.UnlockLevel);
        v(Field("Properties"), r.Properties);
    }
    void ResolveRef(Tables&) {}
};

// Property display; key PropertyType; table DRPropertyDataTable.
class DRPropertyData : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRPropertyData, 25, GameLogic::PropertyType, PropertyType)
    GameLogic::PropertyType PropertyType = GameLogic::PropertyType::None;
    std::string Name;
    bool IsPercent = false;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        // Written out because Field() leaves KeepCase false. With the flag set the text starts "{
        // PropertyType:", where DRGemProperty prints "{ propertyType:"; reading is the same for
        // both.
        v(FieldInfo{"PropertyType", nullptr, false, true}, r.PropertyType);
        v(Field("Name"), r.Name);
        v(Field("IsPercent"), r.IsPercent);
    }
    void ResolveRef(Tables&) {}
};

// Forge levels; key Level; table DRForgeTable.
class DRForge : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRForge, 26, int32_t, Level)
    int32_t Level = 0;
    int32_t Health = 0;
    int32_t Attack = 0;
    int32_t CostGold = 0;
    PropType CostPropType = PropType::None;
    int32_t CostPropNumber = 0;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Level"), r.Level);
        v(Field("Health"), r.Health);
        v(Field("Attack"), r.Attack);
        v(Field("CostGold"), r.CostGold);
        // None names no prop, but the number after it is still in the file: no field is optional,
        // and a row always holds all six.
        v(RefField("CostPropType", "DRPropDataTable"), r.CostPropType);
        v(Field("CostPropNumber"), r.CostPropNumber);
    }
    void ResolveRef(Tables&) {}
};

// Dungeon-progress rewards; key DungeonLevel; table DRChallengeRewardTable.
class DRChallengeReward : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRChallengeReward, 27, int32_t, DungeonLevel)
    int32_t DungeonLevel = 0;
    ChallengeRewardData FreeReward;
    ChallengeRewardData AdReward;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        // The row's own key is also a reference: it names the battle level the rewards belong to,
        // so a level has one reward row at most.
        v(RefField("DungeonLevel", "DRBattleLevelTable"), r.DungeonLevel);
        // Two values of one type, stored back to back. Swapping these lines would still read
        // without an error but exchange the free and the ad reward.
        v(Field("FreeReward"), r.FreeReward);
        v(Field("AdReward"), r.AdReward);
    }
    void ResolveRef(Tables&) {}
};

// Summoned creatures; key Id; table DRSummonTable.
class DRSummon : public ConfigRowBase {
    EMBERHOLD_CONFIG_ROW(DRSummon, 28, int32_t, Id)
    int32_t Id = 0;
    std::string Controller;
    std::string AssetName;
    int32_t EntityId = 0;
    float MoveSpeed = 0.0f;
    float AttackRange = 0.0f;
    float Cd = 0.0f;
    int32_t BulletId = 0;
    PropertyType DamageType = PropertyType::None;

    template <class R, class V>
    static void Fields(R& r, V& v) {
        v(Field("Id"), r.Id);
        v(ClassField("Controller"), r.Controller);
        v(Field("AssetName"), r.AssetName);
        v(RefField("EntityId", "DRGameEntityTable"), r.EntityId);
        v(Field("MoveSpeed"), r.MoveSpeed);
        v(Field("AttackRange"), r.AttackRange);
        v(Field("Cd"), r.Cd);
        v(RefField("BulletId", "DRBulletTable"), r.BulletId);
        // The row ends with this item. No length or end marker is read after it, so a missing or
        // extra field shows only in whatever is read next.
        v(Field("DamageType"), r.DamageType);
    }
    // The entity and bullet ids have no pointers beside them, so there is nothing to fill. A new
    // _Ref member would need a null default and a real body here, as in DRPet.
    void ResolveRef(Tables&) {}
};

}  // namespace GameLogic

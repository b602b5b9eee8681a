#pragma once
// The 28 config table classes: rows in file order plus the map by key, and the extra indexes of the
// equipment and appearance tables (built on their first query, kept for the life of the table).
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/config/ConfigRows.h"
#include "src/config/ConfigTable.h"

namespace GameLogic {

#define EMBERHOLD_SIMPLE_CONFIG_TABLE(TableClass, RowType)                         \
    class TableClass : public ConfigTable<TableClass, RowType> {                   \
    public:                                                                        \
        static constexpr const char* TableName = #TableClass;                      \
        using ConfigTable::ConfigTable;                                            \
    };

EMBERHOLD_SIMPLE_CONFIG_TABLE(DRUISoundTable, DRUISound)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRMusicTable, DRMusic)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRSoundTable, DRSound)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRUIFormTable, DRUIForm)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRGameEntityTable, DRGameEntity)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRADConfigTable, DRADConfig)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRSignInTable, DRSignIn)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRCareerTable, DRCareer)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRBattleLevelTable, DRBattleLevel)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRPropDataTable, DRPropData)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRShopDataTable, DRShopData)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRSkillTable, DRSkill)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DREnemyTable, DREnemy)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRGameEffectTable, DRGameEffect)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRPropertyTable, DRProperty)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DREquipPropertyTable, DREquipProperty)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRBulletTable, DRBullet)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DREnemySkillTable, DREnemySkill)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRPetTable, DRPet)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRPetUpgradeTable, DRPetUpgrade)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRGemPropertyTable, DRGemProperty)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DREquipTypGemTable, DREquipTypeGem)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRPropertyDataTable, DRPropertyData)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRForgeTable, DRForge)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRChallengeRewardTable, DRChallengeReward)
EMBERHOLD_SIMPLE_CONFIG_TABLE(DRSummonTable, DRSummon)

#undef EMBERHOLD_SIMPLE_CONFIG_TABLE

// Equipment rows, with indexes by career, quality, slot and suit for drops, shop boxes, dungeon
// rewards, the suit screens and the appearance list. Queries for a combination without rows throw
// ConfigError (MissingIndex) naming the table, the career, the quality and the slot.
class DREquipTable : public ConfigTable<DREquipTable, DREquip> {
public:
    static constexpr const char* TableName = "DREquipTable";
    using ConfigTable::ConfigTable;

    using EquipList = std::vector<const DREquip*>;
    using QualityLists = std::unordered_map<EquipQuality, EquipList, EquipQualityComparer, EquipQualityComparer>;
    using TypeLists = std::unordered_map<EquipType, EquipList, EquipTypeComparer, EquipTypeComparer>;
    using QualityTypeLists = std::unordered_map<EquipQuality, TypeLists, EquipQualityComparer, EquipQualityComparer>;
    using CareerQualityLists = std::unordered_map<RoleCareer, QualityLists, RoleCareerComparer, RoleCareerComparer>;
    using CareerQualityTypeLists = std::unordered_map<RoleCareer, QualityTypeLists, RoleCareerComparer, RoleCareerComparer>;

    // The equipment ids that no index holds (starting gear, paper-doll defaults); they stay in the
    // list and the key map.
    static bool IsExcludedId(int32_t id);

    // Builds the four indexes once; every query calls it first.
    void InitData() const;

    // A uniform random row of the career, quality and slot, outside any suit.
    const DREquip& GetRandomQualityEquipTypeEquip(RoleCareer career, EquipQuality quality, EquipType type) const;
    // A uniform random suit piece (isSuit) or other row of the career and quality.
    const DREquip& GetRandomQualityEquip(RoleCareer career, EquipQuality quality, bool isSuit) const;
    const DREquip& GetRandomEquip(RoleCareer career, EquipQuality quality, bool isSuit) const;
    // The six Mythic pieces of one suit for a career, in reverse file order.
    std::array<const DREquip*, 6> GetSuitEquips(RoleCareer career, int32_t suitId) const;
    // Name ("{0}套装" from the first two characters of the suit's first Mythic piece) and id of every
    // suit of a career, in the file order of their first Mythic piece.
    std::vector<std::pair<std::string, int32_t>> GetSuitData(RoleCareer career) const;
    // The rows of a slot whose first quality is Epic or better.
    const EquipList& GetClothDataWithType(EquipType type) const;

    template <class T>
    static const T& GetRandomListValue(const std::vector<T>& datas);

    // The built indexes (empty until the first query), for inspection.
    const CareerQualityLists& NoSuitEquipDatas() const { return m_NoSuitEquipDatas; }
    const CareerQualityLists& SuitEquips() const { return m_SuitEquips; }
    const CareerQualityTypeLists& QualityEquipTypeData() const { return m_QualityEquipTypeData; }
    const TypeLists& ClothDatas() const { return m_ClothDatas; }

private:
    const EquipList& PickList(RoleCareer career, EquipQuality quality, bool isSuit) const;
    static int32_t RandomIndex(size_t count);

    mutable bool m_Built = false;
    mutable CareerQualityLists m_NoSuitEquipDatas;
    mutable CareerQualityLists m_SuitEquips;
    mutable CareerQualityTypeLists m_QualityEquipTypeData;
    mutable TypeLists m_ClothDatas;
};

template <class T>
const T& DREquipTable::GetRandomListValue(const std::vector<T>& datas) {
    if (datas.empty())
        throw ConfigError(ConfigErrorKind::MissingIndex, TableName, ConfigError::NoOffset, "random pick from an empty list");
    return datas[static_cast<size_t>(RandomIndex(datas.size()))];
}

// Appearance parts, with an index by body part.
class DRBodyVieTable : public ConfigTable<DRBodyVieTable, DRBodyView> {
public:
    static constexpr const char* TableName = "DRBodyVieTable";
    using ConfigTable::ConfigTable;

    using PartList = std::vector<const DRBodyView*>;

    void InitDatas() const;
    // The parts of one body part in reverse file order; nullptr when the body part has none.
    const PartList* GetPartDatas(BodyPart part) const;

private:
    mutable bool m_Built = false;
    mutable std::unordered_map<BodyPart, PartList, BodyPartComparer, BodyPartComparer> m_DicDatas;
};

}  // namespace GameLogic

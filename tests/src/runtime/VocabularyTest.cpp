/*
 * Pins down the names, icons, colours, weights and display lines that StaticUtility gives for enum
 * values, and the rules that depend on the career in play. The first tests are plain lookups and
 * need no setup. The career tests serve a few rows through the ConfigSystem and set
 * PlayerData::RoleData, because the rules take the current career from there and its lists from
 * the career row. Most of them change the career or remove the role half way to show how the same
 * call then answers.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "tests/src/config/ConfigFixtures.h"

using namespace GameLogic;
using GameLogic::Testing::Json;
using GameLogic::Testing::Row;

namespace {

// ---- Tables of enums ----

TEST(VocabularyTest, QualitiesHaveTheirColoursNamesFramesAndMaterials) {
    struct Case {
        EquipQuality Quality;
        Platform::Color Color;
        const char* Name;
        const char* Bg;
        const char* MatIcon;
        int MatCount;
    };
    // The last two rows share one result: None and a number outside the enum both get the fallback
    // entry. The three qualities from Legend to Mythic differ in colour and name but share frame,
    // material icon and count.
    const Case cases[] = {
        {EquipQuality::Common, {1, 1, 1, 1}, "普通", "Frame_Type1_01", "Tex_Res_Common_Mat", 5},
        {EquipQuality::Rare, {0.45f, 0.8f, 1, 1}, "稀有", "Frame_Type1_03", "Tex_Res_Rare_Mat", 10},
        {EquipQuality::Epic, {0.95f, 0.52f, 0.95f, 1}, "史诗", "Frame_Type1_04", "Tex_Res_Epic_Mat", 30},
        {EquipQuality::Legend, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, "传说", "Frame_Type1_05", "Tex_Res_Legend_Mat", 1},
        {EquipQuality::Inherit, {0, 1, 1, 1}, "超凡", "Frame_Type1_05", "Tex_Res_Legend_Mat", 1},
        {EquipQuality::Mythic, {1, 0.25f, 0.25f, 1}, "神话", "Frame_Type1_05", "Tex_Res_Legend_Mat", 1},
        {EquipQuality::None, {0.709f, 1, 0.37f, 1}, "套装", "Frame_Type1_02", "Tex_Res_Legend_Mat", 1},
        {static_cast<EquipQuality>(9), {0.709f, 1, 0.37f, 1}, "套装", "Frame_Type1_02", "Tex_Res_Legend_Mat", 1},
    };
    for (const auto& c : cases) {
        // The number of the quality is added to each failure message, since several rows expect
        // the same texts.
        SCOPED_TRACE(static_cast<int>(c.Quality));
        EXPECT_EQ(StaticUtility::GetQualityColor(c.Quality), c.Color);
        EXPECT_EQ(StaticUtility::GetQualityName(c.Quality), c.Name);
        EXPECT_EQ(StaticUtility::GetQualityBg(c.Quality), c.Bg);
        EXPECT_EQ(StaticUtility::GetQualityMatIcon(c.Quality), c.MatIcon);
        EXPECT_EQ(StaticUtility::GetQualityMatCount(c.Quality), c.MatCount);
    }
}

TEST(VocabularyTest, SlotsCareersAndGemsHaveTheirNamesAndIcons) {
    EXPECT_EQ(StaticUtility::GetEquipName(EquipType::Head), "头盔");
    EXPECT_EQ(StaticUtility::GetEquipIcon(EquipType::Head), "ItemIcon_Helmet");
    EXPECT_EQ(StaticUtility::GetEquipName(EquipType::SubWeapon), "副武器");
    EXPECT_EQ(StaticUtility::GetEquipIcon(EquipType::SubWeapon), "ItemIcon_Back");
    EXPECT_EQ(StaticUtility::GetEquipIcon(EquipType::Weapon), "ItemIcon_Sword1H");
    EXPECT_EQ(StaticUtility::GetEquipName(EquipType::Necklace), "项链");
    // Numbers outside the enum, above or below, give an empty text and no error.
    EXPECT_EQ(StaticUtility::GetEquipName(static_cast<EquipType>(10)), "");
    EXPECT_EQ(StaticUtility::GetEquipIcon(static_cast<EquipType>(-1)), "");

    EXPECT_EQ(StaticUtility::GetCareerName(RoleCareer::Warrior), "狂战士");
    EXPECT_EQ(StaticUtility::GetCareerName(RoleCareer::Summon), "召唤师");
    // None has a name to show, but no icon.
    EXPECT_EQ(StaticUtility::GetCareerName(RoleCareer::None), "无限制");
    EXPECT_EQ(StaticUtility::GetCareerIcon(RoleCareer::None), "");
    // The crossed pair.
    EXPECT_EQ(StaticUtility::GetCareerIcon(RoleCareer::TwoSword), "set_icon_role_assassin");
    EXPECT_EQ(StaticUtility::GetCareerIcon(RoleCareer::Assassin), "set_icon_role_ranger");

    EXPECT_EQ(StaticUtility::GetGemName(GemType::RedGem), "红宝石");
    EXPECT_EQ(StaticUtility::GetGemName(GemType::BrownGem), "棕宝石");
    EXPECT_EQ(StaticUtility::GetGemName(static_cast<GemType>(8)), "");
}

// Float arithmetic leaves stray last digits (0.6 * 11 is 6.6000004): no text shows them.
TEST(VocabularyTest, DecimalsShowTheDigitsTheValueHasAndNoMore) {
    // The cases show rounding to two decimals with the zeros at the end dropped: 21.103 becomes
    // 21.10 and then "21.1". -0.004 rounds to zero and must lose its minus sign, and large values
    // appear without exponent or grouping.
    const std::pair<float, const char*> cases[] = {
        {0.6f * 11.0f, "6.6"}, {115.0f, "115"}, {21.103f, "21.1"}, {175.6f, "175.6"}, {0.1f + 0.2f, "0.3"},
        {12.5f, "12.5"}, {0.004f, "0"}, {-0.004f, "0"}, {-3.25f, "-3.25"}, {1234567.0f, "1234567"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(StaticUtility::DecimalText(value), text) << value;
    // The percent form is the same text with the sign added, so it shows no stray digits either.
    EXPECT_EQ(StaticUtility::PercentText(0.6f * 11.0f), "6.6%");
    // The property lines must use the same trimming, whether the property is shown as a percentage
    // or as a plain number.
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::Critical, 0.6f * 11.0f, ""), "<color=#FDF5BE>+6.6%</color> 暴击率");
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::Attack, 175.60001f, ""), "<color=#FDF5BE>+175.6</color> 攻击");
}

TEST(VocabularyTest, PropertyTextsAndWeights) {
    struct Case {
        PropertyType Property;
        // The expected result of GetPropertyPowerParameter for this property.
        float Weight;
        const char* Line;  // GetPropertyTxt with value 12.5 and no colour
    };
    // Whether the value carries a percent sign depends on the property: Attack shows 12.5 and
    // AttackRate 12.5%. Armor shows its name alone, whatever the value.
    const Case cases[] = {
        {PropertyType::Attack, 50, "<color=#FDF5BE>+12.5</color> 攻击"},
        {PropertyType::AttackRate, 500, "<color=#FDF5BE>+12.5%</color> 攻击百分比"},
        {PropertyType::Armor, 30, "护甲"},
        {PropertyType::Health, 8, "<color=#FDF5BE>+12.5</color> 生命"},
        {PropertyType::CriticalDamage, 300, "<color=#FDF5BE>+12.5%</color> 暴击伤害"},
        {PropertyType::EnergyMaxAdd, 80, "<color=#FDF5BE>+12.5</color> 能量上限"},
        {PropertyType::HealthRecover, 10, "<color=#FDF5BE>+12.5</color> 每秒生命回复"},
        {PropertyType::EnergyRecover, 10, "<color=#FDF5BE>+12.5</color> 每秒能量回复"},
        {PropertyType::ElementDamage, 10, "<color=#FDF5BE>+12.5%</color> 元素伤害"},
        {PropertyType::ToxinDamageReduce, 50, "<color=#FDF5BE>+12.5%</color> 毒素伤害减免"},
        {PropertyType::AllDamageAdd, 10, "<color=#FDF5BE>+12.5%</color> 远|近|范围伤害"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Property));
        EXPECT_EQ(StaticUtility::GetPropertyPowerParameter(c.Property), c.Weight);
        EXPECT_EQ(StaticUtility::GetPropertyTxt(c.Property, 12.5f, ""), c.Line);
    }
    // Properties without a weight of their own get 10, including a number outside the enum.
    // ElementDamage and other rows above also expect 10, so 10 does not reveal which case applied.
    for (PropertyType p : {PropertyType::None, PropertyType::ArmorRate, PropertyType::AllDamageReduce,
                           PropertyType::BloodDamageUp, static_cast<PropertyType>(99)})
        EXPECT_EQ(StaticUtility::GetPropertyPowerParameter(p), 10.0f) << static_cast<int>(p);

    // The edge cases of the property line.
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::Armor, 100.0f, "FF0000"), "护甲");
    // A value of 0 leaves out the value part, together with the space after it.
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::Attack, 0.0f, ""), "攻击");
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::Attack, 5.0f, ""), "<color=#FDF5BE>+5</color> 攻击");
    // The colour is given without its # sign and applies to the name only; the value keeps its
    // fixed colour.
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::Dodge, 3.0f, "FF0000"),
              "<color=#FDF5BE>+3%</color> <color=#FF0000>闪避</color>");
    // A negative value is left out like 0, so the line never shows a plus sign before a minus.
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::Dodge, -3.0f, "FF0000"), "<color=#FF0000>闪避</color>");
    // This form gives the value part alone, as used at the front of the full line.
    EXPECT_EQ(StaticUtility::GetPropertyValueTxt(PropertyType::MoveSpeed, 0.1f), "<color=#FDF5BE>+0.1%</color>");

    // No value form: refused with a logged error instead of a text with a hole.
    Platform::LogCapture log;
    EXPECT_EQ(StaticUtility::GetPropertyValueTxt(PropertyType::ArmorRate, 4.0f), "");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Format is invalid."));
    // This property gives an empty line, not a bare separator, when there is no value to show.
    EXPECT_EQ(StaticUtility::GetPropertyTxt(PropertyType::PickupNumberAdd, 0.0f, ""), "");
}

// ---- Rules that read the career rows ----

// Career and skill rows of a small fixture, served through the config system; a warrior is in play.
class VocabularyCareerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Files.Put("DRGameEntityTable", {});
        // The two careers differ on purpose. The warrior has two entries in each list, so picks
        // can vary; the archer has a single damage type, so the pick is certain, and no elements,
        // so it is empty.
        m_Files.Put("DRCareerTable",
                    {Row("DRCareerTable", {{"Career", "Warrior"},
                                           {"DamageTypes", Json::array({"MeleeDamage", "RangeDamage"})},
                                           {"ElementDamage", Json::array({"PhysicalDamage", "FireDamage"})}}),
                     Row("DRCareerTable", {{"Career", "Archer"},
                                           {"DamageTypes", Json::array({"RemoteDamage"})},
                                           {"ElementDamage", Json::array()}})});
        // One skill is open to all careers and one belongs to each of the two careers, so any list
        // built from them shows which entries are skipped.
        m_Files.Put("DRSkillTable", {Row("DRSkillTable", {{"Id", 101}, {"CareerLimit", "None"}}),
                                     Row("DRSkillTable", {{"Id", 102}, {"CareerLimit", "Warrior"}}),
                                     Row("DRSkillTable", {{"Id", 103}, {"CareerLimit", "Archer"}})});
        // The source has to be set before Load, which reads the tables through it.
        ConfigSystem::SetFileSource(Testing::ServeFiles(m_Files.Files));
        Singleton<ConfigSystem>::Instance().Load();
        PlayCareer(RoleCareer::Warrior);
        Platform::Random::InitState(11u);
    }
    void TearDown() override {
        PlayerData::RoleData.reset();
        // The source is cleared before loading again, so the shared ConfigSystem does not keep the
        // fixture's rows for later tests.
        ConfigSystem::SetFileSource(nullptr);
        Singleton<ConfigSystem>::Instance().Load();
    }

    // Makes an equipment row with only its skill list filled. The order matters, as the last
    // usable entry wins.
    static DREquip Equip(std::vector<int32_t> skills) {
        DREquip row;
        row.SkillIds = std::move(skills);
        return row;
    }

    // Puts a new role in place of the old one, so nothing but the career carries meaning here. The
    // rules read it at each call, so a test may switch careers at any point.
    static void PlayCareer(RoleCareer career) {
        PlayerData::RoleData = std::make_shared<RoleData>();
        PlayerData::RoleData->Career = career;
    }

private:
    Testing::FakeFiles m_Files;
};

// A group property such as ElementDamage stands for a choice. Damage and element groups choose
// from the career's lists, while the two reduction groups choose from fixed lists that are the
// same for all careers.
TEST_F(VocabularyCareerTest, GroupPropertiesResolveToTheCareersConcreteOnes) {
    std::set<PropertyType> element, damage, reduce, elementReduce;
    // With 300 draws, missing one of at most six entries is practically impossible, so the sets
    // can be compared exactly.
    for (int i = 0; i < 300; ++i) {
        element.insert(StaticUtility::GetRandomProperty(PropertyType::ElementDamage));
        damage.insert(StaticUtility::GetRandomProperty(PropertyType::AllDamageAdd));
        reduce.insert(StaticUtility::GetRandomProperty(PropertyType::AllDamageReduce));
        elementReduce.insert(StaticUtility::GetRandomProperty(PropertyType::AllElementDamageReduce));
    }
    EXPECT_EQ(element, (std::set<PropertyType>{PropertyType::PhysicalDamage, PropertyType::FireDamage}));
    EXPECT_EQ(damage, (std::set<PropertyType>{PropertyType::MeleeDamage, PropertyType::RangeDamage}));
    EXPECT_EQ(reduce, (std::set<PropertyType>(StaticUtility::DamageReduces.begin(), StaticUtility::DamageReduces.end())));
    EXPECT_EQ(elementReduce.size(), 6u);
    // A property that is not a group is returned as it is.
    EXPECT_EQ(StaticUtility::GetRandomProperty(PropertyType::Attack), PropertyType::Attack);

    // An archer has no element list: the pick gives None.
    PlayCareer(RoleCareer::Archer);
    EXPECT_EQ(StaticUtility::GetRandomProperty(PropertyType::ElementDamage), PropertyType::None);
    // The only entry of the archer's list, so one draw is enough.
    EXPECT_EQ(StaticUtility::GetRandomProperty(PropertyType::AllDamageAdd), PropertyType::RemoteDamage);
}

// The reverse direction: a concrete property gives its group only if the career's lists contain
// it, and otherwise itself. The reductions give their group for any career.
TEST_F(VocabularyCareerTest, ConcretePropertiesResolveBackToTheirGroups) {
    struct Case {
        PropertyType Property;
        PropertyType Group;
    };
    const Case cases[] = {
        {PropertyType::PhysicalDamageReduce, PropertyType::AllElementDamageReduce},  // before the element list
        {PropertyType::DivineDamageReduce, PropertyType::AllElementDamageReduce},
        {PropertyType::RangeDamageReduce, PropertyType::AllDamageReduce},
        {PropertyType::FireDamage, PropertyType::ElementDamage},
        {PropertyType::MeleeDamage, PropertyType::AllDamageAdd},
        {PropertyType::IceDamage, PropertyType::IceDamage},        // not the warrior's element
        {PropertyType::RemoteDamage, PropertyType::RemoteDamage},  // not the warrior's damage type
        {PropertyType::Attack, PropertyType::Attack},
    };
    for (const auto& c : cases) EXPECT_EQ(StaticUtility::GetProperty(c.Property), c.Group) << static_cast<int>(c.Property);
    // A career passed in replaces the one in play: the same property stays as it is for the
    // warrior above, but is in the archer's list.
    EXPECT_EQ(StaticUtility::GetProperty(PropertyType::RemoteDamage, RoleCareer::Archer), PropertyType::AllDamageAdd);
}

TEST_F(VocabularyCareerTest, EquipSkillIsTheLastEntryTheCareerMayUse) {
    // Both skills are allowed, so the later one wins: 102, not 101.
    EXPECT_EQ(StaticUtility::GetEquipSkillId(Equip({101, 102})), 102);
    EXPECT_EQ(StaticUtility::GetEquipSkillId(Equip({101, 102, 103})), 102);  // the archer skill is skipped
    // 0 means that no skill is granted, either because none fits the career or because the list is
    // empty.
    EXPECT_EQ(StaticUtility::GetEquipSkillId(Equip({103})), 0);
    EXPECT_EQ(StaticUtility::GetEquipSkillId(Equip({})), 0);
    PlayCareer(RoleCareer::Archer);
    // The archer skips the warrior skill at the end and takes 103 before it. In the next list the
    // skipped entry comes first, and 101 is open to all.
    EXPECT_EQ(StaticUtility::GetEquipSkillId(Equip({101, 103, 102})), 103);
    EXPECT_EQ(StaticUtility::GetEquipSkillId(Equip({102, 101})), 101);
    // A missing skill row is an error of the table lookup.
    EXPECT_THROW(StaticUtility::GetEquipSkillId(Equip({999})), ConfigError);
}

TEST_F(VocabularyCareerTest, WithoutARoleInPlayGroupsStayAndNoSkillIsGranted) {
    PlayerData::RoleData.reset();
    Platform::LogCapture log;
    // Without a career there is no list to choose from, so the group itself comes back, and
    // FireDamage below likewise stays as it is.
    EXPECT_EQ(StaticUtility::GetRandomProperty(PropertyType::AllDamageAdd), PropertyType::AllDamageAdd);
    EXPECT_EQ(StaticUtility::GetProperty(PropertyType::FireDamage), PropertyType::FireDamage);
    // Still resolves, because the reduction groups do not depend on a career.
    EXPECT_EQ(StaticUtility::GetProperty(PropertyType::FireDamageReduce), PropertyType::AllElementDamageReduce);
    // Skill 101 has no career limit, yet it is not granted without a role.
    EXPECT_EQ(StaticUtility::GetEquipSkillId(Equip({101})), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no role is in play"));
}

}  // namespace

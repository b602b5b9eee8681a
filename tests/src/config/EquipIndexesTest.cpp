/*
 * Builds small equipment, body-part and weight tables in memory and checks the lookups derived
 * from their rows. Source rows are compiled to table bytes, read through a ConfigReader into a
 * table object, and then queried by career, quality, slot or suit. The equipment tests share a
 * fixture that holds one reader and one table, so Load has to run before Table() is used. Expected
 * id lists run backwards through the file order, which makes the order of the rows passed to Load
 * part of each test. Lookups that find nothing are checked too: equipment queries throw a
 * ConfigError naming the combination, while a missing body part gives null.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Random.h"
#include "tests/src/config/ConfigFixtures.h"

namespace GameLogic {
namespace {

using Testing::Json;
using Testing::Row;

// Names only the columns the index tests vary. Leaving out suit gives 0, and such rows are the
// ones expected in NoSuitEquipDatas.
Json Equip(int id, const char* name, const char* type, Json qualitys, Json careers, int suit = 0) {
    return Row("DREquipTable", {{"Id", id}, {"Name", name}, {"EquipType", type}, {"Qualitys", qualitys},
                                {"Career", careers}, {"Suit", suit}});
}

class EquipIndexesTest : public ::testing::Test {
protected:
    // Replaces the reader and the table together, so row pointers and index references taken from
    // an earlier table do not survive a second call.
    void Load(const std::vector<Json>& rows) {
        m_Reader = ConfigReader(Testing::TableBytes("DREquipTable", rows), "drequiptable");
        m_Table = std::make_unique<DREquipTable>(m_Reader);
    }
    // Dereferences m_Table, which is null until Load has run.
    const DREquipTable& Table() { return *m_Table; }

    // Declared before m_Table, so it is destroyed after the table that was built from it.
    ConfigReader m_Reader;
    std::unique_ptr<DREquipTable> m_Table;
};

std::vector<int> Ids(const std::vector<const DREquip*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row->Id);
    return ids;
}

TEST_F(EquipIndexesTest, RowsAreIndexedByCareerQualityAndSlotInReverseFileOrder) {
    // Each row covers one rule: 10 and 11 share Warrior and Legend but differ in first quality, 12
    // has no careers, 13 lists None before Magic, and 4002 has an excluded id.
    Load({Equip(10, "铁剑", "Weapon", {"Epic", "Legend"}, {"Warrior", "Archer"}),
          Equip(11, "木剑", "Weapon", {"Rare", "Legend"}, {"Warrior"}),
          Equip(12, "布帽", "Head", {"Common"}, Json::array()),
          Equip(13, "通用盔", "Head", {"Common"}, {"None", "Magic"}),
          Equip(4002, "默认甲", "Armor", {"Mythic"}, {"None"})});

    // The reference is taken before the index is filled and read afterwards, so InitData must fill
    // this same map in place.
    const auto& noSuit = Table().NoSuitEquipDatas();  // empty until the first query
    EXPECT_TRUE(noSuit.empty());
    Table().InitData();
    // Legend is the second quality of both rows, so a row is indexed under each quality it lists,
    // not just the first.
    EXPECT_EQ(Ids(noSuit.at(RoleCareer::Warrior).at(EquipQuality::Legend)), (std::vector<int>{11, 10}));
    EXPECT_EQ(Ids(noSuit.at(RoleCareer::Warrior).at(EquipQuality::Epic)), std::vector<int>{10});
    EXPECT_EQ(Ids(noSuit.at(RoleCareer::Archer).at(EquipQuality::Legend)), std::vector<int>{10});
    // Row 10 creates the Archer entry, so at() succeeds; Rare comes from row 11 alone, which is
    // for Warrior.
    EXPECT_EQ(noSuit.at(RoleCareer::Archer).count(EquipQuality::Rare), 0u);
    // Empty careers and None first both mean every career, None included.
    for (RoleCareer career : {RoleCareer::None, RoleCareer::Warrior, RoleCareer::Summon})
        EXPECT_EQ(Ids(Table().QualityEquipTypeData().at(career).at(EquipQuality::Common).at(EquipType::Head)),
                  (std::vector<int>{13, 12}));
    // Appearance rows: first quality Epic or better; the excluded id is in no index.
    EXPECT_EQ(Ids(Table().GetClothDataWithType(EquipType::Weapon)), std::vector<int>{10});
    // Row 4002 starts with Mythic and would qualify as an appearance row, so its absence is due to
    // its id. Lookup by id still finds it.
    EXPECT_EQ(Table().ClothDatas().count(EquipType::Armor), 0u);
    EXPECT_EQ(Table().Get(4002).Id, 4002);
    EXPECT_EQ(noSuit.at(RoleCareer::None).count(EquipQuality::Mythic), 0u);
}

// The count notices an id added or dropped anywhere below 10000, while the samples pin edges of
// the set, such as 4003 inside and 4004 outside.
TEST_F(EquipIndexesTest, ExcludedIdsAreTheTwentyNineFixedOnes) {
    int count = 0;
    for (int id = 0; id < 10000; ++id) count += DREquipTable::IsExcludedId(id) ? 1 : 0;
    EXPECT_EQ(count, 29);
    for (int id : {1000, 1100, 1200, 1300, 1400, 1500, 2000, 2300, 3099, 4000, 4003, 5001, 6002, 7003, 8000})
        EXPECT_TRUE(DREquipTable::IsExcludedId(id)) << id;
    for (int id : {4004, 3999, 1001, 9000}) EXPECT_FALSE(DREquipTable::IsExcludedId(id)) << id;
}

TEST_F(EquipIndexesTest, RandomPicksStayInTheirListAndMissingCombinationsFailByName) {
    Load({Equip(20, "短刀", "Weapon", {"Common"}, {"Assassin"}), Equip(21, "长刀", "Weapon", {"Common"}, {"Assassin"}),
          Equip(22, "刀鞘", "SubWeapon", {"Common"}, {"Assassin"})});
    // A fixed seed gives the same sequence of picks on each run, so the checks on which ids turn
    // up cannot fail by chance.
    Platform::Random::InitState(7);
    std::vector<int> seen;
    for (int i = 0; i < 50; ++i) {
        seen.push_back(Table().GetRandomQualityEquipTypeEquip(RoleCareer::Assassin, EquipQuality::Common, EquipType::Weapon).Id);
        // This pick is not bound to a slot, so the SubWeapon row 22 is a valid result beside the
        // two weapons.
        seen.push_back(Table().GetRandomEquip(RoleCareer::Assassin, EquipQuality::Common, false).Id);
    }
    for (int id : seen) EXPECT_TRUE(id == 20 || id == 21 || id == 22) << id;
    // Both weapons must appear among the hundred picks; a pick that returned the same row each
    // time would fail here.
    EXPECT_NE(std::count(seen.begin(), seen.end(), 20), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), 21), 0);

    struct Missing {
        std::function<void()> Query;
        const char* Text;
    };
    // The queries miss at different depths: an absent slot, an absent career, an absent quality,
    // no suit pieces, and no appearance row. GetSuitEquips takes no quality, yet its error names
    // Mythic, because suits are looked up among Mythic rows.
    const Missing missing[] = {
        {[&] { Table().GetRandomQualityEquipTypeEquip(RoleCareer::Assassin, EquipQuality::Common, EquipType::Ring); },
         "career Assassin, quality Common, slot Ring"},
        {[&] { Table().GetRandomQualityEquipTypeEquip(RoleCareer::Magic, EquipQuality::Common, EquipType::Weapon); },
         "career Magic, quality Common, slot Weapon"},
        {[&] { Table().GetRandomQualityEquip(RoleCareer::Assassin, EquipQuality::Legend, false); },
         "career Assassin, quality Legend"},
        {[&] { Table().GetRandomEquip(RoleCareer::Assassin, EquipQuality::Common, true); }, "suit"},
        {[&] { Table().GetSuitEquips(RoleCareer::Assassin, 1); }, "career Assassin, quality Mythic"},
        {[&] { Table().GetClothDataWithType(EquipType::Head); }, "slot Head"},
    };
    for (const auto& m : missing) {
        try {
            m.Query();
            // Reached only when the query returned normally, so a lookup that quietly gives back
            // something is reported as well.
            ADD_FAILURE() << m.Text << ": no error";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.Kind(), ConfigErrorKind::MissingIndex);
            EXPECT_NE(std::string(e.what()).find("DREquipTable"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(m.Text), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(Table().GetSuitData(RoleCareer::Assassin).empty());  // no suit pieces: an empty list
}

TEST_F(EquipIndexesTest, SuitsListTheirPiecesAndNames) {
    std::vector<Json> rows;
    // Suit 7 pieces A..., suit 3 pieces; file order: A (7), B (3), C (7), then the rest.
    const char* slots[] = {"Head", "Shoulder", "Hand", "Shoes", "Armor", "Belt"};
    // The only suit piece that also lists Legend; the random suit pick near the end depends on
    // that.
    rows.push_back(Equip(100, "烈焰头盔", slots[0], {"Legend", "Mythic"}, {"Warrior"}, 7));
    rows.push_back(Equip(200, "寒霜头盔", slots[0], {"Mythic"}, {"Warrior"}, 3));
    for (int i = 1; i < 6; ++i) rows.push_back(Equip(100 + i, "烈焰护具", slots[i], {"Mythic"}, {"Warrior"}, 7));
    for (int i = 1; i < 6; ++i) rows.push_back(Equip(200 + i, "寒霜护具", slots[i], {"Mythic"}, {"Warrior"}, 3));
    rows.push_back(Equip(300, "残缺之盔", "Head", {"Mythic"}, {"Warrior"}, 9));  // only one piece
    Load(rows);

    auto suits = Table().GetSuitData(RoleCareer::Warrior);
    ASSERT_EQ(suits.size(), 3u);
    // A suit is named by the first two characters of a piece's name plus 套装, so 烈焰头盔 gives 烈焰套装.
    // Suits come in the order they first appear in the file, 7, 3, 9, not by number.
    EXPECT_EQ(suits[0], (std::pair<std::string, int32_t>{"烈焰套装", 7}));
    EXPECT_EQ(suits[1], (std::pair<std::string, int32_t>{"寒霜套装", 3}));
    EXPECT_EQ(suits[2], (std::pair<std::string, int32_t>{"残缺套装", 9}));

    auto pieces = Table().GetSuitEquips(RoleCareer::Warrior, 7);
    std::vector<int> ids;
    for (const auto* p : pieces) ids.push_back(p->Id);
    EXPECT_EQ(ids, (std::vector<int>{105, 104, 103, 102, 101, 100}));  // reverse file order
    // Row 100 is the single candidate for Legend with a suit, so the result does not depend on the
    // random state.
    EXPECT_EQ(Table().GetRandomQualityEquip(RoleCareer::Warrior, EquipQuality::Legend, true).Id, 100);

    // Fewer than six pieces would hand out empty entries: an error naming the suit instead.
    try {
        // GetSuitData still lists suit 9 above; the demand for six pieces is made here.
        Table().GetSuitEquips(RoleCareer::Warrior, 9);
        ADD_FAILURE() << "incomplete suit returned";
    } catch (const ConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("suit 9 has 1 of six pieces"), std::string::npos) << e.what();
    }
}

TEST_F(EquipIndexesTest, MoreThanSixPiecesFailInsteadOfWritingPastTheArray) {
    std::vector<Json> rows;
    // Seven pieces, one more than a suit holds.
    for (int i = 0; i < 7; ++i) rows.push_back(Equip(500 + i, "七星之物", "Ring", {"Mythic"}, {"Magic"}, 4));
    Load(rows);
    EXPECT_THROW(Table().GetSuitEquips(RoleCareer::Magic, 4), ConfigError);
}

// A damaged table repeating careers and qualities must not make
// the index grow with the product of its lists: each row stands once in each of its lists.
TEST_F(EquipIndexesTest, RepeatedListEntriesEnterARowOnce) {
    // Each row repeats 300 qualities and 300 careers, 90000 combinations. If repeats were entered,
    // the suit would hold more than six pieces and GetSuitEquips would throw, as in the test
    // before.
    std::vector<std::string> qualities(300, "Mythic");
    std::vector<std::string> careers(300, "Magic");
    std::vector<Json> rows;
    // The six pieces share the Ring slot and are still accepted, so the suit lookup counts pieces
    // and does not ask for six different slots.
    for (int i = 0; i < 6; ++i) rows.push_back(Equip(600 + i, "重复之物", "Ring", qualities, careers, 5));
    Load(rows);
    auto pieces = Table().GetSuitEquips(RoleCareer::Magic, 5);
    std::vector<int> ids;
    for (const auto* p : pieces) ids.push_back(p->Id);
    EXPECT_EQ(ids, (std::vector<int>{605, 604, 603, 602, 601, 600}));
}

TEST(BodyViewIndexTest, PartsAreListedByBodyPartInReverseFileOrder) {
    ConfigReader reader(Testing::TableBytes("DRBodyVieTable",
                                            {Row("DRBodyVieTable", {{"Id", 1}, {"PartType", "Hair"}}),
                                             Row("DRBodyVieTable", {{"Id", 2}, {"PartType", "Eyes"}}),
                                             Row("DRBodyVieTable", {{"Id", 3}, {"PartType", "Hair"}})}),
                        "drbodyvietable");
    DRBodyVieTable table(reader);
    const auto* hair = table.GetPartDatas(BodyPart::Hair);
    ASSERT_NE(hair, nullptr);
    ASSERT_EQ(hair->size(), 2u);
    EXPECT_EQ((*hair)[0]->Id, 3);
    EXPECT_EQ((*hair)[1]->Id, 1);
    // A part without rows gives null, not an error, so callers must check the pointer.
    EXPECT_EQ(table.GetPartDatas(BodyPart::Cape), nullptr);
}

TEST(EquipWeightsTest, ZeroWeightsAreDroppedAndTheMapIsKept) {
    ConfigReader reader(Testing::TableBytes("DREquipPropertyTable",
                                            {Row("DREquipPropertyTable",
                                                 {{"Equip", "Ring"},
                                                  {"RandomProperty", {{"Attack", 5}, {"Health", 0}, {"Critical", 2}}}})}),
                        "drequippropertytable");
    DREquipPropertyTable table(reader);
    const DREquipProperty& row = table.Get(EquipType::Ring);
    const auto& weights = row.GetEquipWeights();
    EXPECT_EQ(weights, (ConfigMap<PropertyType, int32_t>{{PropertyType::Attack, 5}, {PropertyType::Critical, 2}}));
    // A second call must return the same object, so the filtered map is built once and earlier
    // references stay usable.
    EXPECT_EQ(&row.GetEquipWeights(), &weights);
    // The source column keeps its three entries, Health with 0 included; the filter works on a
    // separate map.
    EXPECT_EQ(row.RandomProperty.size(), 3u);
}

}  // namespace
}  // namespace GameLogic

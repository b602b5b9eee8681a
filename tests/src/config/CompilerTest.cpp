/*
 * Drives the table compiler at four depths: rows of one table, raw source text, a set of tables
 * that refer to each other, and a whole source directory. Problems come back as lists instead of
 * exceptions, and the tests compare their text, so wording, row index and key are part of what is
 * fixed here. Rows are built with the Row fixture, which fills in every default, so a case differs
 * from a valid row only in the fields it names. The directory test works in a temporary folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/src/config/ConfigFixtures.h"

namespace GameLogic {
namespace {

using Testing::Json;
using Testing::Row;

// Hands back the problems only. The codec pointer is used unchecked, so the table name must be a
// known one. The file name passed in is what the expected texts begin with.
std::vector<SourceProblem> CompileOne(const char* table, const Json& rows) {
    std::vector<SourceProblem> problems;
    FindTableCodec(table)->Compile(rows, std::string(table) + ".json", problems);
    return problems;
}

TEST(CompilerTest, SourceErrorsNameFileRowKeyAndField) {
    // Text is searched for within the message, so a case may give only the part that matters to
    // it.
    struct Case {
        const char* Name;
        const char* Table;
        Json Rows;
        std::string Text;
    };
    // Row always supplies every field, so a missing one has to be erased afterwards.
    Json missing = Row("DRMusicTable", {{"Id", 3}});
    missing.erase("Volume");
    // Row indexes count from 0, and the key is shown as written, even when it is the faulty value,
    // as in 2.5. The integer 4294967296 is 2^32, one more than 32 bits can hold. "Legend" and "4"
    // collide because an enum key may be given by name or by number, and both name the same
    // member. "Volum" yields one problem, not two, since Volume is still there with its default.
    const Case cases[] = {
        {"unknown field", "DRMusicTable", Json::array({Row("DRMusicTable", {{"Id", 1}, {"Volum", 0.5}})}),
         "DRMusicTable.json: row 0 (key 1): field Volum: unknown field"},
        {"wrong kind", "DRMusicTable", Json::array({Row("DRMusicTable", {{"Id", 2}, {"Volume", "loud"}})}),
         "DRMusicTable.json: row 0 (key 2): field Volume: expected a number, found a text"},
        {"fraction in an int", "DRMusicTable", Json::array({Row("DRMusicTable", {{"Id", 2.5}})}),
         "DRMusicTable.json: row 0 (key 2.5): field Id: expected an integer, found a number"},
        {"int out of range", "DRMusicTable", Json::array({Row("DRMusicTable", {{"Id", 4294967296LL}})}),
         "field Id: integer out of the 32-bit range"},
        {"missing field", "DRMusicTable", Json::array({missing}),
         "DRMusicTable.json: row 0 (key 3): field Volume: missing field"},
        {"duplicate key", "DRMusicTable",
         Json::array({Row("DRMusicTable", {{"Id", 4}}), Row("DRMusicTable", {{"Id", 4}})}),
         "DRMusicTable.json: row 1 (key 4): field Id: duplicate key (also row 0)"},
        {"unknown enum member", "DRCareerTable",
         Json::array({Row("DRCareerTable", {{"Career", "Warrior"}, {"DamageTypes", {"MeleeDamage", "Melee"}}})}),
         "DRCareerTable.json: row 0 (key Warrior): field DamageTypes[1]: unknown enum member \"Melee\""},
        {"unknown map key", "DRBattleLevelTable",
         Json::array({Row("DRBattleLevelTable", {{"Id", 1}, {"EquipDropRate", {{"Legendary", 1.0}}}})}),
         "field EquipDropRate.Legendary: unknown enum member \"Legendary\""},
        {"same map key twice", "DRBattleLevelTable",
         Json::array({Row("DRBattleLevelTable", {{"Id", 1}, {"EquipDropRate", {{"Legend", 1.0}, {"4", 2.0}}}})}),
         "field EquipDropRate.4: duplicate key"},
        {"unknown field of a value", "DRBulletTable",
         Json::array({Row("DRBulletTable", {{"Id", 9}, {"ExplosionRange", {{"X", 1}, {"Y", 2}, {"Z", 3}}}})}),
         "DRBulletTable.json: row 0 (key 9): field ExplosionRange.Z: unknown field"},
        {"not a row", "DRMusicTable", Json::array({5}), "DRMusicTable.json: row 0: expected a row object, found an integer"},
        {"not an array", "DRMusicTable", Json::object(), "DRMusicTable.json: expected an array of row objects"},
    };
    for (const auto& c : cases) {
        auto problems = CompileOne(c.Table, c.Rows);
        // Exactly one problem means that a fault brings no follow-on reports. ASSERT is needed
        // because the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.Name;
        EXPECT_NE(problems[0].ToText().find(c.Text), std::string::npos) << c.Name << ": " << problems[0].ToText();
    }
}

TEST(CompilerTest, EnumsAcceptMemberNamesAndNumbers) {
    auto problems = CompileOne("DRCareerTable", Json::array({Row("DRCareerTable", {{"Career", 3}, {"DamageTypes", {"FireDamage", 23}}})}));
    EXPECT_TRUE(problems.empty());
    // The same row is compiled again because CompileOne does not return bytes. Reading them back
    // shows what the numbers became: 3 is found as Magic, and 23 comes out as MeleeDamage beside
    // the member given by name.
    auto bytes = CompileRowsOrThrow("DRCareerTable", Json::array({Row("DRCareerTable", {{"Career", 3}, {"DamageTypes", {"FireDamage", 23}}})}));
    ConfigReader reader(bytes, "drcareertable");
    DRCareerTable table(reader);
    EXPECT_EQ(table.Get(RoleCareer::Magic).DamageTypes, (std::vector<PropertyType>{PropertyType::FireDamage, PropertyType::MeleeDamage}));
}

// A parsed object holds each key once, so a repeat can be noticed only while the text is being
// parsed.
TEST(CompilerTest, DuplicateObjectKeysInTheSourceTextAreReported) {
    std::vector<SourceProblem> problems;
    auto parsed = ParseTableSource(R"([{"Id": 1, "Id": 2}, {"Id": 3, "X": {"A": 1, "A": 2}}])", "T.json", problems);
    EXPECT_FALSE(parsed.has_value());
    // Both repeats are found in one pass. The nested one is reported with its row and the inner
    // name A, without the X around it.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].ToText(), "T.json: row 0: field Id: the same key is written twice");
    EXPECT_EQ(problems[1].ToText(), "T.json: row 1: field A: the same key is written twice");

    // Emptied so that the count below covers the second text alone.
    problems.clear();
    EXPECT_FALSE(ParseTableSource("[{", "T.json", problems).has_value());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].Message.find("not valid JSON"), std::string::npos);
}

TEST(CompilerTest, ReferencesToMissingRowsAreErrors) {
    // Zeros are mixed in on purpose: BulletId 0 and the 0 in SkillIds produce no problem, so 0
    // counts as no reference. SkillIds holds 2, which exists, then 0, then 8, which does not, so
    // the fault is at index 2.
    std::vector<std::pair<std::string, Json>> sources = {
        {"DRGameEntityTable", Json::array({Row("DRGameEntityTable", {{"EntityId", 3001}})})},
        {"DRSkillTable", Json::array({Row("DRSkillTable", {{"Id", 1}}), Row("DRSkillTable", {{"Id", 2}, {"PreSkills", 1}}),
                                      Row("DRSkillTable", {{"Id", 3}, {"PreSkills", 77}})})},
        {"DREnemyTable", Json::array({Row("DREnemyTable", {{"Id", 1004}, {"Entity", 3001}, {"BulletId", 0}}),
                                      Row("DREnemyTable", {{"Id", 1005}, {"Entity", 3002}})})},
        {"DRChallengeRewardTable",
         Json::array({Row("DRChallengeRewardTable", {{"DungeonLevel", 0}, {"FreeReward", {{"Type", "Gold"}, {"Value", 1}}}})})},
        {"DREquipTable", Json::array({Row("DREquipTable", {{"Id", 9}, {"SkillIds", {2, 0, 8}}})})},
    };
    std::vector<CompiledTable> tables;
    auto problems = CompileSources(sources, tables);
    std::vector<std::string> texts;
    for (const auto& p : problems) texts.push_back(p.ToText());
    // The order is compared too, and it is not that of the sources: the equip problem precedes the
    // enemy one although its source comes last. "Gold" appears as 12, the enum's number, which is
    // looked up as a row key in a table that has no source here.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "DRSkillTable.json: row 2 (key 3): field PreSkills: names 77, which has no row in DRSkillTable",
                         "DREquipTable.json: row 0 (key 9): field SkillIds[2]: names 8, which has no row in DRSkillTable",
                         "DREnemyTable.json: row 1 (key 1005): field Entity: names 3002, which has no row in DRGameEntityTable",
                         "DRChallengeRewardTable.json: row 0 (key 0): field FreeReward.Type: names 12, which has no row in DRPropDataTable",
                     }));
    // Every codec yields a table, even though problems were found.
    EXPECT_EQ(tables.size(), AllTableCodecs().size());
    // A table without a source is an empty table.
    for (const auto& t : tables) {
        if (t.TableClass == "DRMusicTable") {
            EXPECT_EQ(t.Bytes, std::vector<uint8_t>{0x00});
        }
    }
}

TEST(CompilerTest, BuildWritesEveryTableOrNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder, and
    // remove_all clears what an earlier run with the same id may have left.
    fs::path root = fs::temp_directory_path() / ("emberhold_tablegen_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "src");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before BuildTables reads it.
    auto write = [&](const char* name, const std::string& text) { std::ofstream(root / "src" / name) << text; };
    write("DRMusicTable.json", Json::array({Row("DRMusicTable", {{"Id", 1000}, {"AssetName", "菜单"}})}).dump());

    EXPECT_TRUE(BuildTables(root / "src", root / "out").empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "out"), fs::directory_iterator()),
              static_cast<long>(AllTableCodecs().size()));
    // No source was written for this table, so its file is the single byte of an empty table.
    EXPECT_EQ(fs::file_size(root / "out" / "drskilltable"), 1u);

    // The valid DRMusicTable.json is still in the folder, so the absence of out2 shows that one
    // unknown name stops the output of every table.
    write("DRMusicTabel.json", "[]");
    auto problems = BuildTables(root / "src", root / "out2");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToText(), "DRMusicTabel.json: no table of this name");
    EXPECT_FALSE(fs::exists(root / "out2"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace GameLogic

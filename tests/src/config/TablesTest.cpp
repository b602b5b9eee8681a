/*
 * Checks how config tables are decoded from bytes, find their rows by key, link to rows of other
 * tables and report damage. Some tests hand bytes straight to a ConfigReader and build one table
 * from it. Others go through Tables with a FakeFiles loader, whose Calls list shows which files
 * were asked for and in what order, so that loading on demand and reading again can be checked.
 * The tests that use the ConfigSystem singleton install a file source that refers to a local
 * FakeFiles, and take it out again before that object is gone.
 */
#include <gtest/gtest.h>

#include <random>

#include "src/config/ConfigSystem.h"
#include "tests/src/config/ConfigFixtures.h"

namespace GameLogic {
namespace {

using Testing::FakeFiles;
using Testing::Json;
using Testing::Row;

// A single 0x00 byte is a complete file: a row count of 0 and nothing after it. A missing key then
// has two outcomes, null from GetOrDefault and a KeyNotFound error from Get.
TEST(TablesTest, AZeroRowCountGivesAnEmptyTable) {
    std::vector<uint8_t> bytes{0x00};
    ConfigReader reader(bytes, "druisoundtable");
    DRUISoundTable table(reader);
    EXPECT_TRUE(table.DataList().empty());
    EXPECT_EQ(table.GetOrDefault(1000), nullptr);
    try {
        table.Get(1000);
        // Reached only when the call above did not throw; without this line a Get that returned
        // would pass unnoticed.
        ADD_FAILURE() << "Get of a missing key returned";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.Kind(), ConfigErrorKind::KeyNotFound);
        // The error for a missing key names the table class, while the errors for damaged bytes
        // further down carry the lower-case file name given to the reader.
        EXPECT_EQ(e.Table(), "DRUISoundTable");
    }
}

TEST(TablesTest, RowsKeepFileOrderAndBytesAfterTheLastRowAreIgnored) {
    std::vector<uint8_t> bytes = Testing::TableBytes(
        "DRUISoundTable", {Row("DRUISoundTable", {{"Id", 1001}, {"AssetName", "Close"}, {"Volume", 0.5}}),
                           Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}, {"Priority", 3}})});
    // The row count of 2 decides where reading ends, so this tail is never decoded, whatever it
    // holds.
    bytes.insert(bytes.end(), {0xFF, 0x80, 0x12});
    ConfigReader reader(bytes, "druisoundtable");
    DRUISoundTable table(reader);
    ASSERT_EQ(table.DataList().size(), 2u);
    // Id 1001 was written first and stays first: DataList follows the file and is not sorted by
    // key.
    EXPECT_EQ(table.DataList()[0]->Id, 1001);
    EXPECT_EQ(table.DataList()[1]->Id, 1000);
    EXPECT_EQ(table[1000].AssetName, "Click");
    EXPECT_EQ(table.Get(1000).Priority, 3);
    // 0.5 has an exact float form, so plain equality holds after the round trip.
    EXPECT_EQ(table.Get(1001).Volume, 0.5f);
    // The same address, not just equal contents: both lookups lead to the one row object the table
    // holds.
    EXPECT_EQ(&table.Get(1001), table.GetOrDefault(1001));
}

// The key index is one open-addressed block: spread, negative and far-apart keys are all found,
// keys in between are not, and enum keys work the same way.
TEST(TablesTest, TheKeyIndexFindsEveryRowAmongManyAndNothingElse) {
    std::vector<Json> rows;
    std::vector<int32_t> keys;
    // Three interleaved groups without a common key: multiples of 3072 from 0 (0, 3072, 6144),
    // negatives from -1 to -298, and a run from 1000014 up to 1002093. For example i = 3 gives
    // 3072, i = 4 gives -4 and i = 5 gives 1000035.
    for (int32_t i = 0; i < 300; ++i) keys.push_back(i % 3 == 0 ? i * 1024 : i % 3 == 1 ? -i : 1000000 + i * 7);
    // The name repeats the key, so a lookup that lands on a wrong row is seen in its contents too.
    for (int32_t key : keys) rows.push_back(Row("DRGameEntityTable", {{"EntityId", key}, {"AssetName", "E" + std::to_string(key)}}));
    std::vector<uint8_t> bytes = Testing::TableBytes("DRGameEntityTable", rows);
    ConfigReader reader(bytes, "drgameentitytable");
    DRGameEntityTable table(reader);
    ASSERT_EQ(table.DataList().size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        // Row i was written from keys[i], so the index has to lead to exactly the i-th entry of
        // DataList.
        ASSERT_EQ(table.GetOrDefault(keys[i]), table.DataList()[i]) << keys[i];
        EXPECT_EQ(table.Get(keys[i]).AssetName, "E" + std::to_string(keys[i]));
    }
    // None of these was generated: 1 is the positive of the key -1, -300 lies just below the
    // lowest key -298, and 1000001 lies before 1000014, the first of the high run.
    for (int32_t missing : {1, 1023, 2047, -300, 1000001, 5}) EXPECT_EQ(table.GetOrDefault(missing), nullptr) << missing;

    std::vector<uint8_t> forms = Testing::TableBytes(
        "DRUIFormTable", {Row("DRUIFormTable", {{"Id", "UIMenuForm"}, {"AssetName", "A"}}),
                          Row("DRUIFormTable", {{"Id", "UIRoleSelectForm"}, {"AssetName", "B"}})});
    ConfigReader formReader(forms, "druiformtable");
    DRUIFormTable formTable(formReader);
    EXPECT_EQ(formTable.Get(UIFormId::UIRoleSelectForm).AssetName, "B");
    EXPECT_EQ(formTable.Get(UIFormId::UIMenuForm).AssetName, "A");
    EXPECT_EQ(formTable.GetOrDefault(UIFormId::UIGameResultForm), nullptr);
}

// Each case is a whole file cut or altered by hand. The error has to tell the kind of damage, the
// byte where the failing item starts and the file, so that a broken table can be traced from the
// message alone.
TEST(TablesTest, DamagedFilesFailWithKindTableAndOffset) {
    struct Case {
        const char* Name;
        std::vector<uint8_t> Bytes;
        ConfigErrorKind Kind;
        size_t Offset;
    };
    // Offsets count from 0 at the row count. In the truncated row, row 2 has its id at byte 3 and
    // its string length would be byte 4, just past the end. The string past the end announces 5
    // bytes with one left, and the offset is that of its length, byte 2. The duplicate is reported
    // at byte 3, where the second row begins.
    const Case cases[] = {
        // DRGameEntity rows: EntityId, AssetName.
        {"truncated row", {0x02, 0x01, 0x00, 0x02}, ConfigErrorKind::Serialization, 4},
        {"string past the end", {0x01, 0x01, 0x05, 0x61}, ConfigErrorKind::Serialization, 2},
        {"duplicate key", {0x02, 0x07, 0x00, 0x07, 0x00}, ConfigErrorKind::DuplicateKey, 3},
        // A row count with the top bit set (2^31 and -1) is damage, not an empty table.
        {"row count 2^31", {0xF0, 0x80, 0x00, 0x00, 0x00, 0x01, 0x00}, ConfigErrorKind::NegativeCount, 0},
        {"row count -1", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, ConfigErrorKind::NegativeCount, 0},
    };
    for (const auto& c : cases) {
        ConfigReader reader(c.Bytes, "drgameentitytable");
        try {
            DRGameEntityTable table(reader);
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.Kind(), c.Kind) << c.Name;
            EXPECT_EQ(e.Offset(), c.Offset) << c.Name;
            EXPECT_NE(std::string(e.what()).find("drgameentitytable"), std::string::npos) << e.what();
        }
    }
}

TEST(TablesTest, CollectionFieldsLowerCountsAndRejectNegativeCountsAndDuplicateMapKeys) {
    // DRSignIn: Day, ItemIcon (array of string). A count of 200 with 3 bytes left is lowered to 3,
    // which then reads three empty strings.
    {
        // Bytes 0x80 0xC8 are the count 200 in its two-byte form. Each of the three zero bytes
        // left is the length of one empty string.
        ConfigReader reader(std::vector<uint8_t>{0x01, 0x01, 0x80, 0xC8, 0x00, 0x00, 0x00}, "drsignintable");
        DRSignInTable table(reader);
        EXPECT_EQ(table.Get(1).ItemIcon.size(), 3u);
    }
    // Lowered to 2, but the two strings announce more bytes than exist.
    {
        // The first string wants 5 bytes and only one is left, so lowering the count does not hide
        // the damage.
        ConfigReader reader(std::vector<uint8_t>{0x01, 0x01, 0x80, 0xC8, 0x05, 0x05}, "drsignintable");
        EXPECT_THROW(DRSignInTable table(reader), ConfigError);
    }
    {
        // The five bytes from 0xF0 on hold the count -2. It is refused as negative, not lowered to
        // the bytes left, and the offset 2 is where the count starts.
        ConfigReader reader(std::vector<uint8_t>{0x01, 0x01, 0xF0, 0xFF, 0xFF, 0xFF, 0xFE}, "drsignintable");
        try {
            DRSignInTable table(reader);
            ADD_FAILURE() << "negative count loaded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.Kind(), ConfigErrorKind::NegativeCount);
            EXPECT_EQ(e.Offset(), 2u);
        }
    }
    // DREquipProperty: Equip, BaseProperty, BasePropertyRadio, RandomProperty {Attack: 5, Attack: 2}.
    {
        // Row count 1, Equip 0, BaseProperty 1, the float 1.0 in four bytes, then a map of 2
        // entries: key 1 with 5 and key 1 with 2. The repeated key stands at byte 10, which is the
        // offset expected below.
        std::vector<uint8_t> bytes{0x01, 0x00, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x02, 0x01, 0x05, 0x01, 0x02};
        ConfigReader reader(bytes, "drequippropertytable");
        try {
            DREquipPropertyTable table(reader);
            ADD_FAILURE() << "duplicate map key loaded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.Kind(), ConfigErrorKind::DuplicateKey);
            EXPECT_EQ(e.Offset(), 10u);
        }
    }
}

// PreSkills points into the table that is being loaded. Resolving it must find that table already
// there, not ask the loader for it again, which the single entry in Calls shows.
TEST(TablesTest, SkillReferencesResolveAgainstTheSameTableLoadedOnce) {
    FakeFiles files;
    files.Put("DRSkillTable", {Row("DRSkillTable", {{"Id", 1}, {"PreSkills", 0}}),
                               Row("DRSkillTable", {{"Id", 2}, {"PreSkills", 1}}),
                               Row("DRSkillTable", {{"Id", 3}, {"PreSkills", 2}})});
    Tables tables(files.Loader());
    const DRSkillTable& skills = tables.DRSkillTable();
    // No row has the Id 0, so a skill without a predecessor gets a null reference and no error.
    EXPECT_EQ(skills.Get(1).PreSkills_Ref, nullptr);
    EXPECT_EQ(skills.Get(2).PreSkills_Ref, &skills.Get(1));
    EXPECT_EQ(skills.Get(3).PreSkills_Ref, &skills.Get(2));
    EXPECT_EQ(&tables.DRSkillTable(), &skills);
    EXPECT_EQ(files.Calls, std::vector<std::string>{"drskilltable"});
}

TEST(TablesTest, ReferencesLoadTheirTablesInOrder) {
    FakeFiles files;
    files.Put("DRSkillTable", {Row("DRSkillTable", {{"Id", 7000}})});
    files.Put("DREquipTable", {Row("DREquipTable", {{"Id", 1}, {"SkillIds", {7000, 9999}}, {"Qualitys", {"Common"}}}),
                               Row("DREquipTable", {{"Id", 2}})});
    files.Put("DRGameEntityTable", {Row("DRGameEntityTable", {{"EntityId", 1001}})});
    files.Put("DRCareerTable", {Row("DRCareerTable", {{"Career", "Warrior"}, {"EntityId", 1001}}),
                                Row("DRCareerTable", {{"Career", "Archer"}, {"EntityId", 4242}})});
    Tables tables(files.Loader());

    const DREquipTable& equips = tables.DREquipTable();
    // The equipment file is read first; the skill file follows because row 1 names skills to
    // resolve.
    EXPECT_EQ(files.Calls, (std::vector<std::string>{"drequiptable", "drskilltable"}));
    const DREquip& first = equips.Get(1);
    ASSERT_EQ(first.SkillIds_Ref.size(), 2u);
    EXPECT_EQ(first.SkillIds_Ref[0], &tables.DRSkillTable().Get(7000));
    // An id without a row keeps its place as null, so SkillIds_Ref[i] still belongs to
    // SkillIds[i]. Code that walks the references has to expect nulls.
    EXPECT_EQ(first.SkillIds_Ref[1], nullptr);
    EXPECT_TRUE(equips.Get(2).SkillIds_Ref.empty());

    const DRCareerTable& careers = tables.DRCareerTable();
    EXPECT_EQ(careers.Get(RoleCareer::Warrior).EntityId_Ref, &tables.DRGameEntityTable().Get(1001));
    EXPECT_EQ(careers.Get(RoleCareer::Archer).EntityId_Ref, nullptr);
    EXPECT_EQ(files.Calls.back(), "drgameentitytable");
}

// A referenced table is loaded only when a row has something to look up in it, so equipment with
// empty SkillIds can be used even though no skill file exists here.
TEST(TablesTest, EquipmentWithoutSkillsDoesNotLoadTheSkillTable) {
    FakeFiles files;
    files.Put("DREquipTable", {Row("DREquipTable", {{"Id", 1}})});
    Tables tables(files.Loader());
    tables.DREquipTable();
    EXPECT_FALSE(tables.IsLoaded("DRSkillTable"));
    EXPECT_EQ(files.Calls, std::vector<std::string>{"drequiptable"});
}

// The same Tables object goes through three attempts: file missing, file damaged, file good. A
// failure must leave nothing behind that would block the later good load.
TEST(TablesTest, AFailedLoadIsNotStoredAndTheNextCallReadsTheFileAgain) {
    FakeFiles files;
    Tables tables(files.Loader());
    try {
        tables.DRMusicTable();
        ADD_FAILURE() << "missing file loaded";
    } catch (const ConfigError& e) {
        EXPECT_EQ(e.Kind(), ConfigErrorKind::MissingFile);
        EXPECT_STREQ(e.what(), "LoadByteBuf failed: drmusictable");
    }
    files.Files["drmusictable"] = {0x01, 0x81};  // truncated
    EXPECT_THROW(tables.DRMusicTable(), ConfigError);
    EXPECT_FALSE(tables.IsLoaded("DRMusicTable"));

    files.Put("DRMusicTable", {Row("DRMusicTable", {{"Id", 1000}, {"AssetName", "Menu"}})});
    EXPECT_EQ(tables.DRMusicTable().Get(1000).AssetName, "Menu");
    // One loader call for each attempt; the failed ones are counted as well.
    EXPECT_EQ(files.Calls.size(), 3u);
}

// The rows are stored before their references are resolved, so an error from the second step does
// not undo the first. Whoever catches it and asks again gets the table with null references, even
// once the entity file is there.
TEST(TablesTest, AFailedResolutionKeepsTheTableWithNullReferences) {
    FakeFiles files;
    files.Put("DREnemyTable", {Row("DREnemyTable", {{"Id", 1004}, {"Entity", 3001}})});
    Tables tables(files.Loader());
    EXPECT_THROW(tables.DREnemyTable(), ConfigError);  // the entity table is missing
    EXPECT_TRUE(tables.IsLoaded("DREnemyTable"));
    files.Put("DRGameEntityTable", {Row("DRGameEntityTable", {{"EntityId", 3001}})});
    // Stored already: returned as it is, references not resolved again.
    EXPECT_EQ(tables.DREnemyTable().Get(1004).Entity_Ref, nullptr);
}

TEST(TablesTest, ConfigSystemLoadsThroughItsFileLoader) {
    FakeFiles files;
    files.Put("DRUISoundTable", {Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}})});
    files.Files["drmusictable"] = {};
    // The source captures files by reference and outlives this scope inside ConfigSystem, hence
    // the reset at the end of the test.
    ConfigSystem::SetFileSource([&](const std::string& file) -> std::optional<std::vector<uint8_t>> {
        auto it = files.Files.find(file);
        if (it == files.Files.end()) return std::nullopt;
        return it->second;
    });
    Tables& tables = Singleton<ConfigSystem>::Instance().Tables();
    EXPECT_EQ(&tables, &Singleton<ConfigSystem>::Instance().Tables());
    EXPECT_EQ(tables.DRUISoundTable().Get(1000).AssetName, "Click");
    // LoadByteBuf treats a file of zero bytes like a missing one: both give the same message with
    // the file's name.
    for (const char* file : {"drmusictable", "drsoundtable"}) {  // empty, missing
        try {
            ConfigSystem::LoadByteBuf(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const ConfigError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("LoadByteBuf failed: ") + file);
        }
    }
    ConfigSystem::SetFileSource(nullptr);
}

TEST(TablesTest, AnEmptyTableTheGameNeedsFailsTheStartNamingIt) {
    FakeFiles files;
    // One row in each table, so that the enemy table, put in with no rows, is the only reason for
    // the check to fail.
    files.Put("DRUIFormTable", {Row("DRUIFormTable", {{"Id", "UIHomeForm"}})});
    files.Put("DRGameEntityTable", {Row("DRGameEntityTable", {{"EntityId", 1}})});
    files.Put("DRCareerTable", {Row("DRCareerTable", {{"Career", "Warrior"}, {"EntityId", 1}})});
    files.Put("DRBattleLevelTable", {Row("DRBattleLevelTable", {{"Id", 1}})});
    files.Put("DREnemyTable", {});
    files.Put("DRPropDataTable", {Row("DRPropDataTable", {{"Type", "Gold"}})});
    files.Put("DRSkillTable", {Row("DRSkillTable", {{"Id", 1}})});
    files.Put("DREquipTable", {Row("DREquipTable", {{"Id", 101}})});
    ConfigSystem::SetFileSource([&](const std::string& file) -> std::optional<std::vector<uint8_t>> {
        auto it = files.Files.find(file);
        if (it == files.Files.end()) return std::nullopt;
        return it->second;
    });
    ConfigSystem& system = Singleton<ConfigSystem>::Instance();
    // Load comes before each check so that the tables are read anew from the changed files. It
    // stands outside the try, because the error has to come from CheckRequiredTables; one thrown
    // by Load would end the test.
    auto expectFailure = [&](ConfigErrorKind kind, const std::string& says) {
        system.Load();
        try {
            system.CheckRequiredTables();
            ADD_FAILURE() << "the start passed; expected: " << says;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.Kind(), kind);
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    };
    expectFailure(ConfigErrorKind::EmptyTable, "DREnemyTable (\"drenemytable\")");
    // A damaged one fails the same way, naming its file and byte; with rows, the start goes on.
    files.Files["drenemytable"] = {0xF0, 0x80, 0x00, 0x00, 0x00};
    expectFailure(ConfigErrorKind::NegativeCount, "drenemytable at byte 0");
    // Entity 1 is the row put into DRGameEntityTable above, so the reference resolves as well.
    files.Put("DREnemyTable", {Row("DREnemyTable", {{"Id", 1}, {"Entity", 1}})});
    system.Load();
    EXPECT_NO_THROW(system.CheckRequiredTables());
    ConfigSystem::SetFileSource(nullptr);
    // Loads once more after the source is gone, so that the singleton does not carry this test's
    // rows into later tests.
    system.Load();
}

// The only exception allowed out of a codec is ConfigError; another type is not caught here and
// fails the test. The fixed seed gives the same bytes on each run, so a failure can be repeated.
TEST(TablesTest, ArbitraryBytesGiveATableOrAConfigError) {
    std::mt19937 random(12345);
    for (const TableCodecInfo& codec : AllTableCodecs()) {
        for (int round = 0; round < 200; ++round) {
            std::vector<uint8_t> bytes(random() % 48);
            // About a quarter of the bytes are 0xF0 to 0xFF, which start long or negative numbers;
            // the rest are 0 to 7, small enough to pass as counts, lengths and ids so that
            // decoding gets beyond the first field.
            for (auto& b : bytes) b = static_cast<uint8_t>(random() % 4 == 0 ? 0xF0 | (random() & 0x0F) : random() % 8);
            ConfigReader reader(bytes, codec.FileName);
            try {
                codec.Dump(reader);
            } catch (const ConfigError&) {
            }
        }
    }
}

}  // namespace
}  // namespace GameLogic

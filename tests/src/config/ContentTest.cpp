// The shipped tables, as the build compiled them into the asset folder: every one loads through the
// game's reader, dumps back to its source, names only ids that exist and only registered classes,
// and holds what the equipment queries rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "platform/core/EnumNames.h"
#include "platform/core/Paths.h"
#include "src/config/ConfigSystem.h"
#include "src/config/TableCodec.h"
#include "src/runtime/ClassRegistry.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Classes that later work builds. A class-name column may name one of these before it is
// registered; once registered it is checked like any other. Remove an entry when its classes land.
const std::vector<std::pair<const char*, const char*>>& PendingClasses() {
    // Every skill handle the tables name has landed: nothing waits now.
    static const std::vector<std::pair<const char*, const char*>> pending = {};
    return pending;
}

fs::path TableFolder() { return fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables"; }
fs::path ConfigAssetFolder() { return fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "config"; }
fs::path SourceFolder() { return fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "tables"; }

Tables::Loader FolderLoader() {
    return [](const std::string& file) {
        auto bytes = ConfigSystem::ReadFile(TableFolder().string(), file);
        if (!bytes || bytes->empty())
            throw ConfigError(ConfigErrorKind::MissingFile, file, "LoadByteBuf failed: " + file);
        return ConfigReader(std::move(*bytes), file);
    };
}

size_t CodePoints(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(TableFolder()))
            << TableFolder() << " is missing: build the emberhold_tables target (part of the default build) first";
    }
};

TEST_F(ContentTest, EveryTableLoadsAndDumpsBackToItsSource) {
    for (const TableCodecInfo& codec : AllTableCodecs()) {
        SCOPED_TRACE(codec.TableClass);
        auto bytes = ConfigSystem::ReadFile(TableFolder().string(), codec.FileName);
        ASSERT_TRUE(bytes.has_value()) << "no file " << codec.FileName;
        ConfigReader reader(std::move(*bytes), codec.FileName);
        Json dumped = codec.Dump(reader);

        fs::path source = SourceFolder() / (std::string(codec.TableClass) + ".json");
        if (!fs::exists(source)) {
            EXPECT_TRUE(dumped.empty());
            continue;
        }
        std::ifstream in(source);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(dumped, Json::parse(text.str())) << "the compiled table is older than its source, or differs";
    }
}

// A cut inside a trailing list may still load (its count is lowered to the bytes left); any other
// cut fails as a read past the end, never otherwise.
TEST_F(ContentTest, TruncatedTablesFailWithASerializationError) {
    for (const TableCodecInfo& codec : AllTableCodecs()) {
        auto bytes = ConfigSystem::ReadFile(TableFolder().string(), codec.FileName);
        ASSERT_TRUE(bytes.has_value()) << codec.FileName;
        if (bytes->size() < 2) continue;
        for (size_t cut = 1; cut < bytes->size(); cut += 1 + bytes->size() / 61) {
            ConfigReader reader(std::span<const uint8_t>(bytes->data(), cut), codec.FileName);
            try {
                codec.Dump(reader);
            } catch (const ConfigError& e) {
                EXPECT_EQ(e.Kind(), ConfigErrorKind::Serialization) << codec.FileName << " cut at " << cut;
                EXPECT_LE(e.Offset(), cut);
            }
        }
    }
}

TEST_F(ContentTest, TheGameLoaderReadsTablesFromTheAssetRoot) {
    Platform::Paths::SetAssetRoot(fs::path(EMBERHOLD_BINARY_DIR) / "assets");
    ConfigReader reader = ConfigSystem::LoadByteBuf("druisoundtable");
    DRUISoundTable sounds(reader);
    EXPECT_NE(sounds.GetOrDefault(1000), nullptr) << "the click sound";
    EXPECT_THROW(ConfigSystem::LoadByteBuf("nosuchtable"), ConfigError);
    Platform::Paths::Reset();
}

TEST_F(ContentTest, EveryNamedIdHasARow) {
    Tables tables(FolderLoader());
    std::vector<LoadedReference> refs = CollectReferences(tables);
    EXPECT_FALSE(refs.empty());
    for (const auto& ref : refs)
        EXPECT_TRUE(ref.Found) << ref.Table << " row " << ref.Key << " field " << ref.Field << " names " << ref.Value
                               << ", which has no row in " << ref.Target;
}

TEST_F(ContentTest, EveryClassNameIsRegisteredOrPending) {
    Tables tables(FolderLoader());
    std::vector<std::regex> pending;
    for (const auto& [pattern, what] : PendingClasses()) pending.emplace_back(pattern);
    std::set<std::string> waitedFor;
    for (const auto& use : CollectClassNames(tables)) {
        if (ClassRegistry::Instance().Find(use.ClassName)) continue;
        bool isPending = false;
        for (const auto& p : pending) isPending = isPending || std::regex_match(use.ClassName, p);
        if (isPending) {
            waitedFor.insert(use.ClassName);
            continue;
        }
        ADD_FAILURE() << use.Table << " row " << use.Key << " field " << use.Field << " names the class "
                      << use.ClassName << ", which is not registered";
    }
    if (!waitedFor.empty()) std::cout << waitedFor.size() << " named classes are still pending\n";
}

TEST_F(ContentTest, EquipmentHoldsWhatTheQueriesRelyOn) {
    Tables tables(FolderLoader());
    const DREquipTable& equips = tables.DREquipTable();
    for (const DREquip* row : equips.DataList()) {
        if (DREquipTable::IsExcludedId(row->Id)) continue;
        EXPECT_FALSE(row->Qualitys.empty()) << "equipment " << row->Id << " lists no quality";
    }
    for (RoleCareer career : {RoleCareer::None, RoleCareer::Warrior, RoleCareer::Archer, RoleCareer::Magic,
                              RoleCareer::TwoSword, RoleCareer::SwordShield, RoleCareer::Assassin, RoleCareer::Summon}) {
        for (const auto& [name, suit] : equips.GetSuitData(career)) {
            EXPECT_NO_THROW(equips.GetSuitEquips(career, suit)) << ToText(career) << " suit " << suit;
            EXPECT_EQ(CodePoints(name), 4u) << "suit " << suit << " is named by a piece shorter than two characters";
        }
    }
    for (EquipType slot : {EquipType::Head, EquipType::Shoulder, EquipType::Hand, EquipType::Shoes, EquipType::Armor,
                           EquipType::Belt})
        EXPECT_NO_THROW(equips.GetClothDataWithType(slot)) << ToText(slot);
}

// The reward asset the offline cap, sign-in and offline pages read: nine sign-in days, an offline row
// a role that cleared the first level qualifies for and rows that pay no less for more cleared
// levels, and only props and classical levels that exist.
TEST_F(ContentTest, TheRewardAssetNamesOnlyPropsAndLevelsThatExist) {
    std::ifstream in(ConfigAssetFolder() / "GameRewardMonoData.json");
    ASSERT_TRUE(in.good()) << "no GameRewardMonoData asset";
    const Json root = Json::parse(in);
    Tables tables(FolderLoader());
    auto expectProp = [&](const Json& type, const std::string& where) {
        PropType prop = PropType::None;
        ASSERT_TRUE(type.is_string() && Platform::EnumFromText(type.get<std::string>(), prop)) << where;
        EXPECT_NE(tables.DRPropDataTable().GetOrDefault(prop), nullptr) << where << " names prop " << type.dump();
    };

    ASSERT_EQ(root.at("m_SignInConfigData").size(), 9u);
    for (const Json& day : root.at("m_SignInConfigData")) {
        expectProp(day.at("Type"), "a sign-in day");
        EXPECT_GT(day.at("Number").get<int>(), 0);
    }
    const Json& rows = root.at("m_OfflineRewardData");
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front().at("DungeonLevel").get<int>(), 1);
    for (const Json& row : rows)
        for (const Json& reward : row.at("Rewards")) expectProp(reward.at("Type"), "an offline row");
    // A role that clears more is never paid less a minute away.
    auto gold = [](const Json& row) {
        for (const Json& reward : row.at("Rewards"))
            if (reward.at("Type") == "Gold") return reward.at("Value").get<int>();
        return 0;
    };
    for (size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].at("DungeonLevel").get<int>());
        EXPECT_GT(rows[i].at("DungeonLevel").get<int>(), rows[i - 1].at("DungeonLevel").get<int>());
        EXPECT_GE(rows[i].at("Exp").get<int>(), rows[i - 1].at("Exp").get<int>());
        EXPECT_GE(gold(rows[i]), gold(rows[i - 1]));
    }
    for (const Json& level : root.at("m_OfflineTimeTask")) {
        const DRBattleLevel* row = tables.DRBattleLevelTable().GetOrDefault(level.get<int>());
        EXPECT_TRUE(row != nullptr && row->DungeonQuality != 6) << "time task " << level << " is no classical level";
    }
}

// The level curve: a classical level L plays row min(L, n) with enemy health L_row^power and attack
// base x L x factor, and a material row divides the damage enemies take by (L - 179)^1.55. From the
// long curve's start (level 31) on, the enemies of each level are harder than the level before (the
// boss row is its own scale) and never by a wall: at most 6 % more health a level. A fallen role
// loses where the table says so: every tenth level from 20 and every fifth from 120, never on the
// boss row or the abyss.
TEST_F(ContentTest, TheLevelCurveRisesEveryLevelWithoutAWall) {
    Tables tables(FolderLoader());
    const auto& rows = tables.DRBattleLevelTable().DataList();
    const int n = static_cast<int>(rows.size());
    ASSERT_GT(n, 180);
    const DRBattleLevel& boss = tables.DRBattleLevelTable().Get(180);
    EXPECT_EQ(boss.DungeonQuality, 6);
    EXPECT_NE(boss.DungeonName.find("{0}"), std::string::npos);
    EXPECT_EQ(rows.back()->DungeonQuality, 6);
    EXPECT_NE(rows.back()->DungeonName.find("{0}"), std::string::npos);
    auto health = [&](int level) {
        const DRBattleLevel& row = tables.DRBattleLevelTable().Get(std::min(level, n));
        double h = std::pow(static_cast<double>(row.Id), static_cast<double>(row.EnemyHealthMultiply));
        if (row.DungeonQuality == 6 && level > 179) h *= std::pow(static_cast<double>(level - 179), 1.55);
        return h;
    };
    auto attack = [&](int level) { return tables.DRBattleLevelTable().Get(std::min(level, n)).EnemyAttackMultiply * level; };
    auto fight = [&](int level) {
        const DRBattleLevel& row = tables.DRBattleLevelTable().Get(std::min(level, n));
        return level <= n && row.DungeonQuality < 6 && level >= 20 && level % (level >= 120 ? 5 : 10) == 0;
    };
    // The curve runs through the levels a fallen role is reborn on; a real fight may stand above the
    // level before it, but never below it nor a wall of its own.
    int before = 31;
    for (int level = 32; level <= n + 100; ++level) {
        if (level == 180) continue;
        SCOPED_TRACE(level);
        if (fight(level)) {
            EXPECT_GE(health(level), health(level - 1));
            EXPECT_LT(health(level), 2.5 * health(level - 1));
            EXPECT_GE(attack(level), attack(level - 1));
            EXPECT_LT(attack(level), 2.5 * attack(level - 1));
            continue;
        }
        EXPECT_GT(health(level), health(before));
        EXPECT_LT(health(level), std::pow(1.06, level - before) * health(before));
        EXPECT_GE(attack(level), attack(before));
        before = level;
    }
    for (const DRBattleLevel* row : rows) EXPECT_EQ(row->Rebirth, !fight(row->Id)) << "level " << row->Id;
}

}  // namespace
}  // namespace GameLogic

// The shipped content the upgrade screens stand on: a forge row for every level from 0 to the end
// (a level without one shows the end early), and a skill row with a per-level value for every entry
// of the amplify board's layout, whose two flat-property entries exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "src/config/ConfigSystem.h"
#include "src/data/RoleRecords.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;

// The tables are build output while the layouts are read straight from the source tree, so an
// edited table has to be built again before these tests see it; an edited layout is seen at once.
fs::path TableFolder() { return fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables"; }
fs::path LayoutFile(const char* name) { return fs::path(EMBERHOLD_SOURCE_DIR) / "content" / "ui" / name; }

Tables::Loader FolderLoader() {
    return [](const std::string& file) {
        auto bytes = ConfigSystem::ReadFile(TableFolder().string(), file);
        if (!bytes || bytes->empty()) throw ConfigError(ConfigErrorKind::MissingFile, file, "LoadByteBuf failed: " + file);
        return ConfigReader(std::move(*bytes), file);
    };
}

// Walks the layout depth first and turns a name such as Amplify_7053 into 7053: the prefix is
// eight characters long, so substr(8) leaves the digits. A node without a Name only passes the
// walk on to its children, and the set merges repeated ids. A name whose rest does not start with
// a number makes std::stoi throw.
void CollectBoardIds(const nlohmann::json& node, std::set<int>& ids) {
    const std::string name = node.value("Name", "");
    if (name.rfind("Amplify_", 0) == 0) ids.insert(std::stoi(name.substr(8)));
    if (node.contains("Children"))
        for (const auto& child : node["Children"]) CollectBoardIds(child, ids);
}

class UpgradeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so an unbuilt folder gives
        // this one message instead of a load error.
        ASSERT_TRUE(fs::is_directory(TableFolder())) << TableFolder() << " is missing: build the emberhold_tables target first";
    }
};

TEST_F(UpgradeContentTest, ForgeRowsCoverEveryLevelAndEveryStepHasAPrice) {
    Tables tables(FolderLoader());
    const DRForgeTable& forge = tables.DRForgeTable();
    for (int level = 0; level <= ForgeData::MaxForgeLevel; ++level) {
        const DRForge* row = forge.GetOrDefault(level);
        ASSERT_NE(row, nullptr) << "no forge row " << level;
        if (level > 0) {
            const DRForge& last = forge.Get(level - 1);
            EXPECT_GT(row->Attack, last.Attack) << level;
            EXPECT_GT(row->Health, last.Health) << level;
        }
        // The price on a row pays for the step to the next level, so the row of the last level
        // needs none.
        if (level < ForgeData::MaxForgeLevel) {
            EXPECT_GT(row->CostGold, 0) << level;
            EXPECT_GT(row->CostPropNumber, 0) << level;
            EXPECT_NE(row->CostPropType, PropType::None) << level;
        }
    }
}

TEST_F(UpgradeContentTest, EveryAmplifyBoardEntryHasASkillRowWithAStep) {
    std::ifstream file(LayoutFile("UIAmplifyForm.json"));
    ASSERT_TRUE(file) << "the amplify layout is missing";
    std::set<int> ids;
    CollectBoardIds(nlohmann::json::parse(file)["Root"], ids);
    // Without this check an empty set would skip the loop below and the test would pass.
    ASSERT_FALSE(ids.empty());
    EXPECT_TRUE(ids.contains(7053) && ids.contains(7054));
    Tables tables(FolderLoader());
    for (int id : ids) {
        const DRSkill* row = tables.DRSkillTable().GetOrDefault(id);
        ASSERT_NE(row, nullptr) << "the amplify board names skill " << id << ", which has no row";
        ASSERT_FALSE(row->SkillValues.empty()) << id;
        // An entry with a handle takes its step from BaseRadio; a flat property, which has none,
        // takes it from its first SkillValues entry.
        const float step = row->SkillHandle.empty() ? row->SkillValues[0] : row->BaseRadio;
        EXPECT_GT(step, 0.0f) << id;
        EXPECT_GT(row->SkillNumber, 0) << id;
        EXPECT_NE(row->SkillDec.find("{0}"), std::string::npos) << id;
    }
}

}  // namespace
}  // namespace GameLogic

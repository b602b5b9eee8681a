// Every icon the shipped tables and layouts name has a sprite: a name without one would draw the
// missing-sprite placeholder on some screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Assets.h"
#include "platform/ui/UISprites.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {
namespace {

namespace fs = std::filesystem;

fs::path TableFolder() { return fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables"; }
// Layouts come straight from the source tree, while the tables are the compiled ones in the build
// folder, so a changed table has to be rebuilt before this test sees it.
fs::path ContentFolder() { return fs::path(EMBERHOLD_SOURCE_DIR) / "content"; }

// Icon name -> where it is named (the first place).
using Uses = std::map<std::string, std::string>;

// An empty name means that the row or node names no icon and is skipped. emplace leaves an
// existing entry alone, which is why the first place stays in the report.
void Use(Uses& uses, const std::string& name, const std::string& where) {
    if (!name.empty()) uses.emplace(name, where);
}

// Walks the node and its children depth first. The contains checks are needed because operator[]
// on a const JSON object must not be given an absent key. A missing Sprite becomes an empty name,
// which Use drops.
void CollectLayoutSprites(const nlohmann::json& node, const std::string& file, Uses& uses) {
    if (node.contains("Components"))
        for (const auto& c : node["Components"])
            if (c.value("Type", "") == "Image") Use(uses, c.value("Sprite", ""), file + " " + node.value("Name", ""));
    if (node.contains("Children"))
        for (const auto& child : node["Children"]) CollectLayoutSprites(child, file, uses);
}

class IconContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(TableFolder())) << TableFolder() << " is missing: build the emberhold_tables target first";
        // The root has to be set before Reload, so that the sprites are looked up under the
        // content folder.
        Platform::Assets::SetRoot(ContentFolder());
        Platform::UISprites::Reload();
    }
    void TearDown() override { Platform::UISprites::Reload(); }
};

TEST_F(IconContentTest, EveryTableAndLayoutIconHasASprite) {
    Tables tables([](const std::string& file) {
        auto bytes = ConfigSystem::ReadFile(TableFolder().string(), file);
        // An empty file counts as missing, so the test stops with the file's name.
        if (!bytes || bytes->empty()) throw ConfigError(ConfigErrorKind::MissingFile, file, "LoadByteBuf failed: " + file);
        return ConfigReader(std::move(*bytes), file);
    });
    Uses uses;
    for (const DREquip* row : tables.DREquipTable().DataList()) Use(uses, row->Icon, "equipment " + std::to_string(row->Id));
    for (const DRPropData* row : tables.DRPropDataTable().DataList()) Use(uses, row->Icon, "prop " + ToText(row->Type));
    for (const DRSkill* row : tables.DRSkillTable().DataList()) Use(uses, row->SkillIcon, "skill " + std::to_string(row->Id));
    for (const DRShopData* row : tables.DRShopDataTable().DataList()) Use(uses, row->ItemIcon, "shop good " + std::to_string(row->Id));
    for (const DRBodyView* row : tables.DRBodyVieTable().DataList()) Use(uses, row->IconAsset, "body view " + std::to_string(row->Id));
    // The pet table holds no icon name; the name is built from AssetName, so Fox would give
    // Pet_Fox_Icon. An empty AssetName gives Pet__Icon, which Use does not skip.
    for (const DRPet* row : tables.DRPetTable().DataList()) Use(uses, "Pet_" + row->AssetName + "_Icon", "pet " + std::to_string(row->Id));
    for (const DRBattleLevel* row : tables.DRBattleLevelTable().DataList()) Use(uses, row->SystemIcon, "level " + std::to_string(row->Id));
    for (const DRCareer* row : tables.DRCareerTable().DataList()) Use(uses, row->Icon, "career " + ToText(row->Career));
    // The gift-code grants' own icons.
    for (const char* icon : {"itemicon_gift_special", "set_icon_menu_00_calendar", "ItemIcon_Exp", "Icon_Body",
                             "Icon_Body_Mythic"})
        Use(uses, icon, "gift-code grant");
    // The names the screens take from the shared vocabulary.
    for (int q = 0; q <= 6; ++q) {
        // Qualities 0 to 6 are cast from plain numbers, so a quality added beyond 6 needs a higher
        // loop bound.
        Use(uses, StaticUtility::GetQualityBg(static_cast<EquipQuality>(q)), "quality frame");
        Use(uses, StaticUtility::GetQualityMatIcon(static_cast<EquipQuality>(q)), "material icon");
    }
    // The iterator does not descend, so layouts in subfolders would not be read.
    for (const auto& entry : fs::directory_iterator(ContentFolder() / "ui")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json layout = nlohmann::json::parse(in);
        ASSERT_TRUE(layout.contains("Root")) << entry.path();
        CollectLayoutSprites(layout["Root"], entry.path().filename().string(), uses);
    }
    // Guards against a pass with nothing to check: if the collection broke, the loop below would
    // have few names or none. The count is of distinct names.
    EXPECT_GT(uses.size(), 300u);
    for (const auto& [name, where] : uses) EXPECT_TRUE(Platform::UISprites::Exists(name)) << where << " names the icon " << name << ", which has no sprite";
}

}  // namespace
}  // namespace GameLogic

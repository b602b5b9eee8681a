/*
 * Puts small in-memory config tables, a temp folder for saves and assets, and empty player, battle
 * and red-dot globals in place of the process-wide state that data tests touch. SetUp prepares the
 * base folder first and starts the setting store last; TearDown stops the store, drops the globals
 * and hands the config system and the assets back. In between, tests create roles with
 * MakeSavedRole, call StartStore to read back what was written, and compare roles through
 * SavedText.
 */
#pragma once
// A temp data folder with the game's settings helper started on it, a small set of config tables,
// a "GameRewardMonoData" asset, and the role in play, the running game and the red-dot marks reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/engine/Assets.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Settings.h"
#include "src/config/ConfigSystem.h"
#include "src/data/CustomSettingHelper.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RoleTempData.h"
#include "tests/src/config/ConfigFixtures.h"
#include "tests/support/StubGame.h"
#include "tests/src/runtime/setting/SettingFixture.h"

namespace DataTest {

namespace fs = std::filesystem;
using GameLogic::Testing::Json;
using GameLogic::Testing::Row;

// A game mode whose state the test sets (Over).
using FakeGame = TestSupport::StubGame;

// Battle levels with ExpUp 0, 0, 50 (positions 0..2); gold and diamond props; pets 1001 and 1005;
// two equipment rows (a helmet and a set-piece weapon).
inline std::map<std::string, std::vector<uint8_t>> DefaultTables() {
    using GameLogic::Testing::FileOf;
    using GameLogic::Testing::TableBytes;
    std::map<std::string, std::vector<uint8_t>> files;
    files[FileOf("DRBattleLevelTable")] = TableBytes("DRBattleLevelTable", {Row("DRBattleLevelTable", {{"Id", 1}, {"ExpUp", 0}}),
                                                                            Row("DRBattleLevelTable", {{"Id", 2}, {"ExpUp", 0}}),
                                                                            Row("DRBattleLevelTable", {{"Id", 3}, {"ExpUp", 50}})});
    files[FileOf("DRPropDataTable")] = TableBytes("DRPropDataTable", {Row("DRPropDataTable", {{"Type", "Gold"}, {"Name", "金币"}}),
                                                                      Row("DRPropDataTable", {{"Type", "Diamond"}, {"Name", "钻石"}})});
    // The table is served with no rows, so no skill can be found until a fixture brings its own.
    files[FileOf("DRSkillTable")] = TableBytes("DRSkillTable", {});
    files[FileOf("DRPetTable")] = TableBytes("DRPetTable", {Row("DRPetTable", {{"Id", 1001}, {"Name", "小狗"}}),
                                                            Row("DRPetTable", {{"Id", 1005}, {"Name", "分解精灵"}})});
    files[FileOf("DREquipTable")] = TableBytes(
        "DREquipTable", {Row("DREquipTable", {{"Id", 101}, {"EquipType", "Head"}, {"Career", Json::array({"None"})}}),
                         Row("DREquipTable", {{"Id", 202}, {"EquipType", "Weapon"}, {"Suit", 7}, {"Career", Json::array({"None"})}})});
    return files;
}

class DataFixture : public SettingTest::SettingFixture {
protected:
    void SetUp() override {
        // The base goes first because Folder() is used below for the assets and the save files.
        SettingFixture::SetUp();
        m_Tables = DefaultTables();
        // The source is switched before Load, since ConfigSystem is a singleton and would
        // otherwise still hold the tables of an earlier load.
        GameLogic::ConfigSystem::SetFileSource(GameLogic::Testing::ServeFiles(m_Tables));
        GameLogic::ConfigSystem::Instance().Load();
        m_Assets = Folder() / "assets";
        fs::create_directories(m_Assets);
        WriteRewardAsset({5, 10});
        Platform::Assets::SetRoot(m_Assets);
        // These statics outlive a test. No role is in play at first: a test or a derived fixture
        // puts one there and then calls InitProperty on the new manager itself.
        GameLogic::PlayerData::RoleData.reset();
        GameLogic::PlayerData::PropertyManager = std::make_shared<GameLogic::RolePropertyManager>();
        GameLogic::IGame::Instance = nullptr;
        GameLogic::RedDotMarks::Clear();
        Platform::SettingStore::Instance().VorlixUnionId.clear();
        StartStore();
    }

    void TearDown() override {
        // The store is stopped while its folder is still there, because the base fixture that
        // provides the folder is torn down last.
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().VorlixUnionId.clear();
        GameLogic::PlayerData::RoleData.reset();
        GameLogic::PlayerData::PropertyManager.reset();
        GameLogic::IGame::Instance = nullptr;
        // Load runs again after the source is dropped, so the singleton does not keep these tables
        // for tests of other fixtures.
        GameLogic::ConfigSystem::SetFileSource(nullptr);
        GameLogic::ConfigSystem::Instance().Load();
        Platform::Assets::Reset();
        Platform::Assets::SetRoot(Platform::Paths::AssetRoot());
        SettingFixture::TearDown();
    }

    // A new start of the app: a new helper reads the files of the folder.
    void StartStore() {
        Platform::SettingStore& store = Platform::SettingStore::Instance();
        // The old helper is stopped before the new one starts on the same file. What a test reads
        // afterwards comes from disk, which shows whether a save survived.
        store.Stop();
        store.Start(std::make_unique<GameLogic::CustomSettingHelper>(MainFile()));
    }

    void WriteRewardAsset(const std::vector<int>& offlineTasks) {
        Json root = {{"m_OfflineTimeTask", offlineTasks}};
        SettingTest::WriteBytes(m_Assets / "GameRewardMonoData.json", root.dump());
        // A test may call this again with another list, and the root is set anew after the reset,
        // as in TearDown. The list 5, 10 is written as {"m_OfflineTimeTask":[5,10]}.
        Platform::Assets::Reset();
        Platform::Assets::SetRoot(m_Assets);
    }

    fs::path MainFile() const { return Folder() / "EmberholdSettings.dat"; }
    // For example, career Warrior with id 3 gives RoleData_Warrior_3.dat beside the main file.
    fs::path RoleFile(const std::string& career, int id) const {
        return Folder() / ("RoleData_" + career + "_" + std::to_string(id) + ".dat");
    }
    static Platform::SettingStore& Store() { return Platform::SettingStore::Instance(); }

    // The saved JSON of a role: equal texts mean equal records.
    static std::string SavedText(const GameLogic::RoleData& role) {
        // The role is compared in its saved form, so a field that ToRoleTempData does not carry
        // over makes no difference.
        return Platform::Json::Serialize(GameLogic::RoleTempData::ToRoleTempData(role));
    }

    // A created and saved role of a career.
    std::shared_ptr<GameLogic::RoleData> MakeSavedRole(GameLogic::RoleCareer career) {
        // A fixed creation time keeps the role independent of the clock.
        auto role = GameLogic::RoleData::CreateRole(career, Platform::DateTime::FromParts(2026, 12, 1, 8, 0, 0, 0, Platform::DateTimeKind::Local));
        // EXPECT is used because ASSERT needs a function returning void. On failure the test goes
        // on, and the returned role may be null.
        EXPECT_TRUE(role && role->ResaveData(true, false));
        return role;
    }

private:
    std::map<std::string, std::vector<uint8_t>> m_Tables;
    fs::path m_Assets;
};

}  // namespace DataTest

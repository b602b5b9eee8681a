#pragma once
// A saved warrior role in a throw-away settings folder, put in play, so that a test can see when
// the role is written: SavedBytes() changes with every write of a changed role.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/AppConfig.h"
#include "platform/framework/Settings.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"
#include "tests/src/runtime/setting/SettingFixture.h"

namespace ModeTest {

class RoleStore {
public:
    // Starts the store and saves a new role (no battle may run yet: the first write needs none).
    void Start() {
        namespace fs = std::filesystem;
        static int next = 0;
        m_Folder = fs::temp_directory_path() / ("emberhold-mode-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        if (const char* old = std::getenv(Platform::AppConfig::CipherKeyVariable)) m_OldKey = old;
        setenv(Platform::AppConfig::CipherKeyVariable, SettingTest::kKey, 1);
        GameLogic::CipherManager::Reset();
        GameLogic::SettingFile::Options() = {};
        GameLogic::SettingFile::Options().SyncToDisk = false;
        auto helper = std::make_unique<GameLogic::CustomSettingHelper>(m_Folder / "EmberholdSettings.dat");
        m_RoleFile = helper->RoleFilePath(GameLogic::RoleCareer::Warrior, 1);
        Platform::SettingStore::Instance().Start(std::move(helper));
        GameLogic::IGame* running = GameLogic::IGame::Instance;
        GameLogic::IGame::Instance = nullptr;
        Role = GameLogic::RoleData::CreateRole(
            GameLogic::RoleCareer::Warrior,
            Platform::DateTime::FromParts(2026, 12, 1, 8, 0, 0, 0, Platform::DateTimeKind::Local));
        EXPECT_TRUE(Role && Role->ResaveData(true, false));
        GameLogic::IGame::Instance = running;
        Role->KillEnemyNumber = 5;  // past the tutorial and the first-kill equipment
        GameLogic::PlayerData::RoleData = Role;
    }

    void Stop() {
        Platform::SettingStore::Instance().Stop();
        GameLogic::SettingFile::Options() = {};
        if (m_OldKey) setenv(Platform::AppConfig::CipherKeyVariable, m_OldKey->c_str(), 1);
        else unsetenv(Platform::AppConfig::CipherKeyVariable);
        GameLogic::CipherManager::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Folder, ec);
    }

    // The role's save file as written so far ("" before the first write).
    std::string SavedBytes() const {
        return std::filesystem::exists(m_RoleFile) ? SettingTest::ReadBytes(m_RoleFile) : std::string();
    }

    std::shared_ptr<GameLogic::RoleData> Role;

private:
    std::filesystem::path m_Folder;
    std::filesystem::path m_RoleFile;
    std::optional<std::string> m_OldKey;
};

}  // namespace ModeTest

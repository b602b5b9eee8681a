/*
 * Gives role select tests a complete game session and puts the process-wide state it changes back
 * afterwards. SetUp() prepares the key, tables, UI and settings store but starts no procedure, so
 * a test can save roles first and then call Launch(). From there the tests act through the UI and
 * read the result from the form, the store or PlayerData. Because the managers are singletons and
 * the key is an environment variable, two such tests cannot run at once in one process.
 */
#pragma once
// Role select as the game runs it, headless: a temp data folder behind the game's settings helper,
// small config tables, the game's procedures started on the menu procedure (which opens role
// select), and the menu form pointed at a plain recording layout. Restart() is a new start of the
// app on the same folder: new procedures, a new UI and a settings helper that reads the files again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AppConfig.h"
#include "platform/core/DateTime.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/ui/UIDriver.h"
#include "src/battle/interfaces/IGame.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/Constant.h"
#include "src/runtime/GameProcedures.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"
#include "tests/src/data/DataFixture.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace GameLogic::RoleSelectTest {

namespace fs = std::filesystem;
using FormTest::Json;
using Testing::Row;

// The pointer leads into one static string that the next call overwrites. Copy the text if it is
// needed beyond that call, and do not call this from two threads.
inline const char* CareerName(RoleCareer career) {
    static std::string name;
    name = ToText(career);
    return name.c_str();
}

class RoleSelectFixture : public FormTest::FormFixture {
protected:
    // Tests also pass this name to HasUIForm() to see that the menu was reached.
    static constexpr const char* MenuStandIn = "UITestRecordForm";

    void SetUp() override {
        static int next = 0;
        // The process id and the counter together give each test its own folder, even when several
        // test processes run side by side.
        m_Folder = fs::temp_directory_path() / ("emberhold-roleselect-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        // Kept so that TearDown() can restore it. If the variable was not set, m_OldKey stays
        // empty and the variable is removed again.
        if (const char* old = std::getenv(Platform::AppConfig::CipherKeyVariable)) m_OldKey = old;
        setenv(Platform::AppConfig::CipherKeyVariable, "0123456789abcdefghijklmnopqrstuv", 1);
        // Reset after the variable changes, here and in TearDown(), so that nothing the manager
        // holds from the earlier value stays in use.
        CipherManager::Reset();
        SettingFile::Options() = {};
        SettingFile::Options().SyncToDisk = false;
        // No time server unless a test sets one: nothing here reaches the network.
        Platform::AppConfig::Instance().LoadText("{}");

        // Starts from the shared default tables. The entries assigned below replace or add whole
        // files by name, so every row these tests need in such a file has to be listed here.
        m_Tables = DataTest::DefaultTables();
        using Testing::FileOf;
        using Testing::TableBytes;
        std::vector<Json> careers, entities;
        const std::vector<RoleCareer> all = {RoleCareer::Warrior,     RoleCareer::Archer,   RoleCareer::Magic, RoleCareer::TwoSword,
                                             RoleCareer::SwordShield, RoleCareer::Assassin, RoleCareer::Summon};
        for (RoleCareer career : all) {
            // A career's entity id is 1000 plus its enum value, and both tables must agree on it.
            // The warrior, for example, gets 1001, an id that the start tests also write out by
            // hand.
            const int entityId = 1000 + static_cast<int>(career);
            careers.push_back(Row("DRCareerTable", {{"Career", CareerName(career)},
                                                    {"EntityId", entityId},
                                                    {"Icon", "set_icon_" + std::string(CareerName(career))},
                                                    {"Dec", std::string(CareerName(career)) + "的介绍"}}));
            entities.push_back(Row("DRGameEntityTable", {{"EntityId", entityId}, {"AssetName", "Role_" + std::string(CareerName(career))}}));
        }
        // The menu map's id, 3000, is well clear of the career ids, so a test can drop the
        // avatars' rows and keep the map.
        entities.push_back(Row("DRGameEntityTable", {{"EntityId", 3000}, {"AssetName", "Map_Menu"}}));
        m_Tables[FileOf("DRCareerTable")] = TableBytes("DRCareerTable", careers);
        m_Tables[FileOf("DRGameEntityTable")] = TableBytes("DRGameEntityTable", entities);
        m_Tables[FileOf("DRADConfigTable")] = TableBytes("DRADConfigTable", {});
        m_Tables[FileOf("DREnemyTable")] = TableBytes("DREnemyTable", {});
        m_Tables[FileOf("DRBulletTable")] = TableBytes("DRBulletTable", {});
        m_Tables[FileOf("DRMusicTable")] = TableBytes("DRMusicTable", {Row("DRMusicTable", {{"Id", 1000}, {"AssetName", "Music_Menu"}})});
        // The source has to be in place before Load(), which reads the tables through it.
        ConfigSystem::SetFileSource(Testing::ServeFiles(m_Tables));
        ConfigSystem::Instance().Load();

        FormFixture::SetUp();
        Platform::Screen::SetSize(1280, 720);
        // Needs the UI and form rows that the base SetUp() prepares, so it cannot move above that
        // call.
        PointMenuAtStandIn();
        PlayerData::RoleData.reset();
        PlayerData::PropertyManager.reset();
        IGame::Instance = nullptr;
        RedDotManager::Singleton().InitRedDotData();
        // The store is a singleton, so an id left by another test is cleared before the store
        // starts.
        Platform::SettingStore::Instance().VorlixUnionId.clear();
        StartStore();
        Platform::EntityManager::Instance().InstallFrameHook();
    }

    void TearDown() override {
        // Procedures go first, while the entities and forms they work with still exist. The store
        // stops before the folder is removed, so it does not write into a deleted folder.
        Platform::ProcedureManager::Instance().Destroy();
        ADManager::Reset();
        Platform::EntityManager::Instance().Reset();
        Platform::Scene::Instance().Clear();
        FormFixture::TearDown();
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().VorlixUnionId.clear();
        PlayerData::RoleData.reset();
        PlayerData::PropertyManager.reset();
        IGame::Instance = nullptr;
        // With the source cleared, a second Load() replaces this fixture's tables, which would
        // otherwise stay for later tests.
        ConfigSystem::SetFileSource(nullptr);
        ConfigSystem::Instance().Load();
        SettingFile::Options() = {};
        Platform::AppConfig::Instance().Reset();
        if (m_OldKey) setenv(Platform::AppConfig::CipherKeyVariable, m_OldKey->c_str(), 1);
        else unsetenv(Platform::AppConfig::CipherKeyVariable);
        CipherManager::Reset();
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be deleted does
        // not fail the test.
        fs::remove_all(m_Folder, ec);
    }

    // The menu form opens a plain layout here, so a start to the menu shows that it was asked for.
    void PointMenuAtStandIn() {
        FormTest::SetFormRows(FormTest::ContentFormRows([](Json& row) {
            if (row["Id"] == "UIMenuForm") row["AssetName"] = MenuStandIn;
            return true;
        }));
        Ui().RegisterLogic<UGuiForm>("RecordingForm");
    }

    void StartStore() {
        Platform::SettingStore& store = Platform::SettingStore::Instance();
        store.Stop();
        // A new helper on the same path each time, so the settings come from the file and not from
        // an earlier helper's memory.
        store.Start(std::make_unique<CustomSettingHelper>(MainFile()));
    }

    // The game's procedures from the menu procedure, whose start opens role select.
    void Launch() {
        // Made anew for every launch, because Initialize() takes the procedures over.
        GameProcedureSet set = MakeGameProcedures();
        ASSERT_TRUE(Platform::ProcedureManager::Instance().Initialize(std::move(set.Procedures)));
        ASSERT_TRUE(Platform::ProcedureManager::Instance().StartProcedure<ProcedureMenu>());
        Frames(2);
        // A failed ASSERT here leaves only this helper, not the calling test, so a test that uses
        // Select() directly checks it for null itself.
        ASSERT_NE(Select(), nullptr) << "role select did not open";
    }

    // A new start of the app on the same data folder: nothing in memory survives but the files.
    void Restart() {
        Platform::ProcedureManager::Instance().Destroy();
        ADManager::Reset();
        Platform::EntityManager::Instance().Reset();
        Platform::Scene::Instance().Clear();
        Platform::UIFormManager::Instance().Reset();
        Platform::UIRoot::Instance().Reset();
        Platform::UIFormManager::Instance().Install();
        UIExtension::RegisterForms(Ui());
        PointMenuAtStandIn();
        // Installed again because the Reset() above cleared the entity manager.
        Platform::EntityManager::Instance().InstallFrameHook();
        PlayerData::RoleData.reset();
        PlayerData::PropertyManager.reset();
        StartStore();
        Launch();
    }

    // A saved role, as an earlier play would have left it; `edit` changes it before the save.
    std::shared_ptr<RoleData> SaveRole(RoleCareer career, int dungeonLevel = 0,
                                       const std::function<void(RoleData&)>& edit = {}) {
        auto role = RoleData::CreateRole(career, Platform::DateTime::FromParts(2026, 3, 7, 9, 30, 0, 0, Platform::DateTimeKind::Local));
        // A failed ASSERT can only return from a void function, so this uses EXPECT and returns
        // null, which callers have to check before using the role.
        EXPECT_NE(role, nullptr);
        if (!role) return nullptr;
        role->DungeonLevel = dungeonLevel;
        // Runs after the dungeon level is set, so an edit may override it, and before the save, so
        // its changes reach the file.
        if (edit) edit(*role);
        EXPECT_TRUE(role->ResaveData(true, true));
        return role;
    }

    UIRoleSelectForm* Select() { return Form<UIRoleSelectForm>(UIFormId::UIRoleSelectForm); }
    static Platform::SettingStore& Store() { return Platform::SettingStore::Instance(); }
    static Platform::ProcedureManager& Machine() { return Platform::ProcedureManager::Instance(); }
    template <class T>
    static bool IsCurrent() {
        return Machine().CurrentProcedure() == Machine().GetProcedure<T>();
    }
    // Hidden rows are skipped, because the form may keep items it does not need at the moment.
    // Role select must be open, as Select() is not checked.
    std::vector<int> RowIds() {
        std::vector<int> ids;
        for (RoleItem* item : Select()->Items())
            if (item->Node().ActiveSelf()) ids.push_back(item->ID());
        return ids;
    }
    std::vector<RoleCareer> SavedList() { return SettingExtension::GetRoleList(Store()); }
    static std::string RawText(std::string_view path) {
        Platform::UINode* node = Platform::UIDriver::Find(path);
        auto* text = node ? node->GetComponent<Platform::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }

    fs::path MainFile() const { return m_Folder / "EmberholdSettings.dat"; }
    // Writes out the file name of a saved role, the career's text and then the id, so it must
    // change together with the naming used when saving.
    fs::path RoleFile(RoleCareer career, int id) const {
        return m_Folder / ("RoleData_" + std::string(CareerName(career)) + "_" + std::to_string(id) + ".dat");
    }

    fs::path m_Folder;
    std::optional<std::string> m_OldKey;
    std::map<std::string, std::vector<uint8_t>> m_Tables;
};

}  // namespace GameLogic::RoleSelectTest

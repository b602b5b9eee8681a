#pragma once
// The menu screens on a fresh data folder: the game's forms on a clean UI at 1280x720, a started
// settings store and engine preferences in a temp folder, small battle-level, prop and equipment
// tables, a saved warrior in play, the red-dot model, the tip form open and a menu procedure that
// records the battle it is asked for (it has no scene change to go on to).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/AppConfig.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Preferences.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/GameBase.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/RedDotModel.h"
#include "src/ui/framework/UITipForm.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace GameLogic::MenuTest {

namespace fs = std::filesystem;
using Testing::Json;
using Testing::Row;

// The menu procedure without its hand-over work (role select, ads, music).
class RecordingMenuProcedure : public ProcedureMenu {
protected:
    void OnInit() override {}
    void OnEnter() override {}
};

// Level rows 1..180: "关卡{id}" (quality 2, legend rewards, 5 minutes), and row 180 of quality 6
// named "深渊{0}层", which serves every level beyond the table.
inline std::vector<Json> LevelRows() {
    std::vector<Json> rows;
    for (int id = 1; id <= 180; ++id) {
        Json row = {{"Id", id},         {"DungeonName", Platform::Format("关卡{0}", id)},
                    {"DungeonQuality", 2}, {"RewardQuality", "Legend"},
                    {"Duration", 300},  {"ExpUp", 10},
                    {"GoldUp", 20},     {"Rebirth", true},
                    {"ChangeEquip", true}, {"LevelTip", "小心埋伏"}};
        if (id == 180) {
            row["DungeonName"] = "深渊{0}层";
            row["DungeonQuality"] = 6;
        }
        rows.push_back(Row("DRBattleLevelTable", row));
    }
    return rows;
}

class MenuFixture : public FormTest::FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        Platform::Screen::SetSize(1280, 720);
        Platform::Random::InitState(20261226);
        static int next = 0;
        m_Folder = fs::temp_directory_path() / ("emberhold-menu-" + std::to_string(getpid()) + "-" + std::to_string(next++));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        setenv(Platform::AppConfig::CipherKeyVariable, "0123456789abcdefghijklmnopqrstuv", 1);
        CipherManager::Reset();
        SettingFile::Options() = {};
        SettingFile::Options().SyncToDisk = false;
        Platform::Preferences::SetFile(m_Folder / "preferences.json");
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().Start(std::make_unique<CustomSettingHelper>(m_Folder / "EmberholdSettings.dat"));

        Tables& tables = ConfigSystem::Instance().Tables();
        tables.SetDRBattleLevelTable(FormTest::MakeTable<DRBattleLevelTable>(LevelRows()));
        auto prop = [](const char* type, const char* quality, const char* icon) {
            return Row("DRPropDataTable", {{"Type", type}, {"Quality", quality}, {"Icon", icon}});
        };
        tables.SetDRPropDataTable(FormTest::MakeTable<DRPropDataTable>(
            {prop("Gold", "Rare", "Icon_Gold"), prop("GemDebris", "Epic", "Icon_GemDebris"),
             prop("GodStone", "Legend", "Icon_GodStone"), prop("CraftStone", "Legend", "Icon_CraftStone")}));
        auto equip = [](int id, const char* quality, int suit) {
            return Row("DREquipTable", {{"Id", id},
                                        {"Name", "烈焰之盔"},
                                        {"Icon", Platform::Format("Equip_{0}", id)},
                                        {"EquipType", "Head"},
                                        {"Career", Json::array({"Warrior"})},
                                        {"Suit", suit},
                                        {"Qualitys", Json::array({quality})}});
        };
        tables.SetDREquipTable(FormTest::MakeTable<DREquipTable>(
            {equip(301, "Legend", 0), equip(302, "Legend", 7), equip(303, "Epic", 0)}));

        IGame::Instance = nullptr;
        GameBase::AltarDungeonLevel = 0;
        PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
        Role = RoleData::CreateRole(RoleCareer::Warrior,
                                    Platform::DateTime::FromParts(2026, 12, 1, 8, 0, 0, 0, Platform::DateTimeKind::Local));
        ASSERT_TRUE(Role);
        Role->Level = 12;
        PlayerData::RoleData = Role;

        RedDotModel& model = RedDotModel::Singleton();
        if (!model.IsInitCompelte) model.Init();
        RedDotManager::Singleton().InitRedDotData();

        auto& machine = Platform::ProcedureManager::Instance();
        ASSERT_TRUE(machine.Initialize(Platform::MakeProcedures<RecordingMenuProcedure>()));
        ASSERT_TRUE(machine.StartProcedure<RecordingMenuProcedure>());

        UIExtension::OpenUIForm(Ui(), UIFormId::UITipForm);
        Frames(2);
    }

    void TearDown() override {
        Platform::ProcedureManager::Instance().Destroy();
        for (const auto& entry : RedDotModel::Singleton().GetRedDotInfoMap()) entry.second->UnBind();
        PlayerData::RoleData.reset();
        PlayerData::PropertyManager.reset();
        GameBase::AltarDungeonLevel = 0;
        FormFixture::TearDown();
        Platform::SettingStore::Instance().Stop();
        Platform::Preferences::SetFile({});
        SettingFile::Options() = {};
        CipherManager::Reset();
        ConfigSystem::Instance().Load();
        std::error_code ec;
        fs::remove_all(m_Folder, ec);
    }

    // The role in play with `cleared` classical levels.
    void Clear(int cleared) { Role->DungeonLevel = cleared; }

    template <class T>
    T* OpenForm(UIFormId id, std::any userData = {}) {
        UIExtension::OpenUIForm(Ui(), id, std::move(userData));
        Frames(2);
        return Form<T>(id);
    }
    void CloseForm(UIFormId id) {
        UIExtension::CloseUIForm(Ui(), id);
        Frames(2);
    }

    // Whether the screen of that asset was asked for: open, loading, or refused for want of a layout
    // (the feature screens the menu opens need not exist).
    bool Requested(const std::string& asset) const {
        return Ui().HasUIForm(asset) || Ui().IsLoadingUIForm(asset) ||
               Logs.Contains(Platform::Format("Open UI form '{0}' failure", asset));
    }
    static std::string Toast() {
        Platform::Text* text = UITipForm::ToastText();
        return text ? text->GetText() : std::string();
    }

    // The battle the menu procedure was asked for: (level id, level, mode), once its update ran.
    struct StartRequest {
        int LevelId = -1;
        int Level = -1;
        std::string Mode;
        bool operator==(const StartRequest&) const = default;
        friend void PrintTo(const StartRequest& r, std::ostream* os) {
            *os << "(" << r.LevelId << ", " << r.Level << ", " << r.Mode << ")";
        }
    };
    std::optional<StartRequest> Started() {
        Frames(1);
        auto& machine = Platform::ProcedureManager::Instance();
        if (!machine.HasData(ProcedureData::GameMode)) return std::nullopt;
        return StartRequest{machine.GetData<int>(ProcedureData::BattleConfigID),
                            machine.GetData<int>(ProcedureData::GameLevel),
                            machine.GetData<std::string>(ProcedureData::GameMode)};
    }

    const fs::path& Folder() const { return m_Folder; }

    std::shared_ptr<RoleData> Role;
    Platform::LogCapture Logs;

private:
    fs::path m_Folder;
};

}  // namespace GameLogic::MenuTest

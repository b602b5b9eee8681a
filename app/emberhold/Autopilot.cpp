#include "app/emberhold/Autopilot.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/emberhold/Steering.h"
#include "platform/core/Clock.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UIDriver.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigRows.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/setting/SettingFile.h"

namespace GameMain {

using namespace Platform;
using GameLogic::IGame;

namespace {

constexpr const char* ResultFormAsset = "UIGameResultForm";
// How long a screen may take to come up before the autopilot calls it stuck.
constexpr double ScreenWaitSeconds = 60.0;
// A battle still undecided this long after its start (beyond its own limit) ends the run.
constexpr double BattleSlackSeconds = 120.0;
// A look at the battle screen this far into the first battle.
constexpr double BattleShotSeconds = 4.0;
// The dungeon list's length at most.
constexpr int MaxListedLevel = 700;
// The result form's ways home: after a win, after a loss.
const std::vector<std::string> BackHomeButtons = {"m_SuccessCanvas/m_SuccessBackBtn", "m_LoseCanvas/m_BackHomeBtn"};

struct Battle {
    int Level = 0;
    std::string Result;
    double Seconds = 0.0;
    int Kills = 0;
    int64_t Gold = 0;
};

struct AutopilotState {
    AutopilotRequest Request;
    int ExitCode = 0;
    int Kills = 0;
    std::optional<bool> Win;
    std::vector<Battle> Battles;
    std::vector<std::string> Shots;
    Steering Steer;
};

AutopilotState& State() {
    static AutopilotState state;
    return state;
}

void OnEnemyDie(GameLogic::EnemyEntity*, int, int) { ++State().Kills; }

void OnOpenForm(const OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr || e->UIFormAssetName != ResultFormAsset || e->UserData == nullptr) return;
    if (const bool* win = std::any_cast<bool>(e->UserData)) State().Win = *win;
}

int64_t RoleGold() {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role ? role->GetPropCount(GameLogic::PropType::Gold) : 0;
}

bool InBattle() { return IGame::Instance != nullptr && IGame::Instance->GameStart(); }

// Waits until the condition holds, at most `seconds` of game time; whether it held.
Task<bool> WaitFor(std::function<bool()> condition, double seconds) {
    const double until = Time::SinceStart() + seconds;
    while (!condition()) {
        if (Time::SinceStart() > until) co_return false;
        co_await NextFrame();
    }
    co_return true;
}

// One screenshot of each kind, into the requested folder.
void Shot(const std::string& name) {
    AutopilotState& s = State();
    if (s.Request.ScreenshotFolder.empty()) return;
    if (std::find(s.Shots.begin(), s.Shots.end(), name) != s.Shots.end()) return;
    std::error_code ec;
    std::filesystem::create_directories(s.Request.ScreenshotFolder, ec);
    const auto file = s.Request.ScreenshotFolder / (name + ".png");
    if (UIDriver::Screenshot(file)) {
        s.Shots.push_back(name);
    } else {
        Log::Warning("Autopilot: the screenshot '{0}' could not be taken.", file.string());
    }
}

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

bool MenuShown() { return UIDriver::IsVisible("UIMenuForm") && !UIDriver::IsVisible("UICrossForm"); }

// Role select: creates a role of the asked career on the create page, or starts the role listed
// first on the select page.
Task<bool> PassRoleSelect() {
    AutopilotState& s = State();
    const bool shown = co_await WaitFor(
        [] {
            return UIDriver::IsVisible("UIRoleSelectForm/m_CreatePage") ||
                   UIDriver::IsVisible("UIRoleSelectForm/m_SelectPage");
        },
        ScreenWaitSeconds);
    if (!shown) {
        Log::Error("Autopilot: role select did not open.");
        co_return false;
    }
    co_await UIDriver::WaitSecondsAsync(0.5f);
    Shot("roleselect");
    if (UIDriver::IsVisible("UIRoleSelectForm/m_CreatePage")) {
        const std::string career = ToText(s.Request.Career);
        if (!co_await UIDriver::ClickAsync("m_CareerGroup/Career_" + career)) co_return false;
        co_await UIDriver::WaitSecondsAsync(0.2f);
        Say(Format("autopilot: new {0} role", career));
        co_return co_await UIDriver::ClickAsync("UIRoleSelectForm/m_CreatePage/m_StartBtn");
    }
    // The row listed first is the role played last, and it is the one selected.
    Say(Format("autopilot: continuing the saved role ({0}, {1})", UIDriver::GetText("RoleItem_1/m_Level"),
               UIDriver::GetText("RoleItem_1/m_PowerTxt")));
    co_return co_await UIDriver::ClickAsync("UIRoleSelectForm/m_SelectPage/SidePanel/m_StartBtn");
}

// One battle from its start to the menu again; the battle's line is printed.
Task<bool> PlayBattle(int level) {
    AutopilotState& s = State();
    s.Kills = 0;
    s.Win.reset();
    const int64_t goldBefore = RoleGold();
    const double start = Time::SinceStart();
    Say(Format("autopilot: battle {0} running: level {1}", s.Battles.size() + 1, level));

    const GameLogic::DRBattleLevel* config = IGame::Instance != nullptr ? IGame::Instance->Config() : nullptr;
    const double limit = (config != nullptr && config->Duration > 0 ? config->Duration : 600.0) + BattleSlackSeconds;
    s.Steer.Begin();
    bool decided = false;
    while (Time::SinceStart() - start < limit) {
        co_await NextFrame();
        if (s.Win || UIDriver::IsVisible(ResultFormAsset)) {
            decided = true;
            break;
        }
        if (Time::SinceStart() - start > BattleShotSeconds) Shot("battle");
        s.Steer.Update();
    }
    s.Steer.End();
    const double decidedAt = Time::SinceStart();
    if (!decided) {
        Log::Error("Autopilot: the battle of level {0} was not decided in {1} s.", level, limit);
        co_return false;
    }
    co_await WaitFor([] { return UIDriver::IsVisible(ResultFormAsset); }, ScreenWaitSeconds);
    co_await UIDriver::WaitSecondsAsync(1.5f);
    Shot("result");

    Battle b;
    b.Level = level;
    b.Result = s.Win.value_or(false) ? "win" : "lose";
    b.Seconds = std::round((decidedAt - start) * 10.0) / 10.0;
    b.Kills = s.Kills;
    b.Gold = RoleGold() - goldBefore;
    s.Battles.push_back(b);
    Say(Format("autopilot: battle {0}: level {1} {2} in {3:F1} s, {4} kills, {5} gold", s.Battles.size(), b.Level, b.Result,
               b.Seconds, b.Kills, b.Gold));

    // Back home; a won battle also goes back by itself after a while.
    bool home = false;
    const double homeBy = Time::SinceStart() + ScreenWaitSeconds;
    while (Time::SinceStart() < homeBy) {
        if (MenuShown() && !UIDriver::IsVisible(ResultFormAsset)) {
            home = true;
            break;
        }
        bool clicked = false;
        for (const std::string& button : BackHomeButtons) {
            if (!clicked && UIDriver::IsVisible(button) && UIDriver::IsInteractable(button)) {
                clicked = true;
                co_await UIDriver::ClickAsync(button);
            }
        }
        co_await UIDriver::WaitSecondsAsync(clicked ? 0.5f : 0.1f);
    }
    if (!home) Log::Error("Autopilot: the menu did not come back after the battle of level {0}.", level);
    co_return home;
}

// From the menu: the dungeon list, the next unlocked level (its row shows as new) or the chosen
// one, and start.
Task<bool> EnterNextLevel(int& level) {
    co_await UIDriver::WaitSecondsAsync(1.0f);
    Shot("menu");
    if (!co_await UIDriver::ClickAsync("UIMenuForm/BottomBar/m_DungeonBtn")) co_return false;
    if (!co_await WaitFor([] { return UIDriver::IsVisible("UIDungeonForm/Panel/m_StartGameObj"); }, ScreenWaitSeconds)) {
        Log::Error("Autopilot: the dungeon list did not open.");
        co_return false;
    }
    co_await UIDriver::WaitSecondsAsync(0.3f);
    // The next level is the row marked as new; without one (every level cleared) the chosen level.
    const auto& role = GameLogic::PlayerData::RoleData;
    level = role ? std::max(1, role->LastSelectDungeonLevel) : 1;
    std::string row;
    int next = 0;
    for (int n = 1; n <= MaxListedLevel && row.empty(); ++n) {
        if (UIDriver::IsVisible(Format("Content/DungeonItem_{0}/m_NewObj", n))) {
            row = Format("Content/DungeonItem_{0}", n);
            next = n;
        }
    }
    if (!row.empty()) {
        const bool chosen = co_await UIDriver::ClickAsync(row);
        if (chosen) level = next;
        co_await UIDriver::WaitSecondsAsync(0.2f);
    }
    co_return co_await UIDriver::ClickAsync("UIDungeonForm/Panel/m_StartGameObj");
}

nlohmann::ordered_json Report(double simStart, int levelBefore, int64_t goldBefore) {
    AutopilotState& s = State();
    nlohmann::ordered_json report;
    const auto& role = GameLogic::PlayerData::RoleData;
    report["seed"] = s.Request.Seed;
    report["minutes"] = s.Request.Minutes;
    report["career"] = role ? ToText(role->Career) : std::string();
    report["roleId"] = role ? role->ID : 0;
    nlohmann::ordered_json battles = nlohmann::ordered_json::array();
    int wins = 0;
    for (const Battle& b : s.Battles) {
        if (b.Result == "win") ++wins;
        battles.push_back({{"level", b.Level}, {"result", b.Result}, {"seconds", b.Seconds}, {"kills", b.Kills}, {"gold", b.Gold}});
    }
    report["battles"] = battles;
    report["wins"] = wins;
    report["roleLevelBefore"] = levelBefore;
    report["roleLevel"] = role ? role->Level : 0;
    report["dungeonLevel"] = role ? role->DungeonLevel : 0;
    report["goldBefore"] = goldBefore;
    report["gold"] = RoleGold();
    nlohmann::ordered_json worn = nlohmann::ordered_json::array();
    if (role && role->EquipData) {
        for (GameLogic::EquipType slot : GameLogic::EquipData::SlotOrder) {
            auto it = role->EquipData->EquipedData.find(slot);
            if (it == role->EquipData->EquipedData.end() || !it->second) continue;
            worn.push_back({{"slot", ToText(slot)},
                            {"equipId", it->second->EquipId},
                            {"level", it->second->EquipLevel},
                            {"quality", ToText(it->second->Quality)}});
        }
    }
    report["equipmentWorn"] = worn;
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    std::error_code ec;
    const auto folder = Paths::DataFolder();
    std::vector<std::string> names;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) names.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
    }
    std::sort(names.begin(), names.end());
    for (const auto& n : names) files.push_back(n);
    report["saveFiles"] = files;
    // Writes of this run that failed: what they carried is not in the files.
    report["saveFailures"] = GameLogic::SettingFile::FailedSaves();
    report["simulatedSeconds"] = std::round((Time::SinceStart() - simStart) * 10.0) / 10.0;
    return report;
}

Task<> Run() {
    AutopilotState& s = State();
    const auto wallStart = std::chrono::steady_clock::now();
    const double simStart = Time::SinceStart();
    const double budget = s.Request.Minutes * 60.0;
    EventBus& bus = EventBus::Instance();
    bus.Subscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, &OnEnemyDie);
    bus.Subscribe(UIFormManager::OpenUIFormSuccessEventId(), &OnOpenForm);

    int levelBefore = 0;
    int64_t goldBefore = 0;
    bool ok = co_await PassRoleSelect();
    if (ok) {
        // A role that has cleared nothing goes straight into its first level; any other to the menu.
        ok = co_await WaitFor([] { return InBattle() || MenuShown(); }, ScreenWaitSeconds);
        if (!ok) Log::Error("Autopilot: neither a battle nor the menu followed role select.");
    }
    if (ok && GameLogic::PlayerData::RoleData) {
        levelBefore = GameLogic::PlayerData::RoleData->Level;
        goldBefore = RoleGold();
    }
    int level = GameLogic::PlayerData::RoleData ? std::max(1, GameLogic::PlayerData::RoleData->LastSelectDungeonLevel) : 1;
    while (ok) {
        if (InBattle()) {
            ok = co_await PlayBattle(level);
            continue;
        }
        if (Time::SinceStart() - simStart >= budget) break;
        ok = co_await EnterNextLevel(level);
        if (!ok) {
            Log::Error("Autopilot: the level could not be entered from the dungeon list.");
            break;
        }
        ok = co_await WaitFor(InBattle, ScreenWaitSeconds);
        if (!ok) Log::Error("Autopilot: the battle of level {0} did not start.", level);
    }
    bus.Unsubscribe(GameLogic::Constant::GameEvent::OnEnemyDieEventId, &OnEnemyDie);
    bus.Unsubscribe(UIFormManager::OpenUIFormSuccessEventId(), &OnOpenForm);
    if (!ok) s.ExitCode = 1;

    const std::string text = Report(simStart, levelBefore, goldBefore).dump(2);
    std::fputs((text + "\n").c_str(), stdout);
    if (!s.Request.ReportFile.empty()) {
        std::ofstream out(s.Request.ReportFile, std::ios::binary | std::ios::trunc);
        out << text << "\n";
        if (!out) {
            Log::Error("Autopilot: the report '{0}' could not be written.", s.Request.ReportFile.string());
            s.ExitCode = 1;
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Say(Format("autopilot: {0} battles in {1:F0} simulated seconds ({2:F1} s of wall clock)", s.Battles.size(),
               Time::SinceStart() - simStart, wall));
    FrameLoop::Instance().RequestQuit();
}

}  // namespace

void StartAutopilot(const AutopilotRequest& request) {
    State().Request = request;
    Forget(Run(), "Autopilot.Run");
}

int AutopilotExitCode() { return State().ExitCode; }

}  // namespace GameMain

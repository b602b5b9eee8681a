#include "app/emberhold/Autopilot.h"

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/emberhold/AutopilotKit.h"
#include "app/emberhold/Steering.h"
#include "platform/core/SafeFile.h"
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
#include "platform/ui/UIRecycled.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigRows.h"
#include "src/data/EquipData.h"
#include "src/data/PlayerData.h"
#include "src/config/ConfigSystem.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/setting/SettingFile.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIResolveForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameMain {

using namespace Platform;
using GameLogic::IGame;
using namespace Pilot;

namespace {

constexpr const char* ResultFormAsset = "UIGameResultForm";
// A battle still undecided this long after its start (beyond its own limit) ends the run.
constexpr double BattleSlackSeconds = 120.0;
// A look at the battle screen this far into the first battle.
constexpr double BattleShotSeconds = 4.0;
// The dungeon list's length at most.
constexpr int MaxListedLevel = 700;
// After a lost battle a steady player plays the level before the newest a few times, gathering items
// and gold for the next try, instead of running into the same fight again and again.
constexpr int FarmBattlesAfterLoss = 3;
// The result form's ways home: after a win, after a loss.
const std::vector<std::string> BackHomeButtons = {"m_SuccessCanvas/m_SuccessBackBtn", "m_LoseCanvas/m_BackHomeBtn"};
// The battle form's button that raises a fallen role once its countdown has run.
constexpr const char* RebirthButton = "UIBattleForm/m_RebirthCanvas/Panel/m_RebirthBtnObj";

struct Battle {
    int Level = 0;
    std::string Result;
    double Seconds = 0.0;
    int Kills = 0;
    int64_t Gold = 0;
    int Backpack = 0;  // items in the backpack when the dungeon button was clicked for it
    int Rebirths = 0;
};

struct AutopilotState {
    AutopilotRequest Request;
    int ExitCode = 0;
    int Kills = 0;
    std::optional<bool> Win;
    std::vector<Battle> Battles;
    std::vector<std::string> Shots;
    Steering Steer;
    int ItemsWorn = 0;
    int ItemsResolved = 0;
    int DungeonRefusals = 0;
    int Rebirths = 0;
    int BackpackAtClick = 0;
    int HighestBackpack = 0;
    int SkillPointsSpent = 0;
    std::vector<int> SkillsLearned;
    int PeakPointsAllotted = 0;
    int FarmBattlesLeft = 0;  // battles still to play on the level before the newest after a loss
    std::map<std::string, int> Counters;  // the screen steps' own counts, reported under "screens"
    std::vector<MenuStep> MenuSteps;
    std::map<std::string, double> StepSeconds;  // simulated seconds spent in each menu step
    // Every fall of a held currency, frame by frame: what was spent of it in this run.
    std::map<GameLogic::PropType, int64_t> Spent;
    std::map<GameLogic::PropType, int64_t> LastHeld;
    // Experience gained in this run, from the role's level, peak level and experience each frame.
    double Experience = 0.0;
    int LastLevel = -1, LastPeak = -1;
    float LastExp = 0.0f, LastNeed = 0.0f;
    bool Watching = false;
};

// The currencies whose holdings and spending the report shows.
const std::vector<GameLogic::PropType> WatchedProps = {
    GameLogic::PropType::Gold,      GameLogic::PropType::Diamond,    GameLogic::PropType::SoulStone,
    GameLogic::PropType::MagicStone, GameLogic::PropType::GemDebris, GameLogic::PropType::GodStone,
    GameLogic::PropType::SkillStone, GameLogic::PropType::CraftStone, GameLogic::PropType::PetCrystal,
    GameLogic::PropType::HighPetCrystal, GameLogic::PropType::CommonMat, GameLogic::PropType::RareMat,
    GameLogic::PropType::EpicMat,   GameLogic::PropType::LegendMat,  GameLogic::PropType::EnhanceBook};

AutopilotState& State() {
    static AutopilotState state;
    return state;
}

void OnEnemyDie(GameLogic::EnemyEntity*, int, int) { ++State().Kills; }

// Samples the watched holdings every frame while the run lasts; a fall is spending (gains and
// payments of one currency within one frame would hide each other, which no screen does).
Task<> WatchHoldings() {
    AutopilotState& s = State();
    while (s.Watching) {
        if (const auto& role = GameLogic::PlayerData::RoleData) {
            for (GameLogic::PropType type : WatchedProps) {
                const int64_t held = role->GetPropCount(type);
                auto it = s.LastHeld.find(type);
                if (it != s.LastHeld.end() && held < it->second) s.Spent[type] += it->second - held;
                s.LastHeld[type] = held;
            }
            // Levels gained within the frame used up the rest of the last need and the whole need of
            // each level between (a need grows as the level to the power 1.6; a peak level's need is
            // the top level's).
            const int peak = role->PeakDotData ? role->PeakDotData->PeakLevel : 0;
            if (s.LastLevel >= 0) {
                double gain = role->RoleEXP - s.LastExp;
                if (role->Level != s.LastLevel || peak != s.LastPeak) {
                    gain = (s.LastNeed - s.LastExp) + role->RoleEXP;
                    for (int level = s.LastLevel + 1; level < role->Level && s.LastLevel > 0; ++level)
                        gain += s.LastNeed * std::pow(static_cast<double>(level) / s.LastLevel, 1.6);
                    if (role->Level == s.LastLevel) gain += std::max(peak - s.LastPeak - 1, 0) * static_cast<double>(s.LastNeed);
                }
                if (gain > 0.0) s.Experience += gain;
            }
            s.LastLevel = role->Level;
            s.LastPeak = peak;
            s.LastExp = role->RoleEXP;
            s.LastNeed = role->GetNextExp();
        }
        co_await NextFrame();
    }
}

void OnOpenForm(const OpenUIFormSuccessEventArgs* e) {
    if (e == nullptr || e->UIFormAssetName != ResultFormAsset || e->UserData == nullptr) return;
    if (const bool* win = std::any_cast<bool>(e->UserData)) State().Win = *win;
}

}  // namespace

namespace Pilot {

int64_t RoleGold() {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role ? role->GetPropCount(GameLogic::PropType::Gold) : 0;
}

bool InBattle() { return IGame::Instance != nullptr && IGame::Instance->GameStart(); }

// Waits until the condition holds, at most `seconds` of game time; whether it held.
Task<bool> WaitFor(std::function<bool()> condition, double seconds) {
    // Asset loads finish in wall-clock time while the simulation runs far ahead of it: a wait for a
    // screen also gets as many wall-clock seconds (up to 20), so a loaded machine does not time it
    // out. A short wait (a popup that may not come, a form closing) gets simulated time only: at the
    // simulation's speed every wall-clock second of a miss is minutes of play.
    const double until = Time::SinceStart() + seconds;
    const double wallSeconds = seconds > ShortWaitSeconds ? std::min(seconds, 20.0) : 0.0;
    const auto wallUntil = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!condition()) {
        if (Time::SinceStart() > until && std::chrono::steady_clock::now() > wallUntil) co_return false;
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

int BackpackSize() {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role && role->EquipData ? static_cast<int>(role->EquipData->BackpackItems.size()) : 0;
}

bool MenuShown() { return UIDriver::IsVisible("UIMenuForm") && !UIDriver::IsVisible("UICrossForm"); }

void Count(const std::string& key, int n) { State().Counters[key] += n; }

bool FitsRole(const GameLogic::EquipData::EquipItemData& item) {
    const GameLogic::DREquip* row = item.Config();
    return row && GameLogic::EquipScreens::FitsCareer(*row);
}

Task<const Platform::UINode*> ScrollToShown(std::string path, const Platform::RecycledView* view, int index) {
    // Shown and with its centre inside the viewport, where a click lands on it (the list keeps the
    // rows just past its edges alive too).
    auto shown = [view, index]() -> const Platform::UINode* {
        const Platform::UINode* node = view ? view->ShownItemByIndex(index) : nullptr;
        if (!node || !node->ActiveInHierarchy()) return nullptr;
        return !view->Scroll() || view->Scroll()->ViewportNode().ScreenRect().Contains(node->ScreenCenter()) ? node : nullptr;
    };
    // Towards the item: up while it comes before the middle of the rows in view (a step that took
    // an item away leaves the list where it was, often past the next one sought).
    auto towards = [view, index]() {
        const auto rows = view ? view->ShownItems() : std::vector<std::pair<int, Platform::UINode*>>{};
        return !rows.empty() && index < rows[rows.size() / 2].first ? 2.0f : -2.0f;
    };
    for (int notch = 0; notch < 60 && !shown(); ++notch) {
        if (!co_await UIDriver::ScrollAsync(path, towards())) break;
        co_await UIDriver::WaitFramesAsync(2);
    }
    co_return shown();
}

bool RegisterMenuStep(int order, std::string name, std::function<Task<bool>()> step) {
    auto& steps = State().MenuSteps;
    steps.push_back({order, std::move(name), std::move(step)});
    // Registration runs in static initialisation, whose order between files is unspecified.
    std::stable_sort(steps.begin(), steps.end(), [](const MenuStep& a, const MenuStep& b) {
        return a.Order != b.Order ? a.Order < b.Order : a.Name < b.Name;
    });
    return true;
}

}  // namespace Pilot

namespace {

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
    // A select page with no role on it (every saved role refused) makes one, or else can start
    // nothing: the run stops now rather than press a start that does nothing.
    if (UIDriver::IsVisible("UIRoleSelectForm/m_SelectPage") && !UIDriver::IsVisible("RoleItem_1")) {
        const bool create = co_await UIDriver::ClickAsync("m_CreateBtn") &&
                            co_await WaitFor([] { return UIDriver::IsVisible("UIRoleSelectForm/m_CreatePage"); }, ShortWaitSeconds);
        if (!create) {
            Log::Error("Autopilot: role select lists no role that can be played and makes no new one; the run stops.");
            co_return false;
        }
    }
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
    int rebirths = 0;
    while (Time::SinceStart() - start < limit) {
        co_await NextFrame();
        if (s.Win || UIDriver::IsVisible(ResultFormAsset)) {
            decided = true;
            break;
        }
        if (Time::SinceStart() - start > BattleShotSeconds) Shot("battle");
        // A fallen role is raised as soon as the rebirth button shows, as a player would.
        if (UIDriver::IsVisible(RebirthButton) && UIDriver::IsInteractable(RebirthButton) &&
            co_await UIDriver::ClickAsync(RebirthButton)) {
            ++s.Rebirths;
            ++rebirths;
        }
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
    b.Backpack = s.BackpackAtClick;
    b.Rebirths = rebirths;
    s.Battles.push_back(b);
    if (b.Result != "win") s.FarmBattlesLeft = FarmBattlesAfterLoss;
    Say(Format("autopilot: battle {0}: level {1} {2} in {3:F1} s, {4} kills, {5} gold, {6} rebirths", s.Battles.size(),
               b.Level, b.Result, b.Seconds, b.Kills, b.Gold, b.Rebirths));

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

// ---- The equipment screens, one small unit per screen visit ----

constexpr const char* EquipFormPath = "UIEquipForm";
constexpr const char* ResolveFormPath = "UIResolveForm";
constexpr const char* DetailsFormPath = "UIEquipInforForm";
// A steady player clears the backpack once it holds more than this many items.
constexpr int BackpackCleanAbove = 80;
// Cells looked at per visit; the sort puts upgrades first, so the first cells are what matters.
constexpr int CellsLooked = 12;

// The whole number at the start of a shown text, after its tags; its "万"/"亿" unit applied.
double ShownNumber(std::string text, size_t from = 0) {
    std::string plain;
    bool tag = false;
    for (char c : text.substr(std::min(from, text.size()))) {
        if (c == '<') tag = true;
        if (!tag) plain.push_back(c);
        if (c == '>') tag = false;
    }
    size_t i = 0;
    while (i < plain.size() && !(plain[i] >= '0' && plain[i] <= '9')) ++i;
    size_t end = i;
    while (end < plain.size() && ((plain[end] >= '0' && plain[end] <= '9') || plain[end] == '.')) ++end;
    if (end == i) return -1.0;
    double value = std::atof(plain.substr(i, end - i).c_str());
    const std::string rest = plain.substr(end);
    if (rest.rfind("万", 0) == 0) value *= 1e4;
    else if (rest.rfind("亿", 0) == 0) value *= 1e8;
    return value;
}

// The backpack count the equipment screen's capacity label shows; -1 when it is not open.
int ShownBackpackCount() {
    if (!UIDriver::IsVisible(EquipFormPath)) return -1;
    return static_cast<int>(ShownNumber(UIDriver::GetText("Tools/m_CapacityTxt")));
}

Task<bool> OpenEquipScreen() {
    if (UIDriver::IsVisible(EquipFormPath)) co_return true;
    if (!UIDriver::IsVisible("UIRoleForm/m_EquipBtn")) {
        Log::Warning("Autopilot: the role form's equipment button is not shown.");
        co_return false;
    }
    co_await UIDriver::ClickAsync("UIRoleForm/m_EquipBtn");
    co_return co_await WaitFor([] { return UIDriver::IsVisible(EquipFormPath); }, ScreenWaitSeconds);
}

}  // namespace

// Closes a form by its close button (the details' sits on the form's root, the others' on the panel).
Task<> Pilot::CloseForm(std::string form) {
    // The details' button lies in a frame the size of the screens that open them, over theirs.
    const std::string button = form == DetailsFormPath ? form + "/CloseFrame/m_CloseBtn" : form + "/Panel/m_CloseBtn";
    if (UIDriver::IsVisible(button)) co_await UIDriver::ClickAsync(button);
    // A named condition: a capturing lambda as a temporary of the awaited call is destroyed twice by
    // this compiler's coroutines.
    std::function<bool()> closed = [form] { return !UIDriver::IsVisible(form); };
    co_await WaitFor(closed, 5.0);
}

namespace {

// The details of a cell, opened by a click; the view with the buttons is the last shown one.
Task<std::string> OpenDetails(std::string cell) {
    if (!co_await UIDriver::ClickAsync(cell)) co_return std::string();
    if (!co_await WaitFor([] { return UIDriver::IsVisible(DetailsFormPath); }, 5.0)) co_return std::string();
    co_await UIDriver::WaitSecondsAsync(0.4f);
    co_return UIDriver::IsVisible("m_EquipInforViews/View1") ? std::string("m_EquipInforViews/View1") : std::string("m_EquipInforViews/View0");
}

// On the equipment screen: wears each backpack item whose cell shows the better marker; with
// `compare` (after a loss) also each whose details show a higher 战力 than the worn item beside it.
// The sort puts the marked items first, so without `compare` the walk ends at the first unmarked cell.
Task<int> WearBetterItems(bool compare) {
    int worn = 0;
    for (int round = 0, n = 1; round < 3 * CellsLooked && n <= CellsLooked; ++round) {
        const std::string cell = Format("m_LoopView/Content/PackViewItemPrefab_Equip_{0}", n);
        if (!UIDriver::IsVisible(cell + "/m_Obj")) break;
        const bool marked = UIDriver::IsVisible(cell + "/m_Obj/m_UpCanvas");
        const bool otherCareer = UIDriver::IsVisible(cell + "/m_Obj/m_OtherCareerCanvas");
        if (otherCareer || (!marked && !compare)) {
            if (!marked && !compare) break;
            ++n;
            continue;
        }
        const std::string view = co_await OpenDetails(cell);
        if (view.empty()) break;
        bool wear = marked;
        if (!wear && view == "m_EquipInforViews/View1") {
            const std::string powerText = UIDriver::GetText(view + "/m_PowerTxt");
            const std::string wornText = UIDriver::GetText("m_EquipInforViews/View0/m_PowerTxt");
            wear = ShownNumber(powerText) > ShownNumber(wornText);
        }
        if (wear && UIDriver::IsVisible(view + "/m_BtnsObject/m_EquipBtn")) {
            co_await UIDriver::ClickAsync(view + "/m_BtnsObject/m_EquipBtn");
            ++worn;
            co_await WaitFor([] { return !UIDriver::IsVisible(DetailsFormPath); }, 5.0);
            co_await UIDriver::WaitSecondsAsync(0.3f);
            // The grid is sorted again: the next upgrade is back at the top.
            n = 1;
            continue;
        }
        co_await CloseForm(DetailsFormPath);
        ++n;
    }
    co_return worn;
}

// On the resolve screen: common, rare and epic on (the score filter kept as it is), then 分解.
Task<> ResolveMarked() {
    for (const char* toggle : {"m_CommonToggle", "m_RareToggle", "m_EpicToggle"}) {
        const std::string path = Format("Filters/{0}", toggle);
        if (!UIDriver::IsVisible(path + "/Check")) {
            co_await UIDriver::ClickAsync(path);
            co_await UIDriver::WaitSecondsAsync(0.1f);
        }
    }
    co_await UIDriver::ClickAsync("Filters/m_ResolveBtn");
    co_await UIDriver::WaitSecondsAsync(0.3f);
    // Legend items among the marked ones are asked about first; the run goes on as before.
    if (UIDriver::IsVisible("UIConfirmForm/Panel/m_ConfirmBtn")) {
        co_await UIDriver::ClickAsync("UIConfirmForm/Panel/m_ConfirmBtn");
        co_await UIDriver::WaitSecondsAsync(0.3f);
    }
}

// Whether `a` is the item to give up before `b`: the lower quality, then the lower craft level, then
// the weaker.
bool GiveUpFirst(const GameLogic::EquipData::ItemPtr& a, const GameLogic::EquipData::ItemPtr& b) {
    if (a->Quality != b->Quality) return a->Quality < b->Quality;
    if (a->CraftLevel != b->CraftLevel) return a->CraftLevel < b->CraftLevel;
    return a->GetPower() < b->GetPower();
}

// On the resolve screen: single items through their details, the weakest first and never one of
// the role's career stronger than the worn item of its slot, until `count` are gone; a high
// quality asks first. (The grid puts the best qualities first: its first cells are the cast
// Mythics a player keeps.)
Task<int> ResolveSingles(int count) {
    GameLogic::UGuiForm* opened = nullptr;
    GameLogic::UIExtension::TryGetUIForm(UIFormManager::Instance(), GameLogic::UIFormId::UIResolveForm, opened);
    auto* form = dynamic_cast<GameLogic::UIResolveForm*>(opened);
    const auto& role = GameLogic::PlayerData::RoleData;
    int resolved = 0;
    for (int tries = 0; form && form->LoopView() && role && role->EquipData && resolved < count && tries < count + 10; ++tries) {
        const auto& items = form->Equips();
        int weakest = -1;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const auto& item = items[static_cast<size_t>(i)];
            if (!item || item->IsLock || item->IsEquiped) continue;
            // Another career's item is never worn, however strong.
            if (FitsRole(*item) && item->GetPower() > role->EquipData->GetTypeEquipPower(item->EquipType())) continue;
            if (weakest < 0 || GiveUpFirst(item, items[static_cast<size_t>(weakest)])) weakest = i;
        }
        if (weakest < 0) break;
        const Platform::UINode* cell = co_await ScrollToShown(form->LoopView()->Node().Path(), form->LoopView(), weakest);
        if (!cell) break;
        const std::string view = co_await OpenDetails(cell->Path());
        if (view.empty() || !UIDriver::IsVisible(view + "/m_BtnsObject/m_ResolveBtn")) {
            co_await CloseForm(DetailsFormPath);
            break;
        }
        co_await UIDriver::ClickAsync(view + "/m_BtnsObject/m_ResolveBtn");
        co_await UIDriver::WaitSecondsAsync(0.4f);
        if (UIDriver::IsVisible("UIConfirmForm/Panel/m_ConfirmBtn")) {
            co_await UIDriver::ClickAsync("UIConfirmForm/Panel/m_ConfirmBtn");
            co_await UIDriver::WaitSecondsAsync(0.4f);
        }
        ++resolved;
    }
    co_return resolved;
}

// Back in the menu: the equipment screen, wearing what is better (after a loss also what its details
// show stronger); above 80 items the resolve
// screen, then single items if still above 80. The counts go into the report.
Task<bool> TendBackpack(bool force, bool afterLoss) {
    AutopilotState& s = State();
    if (!co_await OpenEquipScreen()) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    Shot("equip");
    const int before = ShownBackpackCount();
    s.ItemsWorn += co_await WearBetterItems(afterLoss || force);
    if (force || ShownBackpackCount() > BackpackCleanAbove) {
        const int held = ShownBackpackCount();
        co_await UIDriver::ClickAsync("BagArea/m_ResolveBtn");
        if (co_await WaitFor([] { return UIDriver::IsVisible(ResolveFormPath); }, ScreenWaitSeconds)) {
            co_await UIDriver::WaitSecondsAsync(0.3f);
            Shot("resolve");
            co_await ResolveMarked();
            co_await CloseForm(ResolveFormPath);
            co_await UIDriver::WaitSecondsAsync(0.2f);
            int left = ShownBackpackCount();
            if (left > BackpackCleanAbove) {
                co_await UIDriver::ClickAsync("BagArea/m_ResolveBtn");
                if (co_await WaitFor([] { return UIDriver::IsVisible(ResolveFormPath); }, ScreenWaitSeconds)) {
                    co_await ResolveSingles(left - BackpackCleanAbove);
                    co_await CloseForm(ResolveFormPath);
                }
                left = ShownBackpackCount();
            }
            if (held >= 0 && left >= 0 && held > left) s.ItemsResolved += held - left;
        }
    }
    Say(Format("autopilot: backpack {0} -> {1} items, {2} worn and {3} resolved so far", before, ShownBackpackCount(), s.ItemsWorn,
               s.ItemsResolved));
    co_await CloseForm(EquipFormPath);
    co_return true;
}

// ---- Skills and peak points ----

constexpr const char* SkillFormPath = "UISkillForm";
constexpr const char* SkillInforPath = "UISkillInforForm";
constexpr const char* PeakFormPath = "UIPeakForm";

int FreeSkillPoints() {
    const auto& role = GameLogic::PlayerData::RoleData;
    return role ? role->GetLeftSkillPoints() : 0;
}

// The career's skills in the order a steady player learns them: the basic attack, then the actives
// tier by tier, then the passives tier by tier.
std::vector<const GameLogic::DRSkill*> LearningOrder(GameLogic::RoleCareer career) {
    std::vector<const GameLogic::DRSkill*> rows;
    for (const GameLogic::DRSkill* row : GameLogic::ConfigSystem::Instance().Tables().DRSkillTable().DataList())
        if (row->CareerLimit == career) rows.push_back(row);
    auto rank = [](const GameLogic::DRSkill* r) { return r->SkillGroup == 0 ? 0 : r->SkillType == 0 ? 1 : 2; };
    std::stable_sort(rows.begin(), rows.end(), [&](const GameLogic::DRSkill* a, const GameLogic::DRSkill* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return a->SkillGroup < b->SkillGroup;
    });
    return rows;
}

// A node's path on the loaded tree page.
std::string NodePath(const GameLogic::DRSkill& row) { return Format("SkillGroup_{0}/Nodes/Skill_{1}", row.UnlockSkillNeed, row.Id); }

// Opens a node's details; whether they came up.
Task<bool> OpenSkillDetails(std::string node) {
    if (!co_await UIDriver::ClickAsync(node)) co_return false;
    std::function<bool()> shown = [] { return UIDriver::IsVisible(SkillInforPath); };
    co_return co_await WaitFor(shown, ScreenWaitSeconds);
}

// Whenever free skill points show: the tree from the role form, each skill in the learning order
// studied through its details while the study button works, then the learned actives enhanced with
// the stones there are.
Task<bool> TendSkills() {
    AutopilotState& s = State();
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || !UIDriver::IsVisible("UIRoleForm/m_SkillBtn")) co_return false;
    const bool enhanceable = role->GetPropCount(GameLogic::PropType::SkillStone) >= GameLogic::SkillData::EnhanceSkillCost[0];
    if (FreeSkillPoints() <= 0 && !enhanceable) co_return true;
    co_await UIDriver::ClickAsync("UIRoleForm/m_SkillBtn");
    std::function<bool()> open = [] { return UIDriver::IsVisible(SkillFormPath); };
    if (!co_await WaitFor(open, ScreenWaitSeconds)) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    Shot("skilltree");
    const std::string study = std::string(SkillInforPath) + "/Panel/m_BtnsObject/m_StudyBtn";
    // Passes over the order until a pass learns nothing: a tier opened by later points is tried again.
    for (bool learned = true; learned && FreeSkillPoints() > 0;) {
        learned = false;
        for (const GameLogic::DRSkill* row : LearningOrder(role->Career)) {
            if (FreeSkillPoints() <= 0) break;
            if (!UIDriver::IsVisible(NodePath(*row))) continue;
            if (!co_await OpenSkillDetails(NodePath(*row))) continue;
            co_await UIDriver::WaitSecondsAsync(0.1f);
            while (FreeSkillPoints() > 0 && UIDriver::IsVisible(study) && UIDriver::IsInteractable(study)) {
                const int before = FreeSkillPoints();
                if (!co_await UIDriver::ClickAsync(study)) break;
                if (FreeSkillPoints() >= before) break;
                learned = true;
                ++s.SkillPointsSpent;
                if (std::find(s.SkillsLearned.begin(), s.SkillsLearned.end(), row->Id) == s.SkillsLearned.end())
                    s.SkillsLearned.push_back(row->Id);
                Shot("skillinfo");
            }
            co_await CloseForm(SkillInforPath);
        }
    }
    // Enhancing: the learned active whose next step costs least, a step at a time while the stones
    // pay it (the steps grow dear fast, so the actives rise together rather than one to the top).
    auto enhanced = [&role](int id) {
        auto it = role->SkillEnhanceData.find(id);
        return it == role->SkillEnhanceData.end() ? 0 : it->second;
    };
    std::vector<int> refused;  // actives whose details offered no step this visit
    for (int step = 0; step < 100; ++step) {
        const GameLogic::DRSkill* cheapest = nullptr;
        for (const GameLogic::DRSkill* row : LearningOrder(role->Career)) {
            if (row->SkillType != 0 || role->SkillData.find(row->Id) == role->SkillData.end()) continue;
            if (enhanced(row->Id) >= GameLogic::SkillData::MaxEnhanceLevel) continue;
            if (std::find(refused.begin(), refused.end(), row->Id) != refused.end()) continue;
            if (!cheapest || enhanced(row->Id) < enhanced(cheapest->Id)) cheapest = row;
        }
        if (!cheapest) break;
        const int before = enhanced(cheapest->Id);
        if (role->GetPropCount(GameLogic::PropType::SkillStone) < GameLogic::SkillData::EnhanceSkillCost[static_cast<size_t>(before)])
            break;
        bool raised = false;
        if (co_await OpenSkillDetails(NodePath(*cheapest))) {
            const std::string enhance = std::string(SkillInforPath) + "/Panel/m_EnhanceBtnObj";
            if (UIDriver::IsVisible(enhance) && co_await UIDriver::ClickAsync(enhance)) {
                Shot("skillenhance");
                // A step is counted once the page has taken the click (a frame or two later).
                if (co_await UIDriver::ClickAsync(std::string(SkillInforPath) + "/Panel/m_EnhancePageObj/m_SkillEnhanceBtn")) {
                    co_await UIDriver::WaitFramesAsync(2);
                    raised = enhanced(cheapest->Id) > before;
                }
            }
            co_await CloseForm(SkillInforPath);
        }
        if (!raised) {
            refused.push_back(cheapest->Id);
            continue;
        }
        Count("skillEnhanceSteps");
    }
    Say(Format("autopilot: {0} skill points spent, {1} skills learned, {2} free", s.SkillPointsSpent, s.SkillsLearned.size(), FreeSkillPoints()));
    co_await CloseForm(SkillFormPath);
    co_return true;
}

// From level 50, whenever the peak red dot shows: Critical and CriticalDamage up to their cap, the
// rest half on Attack and half on Health, confirmed; at the top peak level a rebirth when the gold
// is there.
Task<bool> TendPeak() {
    AutopilotState& s = State();
    const auto& role = GameLogic::PlayerData::RoleData;
    if (!role || role->Level < GameLogic::RoleData::MaxLevel || !role->PeakDotData) co_return true;
    GameLogic::PeakDotData& peak = *role->PeakDotData;
    const bool rebirth = peak.PeakLevel >= GameLogic::PeakDotData::MaxLevel &&
                         peak.CurResetNumber < GameLogic::PeakDotData::MaxRebirthNumber && RoleGold() >= peak.RebirthGold();
    if (peak.GetLeftPoints() <= 0 && !rebirth) co_return true;
    if (!co_await OpenEquipScreen()) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    // The peak button shows its red dot while points are free; the count itself is on the peak screen.
    if (!UIDriver::IsVisible("UIEquipForm/Panel/TopBar/m_PeakBtn")) {
        co_await CloseForm(EquipFormPath);
        co_return true;
    }
    co_await UIDriver::ClickAsync("UIEquipForm/Panel/TopBar/m_PeakBtn");
    std::function<bool()> open = [] { return UIDriver::IsVisible(PeakFormPath); };
    if (!co_await WaitFor(open, ScreenWaitSeconds)) co_return false;
    co_await UIDriver::WaitSecondsAsync(0.3f);
    Shot("peak");
    if (rebirth && co_await UIDriver::ClickAsync("UIPeakForm/Panel/m_RebirthBtn")) {
        co_await UIDriver::WaitSecondsAsync(0.3f);
        Shot("rebirth");
        co_await UIDriver::ClickAsync("UIPeakForm/Panel/m_RebirthPage/m_RebirthPanel/m_DoRebirthBtn");
        Say(Format("autopilot: rebirth {0}", peak.CurResetNumber));
    }
    auto points = [&peak](GameLogic::PropertyType type) {
        auto it = peak.AddPointData.find(type);
        return it == peak.AddPointData.end() ? 0 : it->second;
    };
    using P = GameLogic::PropertyType;
    int free = peak.GetLeftPoints();
    const int critical = std::clamp(GameLogic::PeakDotData::MaxPointsCount - points(P::Critical), 0, std::max(free, 0));
    free -= critical;
    const int criticalDamage = std::clamp(GameLogic::PeakDotData::MaxPointsCount - points(P::CriticalDamage), 0, std::max(free, 0));
    free -= criticalDamage;
    const std::vector<std::pair<P, int>> plan = {{P::Critical, critical}, {P::CriticalDamage, criticalDamage},
                                                 {P::Attack, (std::max(free, 0) + 1) / 2}, {P::Health, std::max(free, 0) / 2}};
    int allotted = 0;
    for (const auto& [type, count] : plan) {
        const std::string plus = Format("UIPeakForm/Panel/m_ViewItems/{0}/m_AddBtn", ToText(type));
        for (int i = 0; i < count && UIDriver::IsInteractable(plus); ++i) {
            const int before = points(type);
            if (!co_await UIDriver::ClickAsync(plus) || points(type) <= before) break;
            ++allotted;
        }
    }
    if (UIDriver::IsInteractable("UIPeakForm/Panel/m_ConfirmBtn")) {
        co_await UIDriver::ClickAsync("UIPeakForm/Panel/m_ConfirmBtn");
        s.PeakPointsAllotted += allotted;
    }
    Say(Format("autopilot: {0} peak points allotted, {1} free", s.PeakPointsAllotted, peak.GetLeftPoints()));
    co_await CloseForm(PeakFormPath);
    co_await CloseForm(EquipFormPath);
    co_return true;
}

constexpr const char* DungeonListPath = "UIDungeonForm/Panel/m_ListView";

// Turns the list's wheel, a notch at a time, until the row's centre lies inside the list.
Task<> ScrollIntoView(const std::string& list, const std::string& row) {
    float notch = 1.0f;
    float last = -1.0f;
    for (int i = 0; i < 12; ++i) {
        Platform::UINode* view = UIDriver::Find(list);
        Platform::UINode* item = UIDriver::Find(row);
        if (!view || !item) co_return;
        const Platform::UIRect area = view->ScreenRect();
        const Platform::Vector2 at = item->ScreenCenter();
        if (area.Contains(at)) co_return;
        const float away = std::abs(at.Y - area.Center().Y);
        if (last >= 0.0f && away > last) notch = -notch;  // the wheel took it the wrong way
        last = away;
        co_await UIDriver::ScrollAsync(list, notch);
        co_await UIDriver::WaitFramesAsync(2);
    }
}

// From the menu: the dungeon list, the next unlocked level (its row shows as new) or, after a loss,
// the level before it, or the chosen one, and start.
Task<bool> EnterNextLevel(int& level) {
    co_await UIDriver::WaitSecondsAsync(1.0f);
    Shot("menu");
    AutopilotState& s = State();
    // A full backpack is never ignored: the refusal is counted, the backpack cleared, and the
    // dungeon button tried again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        s.BackpackAtClick = BackpackSize();
        s.HighestBackpack = std::max(s.HighestBackpack, s.BackpackAtClick);
        if (!co_await UIDriver::ClickAsync("UIMenuForm/BottomBar/m_DungeonBtn")) co_return false;
        const bool listed = co_await WaitFor(
            [] {
                return UIDriver::IsVisible("UIDungeonForm/Panel/m_StartGameObj") ||
                       (UIDriver::IsVisible("UITipForm/m_Toast/m_TipTxt") &&
                        UIDriver::GetText("UITipForm/m_Toast/m_TipTxt") == "背包已满，清理后再继续");
            },
            ScreenWaitSeconds);
        if (listed && UIDriver::IsVisible("UIDungeonForm/Panel/m_StartGameObj")) break;
        ++s.DungeonRefusals;
        Say("autopilot: the dungeon refused a full backpack; clearing it");
        co_await UIDriver::WaitSecondsAsync(2.5f);
        if (!co_await TendBackpack(true, false)) co_return false;
        co_await UIDriver::WaitSecondsAsync(0.5f);
    }
    if (!UIDriver::IsVisible("UIDungeonForm/Panel/m_StartGameObj")) {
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
    const int newest = next;
    if (!row.empty() && s.FarmBattlesLeft > 0 && next > 1) {
        --s.FarmBattlesLeft;
        row = Format("Content/DungeonItem_{0}", next - 1);
        // The list opens with the newest level at its top: the level before it is scrolled into view.
        co_await ScrollIntoView(DungeonListPath, row);
    }
    if (!row.empty()) {
        co_await UIDriver::ClickAsync(row);
        co_await UIDriver::WaitSecondsAsync(0.2f);
    }
    if (!co_await UIDriver::ClickAsync("UIDungeonForm/Panel/m_StartGameObj")) co_return false;
    // The level played is the one the start button took, whichever row the click reached.
    if (role) level = std::max(1, role->LastSelectDungeonLevel);
    if (newest > 0 && level < newest) Count("farmBattles", 1);
    co_return true;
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
        battles.push_back({{"level", b.Level},
                           {"result", b.Result},
                           {"seconds", b.Seconds},
                           {"kills", b.Kills},
                           {"gold", b.Gold},
                           {"backpack", b.Backpack},
                           {"rebirths", b.Rebirths}});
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
    report["itemsWorn"] = s.ItemsWorn;
    report["itemsResolved"] = s.ItemsResolved;
    report["dungeonRefusals"] = s.DungeonRefusals;
    report["rebirths"] = s.Rebirths;
    report["highestBackpack"] = s.HighestBackpack;
    report["backpack"] = BackpackSize();
    report["skillPointsSpent"] = s.SkillPointsSpent;
    report["skillsLearned"] = s.SkillsLearned;
    report["freeSkillPoints"] = FreeSkillPoints();
    report["peakPointsAllotted"] = s.PeakPointsAllotted;
    if (role && role->PeakDotData) report["peakLevel"] = role->PeakDotData->PeakLevel;
    report["experience"] = std::llround(s.Experience);
    // What a capped offline claim would be paid at: its cap in seconds and the offline level.
    report["offlineTimeLimit"] = role ? role->OfflineTimeLimite : 0;
    report["offlineLevel"] = role ? role->OfflineLevel : 0;
    report["held"] = nlohmann::ordered_json::object();
    report["spent"] = nlohmann::ordered_json::object();
    for (GameLogic::PropType type : WatchedProps) {
        report["held"][ToText(type)] = role ? role->GetPropCount(type) : 0;
        auto it = s.Spent.find(type);
        report["spent"][ToText(type)] = it == s.Spent.end() ? 0 : it->second;
    }
    report["screens"] = nlohmann::ordered_json::object();
    for (const auto& [key, n] : s.Counters) report["screens"][key] = n;
    report["stepSeconds"] = nlohmann::ordered_json::object();
    for (const auto& [name, seconds] : s.StepSeconds) report["stepSeconds"][name] = std::round(seconds * 10.0) / 10.0;
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    // The files as this run leaves them: every write handed over is done first.
    GameLogic::SettingFile::FlushAll();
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

// One menu step; the simulated seconds it took add up in the report's "stepSeconds".
Task<> RunStep(const MenuStep& step) {
    const double start = Time::SinceStart();
    if (!co_await step.Run()) Log::Warning("Autopilot: the step '{0}' did not finish.", step.Name);
    State().StepSeconds[step.Name] += Time::SinceStart() - start;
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
    // The minutes count from the first menu or battle: role select may wait for the network's time
    // in wall-clock seconds, which a loaded machine turns into minutes of simulation.
    const double playStart = Time::SinceStart();
    s.Watching = true;
    Forget(WatchHoldings(), "Autopilot.WatchHoldings");
    while (ok) {
        if (InBattle()) {
            ok = co_await PlayBattle(level);
            continue;
        }
        if (Time::SinceStart() - playStart >= budget) break;
        // The store-review page that a high level brings up once is closed, as a player would.
        if (UIDriver::IsVisible("UIReviewForm/Panel/m_CloseBtn")) {
            co_await UIDriver::ClickAsync("UIReviewForm/Panel/m_CloseBtn");
            co_await UIDriver::WaitSecondsAsync(0.5f);
        }
        // A steady player looks at the equipment after every battle.
        const bool lost = !s.Battles.empty() && s.Battles.back().Result != "win";
        for (size_t i = 0; i < s.MenuSteps.size() && s.MenuSteps[i].Order < 0; ++i) co_await RunStep(s.MenuSteps[i]);
        if (!co_await TendBackpack(false, lost)) Log::Warning("Autopilot: the equipment screen did not open.");
        if (!co_await TendSkills()) Log::Warning("Autopilot: the skill tree did not open.");
        if (!co_await TendPeak()) Log::Warning("Autopilot: the peak screen did not open.");
        for (size_t i = 0; i < s.MenuSteps.size(); ++i)
            if (s.MenuSteps[i].Order >= 0) co_await RunStep(s.MenuSteps[i]);
        // Skill stones the shop just sold for the next step are spent at once, as the player who
        // bought them for it would (else they waited a battle, or past the end of a session).
        if (const int64_t next = NextSkillEnhanceCost(); next > 0 && GameLogic::PlayerData::RoleData &&
            GameLogic::PlayerData::RoleData->GetPropCount(GameLogic::PropType::SkillStone) >= next)
            if (!co_await TendSkills()) Log::Warning("Autopilot: the skill tree did not open.");
        ok = co_await EnterNextLevel(level);
        if (!ok) {
            Log::Error("Autopilot: the level could not be entered from the dungeon list.");
            break;
        }
        ok = co_await WaitFor(InBattle, ScreenWaitSeconds);
        if (!ok) Log::Error("Autopilot: the battle of level {0} did not start.", level);
    }
    s.Watching = false;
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
    // What reached the disk (it depends on the wall clock, so it stays out of the report).
    const Platform::SafeFile::Counts files = Platform::SafeFile::WriteCounts();
    Say(Format("autopilot: {0} file writes, {1} fsyncs, {2:F3} s in writes", files.Writes, files.Syncs, files.Seconds));
    FrameLoop::Instance().RequestQuit();
}

}  // namespace

void StartAutopilot(const AutopilotRequest& request) {
    State().Request = request;
    Forget(Run(), "Autopilot.Run");
}

int AutopilotExitCode() { return State().ExitCode; }

}  // namespace GameMain

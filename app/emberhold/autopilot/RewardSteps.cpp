// The autopilot at the reward pages, the settings page and the tower, as a steady player: the
// offline reward whenever its page opens with a minute or more (by video while one is offered),
// the sign-in reward while its red dot shows, every claimable challenge reward, the month card
// while it has days, music at 30 % and sound at 80 % at the first menu visit, the tower level when
// the menu offers the altar (every ten cleared levels at most), drinking the vial below half health,
// the fast-clear chests and the boss dungeon with its reward boxes. By clicks only.
#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/emberhold/AutopilotKit.h"
#include "app/emberhold/Steering.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Clock.h"
#include "platform/engine/input/Input.h"
#include "platform/framework/Settings.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigSystem.h"
#include "src/data/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/GameRewardMonoData.h"
#include "src/ui/reward/UIOfflineRewardForm.h"
#include "src/ui/dungeon/AltarLevel.h"

namespace GameMain {
namespace {

using namespace Platform;
using namespace Pilot;
using GameLogic::PropType;

constexpr const char* OfflinePage = "UIOfflineRewardForm";
constexpr const char* OfflinePlain = "UIOfflineRewardForm/Panel/Claims/m_GetRewardBtn";
constexpr const char* OfflineVideo = "UIOfflineRewardForm/Panel/Claims/m_ADGetRewardBtn";
constexpr const char* VideoOverlay = "RewardVideoOverlay";
constexpr const char* Popup = "UIRewardForm";
// The pointer of the clicks on the dimming mask, apart from the driver's own.
constexpr int MaskPointer = 77;
constexpr float SettleSeconds = 0.4f;
// After a tower battle the next one waits until this many more dungeon levels are cleared: a tower
// battle lasts minutes (a weak guard holds out long before the altar falls), and a pending altar
// comes with every tenth win or so; playing each took a third of an hour's play.
constexpr int TowerRetryLevels = 10;
constexpr int ChallengeVisitLevels = 5;
constexpr double TowerGiveUpSeconds = 300.0;
// The boss dungeon is tried again after this many more cleared levels or menu visits (one a
// battle); a battle undecided this long is given up.
constexpr int BossVisitLevels = 5;
constexpr int BossVisitBattles = 12;
constexpr double BossGiveUpSeconds = 240.0;
// A boss level lost or won slower than this (too slow for its reward box) waits for this many more
// cleared levels: minutes in a long boss fight are minutes the dungeon would use better.
constexpr double BossSlowSeconds = 90.0;
constexpr int BossSlowVisitLevels = 10;
constexpr const char* TowerQuit = "UITowerBattleForm/m_QuitBtn";
// A boss fight given up is left by the battle screen's quit button: without it the fight went on
// with the menu hidden, and the next dungeon level could not be entered (the run ended there).
constexpr const char* BossQuit = "UIBattleForm/m_QuitBtn";
int TowerPlayedAtLevel = -1000;
// The two entries of a challenge row; the result form's ways home.
constexpr const char* ChallengeKinds[] = {"FreeItem", "ADItem"};
constexpr const char* BackHomeButtons[] = {"m_SuccessCanvas/m_SuccessBackBtn", "m_LoseCanvas/m_BackHomeBtn"};
// The settings page's volume sliders and the report's counts of what they showed at the opening.
const std::pair<const char*, const char*> VolumeSliders[] = {
    {"UISettingForm/Panel/m_MusicSliderRow/m_MusicSlider", "settingsMusicVolumeAtOpenPercent"},
    {"UISettingForm/Panel/m_SoundSliderRow/m_SoundSlider", "settingsSoundVolumeAtOpenPercent"}};

const std::shared_ptr<GameLogic::RoleData>& Role() { return GameLogic::PlayerData::RoleData; }

// What a claim paid, for the report: each prop's change while `claim` ran.
struct Paid {
    int64_t Gold = 0, Diamond = 0;
    static Paid Now() {
        Paid p;
        if (const auto& role = Role()) {
            p.Gold = role->GetPropCount(PropType::Gold);
            p.Diamond = role->GetPropCount(PropType::Diamond);
        }
        return p;
    }
};

void CountPaid(const std::string& key, const Paid& before) {
    const Paid after = Paid::Now();
    Count(key + "Gold", static_cast<int>(std::min<int64_t>(after.Gold - before.Gold, INT32_MAX)));
    Count(key + "Diamonds", static_cast<int>(std::min<int64_t>(after.Diamond - before.Diamond, INT32_MAX)));
}

// A click on the dimming mask beside the pages (near the top-left corner), which closes the top page.
Task<> ClickMask() {
    const Vector2 at(24.0f, 24.0f);
    Input::Instance().TouchDown(MaskPointer, at);
    co_await NextFrame();
    co_await NextFrame();
    Input::Instance().TouchUp(MaskPointer, at);
    co_await NextFrame();
    co_await NextFrame();
}

// Closes the reward popup once it shows; whether it showed. The mask takes clicks once it has
// faded in (half a second).
Task<bool> DismissPopup() {
    if (!co_await WaitFor([] { return UIDriver::IsVisible(Popup); }, 5.0)) co_return false;
    for (int tries = 0; tries < 5 && UIDriver::IsVisible(Popup); ++tries) {
        co_await UIDriver::WaitSecondsAsync(0.7f);
        co_await ClickMask();
        co_await WaitFor([] { return !UIDriver::IsVisible(Popup); }, 1.0);
    }
    co_return true;
}

// Opens a page from the menu by its button and waits until it stands; its screenshot once.
Task<bool> OpenPage(std::string button, std::string page, std::string shot) {
    if (!co_await UIDriver::ClickAsync(button)) co_return false;
    // A named condition: a capturing lambda as a temporary of the awaited call is destroyed twice
    // by this compiler's coroutines.
    std::function<bool()> shown = [page] { return UIDriver::IsVisible(page + "/Panel"); };
    if (!co_await WaitFor(shown, ScreenWaitSeconds)) co_return false;
    co_await UIDriver::WaitSecondsAsync(SettleSeconds);
    if (!shot.empty()) Shot(shot);
    co_return true;
}

// The offline page that the start flow opened over the menu, before the other screens cover it.
Task<bool> ClaimOffline() {
    // At the first visit the start flow may still be bringing the page up.
    static bool first = true;
    if (first && Role() && Role()->OfflineTime > 180) co_await WaitFor([] { return UIDriver::IsVisible(OfflinePage); }, 5.0);
    first = false;
    // The page is also opened from the menu once the next offline level is affordable: the start
    // flow brings it up only after a long absence.
    if (!UIDriver::IsVisible(OfflinePage) && Role() && Role()->OfflineLevel < 9 &&
        Role()->GetPropCount(PropType::Diamond) >= GameLogic::RoleData::OfflineNeedDiamond[Role()->OfflineLevel] &&
        UIDriver::IsVisible("UIMenuForm/Entries/m_OfflineObj") &&
        !co_await OpenPage("UIMenuForm/Entries/m_OfflineObj", OfflinePage, "")) co_return false;
    if (!UIDriver::IsVisible(OfflinePage)) co_return true;
    co_await UIDriver::WaitSecondsAsync(SettleSeconds);
    Shot("offline_reward");
    const auto& role = Role();
    if (!role) co_return true;
    const int minutes = std::clamp(role->OfflineTime, 0, role->OfflineTimeLimite) / 60;
    Count("offlinePageOpened");
    // With the diamonds for it, the next offline level first, so that this claim is paid at it.
    if (role->OfflineLevel < 9 && role->GetPropCount(PropType::Diamond) >= GameLogic::RoleData::OfflineNeedDiamond[role->OfflineLevel] &&
        co_await UIDriver::ClickAsync("UIOfflineRewardForm/Panel/Times/m_OpenUpgradeBtn")) {
        const int levelBefore = role->OfflineLevel;
        co_await UIDriver::WaitSecondsAsync(SettleSeconds);
        co_await UIDriver::ClickAsync("UIOfflineRewardForm/m_RewardPageObj/Panel/m_UpgradeBtn");
        co_await UIDriver::WaitSecondsAsync(SettleSeconds);
        if (UIDriver::IsVisible("UIOfflineRewardForm/m_RewardPageObj/Panel/m_UpgradeCloseBtn"))
            co_await UIDriver::ClickAsync("UIOfflineRewardForm/m_RewardPageObj/Panel/m_UpgradeCloseBtn");
        co_await UIDriver::WaitSecondsAsync(SettleSeconds);
        if (role->OfflineLevel > levelBefore) Count("offlineLevelUps");
    }
    if (minutes < 1) {
        co_await CloseForm(OfflinePage);
        co_return true;
    }
    Count("offlineMinutesClaimed", minutes);
    // What the claim should pay in gold: the rate of the row for the cleared level, per minute.
    const GameLogic::GameRewardMonoData asset = GameLogic::GameRewardMonoData::Load();
    const int row = GameLogic::UIOfflineRewardForm::ChooseRow(asset.m_OfflineRewardData, role->DungeonLevel);
    int goldRate = 0;
    if (row >= 0)
        for (const auto& reward : asset.m_OfflineRewardData[static_cast<size_t>(row)].Rewards)
            if (reward.Type == PropType::Gold) goldRate = reward.Value;
    const int multiplier = GameLogic::UIOfflineRewardForm::Multiplier(*role);
    const Paid before = Paid::Now();
    bool byVideo = false;
    if (UIDriver::IsVisible(OfflineVideo) && UIDriver::IsInteractable(OfflineVideo) && co_await UIDriver::ClickAsync(OfflineVideo)) {
        // The video plays as an overlay; its end pays and closes the page.
        co_await WaitFor([] { return !UIDriver::IsVisible(OfflinePage) || UIDriver::IsInteractable(OfflinePlain); }, 120.0);
        byVideo = !UIDriver::IsVisible(OfflinePage);
    }
    if (!byVideo && UIDriver::IsVisible(OfflinePlain)) {
        co_await WaitFor([] { return UIDriver::IsInteractable(OfflinePlain) && !UIDriver::IsVisible(VideoOverlay); }, 30.0);
        co_await UIDriver::ClickAsync(OfflinePlain);
        co_await WaitFor([] { return !UIDriver::IsVisible(OfflinePage); }, 10.0);
    }
    const bool paid = !UIDriver::IsVisible(OfflinePage);
    Count(byVideo ? "offlineVideoClaims" : paid ? "offlinePlainClaims" : "offlineClaimsFailed");
    Count("offlineGoldRate", goldRate);
    Count("offlineMultiplier", byVideo ? 2 * multiplier : multiplier);
    CountPaid("offlinePaid", before);
    Say(Format("autopilot: offline reward for {0} minutes claimed {1}: {2} gold", minutes, byVideo ? "by video" : "plainly",
               Paid::Now().Gold - before.Gold));
    co_await DismissPopup();
    if (UIDriver::IsVisible(OfflinePage)) co_await CloseForm(OfflinePage);
    co_return paid;
}

// The sign-in page while its red dot shows: today's entry.
Task<bool> SignIn() {
    if (!UIDriver::IsVisible("UIMenuForm/Entries/m_SignInObje/m_DailyRewardRedPoint")) co_return true;
    if (!co_await OpenPage("UIMenuForm/Entries/m_SignInObje", "UIDailyBonusForm", "sign_in")) co_return false;
    const auto& role = Role();
    const int day = role ? role->RewardData->SignInDay : 0;
    const std::string entry = Format("UIDailyBonusForm/Panel/Days/m_Item{0}", day - 1);
    if (day >= 1 && UIDriver::IsVisible(entry) && UIDriver::IsInteractable(entry)) {
        const Paid before = Paid::Now();
        co_await UIDriver::ClickAsync(entry);
        Count("signInClaims");
        CountPaid("signInPaid", before);
        Say(Format("autopilot: sign-in day {0} claimed", day));
        co_await DismissPopup();
    }
    co_await CloseForm("UIDailyBonusForm");
    co_return true;
}

// The challenge rewards while their red dot shows: every entry that glows, row by row.
Task<bool> ClaimChallenges() {
    // Once every five cleared levels (a row's step), as a player collects them: the walk down the
    // whole list costs about half a minute, and every entry it cannot take waits for a popup that
    // never comes.
    static int visitedAtLevel = -1000;
    if (!UIDriver::IsVisible("UIMenuForm/Entries/m_ChallengeBtn/m_PassRewardRedPoint")) co_return true;
    if (Role() && Role()->DungeonLevel < visitedAtLevel + ChallengeVisitLevels) co_return true;
    if (Role()) visitedAtLevel = Role()->DungeonLevel;
    if (!co_await OpenPage("UIMenuForm/Entries/m_ChallengeBtn", "UIChallengeRewardForm", "challenge_reward")) co_return false;
    std::vector<const GameLogic::DRChallengeReward*> rows;
    try {
        rows = GameLogic::ConfigSystem::Instance().Tables().DRChallengeRewardTable().DataList();
    } catch (const std::exception& e) {
        Log::Error("Autopilot: the challenge reward table cannot be read: {0}", e.what());
    }
    int claimed = 0;
    const Paid before = Paid::Now();
    const char* list = "UIChallengeRewardForm/Panel/m_ScrollView";
    // From the top of the list down, a few notches of the wheel at a time: the glowing entries in
    // view are claimed.
    co_await UIDriver::ScrollAsync(list, 200.0f);
    for (int page = 0; page < 30; ++page) {
        for (const auto* row : rows) {
            for (const char* kind : ChallengeKinds) {
                const std::string entry = Format("{0}/Content/RewardItem_{1}/{2}", list, row->DungeonLevel, kind);
                if (!UIDriver::IsVisible(entry + "/m_FlashObj")) continue;
                co_await UIDriver::ClickAsync(entry);
                // A click that did not land (a row half out of view) is tried again after the scroll.
                if (co_await DismissPopup()) ++claimed;
            }
        }
        const std::string last = Format("{0}/Content/RewardItem_{1}", list, rows.empty() ? 0 : rows.back()->DungeonLevel);
        if (rows.empty() || UIDriver::IsVisible(last)) break;
        co_await UIDriver::ScrollAsync(list, -3.0f);
    }
    Count("challengeClaims", claimed);
    CountPaid("challengePaid", before);
    if (claimed > 0) Say(Format("autopilot: {0} challenge rewards claimed", claimed));
    co_await CloseForm("UIChallengeRewardForm");
    co_return true;
}

// The month card while the account has days and today's bundle is not taken.
Task<bool> ClaimMonthCard() {
    if (GameLogic::GameData::GetMonthRewardDay() <= 0 || !Role() || Role()->GetMonthReward) co_return true;
    if (!co_await OpenPage("UIMenuForm/Entries/m_MonthRewardBtn", "UIMonthRewardForm", "month_card")) co_return false;
    const char* claim = "UIMonthRewardForm/Panel/m_GetRewardBtn";
    if (UIDriver::IsInteractable(claim)) {
        const Paid before = Paid::Now();
        co_await UIDriver::ClickAsync(claim);
        Count("monthCardClaims");
        CountPaid("monthCardPaid", before);
        co_await DismissPopup();
    }
    co_await CloseForm("UIMonthRewardForm");
    co_return true;
}

// Drags a slider's handle to `target` (0..1): a press at its middle, then a correction measured
// from where the first drag landed.
Task<float> DragSlider(const std::string& path, float target) {
    UINode* node = UIDriver::Find(path);
    Slider* slider = node ? node->GetComponent<Slider>() : nullptr;
    if (!slider) co_return -1.0f;
    const float width = node->LocalRect().Width;
    co_await UIDriver::DragAsync(path, Vector2((target - 0.5f) * width, 0.0f), 6);
    for (int tries = 0; tries < 3 && std::abs(slider->NormalizedValue() - target) > 0.004f; ++tries) {
        const float from = slider->NormalizedValue();
        co_await UIDriver::DragAsync(path, Vector2((target - 0.5f) * width, 0.0f), 6);
        if (std::abs(slider->NormalizedValue() - from) < 1e-6f) break;
    }
    co_return slider->NormalizedValue();
}

// At the first menu visit: music to 30 % and sound to 80 %, as the settings page stores them.
Task<bool> TuneSettings() {
    static bool done = false;
    if (done) co_return true;
    done = true;
    if (!co_await OpenPage("UIMenuForm/m_SettingBtn", "UISettingForm", "")) co_return false;
    // What the page shows at its opening: the volumes start-up restored from an earlier run.
    for (const auto& [path, key] : VolumeSliders) {
        UINode* node = UIDriver::Find(path);
        Slider* slider = node ? node->GetComponent<Slider>() : nullptr;
        if (slider) Count(key, static_cast<int>(std::lround(slider->NormalizedValue() * 100.0f)));
    }
    const float music = co_await DragSlider("UISettingForm/Panel/m_MusicSliderRow/m_MusicSlider", 0.3f);
    const float sound = co_await DragSlider("UISettingForm/Panel/m_SoundSliderRow/m_SoundSlider", 0.8f);
    Shot("settings");
    auto& store = SettingStore::Instance();
    const int musicStored = static_cast<int>(std::lround(store.GetFloat("Setting.MusicVolume", -1.0f) * 100.0f));
    const int soundStored = static_cast<int>(std::lround(store.GetFloat("Setting.SoundVolume", -1.0f) * 100.0f));
    const int uiSoundStored = static_cast<int>(std::lround(store.GetFloat("Setting.UISoundVolume", -1.0f) * 100.0f));
    Count("settingsMusicVolumePercent", musicStored);
    Count("settingsSoundVolumePercent", soundStored);
    Count("settingsUISoundVolumePercent", uiSoundStored);
    Say(Format("autopilot: settings: music {0:F2} (stored {1} %), sound {2:F2} (stored {3} %, interface {4} %)", music, musicStored,
               sound, soundStored, uiSoundStored));
    co_await CloseForm("UISettingForm");
    co_return true;
}

// Fights one battle of another mode, already started, to its result and goes back to the menu;
// whether it was won. The steering plays it; `tick` runs every frame (a vial); a battle still
// undecided after `giveUpSeconds` is left by `quitButton`, as a player would.
Task<bool> FightToResult(double giveUpSeconds, std::function<Task<>()> tick, std::string quitButton) {
    Steering steer;
    steer.Begin();
    const double start = Time::SinceStart();
    while (Time::SinceStart() - start < giveUpSeconds && !UIDriver::IsVisible("UIGameResultForm")) {
        co_await NextFrame();
        if (!InBattle() && MenuShown()) break;
        steer.Update();
        co_await tick();
    }
    steer.End();
    if (InBattle() && !UIDriver::IsVisible("UIGameResultForm") && UIDriver::IsVisible(quitButton)) {
        Count("quits");
        co_await UIDriver::ClickAsync(quitButton);
        co_await WaitFor([] { return MenuShown() && !InBattle(); }, ScreenWaitSeconds);
    }
    // The result form fades its outcome in: until then neither canvas counts as shown.
    if (UIDriver::IsVisible("UIGameResultForm"))
        co_await WaitFor([] { return UIDriver::IsVisible("UIGameResultForm/m_SuccessCanvas") || UIDriver::IsVisible("UIGameResultForm/m_LoseCanvas"); },
                         ShortWaitSeconds);
    const bool won = UIDriver::IsVisible("UIGameResultForm/m_SuccessCanvas");
    const double homeBy = Time::SinceStart() + ScreenWaitSeconds;
    while (Time::SinceStart() < homeBy && !(MenuShown() && !UIDriver::IsVisible("UIGameResultForm"))) {
        bool clicked = false;
        for (const char* button : BackHomeButtons) {
            if (!clicked && UIDriver::IsVisible(button) && UIDriver::IsInteractable(button)) {
                clicked = true;
                co_await UIDriver::ClickAsync(button);
            }
        }
        co_await UIDriver::WaitSecondsAsync(clicked ? 0.5f : 0.1f);
    }
    co_return won;
}

// The tower level that the menu offers: through its list, fought to its end with the vial drunk
// below half health, and back to the menu from its result.
Task<bool> PlayTower() {
    if (GameLogic::AltarLevel::Get() <= 0 || !UIDriver::IsVisible("UIMenuForm/m_DropDownObj/m_AltarBtn")) co_return true;
    if (Role() && Role()->DungeonLevel < TowerPlayedAtLevel + TowerRetryLevels) co_return true;
    if (!co_await UIDriver::ClickAsync("UIMenuForm/m_DropDownObj/m_AltarBtn")) co_return false;
    if (!co_await WaitFor([] { return UIDriver::IsVisible("UITowerForm/Panel/m_StartBtn"); }, ScreenWaitSeconds)) co_return false;
    co_await UIDriver::WaitSecondsAsync(SettleSeconds);
    if (!co_await UIDriver::ClickAsync("UITowerForm/Panel/m_StartBtn")) co_return false;
    if (!co_await WaitFor([] { return InBattle() && UIDriver::IsVisible("UITowerBattleForm/m_GreenVialBtn"); }, ScreenWaitSeconds)) {
        Log::Warning("Autopilot: the tower battle did not start.");
        co_return false;
    }
    Count("towerBattles");
    // Read by the per-frame tick, which captures nothing (see CloseForm on capturing lambdas).
    static double start = 0.0;
    static int drunk = 0;
    start = Time::SinceStart();
    drunk = 0;
    const bool won = co_await FightToResult(TowerGiveUpSeconds, []() -> Task<> {
        if (Time::SinceStart() - start > 5.0) Shot("tower_hud");
        UINode* health = UIDriver::Find("UITowerBattleForm/RoleBars/m_HealthSlider");
        Slider* bar = health ? health->GetComponent<Slider>() : nullptr;
        const char* vial = "UITowerBattleForm/m_GreenVialBtn";
        // Ready when its cooldown text is empty.
        const bool ready = UIDriver::IsVisible(vial) && UIDriver::IsInteractable(vial) && UIDriver::GetText(vial).empty();
        if (bar && bar->NormalizedValue() < 0.5f && ready && co_await UIDriver::ClickAsync(vial)) ++drunk;
    }, TowerQuit);
    Count("towerVialsDrunk", drunk);
    Count(won ? "towerWins" : "towerLosses");
    if (Role()) TowerPlayedAtLevel = Role()->DungeonLevel;
    Say(Format("autopilot: tower battle {0} in {1:F0} s, {2} vials", won ? "won" : "lost", Time::SinceStart() - start, drunk));
    co_return MenuShown();
}

// The levels whose reward box waits to be claimed.
std::vector<int> Waiting(const Platform::OrderedMap<int32_t, GameLogic::RewardType>& rewards) {
    std::vector<int> waiting;
    for (const auto& [level, state] : rewards)
        if (state == GameLogic::RewardType::Unlock) waiting.push_back(level);
    return waiting;
}

// In an open level list: each waiting level's reward box (`rows` names a level's row) clicked and
// its popup closed; how many were claimed.
Task<int> ClaimBoxes(std::vector<int> levels, std::string rows) {
    int claimed = 0;
    for (int level : levels) {
        const std::string box = Format(rows, level) + "/m_RwardBgImg";
        if (!UIDriver::IsVisible(box) || !co_await UIDriver::ClickAsync(box)) continue;
        if (co_await DismissPopup()) ++claimed;
    }
    co_return claimed;
}

// The boss list's reward boxes of won levels (god stones on odd levels, craft stones on even ones);
// the list is open.
Task<> ClaimBossRewards() {
    if (!Role()) co_return;
    Count("bossRewards", co_await ClaimBoxes(Waiting(Role()->BossRewardData), "UIBossForm/Panel/m_ListView/Content/BossDungeonItem_{0}"));
}

// The boss dungeon once its button shows, every few cleared levels (or, when the dungeon stalls,
// every few menu visits; after a slow or lost boss fight only after more cleared levels): the
// rewards of earlier wins claimed, then the next boss level after the best one fought to its end.
Task<bool> PlayBoss() {
    static int triedAtLevel = -1000;
    static int visitsSinceTry = 0;
    static bool slow = false;
    const auto& role = Role();
    if (!role || !UIDriver::IsVisible("UIMenuForm/BottomBar/m_BossBtn")) co_return true;
    ++visitsSinceTry;
    const bool due = slow ? role->DungeonLevel >= triedAtLevel + BossSlowVisitLevels
                          : role->DungeonLevel >= triedAtLevel + BossVisitLevels || visitsSinceTry >= BossVisitBattles;
    if (!due) co_return true;
    triedAtLevel = role->DungeonLevel;
    visitsSinceTry = 0;
    if (!co_await OpenPage("UIMenuForm/BottomBar/m_BossBtn", "UIBossForm", "boss_list")) co_return false;
    co_await ClaimBossRewards();
    const std::string next = Format("UIBossForm/Panel/m_ListView/Content/BossDungeonItem_{0}", role->BossLevel + 1);
    if (UIDriver::IsVisible(next)) {
        co_await UIDriver::ClickAsync(next);
        co_await UIDriver::WaitSecondsAsync(0.2f);
    }
    if (!co_await UIDriver::ClickAsync("UIBossForm/Panel/m_StartGameObj")) co_return false;
    if (!co_await WaitFor([] { return InBattle(); }, ScreenWaitSeconds)) {
        Log::Warning("Autopilot: the boss battle did not start.");
        co_return false;
    }
    Count("bossBattles");
    const int levelBefore = role->BossLevel;
    const double start = Time::SinceStart();
    const bool won = co_await FightToResult(BossGiveUpSeconds, []() -> Task<> { co_return; }, BossQuit);
    slow = !won || Time::SinceStart() - start > BossSlowSeconds;
    Count(won ? "bossWins" : "bossLosses");
    Say(Format("autopilot: boss level {0} {1}", levelBefore + 1, won ? "won" : "lost"));
    // A fast win's reward is taken at once, as a player would from the list.
    if (won && MenuShown() && role->BossRewardData.contains(levelBefore + 1) &&
        role->BossRewardData.at(levelBefore + 1) == GameLogic::RewardType::Unlock &&
        co_await OpenPage("UIMenuForm/BottomBar/m_BossBtn", "UIBossForm", "")) {
        co_await ClaimBossRewards();
        co_await CloseForm("UIBossForm");
    }
    co_return MenuShown();
}

// The fast-clear chests waiting in the dungeon list (a level cleared within a minute): each shown
// row's box clicked and its popup closed.
Task<bool> ClaimFastClearChests() {
    const auto& role = Role();
    if (!role || role->BackpackIsFull()) co_return true;
    const std::vector<int> waiting = Waiting(role->DungeonRewardData);
    if (waiting.empty()) co_return true;
    if (!co_await UIDriver::ClickAsync("UIMenuForm/BottomBar/m_DungeonBtn")) co_return false;
    if (!co_await WaitFor([] { return UIDriver::IsVisible("UIDungeonForm/Panel/m_StartGameObj"); }, ScreenWaitSeconds)) co_return true;
    co_await UIDriver::WaitSecondsAsync(SettleSeconds);
    Count("fastClearChests", co_await ClaimBoxes(waiting, "UIDungeonForm/Panel/m_ListView/Content/DungeonItem_{0}"));
    co_await CloseForm("UIDungeonForm");
    co_return true;
}

// The offline page is answered before the equipment screens, which it would otherwise cover.
const bool offlineRegistered = RegisterMenuStep(-100, "offline reward", [] { return ClaimOffline(); });
const bool settingsRegistered = RegisterMenuStep(500, "settings", [] { return TuneSettings(); });
const bool signInRegistered = RegisterMenuStep(510, "sign-in", [] { return SignIn(); });
const bool challengeRegistered = RegisterMenuStep(520, "challenge rewards", [] { return ClaimChallenges(); });
const bool monthRegistered = RegisterMenuStep(530, "month card", [] { return ClaimMonthCard(); });
const bool towerRegistered = RegisterMenuStep(900, "tower", [] { return PlayTower(); });
const bool bossRegistered = RegisterMenuStep(910, "boss dungeon", [] { return PlayBoss(); });
const bool chestsRegistered = RegisterMenuStep(540, "fast-clear chests", [] { return ClaimFastClearChests(); });

}  // namespace
}  // namespace GameMain

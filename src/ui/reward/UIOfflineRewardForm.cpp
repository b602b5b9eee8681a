/*
 * Shows and pays the reward a role has gathered while offline. OnOpen picks the best reward row
 * for the cleared level, previews it and notes the whole minutes available; a plain claim pays at
 * once, a video claim pays double from the callback of ADManager. Both end in Claim, which reads
 * the time again, pays through Pay, saves, closes the page and opens the reward popup.
 * m_ClaimPending blocks further claims while a video runs, and m_Opening tells its callback
 * whether the page is still in the same opening. An inner panel raises the offline level and with
 * it the multiplier.
 */
#include "src/ui/reward/UIOfflineRewardForm.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/battle/BattleScreens.h"
#include "src/ui/dungeon/UIDungeonForm.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {

void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string Count(int64_t amount) { return StaticUtility::LongToString_C(amount, 3); }

// A float amount cut toward 0 into 64 bits (NaN reads as 0, beyond the range as its end).
int64_t Truncate(float value) {
    // NaN has to go first: both comparisons below are false for it, and casting it to an integer
    // is undefined.
    if (std::isnan(value)) return 0;
    // As a float this literal rounds to 2^63, one past the largest int64_t. The test is therefore
    // >=, as casting that very value would already be undefined.
    if (value >= 9.2233720e18f) return std::numeric_limits<int64_t>::max();
    if (value <= -9.2233720e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Expects a value of 0 or more, which TimeText ensures: 7 gives "07", 123 stays "123".
std::string TwoDigits(int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

}  // namespace

// ---- OfflineViewItem ----

void OfflineViewItem::Init() {
    Platform::UINode& root = Node();
    if (Platform::UINode* text = root.FindDeep("m_LevelText")) m_LevelText = text->GetComponent<Platform::Text>();
    m_PassObj = root.FindDeep("m_PassObj");
    m_LockObj = root.FindDeep("m_LockObj");
    if (!m_LevelText || !m_PassObj || !m_LockObj) Platform::Log::Error("The offline row '{0}' lacks some of its controls.", root.Name());
    // The listener is added here, in the step that runs once per node, and reads m_Config and
    // m_Callback at click time. A recycled row thus answers for the row it shows now.
    if (auto* button = root.GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClick(); });
}

void OfflineViewItem::UpdateView(const OfflineRewardConfig& config, std::function<void(const OfflineRewardConfig&)> callback) {
    // Keeps a pointer into the form's m_RewardConfig. That holds as long as the asset is loaded
    // only in OnInit; reloading it while rows are alive would leave them pointing at freed
    // entries.
    m_Config = &config;
    m_Callback = std::move(callback);
    SetText(m_LevelText, UIOfflineRewardForm::LevelTitle(config.DungeonLevel));
    const int32_t cleared = PlayerData::RoleData ? PlayerData::RoleData->DungeonLevel : 0;
    Show(m_LockObj, cleared < config.DungeonLevel);
    Show(m_PassObj, cleared >= config.DungeonLevel);
}

void OfflineViewItem::OnClick() {
    if (m_Config && m_Callback) m_Callback(*m_Config);
}

// ---- UIOfflineRewardForm ----

int32_t UIOfflineRewardForm::Multiplier(const RoleData& role) {
    // The stored level is clamped into the table, so a negative level uses the first multiplier
    // and one past the end uses the last.
    const int32_t level = std::clamp<int32_t>(role.OfflineLevel, 0, static_cast<int32_t>(RoleData::OfflineLevelData.size()) - 1);
    return RoleData::OfflineLevelData[static_cast<size_t>(level)];
}

int32_t UIOfflineRewardForm::OfflineSeconds(const RoleData& role) {
    // Time beyond the limit is lost: with a limit of 7200, 9000 stored seconds count as 7200. The
    // inner max keeps the upper bound from going below 0, for which std::clamp is undefined.
    return std::clamp<int32_t>(role.OfflineTime, 0, std::max<int32_t>(role.OfflineTimeLimite, 0));
}

std::string UIOfflineRewardForm::TimeText(int64_t seconds) {
    // Negative input reads as 00:00:00. 3725 seconds give 01:02:05, and the hours may grow past
    // two digits: 360000 gives 100:00:00.
    seconds = std::max<int64_t>(seconds, 0);
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

// Returns the index of the highest row level that does not exceed dungeonLevel, or -1. The rows
// need not be sorted: with levels 5, 20 and 10, level 12 picks index 2, and level 4 picks none. As
// best starts at 0, a row at level 0 or below never qualifies; among equal levels the later row
// wins.
int UIOfflineRewardForm::ChooseRow(const std::vector<OfflineRewardConfig>& rows, int32_t dungeonLevel) {
    int chosen = -1;
    int32_t best = 0;
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
        const int32_t level = rows[static_cast<size_t>(i)].DungeonLevel;
        if (level > best && level <= dungeonLevel) {
            best = level;
            chosen = i;
        }
    }
    return chosen;
}

std::string UIOfflineRewardForm::LevelTitle(int32_t level) {
    // Levels below 1 borrow the table row of level 1, while the name is still built with the level
    // as given. Without a row the bare number is the title.
    const DRBattleLevel* row = UIDungeonForm::LevelRow(std::max(level, 1));
    if (!row) return std::to_string(level);
    return BattleScreens::LevelName(*row, level);
}

// Each amount is the row's value per minute times the minutes times m: a value of 3 over 90
// minutes at m 2 pays 540. The popup opens with the experience, then follows the row's order.
// Saving is left to the caller.
RewardViewList UIOfflineRewardForm::Pay(RoleData& role, const OfflineRewardConfig& row, float m, int32_t minutes) {
    RewardViewList popup;
    const float exp = m * static_cast<float>(minutes) * static_cast<float>(row.Exp);
    // The role receives the float as computed; only the popup's figure is cut to a whole number.
    // For the props below, the cut amount is both granted and shown.
    role.AddExp(exp, true);
    popup.push_back(RewardViewData::Create(EquipQuality::Legend, ExpIcon, Count(Truncate(exp))));
    for (const auto& reward : row.Rewards) {
        const int64_t amount = Truncate(m * static_cast<float>(reward.Value) * static_cast<float>(minutes));
        role.UpdatePropCount(reward.Type, amount, false, false);
        const DRPropData* prop = EquipScreens::PropRow(reward.Type);
        popup.push_back(RewardViewData::Create(prop ? prop->Quality : EquipQuality::None, prop ? prop->Icon : std::string(), Count(amount)));
    }
    return popup;
}

void UIOfflineRewardForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    m_RewardConfig = GameRewardMonoData::Load();
    for (int i = 0;; ++i) {
        Platform::UINode* slot = CachedTransform().FindDeep(Platform::Format("m_RewardObj{0}", i));
        if (!slot) break;
        m_RewardObjs.push_back(slot);
        Platform::UINode* text = slot->FindDeep("m_RewardTxt");
        // A null is pushed when a slot has no text, so that m_RewardTxt and m_RewardObjs keep the
        // same length; ShowPreview uses one index for both.
        m_RewardTxt.push_back(text ? text->GetComponent<Platform::Text>() : nullptr);
    }
    for (int i = 0;; ++i) {
        Platform::UINode* line = CachedTransform().FindDeep(Platform::Format("m_TaskTxt{0}", i));
        if (!line) break;
        m_TaskTxts.push_back(line->GetComponent<Platform::Text>());
    }
    m_OfflineTimeTxt = &Bind<Platform::Text>("m_OfflineTimeTxt");
    m_OfflineMaxTimeTxt = &Bind<Platform::Text>("m_OfflineMaxTimeTxt");
    m_OfflineTxt = &Bind<Platform::Text>("m_OfflineTxt");
    m_RewardPageObj = &BindNode("m_RewardPageObj");
    m_CurLevelTxt = &Bind<Platform::Text>("m_CurLevelTxt");
    m_NextLevelTxt = &Bind<Platform::Text>("m_NextLevelTxt");
    m_NeedDiamondTxt = &Bind<Platform::Text>("m_NeedDiamondTxt");
    m_GetRewardBtn = &Bind<Platform::Button>("m_GetRewardBtn");
    m_ADGetRewardBtn = &Bind<Platform::Button>("m_ADGetRewardBtn");
    m_GetRewardBtn->OnClick.AddListener([this] { OnClickGetReward(); });
    m_ADGetRewardBtn->OnClick.AddListener([this] { OnClickADGetReward(); });
    Bind<Platform::Button>("m_OpenUpgradeBtn").OnClick.AddListener([this] { OnClickOpenUpgrade(); });
    Bind<Platform::Button>("m_UpgradeBtn").OnClick.AddListener([this] { OnClickUpgrade(); });
    auto& closeUpgrade = Bind<Platform::Button>("m_UpgradeCloseBtn");
    closeUpgrade.OnClick.AddListener([this] { OnClickCloseUpgrade(); });
    AddInnerPage(m_RewardPageObj, &closeUpgrade);
    Bind<Platform::Button>("m_CloseBtn").OnClick.AddListener([this] { Close(false); });
    m_ScrollView = &Bind<Platform::RecycledList>("m_ScrollView");
    m_ScrollView->InitListView(m_RewardConfig.OfflineRewardCount(),
                               [this](Platform::RecycledList& list, int index) { return OnGetItemByIndex(list, index); });
}

Platform::UINode* UIOfflineRewardForm::OnGetItemByIndex(Platform::RecycledList& list, int index) {
    // An index without a config row gives no list item. The check comes before NewListViewItem, so
    // no node is taken for it.
    const OfflineRewardConfig* config = m_RewardConfig.GetOfflineRewardConfig(index);
    if (!config) return nullptr;
    Platform::UINode* node = list.NewListViewItem(OfflineViewItem::TemplateName);
    if (!node) return nullptr;
    auto* item = node->GetComponent<OfflineViewItem>();
    if (!item) {
        item = node->AddComponent<OfflineViewItem>();
        item->Init();
    }
    item->UpdateView(*config, [this](const OfflineRewardConfig& row) {
        ClickSound();
        ShowPreview(row);
    });
    node->SetName(Platform::Format("{0}_{1}", OfflineViewItem::TemplateName, index));
    return node;
}

void UIOfflineRewardForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    // A new number for each opening. The callback of a video started in an earlier opening
    // compares it and pays nothing, even though the form object is the same.
    ++m_Opening;
    m_ClaimPending = false;
    SetClaimButtons(true);
    Show(m_RewardPageObj, false);
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    SetText(m_OfflineTxt, Platform::Format(RateFormat, role ? Multiplier(*role) : 1));

    // Without a role the level counts as 0, for which ChooseRow finds no row;
    // m_OfflineRewardConfig is then null and Refuses turns claims down.
    const int chosen = ChooseRow(m_RewardConfig.m_OfflineRewardData, role ? role->DungeonLevel : 0);
    m_OfflineRewardConfig = chosen >= 0 ? m_RewardConfig.GetOfflineRewardConfig(chosen) : nullptr;

    const std::vector<int32_t>& tasks = m_RewardConfig.OfflineTimeTask();
    for (size_t i = 0; i < m_TaskTxts.size(); ++i) {
        Platform::Text* line = m_TaskTxts[i];
        if (!line) continue;
        // Lines beyond the number of tasks are hidden, and the rest switched back on. A task
        // counts as passed once its level's reward is no longer locked, whether or not it has been
        // claimed.
        line->Node().SetActive(i < tasks.size());
        if (i >= tasks.size()) continue;
        const bool passed = role && role->GetDungeonRewardType(tasks[i]) != RewardType::Lock;
        line->SetText(Platform::Format(passed ? TaskPassFormat : TaskFormat, LevelTitle(tasks[i])));
    }
    if (tasks.size() > m_TaskTxts.size())
        Platform::Log::Warning("The offline page shows {0} of its {1} time tasks.", m_TaskTxts.size(), tasks.size());

    m_ScrollView->SetListItemCount(m_RewardConfig.OfflineRewardCount(), false);
    m_ScrollView->RefreshAllShownItem();
    if (chosen >= 0) m_ScrollView->MovePanelToItemIndex(chosen, ScrollOffset);
    // Without a qualifying row the first row is previewed; both claims refuse.
    if (const OfflineRewardConfig* shown = m_OfflineRewardConfig ? m_OfflineRewardConfig : m_RewardConfig.GetOfflineRewardConfig(0))
        ShowPreview(*shown);

    const int32_t seconds = role ? OfflineSeconds(*role) : 0;
    SetText(m_OfflineMaxTimeTxt, TimeText(role ? role->OfflineTimeLimite : 0));
    SetText(m_OfflineTimeTxt, TimeText(seconds));
    // Held in whole minutes: 119 seconds give 1, 59 give 0 and the claim is refused. The figure
    // only serves Refuses; Claim works out the paid minutes itself.
    m_OfflineTime = seconds / 60;
}

// Slot 0 shows the experience, slot n the prop reward n - 1; with four slots and two rewards,
// slots 1 and 2 are shown and slot 3 is hidden. The figures are the row's own per-minute values,
// without the multiplier.
void UIOfflineRewardForm::ShowPreview(const OfflineRewardConfig& config) {
    if (!m_RewardTxt.empty()) SetText(m_RewardTxt[0], Count(config.Exp));
    for (size_t slot = 1; slot < m_RewardTxt.size(); ++slot) {
        const bool shown = slot - 1 < config.Rewards.size();
        Show(m_RewardObjs[slot], shown);
        if (shown) SetText(m_RewardTxt[slot], Count(config.Rewards[slot - 1].Value));
    }
    if (config.Rewards.size() + 1 > m_RewardTxt.size())
        Platform::Log::Warning("The offline row of level {0} has more rewards than the page has slots.", config.DungeonLevel);
}

void UIOfflineRewardForm::SetClaimButtons(bool on) {
    if (m_GetRewardBtn) m_GetRewardBtn->SetInteractable(on);
    if (m_ADGetRewardBtn) m_ADGetRewardBtn->SetInteractable(on);
}

// Returns true when the claim has to stop, with a tip except while a video is pending. A false
// result also means that the role and the chosen row exist, which is why both click handlers use
// PlayerData::RoleData without another test.
bool UIOfflineRewardForm::Refuses() {
    if (m_ClaimPending) return true;
    if (m_OfflineTime <= 0) {
        UITipForm::ShowTip(TooShortTip);
        return true;
    }
    if (!m_OfflineRewardConfig || !PlayerData::RoleData) {
        UITipForm::ShowTip(NoRowTip);
        return true;
    }
    return false;
}

void UIOfflineRewardForm::OnClickGetReward() {
    ClickSound();
    if (Refuses()) return;
    Claim(static_cast<float>(Multiplier(*PlayerData::RoleData)));
}

void UIOfflineRewardForm::OnClickADGetReward() {
    ClickSound();
    if (Refuses()) return;
    // Set before ShowAD, because the callback clears the flag; setting it afterwards would undo
    // that if the callback came at once.
    m_ClaimPending = true;
    SetClaimButtons(false);
    const int opening = m_Opening;
    // The multiplier is fixed when the video starts. A role at multiplier 2 is paid at 4, whatever
    // happens to its level while the video plays.
    const float m = 2.0f * static_cast<float>(Multiplier(*PlayerData::RoleData));
    // The serial id is captured beside this so that the callback can ask the form manager first.
    // The lookup has to stay leftmost in the test: only when it returns this very form are
    // Available and m_Opening read, so a form that is gone is not touched.
    ADManager::ShowAD(ADType::Reward, [this, opening, serialId = UIForm().SerialId, m] {
        // The page may have closed (or opened again) while the video played.
        const bool same = Platform::UIFormManager::Instance().GetUIForm(serialId) == this && Available() && opening == m_Opening;
        if (!same) {
            Platform::Log::Info("An offline video claim ended after its page closed; nothing is paid.");
            return;
        }
        m_ClaimPending = false;
        Claim(m);
    });
}

void UIOfflineRewardForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UIPageForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A rewarded video clears the flag in its callback, so the lines below matter only for one
    // that ended without paying. They give the buttons back; without them the page would refuse
    // claims until it is opened again.
    if (!m_ClaimPending) return;
    // The controller drops the callback of a video that did not start, failed or was closed early.
    const IADController* video = ADManager::Controller(ADType::Reward);
    if (video && video->OnADReward()) return;
    m_ClaimPending = false;
    SetClaimButtons(true);
}

// Shared end of both claims. The plain claim arrives straight from the click, the video claim
// perhaps much later, so the role, the row and the time are all tested again.
void UIOfflineRewardForm::Claim(float m) {
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role || !m_OfflineRewardConfig) return;
    // Paid from the time held now: a claim made meanwhile left nothing for this one.
    const int32_t minutes = OfflineSeconds(*role) / 60;
    if (minutes <= 0) {
        UITipForm::ShowTip(TooShortTip);
        SetClaimButtons(true);
        return;
    }
    // The minutes already sit in a local, so whatever this call does to the stored time cannot
    // change what Pay grants. The save follows both steps and so covers the new time together with
    // the rewards.
    role->RecordOfflineTime(Platform::DateTime::Now(), true);
    RewardViewList popup = Pay(*role, *m_OfflineRewardConfig, m, minutes);
    m_OfflineTime = 0;
    role->ResaveData(true, false);
    // The popup list and the role are locals, and nothing after Close reads a member of the form.
    Close();
    UIRewardForm::Open(std::move(popup));
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::OFFLINEBONUS);
}

void UIOfflineRewardForm::OnClickOpenUpgrade() {
    ClickSound();
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role) return;
    // At the last entry of the table there is no next level to show, so a tip takes the place of
    // the panel.
    if (role->OfflineLevel >= static_cast<int32_t>(RoleData::OfflineLevelData.size()) - 1) {
        UITipForm::ShowTip(MaxLevelTip);
        return;
    }
    Show(m_RewardPageObj, true);
    RefreshUpgradePanel();
}

// Runs when the panel opens and after each upgrade. It also rewrites the rate on the main page,
// and closes the panel once the top level is reached.
void UIOfflineRewardForm::RefreshUpgradePanel() {
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!role) return;
    SetText(m_OfflineTxt, Platform::Format(RateFormat, Multiplier(*role)));
    const int32_t top = static_cast<int32_t>(RoleData::OfflineLevelData.size()) - 1;
    if (role->OfflineLevel >= top) {
        Show(m_RewardPageObj, false);
        return;
    }
    // Negative levels read as 0, and the return above guarantees that level + 1 is still inside
    // the table. The price shown is the one stored under the current level.
    const size_t level = static_cast<size_t>(std::max<int32_t>(role->OfflineLevel, 0));
    // The bonus over the plain rate: multiplier 1 is +0%, 2 is +100%.
    auto bonus = [](int32_t multiplier) { return Platform::Format("+{0}%", (multiplier - 1) * 100); };
    SetText(m_CurLevelTxt, bonus(RoleData::OfflineLevelData[level]));
    SetText(m_NextLevelTxt, bonus(RoleData::OfflineLevelData[level + 1]));
    SetText(m_NeedDiamondTxt, Platform::Format("<color=#B2FF5E>{0}</color>/{1}", role->GetPropCount(PropType::Diamond),
                                               RoleData::OfflineNeedDiamond[level]));
}

void UIOfflineRewardForm::OnClickUpgrade() {
    ClickSound();
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    // UpgradeOfflineRewardLevel decides whether the step is possible; on false the panel stays as
    // it is.
    if (role && role->UpgradeOfflineRewardLevel()) RefreshUpgradePanel();
}

void UIOfflineRewardForm::OnClickCloseUpgrade() {
    ClickSound(1);
    Show(m_RewardPageObj, false);
}

}  // namespace GameLogic

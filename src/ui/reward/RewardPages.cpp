/*
 * Runs three menu pages that hand out rewards. Each form binds its nodes once in OnInit and
 * redraws from PlayerData::RoleData in OnOpen, while small views derived from RewardEntryView draw
 * one prop and answer its click on the sign-in and challenge pages. A claim goes through the
 * player data first; after that the page takes on its claimed look, opens UIRewardForm with what
 * was granted and marks a red dot. The entry views live longer than one opening, so a bound flag
 * keeps each of them at a single click listener.
 */
#include "src/ui/reward/RewardPages.h"

#include <algorithm>
#include <exception>

#include "platform/core/AppConfig.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Browser.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigSystem.h"
#include "src/data/GameData.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/reward/UIOfflineRewardForm.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

namespace {

// Null nodes are tolerated, so callers can pass controls that a layout may lack without testing
// them first.
void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

// Null covers two cases alike: no node of that name, or a node without a T component. Callers have
// to test the result.
template <class T>
T* Control(Platform::UINode& root, const char* name) {
    Platform::UINode* node = root.FindDeep(name);
    return node ? node->GetComponent<T>() : nullptr;
}

std::string Count(int64_t amount) { return StaticUtility::LongToString_C(amount, 3); }

// Builds one popup line for a granted prop. A type without a row in the prop table still yields a
// line, with quality None, an empty icon and its count, so the popup does not hide a grant.
RewardViewData* Entry(PropType type, int64_t amount) {
    const DRPropData* prop = EquipScreens::PropRow(type);
    return RewardViewData::Create(prop ? prop->Quality : EquipQuality::None, prop ? prop->Icon : std::string(), Count(amount));
}

bool Contains(const std::vector<int32_t>& list, int32_t value) { return std::find(list.begin(), list.end(), value) != list.end(); }

}  // namespace

// ---- RewardEntryView ----

void RewardEntryView::BindEntry(const char* kind) {
    Platform::UINode& root = Node();
    m_Btn = root.GetComponent<Platform::Button>();
    // The button may sit on the entry's root or on a child named m_Btn; the root wins when both
    // exist.
    if (!m_Btn) m_Btn = Control<Platform::Button>(root, "m_Btn");
    m_Icon = Control<Platform::UIImage>(root, "m_Icon");
    m_Frame = Control<Platform::UIImage>(root, "m_Frame");
    m_ValueTxt = Control<Platform::Text>(root, "m_ValueTxt");
    m_NameTxt = Control<Platform::Text>(root, "m_NameTxt");
    m_RewardObj = root.FindDeep("m_RewardObj");
    m_FlashObj = root.FindDeep("m_FlashObj");
    // m_Frame is not part of this test because an entry may go without one. A missing control is
    // only logged: the methods that use these pointers check them, so the rest of the entry still
    // works.
    if (!m_Btn || !m_Icon || !m_ValueTxt || !m_NameTxt || !m_RewardObj || !m_FlashObj)
        Platform::Log::Error("The {0} entry '{1}' lacks some of its controls.", kind, root.Name());
}

void RewardEntryView::ShowProp(PropType type, int64_t amount) {
    const DRPropData* prop = EquipScreens::PropRow(type);
    if (!prop) Platform::Log::Warning("No prop row {0} for the reward entry '{1}'.", type, Node().Name());
    if (m_Icon && prop) m_Icon->SetSprite(prop->Icon);
    if (m_Frame && prop) m_Frame->SetSprite(StaticUtility::GetQualityBg(prop->Quality));
    if (m_NameTxt) m_NameTxt->SetText(prop ? prop->Name : std::string());
    if (m_ValueTxt) m_ValueTxt->SetText(Count(amount));
}

// Both flags false gives a plain entry with a dead button, neither glowing nor marked, as for a
// sign-in day still ahead.
void RewardEntryView::ShowState(bool claimable, bool claimed) {
    if (m_Btn) m_Btn->SetInteractable(claimable);
    Show(m_FlashObj, claimable);
    Show(m_RewardObj, claimed);
}

// ---- Sign-in ----

void DailyViewItem::InitView(int day, const SignInRewardConfig* config, std::function<void()> call) {
    // InitView runs at each opening of the page, but the listener may be added only once; a second
    // one would run OnClickReward twice for one click.
    if (!m_Bound) {
        BindEntry("sign-in");
        if (m_Btn) m_Btn->OnClick.AddListener([this] { OnClickReward(); });
        m_Bound = true;
    }
    m_Day = day;
    m_Action = std::move(call);
    // A copy, not a pointer: the form drops its loaded asset in OnClose, while this item stays and
    // may still be asked for its reward.
    m_Config = config ? std::optional<SignInRewardConfig>(*config) : std::nullopt;
    Node().SetActive(config != nullptr);
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!config || !role) {
        ShowState(false, false);
        return;
    }
    ShowProp(config->Type, config->Number);
    const RewardData& reward = *role->RewardData;
    // With SignInDay 3 and today's reward not taken, day 3 is claimable, days 1 and 2 show as
    // claimed and day 4 shows neither state. Once it is taken, day 3 falls into the claimed case
    // through the second test.
    const bool claimable = reward.SignInDay == day && !reward.SignInReward;
    ShowState(claimable, !claimable && reward.SignInDay >= day);
}

// Checks the day again because SignInDay may have moved on since InitView drew the item.
// GetSignInReward has the last word: when it returns false the entry, the popup and the red dot
// stay untouched. The callback runs after it, so ShowTakenMark reads the state the claim left
// behind.
void DailyViewItem::OnClickReward() {
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (!m_Config || !role || role->RewardData->SignInDay != m_Day) return;
    if (!role->RewardData->GetSignInReward(*m_Config)) return;
    ShowState(false, true);
    if (m_Action) m_Action();
    UIRewardForm::Open({Entry(m_Config->Type, m_Config->Number)});
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::DAILYBONUS);
}

void UIDailyBonusForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_RewardObj = &BindNode("m_RewardObj");
    // Names count up from m_Item0 and the first missing number ends the search, so a gap in the
    // layout also cuts off the items after it.
    for (int i = 0;; ++i) {
        Platform::UINode* node = CachedTransform().FindDeep(Platform::Format("m_Item{0}", i));
        if (!node) break;
        m_Items.push_back(node->AddComponent<DailyViewItem>());
    }
    if (Platform::UINode* close = CachedTransform().FindDeep("m_CloseBtn"))
        if (auto* button = close->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickExit(); });
}

void UIDailyBonusForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_RewardConfig = GameRewardMonoData::Load();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        const int index = static_cast<int>(i);
        // The layout may hold more items than the asset has days. Those beyond its end get null
        // and InitView hides them; item index 0 stands for day 1.
        const SignInRewardConfig* config =
            index < static_cast<int>(m_RewardConfig->m_SignInConfigData.size()) ? &m_RewardConfig->m_SignInConfigData[i] : nullptr;
        m_Items[i]->InitView(index + 1, config, [this] {
            ClickSound();
            ShowTakenMark();
        });
    }
    ShowTakenMark();
}

void UIDailyBonusForm::ShowTakenMark() {
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    Show(m_RewardObj, role && role->RewardData->SignInReward);
}

// Dropping the asset here is possible because the items keep their own copies; OnOpen loads it
// afresh.
void UIDailyBonusForm::OnClose(bool isShutdown, const std::any& userData) {
    m_RewardConfig.reset();
    UGuiForm::OnClose(isShutdown, userData);
}

// ---- Challenge rewards ----

RewardType ChallengeRewardViewItem::StateOf(const RoleData& role, int32_t dungeonLevel, bool isAD) {
    const RewardData& reward = *role.RewardData;
    // The claimed test comes first, since a claimed reward still meets the unlock conditions below
    // and would otherwise be offered again. Free and video claims are kept in separate lists, so
    // taking one leaves the other open.
    if (Contains(isAD ? reward.ADChallengeReward : reward.ChallengeReward, dungeonLevel)) return RewardType::Claimed;
    // With the threshold at 250, a role at level 10 with 249 videos has the free reward of level
    // 10 open and its video reward locked; one more video opens it.
    if (role.DungeonLevel >= dungeonLevel && (!isAD || role.ADNumber >= RewardData::UnlockHighChallengeRewardNeedAD))
        return RewardType::Unlock;
    return RewardType::Lock;
}

void ChallengeRewardViewItem::InitView(int32_t dungeonLevel, const ChallengeRewardData& data, bool isAD, UGuiForm& form) {
    // List rows are recycled, so this view is pointed at other levels over time. Only the binding
    // is done once; level, data and state are written anew on each call, and the listener reads
    // those members at click time.
    if (!m_Bound) {
        BindEntry(isAD ? "video challenge" : "free challenge");
        if (m_Btn) {
            m_Btn->OnClick.AddListener([this] { OnClickReward(); });
            // Locked and claimed entries still answer a click: they open the prop's details.
            m_Btn->SetInteractable(true);
        }
        m_Bound = true;
    }
    m_DungeonLevel = dungeonLevel;
    m_Data = data;
    m_IsAD = isAD;
    m_Form = &form;
    m_State = PlayerData::RoleData ? StateOf(*PlayerData::RoleData, dungeonLevel, isAD) : RewardType::Lock;
    ShowProp(data.Type, data.Value);
    Show(m_FlashObj, m_State == RewardType::Unlock);
    Show(m_RewardObj, m_State == RewardType::Claimed);
}

void ChallengeRewardViewItem::OnClickReward() {
    if (m_Form) m_Form->ClickSound();
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    // m_State is what InitView last saw, so GetChallengeReward still decides: on false nothing is
    // drawn or opened. On success the state is switched by hand, as the row is not redrawn here,
    // and the next click leads to the details instead.
    if (m_State == RewardType::Unlock && role) {
        if (!role->RewardData->GetChallengeReward(m_IsAD, m_DungeonLevel, m_Data)) return;
        m_State = RewardType::Claimed;
        Show(m_FlashObj, false);
        Show(m_RewardObj, true);
        UIRewardForm::Open({Entry(m_Data.Type, m_Data.Value)});
        RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PASSBONUS);
        return;
    }
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIEquipInforForm,
                            UIEquipInforForm::InforViewData(nullptr, nullptr, m_Data.Type, nullptr));
}

void ChallengeViewItem::Init() {
    m_LevelTxt = Control<Platform::Text>(Node(), "m_LevelTxt");
    // The order is a contract with UpdateView, which treats index 0 as the free reward and index 1
    // as the video one. An item whose node is missing stays null and is skipped there.
    const char* names[2] = {"FreeItem", "ADItem"};
    for (size_t i = 0; i < m_Items.size(); ++i) {
        if (Platform::UINode* node = Node().FindDeep(names[i])) m_Items[i] = node->AddComponent<ChallengeRewardViewItem>();
        else Platform::Log::Error("The challenge row '{0}' has no {1}.", Node().Name(), names[i]);
    }
}

void ChallengeViewItem::UpdateView(const DRChallengeReward& rewardConfig, UGuiForm& form) {
    if (m_LevelTxt) m_LevelTxt->SetText(UIOfflineRewardForm::LevelTitle(rewardConfig.DungeonLevel));
    if (m_Items[0]) m_Items[0]->InitView(rewardConfig.DungeonLevel, rewardConfig.FreeReward, false, form);
    if (m_Items[1]) m_Items[1]->InitView(rewardConfig.DungeonLevel, rewardConfig.AdReward, true, form);
}

void UIChallengeRewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_ADObj = &BindNode("m_ADObj");
    m_ADPropgressTxt = &Bind<Platform::Text>("m_ADPropgressTxt");
    m_HightObj = &BindNode("m_HightObj");
    try {
        // Only pointers to the table's rows are kept, so the table has to outlive this form. If
        // reading throws, m_Data stays empty and the list below starts with no rows.
        m_Data = ConfigSystem::Instance().Tables().DRChallengeRewardTable().DataList();
    } catch (const std::exception& e) {
        Platform::Log::Error("The challenge reward table cannot be read: {0}", e.what());
    }
    if (Platform::UINode* close = CachedTransform().FindDeep("m_CloseBtn"))
        if (auto* button = close->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickExit(); });
    m_ScrollView = &Bind<Platform::RecycledList>("m_ScrollView");
    m_ScrollView->InitListView(static_cast<int>(m_Data.size()),
                               [this](Platform::RecycledList& list, int index) { return OnGetItemByIndex(list, index); });
}

Platform::UINode* UIChallengeRewardForm::OnGetItemByIndex(Platform::RecycledList& list, int index) {
    if (index < 0 || index >= static_cast<int>(m_Data.size())) return nullptr;
    Platform::UINode* node = list.NewListViewItem(ChallengeViewItem::TemplateName);
    if (!node) return nullptr;
    auto* item = node->GetComponent<ChallengeViewItem>();
    // A fresh node has no ChallengeViewItem yet, a recycled one does. Init therefore runs once per
    // node and UpdateView each time a row is shown.
    if (!item) {
        item = node->AddComponent<ChallengeViewItem>();
        item->Init();
    }
    item->UpdateView(*m_Data[static_cast<size_t>(index)], *this);
    node->SetName(Platform::Format("{0}_{1}", ChallengeViewItem::TemplateName, m_Data[static_cast<size_t>(index)]->DungeonLevel));
    return node;
}

void UIChallengeRewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    const int32_t ads = role ? role->ADNumber : 0;
    const bool open = ads >= RewardData::UnlockHighChallengeRewardNeedAD;
    Show(m_ADObj, !open);
    Show(m_HightObj, open);
    // The progress text is written only while the video rewards are still locked, the one case in
    // which m_ADObj is shown.
    if (!open) m_ADPropgressTxt->SetText(Platform::Format(ProgressFormat, ads, RewardData::UnlockHighChallengeRewardNeedAD));
    // The row count was fixed in OnInit; refreshing makes the visible rows work out their claim
    // states again before the scroll.
    m_ScrollView->RefreshAllShownItem();
    m_Focused = -1;
    const int32_t cleared = role ? role->DungeonLevel : 0;
    // Walks back from the end to the last row strictly below the cleared level. With rows 5, 10
    // and 15 and level 10 cleared, row 5 is picked, which leaves the row just reached right after
    // it. With nothing below, the list is not moved and m_Focused stays -1.
    for (int i = static_cast<int>(m_Data.size()) - 1; i >= 0; --i) {
        if (m_Data[static_cast<size_t>(i)]->DungeonLevel < cleared) {
            m_Focused = i;
            m_ScrollView->MovePanelToItemIndex(i, 0.0f);
            break;
        }
    }
}

// ---- Month card ----

void UIMonthRewardForm::OnInit(const std::any& userData) {
    UIPageForm::OnInit(userData);
    m_LeftDayTxt = &Bind<Platform::Text>("m_LeftDayTxt");
    m_GetRewardBtn = &Bind<Platform::Button>("m_GetRewardBtn");
    m_UnlockTipTxt = &Bind<Platform::Text>("m_UnlockTipTxt");
    m_LockTip = &BindNode("m_LockTip");
    m_LockTipTxt = m_LockTip->GetComponentInChildren<Platform::Text>(true);
    for (int i = 0;; ++i) {
        Platform::UINode* tip = CachedTransform().FindDeep(Platform::Format("GetRewardTip{0}", i));
        if (!tip) break;
        GetRewardTip.push_back(tip);
    }
    m_GetRewardBtn->OnClick.AddListener([this] { OnClickGetReward(); });
    auto& store = Bind<Platform::Button>("m_GoVorlixBtn");
    store.OnClick.AddListener([this] { OnClickGoVorlix(); });
    m_GoVorlixBtn = &store.Node();
    Bind<Platform::Button>("m_CloseBtn").OnClick.AddListener([this] { Close(false); });
}

void UIMonthRewardForm::OnOpen(const std::any& userData) {
    UIPageForm::OnOpen(userData);
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    const int32_t days = GameData::GetMonthRewardDay();
    const bool diamondsTaken = GameData::GetDiamondMonthReward();
    const bool bundleTaken = role && role->GetMonthReward;
    // Tip 0 stands for the diamonds, which are tracked for the account; the other tips follow the
    // role's own flag. A second role can therefore open the page with only tip 0 shown.
    for (size_t i = 0; i < GetRewardTip.size(); ++i) Show(GetRewardTip[i], i == 0 ? diamondsTaken : bundleTaken);
    Show(m_LockTip, days <= 0);
    // A button to a store that does not exist is a dead end.
    const bool store = !StoreAddress().empty();
    Show(m_GoVorlixBtn, store);
    if (m_LockTipTxt) m_LockTipTxt->SetText(store ? LockedLine : LockedByCodeLine);
    // A claim button with nothing to claim and no caption reads as a broken button: it shows
    // only while the card has days.
    Show(&m_GetRewardBtn->Node(), days > 0);
    // Without days left the texts are emptied, since the page may still hold those of an earlier
    // opening.
    if (days <= 0) {
        m_GetRewardBtn->SetInteractable(false);
        m_UnlockTipTxt->SetText("");
        m_LeftDayTxt->SetText("");
        return;
    }
    m_GetRewardBtn->SetInteractable(role && !bundleTaken);
    m_UnlockTipTxt->Node().SetActive(true);
    m_UnlockTipTxt->SetText(bundleTaken ? TakenCaption : ClaimCaption);
    m_LeftDayTxt->SetText(Platform::Format(DaysFormat, days));
}

void UIMonthRewardForm::OnClickGetReward() {
    ClickSound();
    // Switched off before anything else, so a further click cannot start a second claim; OnOpen
    // decides anew whether it comes back on.
    m_GetRewardBtn->SetInteractable(false);
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    // The button is on only while something is claimable; a stray call grants nothing.
    if (!role || role->GetMonthReward || GameData::GetMonthRewardDay() <= 0) return;
    // Read before the grants and before GameData::GetMonthReward runs below. If another role has
    // already taken today's diamonds, this one gets the rest of the bundle, and the popup lists
    // only what was really granted.
    const bool diamondsTaken = GameData::GetDiamondMonthReward();
    RewardViewList popup;
    for (const auto& [type, amount] : Constant::Play::MonthRewardData) {
        if (type == PropType::Diamond && diamondsTaken) continue;
        role->UpdatePropCount(type, amount, false, false);
        popup.push_back(Entry(type, amount));
    }
    // The flag is set after the grants and before the save, so the props and the mark that they
    // were taken go into the same ResaveData call.
    role->GetMonthReward = true;
    role->ResaveData(true, false);
    GameData::GetMonthReward();
    m_UnlockTipTxt->SetText(TakenCaption);
    for (Platform::UINode* tip : GetRewardTip) Show(tip, true);
    UIRewardForm::Open(std::move(popup));
    RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::MONTHBONUS);
}

std::string UIMonthRewardForm::StoreAddress() {
    // An unset key and the shipped default both come back as an empty string, so callers only need
    // to test for empty.
    std::string address = Platform::AppConfig::Instance().GetString(StoreKey, "");
    return address == DefaultStore ? std::string() : address;
}

void UIMonthRewardForm::OnClickGoVorlix() {
    ClickSound();
    // The address is read again at the click rather than kept from OnOpen, so the empty case has
    // to be handled here even though the button is hidden then.
    const std::string address = StoreAddress();
    if (address.empty()) {
        Platform::Log::Warning("No month card store is set ({0}); nothing is opened.", StoreKey);
        return;
    }
    Platform::OpenInBrowser(address);
}

}  // namespace GameLogic

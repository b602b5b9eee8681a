/*
 * Turns the state of ten toggles into resolve marks on the role's backpack items, previews what
 * the marks yield and leaves the resolving itself to the role data. OnInit binds the widgets and
 * presets the filters; OnOpen sorts the backpack, fills the list and runs OnConditionChange, which
 * rewrites the marks and then refreshes grid and preview. A toggle click takes the same road
 * through OnToggleValueChange. The marks live in the items, so the preview and the confirm
 * question both read them from there. Between OnOpen and OnClose the form also listens for
 * backpack changes.
 */
#include "src/ui/equip/UIResolveForm.h"

#include <algorithm>
#include <memory>

#include "platform/core/Format.h"

#include "platform/framework/EventBus.h"
#include "src/config/ConfigRows.h"
#include "platform/framework/UIFormManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {
constexpr const char* AllLabel = "全部";
constexpr const char* AllCoolingLabel = "全部<color=white><size=35>(冷却中)</color></color>";
}  // namespace

// ---- ResolveMatViewItem ----

ResolveMatViewItem::ResolveMatViewItem(Platform::UINode& node) : UIComponent(node) {
    m_Frame = node.FindDeep("m_Frame");
    if (Platform::UINode* icon = node.FindDeep("m_Icon")) m_Icon = icon->GetComponent<Platform::UIImage>();
    if (Platform::UINode* value = node.FindDeep("m_ValueTxt")) m_ValueTxt = value->GetComponent<Platform::Text>();
}

void ResolveMatViewItem::UpdateView(int quality, int value) {
    m_Quality = quality;
    m_Value = value;
    if (m_Frame) m_Frame->SetActive(value != 0);
    if (m_Icon) m_Icon->SetSprite(StaticUtility::GetQualityMatIcon(static_cast<EquipQuality>(quality)));
    if (m_ValueTxt) m_ValueTxt->SetText(std::to_string(value));
}

// ---- UIResolveForm ----

Platform::DateTime& UIResolveForm::LastAllResolveTime() {
    // One value for the whole process, shared by all roles and instances and not saved here.
    // Starting at MinValue lets the first cooldown check pass.
    static Platform::DateTime last = Platform::DateTime::MinValue();
    return last;
}

Platform::Toggle* UIResolveForm::Toggle(const char* name) const {
    Platform::UINode* node = CachedTransform().FindDeep(name);
    return node ? node->GetComponent<Platform::Toggle>() : nullptr;
}

void UIResolveForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_SelectQualitys.clear();
    m_MatViewItems.clear();
    for (const auto& cell : BindNode("m_MatViewItems").Children()) {
        auto* item = cell->GetComponent<ResolveMatViewItem>();
        m_MatViewItems.push_back(item ? item : cell->AddComponent<ResolveMatViewItem>());
    }
    // The number is nonzero just for the four toggles that feed m_SelectQualitys; 0 stands for a
    // filter read straight from its toggle.
    struct Bound {
        Platform::Toggle** Field;
        const char* Name;
        int Quality;
    } toggles[] = {
        {&m_CommonToggle, "m_CommonToggle", 1}, {&m_RareToggle, "m_RareToggle", 2},   {&m_EpicToggle, "m_EpicToggle", 3},
        {&m_LegendToggle, "m_LegendToggle", 4}, {&m_SuitToggle, "m_SuitToggle", 0},   {&m_InheritToggle, "m_InheritToggle", 0},
        {&m_InheritSuit, "m_InheritSuit", 0},   {&m_ScoreToggle, "m_ScoreToggle", 0}, {&m_AllToggle, "m_AllToggle", 0},
        {&m_GodToggle, "m_GodToggle", 0},
    };
    for (const Bound& b : toggles) {
        *b.Field = &Bind<Platform::Toggle>(b.Name);
        // Copied to a local because the listener outlives both the loop variable and the table.
        const int quality = b.Quality;
        (*b.Field)->OnValueChanged.AddListener([this, quality](bool) { OnToggleValueChange(quality); });
    }
    m_AllCDTxt = &Bind<Platform::Text>("m_AllCDTxt");
    m_LoopView = &Bind<Platform::RecycledGrid>("m_LoopView");
    Bind<Platform::Button>("m_ResolveBtn").OnClick.AddListener([this] { OnClickResolve(); });
    BindCloseButton(*this);
    AdoptCellTemplate(*m_LoopView, PackViewItem::ResolveTemplate);
    const auto& role = PlayerData::RoleData;
    // m_EquipDatas is filled by OnOpen and still empty here, so the count comes from the backpack,
    // and a cell asked for this early gets a null item.
    m_LoopView->InitGridView(role && role->EquipData ? static_cast<int>(EquipScreens::Shown(role->EquipData->BackpackItems).size()) : 0,
                             [this](Platform::RecycledGrid& grid, int index, int row, int column) {
                                 return OnGetItemByRowColumn(grid, index, row, column);
                             });
    ToggleJudge();
    Platform::UIFormManager::Instance().SetUIFormInstanceLocked(this, true);
}

// Presets the filters by dungeon level: level 25 gives Common and Rare, level 30 adds Epic, level
// 9 or no role gives none of the three. The listeners are already attached when OnInit calls this,
// so the toggles are set without notifying; otherwise a change would play the click sound and
// rerun the marking.
void UIResolveForm::ToggleJudge() {
    m_ScoreToggle->SetIsOnWithoutNotify(true);
    for (Platform::Toggle* off : {m_GodToggle, m_SuitToggle, m_InheritSuit, m_InheritToggle, m_LegendToggle, m_AllToggle})
        off->SetIsOnWithoutNotify(false);
    const auto& role = PlayerData::RoleData;
    const int d = role ? role->DungeonLevel : 0;
    m_CommonToggle->SetIsOnWithoutNotify(d > 9);
    m_RareToggle->SetIsOnWithoutNotify(d >= 20);
    m_EpicToggle->SetIsOnWithoutNotify(d >= 30);
    m_SelectQualitys.clear();
    if (m_CommonToggle->IsOn()) m_SelectQualitys.push_back(EquipQuality::Common);
    if (m_RareToggle->IsOn()) m_SelectQualitys.push_back(EquipQuality::Rare);
    if (m_EpicToggle->IsOn()) m_SelectQualitys.push_back(EquipQuality::Epic);
}

void UIResolveForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (!m_Subscribed) {
        Platform::EventBus::Instance().Subscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIResolveForm::OnBackpackEquipChange);
        m_Subscribed = true;
    }
    // The role in play now: a reused instance never shows another role's backpack.
    const auto& role = PlayerData::RoleData;
    if (role && role->EquipData) {
        auto& backpack = role->EquipData->BackpackItems;
        // Sorts the role's own backpack in place, not a copy; being stable, it keeps the order of
        // items that compare equal.
        std::stable_sort(backpack.begin(), backpack.end(), EquipItemComparer(role->EquipData.get()));
        m_EquipDatas = EquipScreens::Shown(backpack);
    } else {
        m_EquipDatas.clear();
    }
    m_LoopView->SetItemCount(static_cast<int>(m_EquipDatas.size()), true);
    // More than 120 seconds must have passed: at exactly 120 the toggle is still cooling, at 120.1
    // it is ready.
    const bool ready = (Platform::DateTime::Now() - LastAllResolveTime()).TotalSeconds() > AllCooldownSeconds;
    m_AllToggle->SetInteractable(ready);
    m_AllCDTxt->SetText(ready ? AllLabel : AllCoolingLabel);
    OnConditionChange();
}

void UIResolveForm::OnClose(bool isShutdown, const std::any& userData) {
    if (m_Subscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIResolveForm::OnBackpackEquipChange);
        m_Subscribed = false;
    }
    m_EquipDatas.clear();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIResolveForm::OnToggleValueChange(int quality) {
    ClickSound();
    // A quality toggle rebuilds the list from all four switches instead of adding or removing one
    // entry, so it holds no duplicates and keeps a fixed order.
    if (quality != 0) {
        const std::pair<Platform::Toggle*, EquipQuality> qualities[] = {{m_CommonToggle, EquipQuality::Common},
                                                                        {m_RareToggle, EquipQuality::Rare},
                                                                        {m_EpicToggle, EquipQuality::Epic},
                                                                        {m_LegendToggle, EquipQuality::Legend}};
        m_SelectQualitys.clear();
        for (const auto& [toggle, q] : qualities)
            if (toggle->IsOn()) m_SelectQualitys.push_back(q);
    }
    OnConditionChange();
}

// Recomputes the mark of each unlocked item from scratch: it must pass the score filter, if on,
// and then the filter of its quality group. Locked items are skipped, so their mark does not
// change here.
void UIResolveForm::OnConditionChange() {
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EquipData) return;
    const EquipData& equip = *role->EquipData;
    auto& backpack = role->EquipData->BackpackItems;
    for (size_t i = backpack.size(); i-- > 0;) {
        EquipData::EquipItemData* item = backpack[i].get();
        if (!item || item->IsLock) continue;
        const DREquip* row = item->Config();
        bool mark = true;
        // With the score filter on, an item is marked just when the worn item of its type is at
        // least as strong: against a worn power of 500, 500 is marked and 501 is spared. An empty
        // slot or a missing config row leaves the item unmarked.
        if (m_ScoreToggle->IsOn()) {
            mark = false;
            if (row)
                if (auto it = equip.EquipedData.find(row->EquipType); it != equip.EquipedData.end() && it->second)
                    mark = it->second->GetPower() >= item->GetPower();
        }
        // This toggle overrides the quality, set and inherit toggles, but the score result still
        // counts, and an item with ImmortalTypes set is not marked.
        if (m_AllToggle->IsOn()) {
            item->CanResolve(mark && !item->ImmortalTypes);
            continue;
        }
        const int q = static_cast<int>(item->Quality);
        const bool suit = row && row->Suit > 0;
        // Below 5 a set item depends on m_SuitToggle and ignores the selected qualities: with that
        // toggle off it stays unmarked even if its own quality is selected.
        if (q < 5) {
            mark = mark && (suit ? m_SuitToggle->IsOn()
                                 : std::find(m_SelectQualitys.begin(), m_SelectQualitys.end(), item->Quality) != m_SelectQualitys.end());
        } else if (q == 5) {
            mark = mark && (suit ? m_InheritSuit->IsOn() : m_InheritToggle->IsOn());
        } else {
            // Above 5 a set item is not marked by any toggle but m_AllToggle, which was handled
            // earlier.
            mark = !suit && mark && m_GodToggle->IsOn();
        }
        item->CanResolve(mark);
    }
    m_LoopView->RefreshAllShownItem();
    UpdateMatView();
}

// Packs the qualities that yield something to the front. With counters {0, 30, 0, 10} the first
// cell gets quality 2 with 30, the second quality 4 with 10, and further cells get 0, which hides
// their frame.
void UIResolveForm::UpdateMatView() {
    int counters[4] = {};
    // The clamp books qualities above 4 as 4 and those below 1 as 1, so the index stays within the
    // four counters.
    if (const auto& role = PlayerData::RoleData; role && role->EquipData)
        for (const auto& item : EquipScreens::Shown(role->EquipData->BackpackItems))
            if (item->CanResolve())
                counters[std::clamp(static_cast<int>(item->Quality), 1, 4) - 1] += static_cast<int>(EquipData::EquipResolveCount);
    int next = 0;
    for (ResolveMatViewItem* cell : m_MatViewItems) {
        if (next >= 4) {
            cell->UpdateView(4, 0);
            continue;
        }
        while (next < 3 && counters[next] == 0) ++next;
        cell->UpdateView(next + 1, counters[next]);
        ++next;
    }
}

int UIResolveForm::MarkedLegendOrBetter() {
    int count = 0;
    if (const auto& role = PlayerData::RoleData; role && role->EquipData)
        for (const auto& item : role->EquipData->BackpackItems)
            if (item && item->CanResolve() && item->Quality >= EquipQuality::Legend) ++count;
    return count;
}

void UIResolveForm::OnClickResolve() {
    // Legend items and better are too dear to lose to one click: the player confirms how many go.
    const int dear = MarkedLegendOrBetter();
    if (dear == 0) {
        Resolve();
        return;
    }
    auto request = std::make_shared<UIConfirmData>();
    request->Infor = Platform::Format(DearResolveQuestion, dear);
    request->Confirm = [this] { Resolve(); };
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIConfirmForm, request);
}

void UIResolveForm::Resolve() {
    PlayUISound(1004);
    if (const auto& role = PlayerData::RoleData) role->ResolveEquips();
    // The toggle goes off without notifying, so OnToggleValueChange does not run and add a click
    // sound. The stored time starts the cooldown, which OnOpen measures.
    if (m_AllToggle->IsOn()) {
        m_AllToggle->SetIsOnWithoutNotify(false);
        m_AllToggle->SetInteractable(false);
        LastAllResolveTime() = Platform::DateTime::Now();
        m_AllCDTxt->SetText(AllCoolingLabel);
    }
}

void UIResolveForm::OnBackpackEquipChange() {
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EquipData) return;
    auto& backpack = role->EquipData->BackpackItems;
    std::vector<EquipData::ItemPtr> shown = EquipScreens::Shown(backpack);
    // An equal count keeps the grid's size and the backpack's order; the new list just replaces
    // the old one.
    if (static_cast<int>(shown.size()) == m_LoopView->ItemCount()) {
        m_EquipDatas = std::move(shown);
        return;
    }
    // A changed count sorts again, and the list is replaced before SetItemCount because the grid
    // callback reads m_EquipDatas.
    std::stable_sort(backpack.begin(), backpack.end(), EquipItemComparer(role->EquipData.get()));
    m_EquipDatas = EquipScreens::Shown(backpack);
    m_LoopView->SetItemCount(static_cast<int>(m_EquipDatas.size()), false);
    m_LoopView->RefreshAllShownItem();
    UpdateMatView();
}

Platform::UINode* UIResolveForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int, int) {
    Platform::UINode* node = grid.NewListViewItem(PackViewItem::ResolveTemplate);
    // Cells are named by their position, so a driver finds the n-th cell shown.
    if (node) node->SetName(Platform::Format("{0}_{1}", PackViewItem::ResolveTemplate, itemIndex + 1));
    if (PackViewItem* cell = PackViewItem::Of(node)) {
        // The grid's count and m_EquipDatas can differ, as before the first OnOpen or after
        // OnClose clears the list, so an index outside the list gets a null item.
        const bool inList = itemIndex >= 0 && itemIndex < static_cast<int>(m_EquipDatas.size());
        cell->UpdateView(inList ? m_EquipDatas[static_cast<size_t>(itemIndex)] : nullptr, PropType::None, this);
    }
    return node;
}

}  // namespace GameLogic

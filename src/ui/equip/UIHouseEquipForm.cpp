/*
 * Shows the backpack as a scrolling grid beside the items of one warehouse tab. Both halves are
 * redrawn from PlayerData::RoleData, once on opening and again whenever the event bus reports a
 * change. The backpack half goes through m_EquipDatas, which the grid callback reads by position,
 * so that list must be rebuilt before cells are refreshed. The warehouse half depends on
 * HouseIndex, which is 1-based and must be set before its cells are drawn. Subscriptions last from
 * OnOpen to OnClose.
 */
#include "src/ui/equip/UIHouseEquipForm.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/framework/EventBus.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipForm.h"

namespace GameLogic {

void UIHouseEquipForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_ViewItems.clear();
    for (const auto& cell : BindNode("m_ViewItems").Children()) m_ViewItems.push_back(PackViewItem::Of(cell.get()));
    m_Toggles.clear();
    m_ToggleLockImg.clear();
    for (const auto& tab : BindNode("m_Toggles").Children()) {
        auto* toggle = tab->GetComponent<Platform::Toggle>();
        if (!toggle) continue;
        // Numbered by toggles stored so far, not by child position, because children without a
        // Toggle are skipped. With two stored, the next gets 2 + 1 = 3, matching the 1-based
        // HouseIndex.
        const int index = static_cast<int>(m_Toggles.size()) + 1;
        toggle->OnValueChanged.AddListener([this, index](bool) { OnToggleValueChange(index); });
        m_Toggles.push_back(toggle);
        Platform::UINode* icon = tab->FindDeep("LockImg");
        // A tab without a lock image still adds a null entry, so both vectors keep the same
        // indices. OnOpen relies on this and tests for null.
        m_ToggleLockImg.push_back(icon ? icon->GetComponent<Platform::UIImage>() : nullptr);
    }
    m_HousePage = &BindNode("m_HousePage");
    m_LockPage = &BindNode("m_LockPage");
    m_ProgressSlider = &Bind<Platform::UIImage>("m_ProgressSlider");
    m_ProgressTxt = &Bind<Platform::Text>("m_ProgressTxt");
    m_CapacityTxt = &Bind<Platform::Text>("m_CapacityTxt");
    m_LoopView = &Bind<Platform::RecycledGrid>("m_LoopView");
    m_EffectTrans = &BindNode("m_EffectTrans");
    BindCloseButton(*this);
    // The template goes in before the grid is started, because the cell callback asks the grid for
    // it by name.
    AdoptCellTemplate(*m_LoopView, PackViewItem::EquipTemplate);
    // UpdateEquipList runs as an argument, so m_EquipDatas is filled before the grid can request a
    // cell. It also writes m_CapacityTxt, which must therefore be bound above.
    m_LoopView->InitGridView(UpdateEquipList(), [this](Platform::RecycledGrid& grid, int index, int row, int column) {
        return OnGetItemByRowColumn(grid, index, row, column);
    });
}

// Rebuilds the shown list and returns how many cells the grid needs, counting empty ones: 30 shown
// items with a capacity of 50 give 50 cells, 55 items give 55. Without a role the list is empty
// and the default capacity is used.
int UIHouseEquipForm::UpdateEquipList() {
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EquipData) {
        m_EquipDatas.clear();
        return EquipData::BackpackCapacity;
    }
    auto& backpack = role->EquipData->BackpackItems;
    // Sorts the role's own backpack in place, not a copy. The stable sort keeps items that compare
    // equal in their order, so they do not swap places between refreshes.
    std::stable_sort(backpack.begin(), backpack.end(), EquipItemComparer(role->EquipData.get()));
    m_EquipDatas = EquipScreens::Shown(backpack);
    m_CapacityTxt->SetText(EquipScreens::CapacityText(static_cast<int>(backpack.size()), role->GetBackpackCapacity()));
    return std::max(static_cast<int>(m_EquipDatas.size()), role->GetBackpackCapacity());
}

void UIHouseEquipForm::OnBackpackEquipChange() {
    const int count = UpdateEquipList();
    if (m_LoopView->ItemCount() != count) m_LoopView->SetItemCount(count, false);
    // Needed even when the count is unchanged: replacing one item in a 50-cell backpack still
    // gives 50 cells, but their contents differ.
    m_LoopView->RefreshAllShownItem();
}

void UIHouseEquipForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Guards against a second subscription if the form is opened again without a close, which
    // would otherwise register the handlers twice.
    if (!m_Subscribed) {
        auto& bus = Platform::EventBus::Instance();
        bus.Subscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIHouseEquipForm::OnBackpackEquipChange);
        bus.Subscribe(Constant::GameEvent::OnHouseEquipChangeEventid, this, &UIHouseEquipForm::UpdateHouseItemView);
        m_Subscribed = true;
    }
    OnBackpackEquipChange();
    HouseIndex = 1;
    // Set without notifying, so resetting the tabs neither plays the click sound nor redraws the
    // page; the explicit call below draws it once.
    if (!m_Toggles.empty()) m_Toggles[0]->SetIsOnWithoutNotify(true);
    for (size_t i = 1; i < m_Toggles.size(); ++i) m_Toggles[i]->SetIsOnWithoutNotify(false);
    UpdateHouseItemView();
    const auto& role = PlayerData::RoleData;
    const size_t tabs = role && role->EquipData ? role->EquipData->HouseEquip.size() : 1;
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        if (m_ToggleLockImg[i]) m_ToggleLockImg[i]->SetSprite(i < tabs ? "pictoicon_chest_1" : "stage_lock_icon");
        // One tab past the open ones stays clickable so its progress can be seen. With two open
        // tabs, indices 0 and 1 show the chest, index 2 shows the lock but reacts, and index 3
        // onwards does not.
        m_Toggles[i]->SetInteractable(i <= tabs);
    }
    m_LoopView->MovePanelToItemIndex(0, -20.0f);
}

void UIHouseEquipForm::UpdateHouseItemView() {
    const auto& role = PlayerData::RoleData;
    // A null list means the tab is shown as locked; a missing role ends up there too, with 0
    // videos watched.
    std::vector<EquipData::ItemPtr>* items = role && role->EquipData ? role->EquipData->GetHouseEquips(HouseIndex) : nullptr;
    m_LockPage->SetActive(items == nullptr);
    m_HousePage->SetActive(items != nullptr);
    if (!items) {
        const int need = EquipData::GetHouseUnlockNeedAD(HouseIndex);
        const int watched = role ? role->ADNumber : 0;
        // Watching 3 of 5 fills 0.6, and 7 of 5 is held at 1. A need of 0 skips the division and
        // shows a full bar.
        m_ProgressSlider->FillAmount = need > 0 ? std::clamp(static_cast<float>(watched) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f;
        m_ProgressTxt->SetText(Platform::Format("{0}/{1}", watched, need));
        return;
    }
    const std::vector<EquipData::ItemPtr> shown = EquipScreens::Shown(*items);
    // Walks the cells, not the items, so cells past the end of the list receive null and drop what
    // they showed before: 24 cells with 10 items clear 14.
    for (size_t i = 0; i < m_ViewItems.size(); ++i)
        if (m_ViewItems[i]) m_ViewItems[i]->UpdateView(i < shown.size() ? shown[i] : nullptr, PropType::None, this);
}

void UIHouseEquipForm::OnToggleValueChange(int index) {
    // Switching tabs can report both the toggle turned off and the one turned on; only the latter
    // passes. The range tests come first because they protect the vector access.
    if (index < 1 || index > static_cast<int>(m_Toggles.size()) || !m_Toggles[static_cast<size_t>(index - 1)]->IsOn()) return;
    // Must be compared before HouseIndex is overwritten. Choosing the current tab again redraws it
    // silently.
    if (index != HouseIndex) ClickSound();
    HouseIndex = index;
    UpdateHouseItemView();
}

void UIHouseEquipForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    m_EffectTrans->LocalRotation -= 0.15f;
}

void UIHouseEquipForm::OnClose(bool isShutdown, const std::any& userData) {
    // Removes exactly the two handlers added in OnOpen, so the bus does not call into a closed
    // form, and clears the flag so the next opening subscribes again.
    if (m_Subscribed) {
        auto& bus = Platform::EventBus::Instance();
        bus.Unsubscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIHouseEquipForm::OnBackpackEquipChange);
        bus.Unsubscribe(Constant::GameEvent::OnHouseEquipChangeEventid, this, &UIHouseEquipForm::UpdateHouseItemView);
        m_Subscribed = false;
    }
    UGuiForm::OnClose(isShutdown, userData);
}

Platform::UINode* UIHouseEquipForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int, int) {
    Platform::UINode* node = grid.NewListViewItem(PackViewItem::EquipTemplate);
    // Cells are named by their position, so a driver finds the n-th cell shown.
    if (node) node->SetName(Platform::Format("{0}_{1}", PackViewItem::EquipTemplate, itemIndex + 1));
    if (PackViewItem* cell = PackViewItem::Of(node)) {
        const bool inList = itemIndex >= 0 && itemIndex < static_cast<int>(m_EquipDatas.size());
        // Grid nodes are reused while scrolling, so a position past the list must be given null
        // explicitly, or the cell would keep its former item.
        cell->UpdateView(inList ? m_EquipDatas[static_cast<size_t>(itemIndex)] : nullptr, PropType::None, this);
    }
    return node;
}

}  // namespace GameLogic

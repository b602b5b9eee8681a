/*
 * Supplies what the item-picking screens share: the candidate list, the chosen item and the grid
 * that draws both. A screen calls InitGrid once, then hands its candidates to ShowCandidates on
 * opening; the grid calls back for each cell, and the cell compares its item with m_SelectEquip to
 * decide on the frame. After changing the choice a screen must call RedrawCells, or the frame
 * stays on the old cell.
 */
#include "src/ui/upgrade/ItemPickForm.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/framework/UIFormManager.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

std::vector<EquipData::ItemPtr> ItemPick::WornThenBackpack() {
    std::vector<EquipData::ItemPtr> items;
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EquipData) return items;
    for (const auto& [slot, item] : role->EquipData->EquipedData)
        if (item) items.push_back(item);
    // Sorting works on a copy, so the order of the role's own backpack is left alone. Worn items
    // are not sorted and stay in front.
    std::vector<EquipData::ItemPtr> backpack = role->EquipData->BackpackItems;
    std::stable_sort(backpack.begin(), backpack.end(), EquipItemComparer(role->EquipData.get()));
    items.insert(items.end(), backpack.begin(), backpack.end());
    return EquipScreens::Shown(items);
}

int64_t ItemPick::Held(PropType type) {
    const auto& role = PlayerData::RoleData;
    return role ? role->GetPropCount(type) : 0;
}

void ItemPickForm::InitGrid() {
    m_ScrollView = &Bind<Platform::RecycledGrid>("m_ScrollView");
    m_TipObj = &BindNode("m_TipObj");
    m_GoldTxt = &Bind<Platform::Text>("m_GoldTxt");
    AdoptCellTemplate(*m_ScrollView, ItemPick::CellTemplate);
    m_ScrollView->InitGridView(0, [this](Platform::RecycledGrid& grid, int index, int row, int column) {
        return OnGetItemByRowColumn(grid, index, row, column);
    });
    if (Platform::UINode* shop = CachedTransform().FindDeep("m_ShopBtn"))
        if (auto* button = shop->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickOpenShopView(); });
    BindCloseButton(*this);
}

// The list is replaced and the choice cleared before the grid is touched, because the cell
// callback reads both while redrawing.
void ItemPickForm::ShowCandidates(std::vector<EquipData::ItemPtr> items) {
    m_EquipDataList = std::move(items);
    m_SelectEquip = nullptr;
    m_ScrollView->SetItemCount(static_cast<int>(m_EquipDataList.size()), true);
    m_ScrollView->MovePanelToItemIndex(0, -20.0f);
    m_ScrollView->RefreshAllShownItem();
}

void ItemPickForm::RedrawCells() { m_ScrollView->RefreshAllShownItem(); }

void ItemPickForm::RedrawGold() { m_GoldTxt->SetText(StaticUtility::LongToString_C(ItemPick::Held(PropType::Gold), 3)); }

// Clearing the list and the choice gives up the screen's shares in the items, so a closed screen
// does not keep them alive.
void ItemPickForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    m_EquipDataList.clear();
    m_SelectEquip = nullptr;
}

void ItemPickForm::OnClickOpenShopView() {
    PlayUISound(1000);
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm, std::any(0));
}

Platform::UINode* ItemPickForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int index, int, int) {
    Platform::UINode* node = grid.NewListViewItem(ItemPick::CellTemplate);
    if (!node) return nullptr;
    // Cells are named by their position, so a driver finds the n-th cell shown.
    node->SetName(Platform::Format("{0}_{1}", ItemPick::CellTemplate, index + 1));
    const bool inList = index >= 0 && index < static_cast<int>(m_EquipDataList.size());
    const EquipData::ItemPtr item = inList ? m_EquipDataList[static_cast<size_t>(index)] : nullptr;
    if (PackViewItem* cell = PackViewItem::Of(node)) cell->UpdateView(item, PropType::None, this);
    // The test for a null item matters: with nothing chosen, an empty cell would otherwise equal
    // the null choice and be framed.
    if (Platform::UINode* frame = node->FindDeep("m_SelectObj")) frame->SetActive(item && item == m_SelectEquip);
    return node;
}

}  // namespace GameLogic

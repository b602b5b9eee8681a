#pragma once
// The item screens that work on one chosen item: cast (form 39), craft (form 42) and refine
// (form 31). Each lists its candidate items in a recycled grid of backpack cells whose clicks pick
// the item for the screen; the chosen cell is framed. Main thread only.
#include <any>
#include <vector>

#include "platform/ui/UIRecycled.h"
#include "src/data/EquipData.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

namespace ItemPick {
// The cell template of the three grids; its "m_SelectObj" frames the chosen item.
inline constexpr const char* CellTemplate = "PackViewItemPrefab_Refine";
// The worn items of the role in play (slot order, empty slots left out), then its backpack items
// sorted by the equipment order; items without an equipment row are left out.
std::vector<EquipData::ItemPtr> WornThenBackpack();
// The role in play's count of a prop (0 without a role).
int64_t Held(PropType type);
}  // namespace ItemPick

class ItemPickForm : public UGuiForm, public IEquipCellOwner {
public:
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnCellSelected(const EquipData::ItemPtr& item) override { OnClickSelectEquip(item); }
    virtual void OnClickSelectEquip(const EquipData::ItemPtr& item) = 0;
    void OnClickOpenShopView();

    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int index, int row, int column);

    const std::vector<EquipData::ItemPtr>& Candidates() const { return m_EquipDataList; }
    const EquipData::ItemPtr& SelectEquip() const { return m_SelectEquip; }
    Platform::RecycledGrid* ScrollView() const { return m_ScrollView; }
    Platform::UINode* TipObj() const { return m_TipObj; }

protected:
    // Binds the grid, the hint, the gold label, the shop and close buttons.
    void InitGrid();
    // A new candidate list: the grid at its first cell, every cell redrawn, nothing framed.
    void ShowCandidates(std::vector<EquipData::ItemPtr> items);
    // Redraws the cells in view (the frame follows the chosen item).
    void RedrawCells();
    void RedrawGold();

    std::vector<EquipData::ItemPtr> m_EquipDataList;
    EquipData::ItemPtr m_SelectEquip;
    Platform::RecycledGrid* m_ScrollView = nullptr;
    Platform::UINode* m_TipObj = nullptr;
    Platform::Text* m_GoldTxt = nullptr;
};

}  // namespace GameLogic

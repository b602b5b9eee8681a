#pragma once
// The warehouse (form 27): tabs of 24 items beside the backpack grid. A tab opens once the role
// has watched its rewarded videos; a locked tab shows the videos watched and needed. Items move
// through the details' move button, whose tab is HouseIndex. Main thread only.
#include <any>
#include <vector>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/data/EquipData.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class PackViewItem;

class UIHouseEquipForm : public UGuiForm {
public:
    int HouseIndex = 1;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    int UpdateEquipList();
    void OnBackpackEquipChange();
    void UpdateHouseItemView();
    void OnToggleValueChange(int index);
    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int row, int column);

    const std::vector<PackViewItem*>& ViewItems() const { return m_ViewItems; }
    const std::vector<Platform::Toggle*>& Toggles() const { return m_Toggles; }
    bool ShowsLockPage() const { return m_LockPage && m_LockPage->ActiveSelf(); }
    Platform::Text* ProgressTxt() const { return m_ProgressTxt; }
    Platform::UIImage* ProgressSlider() const { return m_ProgressSlider; }
    Platform::RecycledGrid* LoopView() const { return m_LoopView; }
    const std::vector<EquipData::ItemPtr>& Equips() const { return m_EquipDatas; }

private:
    std::vector<PackViewItem*> m_ViewItems;
    std::vector<Platform::Toggle*> m_Toggles;
    std::vector<Platform::UIImage*> m_ToggleLockImg;
    Platform::UINode* m_HousePage = nullptr;
    Platform::UINode* m_LockPage = nullptr;
    Platform::UIImage* m_ProgressSlider = nullptr;
    Platform::Text* m_ProgressTxt = nullptr;
    Platform::Text* m_CapacityTxt = nullptr;
    Platform::RecycledGrid* m_LoopView = nullptr;
    Platform::UINode* m_EffectTrans = nullptr;
    std::vector<EquipData::ItemPtr> m_EquipDatas;
    bool m_Subscribed = false;
};


}  // namespace GameLogic

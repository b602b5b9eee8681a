#pragma once
// The equipment screen (form 14) of the role in play: the ten worn slots, attack, health and
// armour, gold, diamonds and level, the equipment pages, and a grid of the backpack (at least 110
// cells) or of the held props. Opened from the role form, also during a battle, which it pauses
// while open. Its buttons open the property sheet, the peak points, the warehouse and the resolve
// screen; a cell's click opens the item details. Main thread only.
#include <any>
#include <memory>
#include <vector>

#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class DREquip;
enum class RedDotType;

// Pauses the running battle while a screen that may open during one is open.
class BattlePause {
public:
    void Begin();
    void End();

private:
    bool m_Paused = false;
    float m_Scale = 1.0f;
};

class UIEquipForm : public UGuiForm {
public:
    static constexpr int PageCount = 3;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickOpenPropertyPage();
    void OnClickOpenPeakPage();
    void OnClickOpenEquipHousePage();
    void OnClickOpenResolvePage();
    void OnClickSwitchPack(bool value);
    void OnClickChangeEquipPage(int index);

    void UpdatePackView();
    int UpdateEquipList();
    void UpdateEquipView();
    void UpdatePropertyView();
    void OnBackpackEquipChange();
    void OnRoleEquipChange(const DREquip* equip, EquipType type);
    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int row, int column);
    void OnRedDotRefresh(const std::string& redDotName, int result, RedDotType redDotType);

    // What the screen shows (tests and the autopilot).
    bool ShowsBackpack() const { return m_BackpackToggle && m_BackpackToggle->IsOn(); }
    const std::vector<EquipData::ItemPtr>& Equips() const { return m_Equips; }
    const std::vector<PropType>& Props() const { return m_Props; }
    Platform::RecycledGrid* LoopView() const { return m_LoopView; }
    const std::vector<EquipViewItem*>& EquipViewItems() const { return m_EquipViewItems; }
    // The grid cell showing an item index, null when it is not in view.
    PackViewItem* ShownCell(int index) const;
    Platform::Text* CapacityTxt() const { return m_CapacityTxt; }
    Platform::Text* AttackTxt() const { return m_AttackTxt; }
    Platform::Text* HealthTxt() const { return m_HealthTxt; }
    Platform::Text* ArmorTxt() const { return m_ArrmorTxt; }
    Platform::Text* EquipPageTxt() const { return m_EquipPageTxt; }
    Platform::Button* PeakBtn() const { return m_PeakBtn; }
    Platform::Toggle* BackpackToggle() const { return m_BackpackToggle; }

private:
    void Subscribe(bool on);

    Platform::Text* m_CoinTxt = nullptr;
    Platform::Text* m_DiamondTxt = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::UIImage* m_IconImg = nullptr;
    Platform::Text* m_AttackTxt = nullptr;
    Platform::Text* m_HealthTxt = nullptr;
    Platform::Text* m_ArrmorTxt = nullptr;
    Platform::Button* m_PeakBtn = nullptr;
    Platform::Text* m_PeakLevelTxt = nullptr;
    Platform::UINode* m_PeakRedPoint = nullptr;
    std::vector<EquipViewItem*> m_EquipViewItems;
    Platform::UINode* m_ToggleCheckTrans = nullptr;
    Platform::Toggle* m_EquipPageToggle = nullptr;
    Platform::Text* m_EquipPageTxt = nullptr;
    Platform::Toggle* m_BackpackToggle = nullptr;
    Platform::Text* m_CapacityTxt = nullptr;
    Platform::RecycledGrid* m_LoopView = nullptr;
    Platform::UINode* m_EffectTrans_1 = nullptr;
    Platform::UINode* m_EffectTrans_2 = nullptr;
    std::vector<PropType> m_Props;
    std::vector<EquipData::ItemPtr> m_Equips;
    BattlePause m_Pause;
    bool m_Subscribed = false;
};

// Loads a cell template into a grid's content when the layout does not hold it yet.
void AdoptCellTemplate(Platform::RecycledView& grid, const char* templateName);

}  // namespace GameLogic

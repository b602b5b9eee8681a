#pragma once
// The slot upgrade screens: enhance (form 35) and forge (form 33). Both list the ten equipment
// slots as rows; a level belongs to the slot, not to the item worn in it. The rules in src/data
// check and take the costs and save; these screens decide which slot may be chosen, show the costs
// and redraw. Main thread only.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class ButtonUpDown;
class DRForge;

namespace UpgradeScreens {
// The item worn in a slot by the role in play, or null.
EquipData::ItemPtr Worn(EquipType type);
// The slot's enhance level as shown: at most 100 (a saved level above is shown as 100, no step).
int ShownEnhanceLevel(EquipType type);
// The slot's forge level (0 when the role has none).
int ForgeLevel(EquipType type);
// The enhance property's name the screens print for a slot.
const char* EnhancePropertyName(EquipType type);
// The props that may pay an enhance step, in the order of the material list.
const std::vector<PropType>& EnhanceMaterials();
// The forge row of a level, or null (logged).
const DRForge* ForgeRow(int level);
// A bonus or value without the float's last-digit noise (1.2 x 100 is not 120 in binary): two
// decimals at most, trailing zeros dropped.
std::string Plain(float value);
}  // namespace UpgradeScreens

// One slot row of either screen; the two kinds differ in the quality they need and what they print.
class UpgradeViewItem : public Platform::UIComponent {
public:
    UpgradeViewItem(Platform::UINode& node, EquipType type);
    void InitView(std::function<void(UpgradeViewItem&)> callBack);
    void UpdateEnableView();
    virtual void RefreshView() = 0;
    void OnClick(bool on);
    // Whether the slot's worn item is good enough for this screen.
    bool Enabled() const;

    EquipType Type() const { return m_EquipType; }
    Platform::Toggle* RowToggle() const { return m_Toggle; }
    Platform::UINode* TipObj() const { return m_TipObj; }
    Platform::UINode* InforObj() const { return m_InforObj; }
    Platform::Text* PropertyTxt() const { return m_PropertyTxt; }
    Platform::Text* LevelTxt() const { return m_LevelTxt; }

protected:
    virtual EquipQuality MinQuality() const = 0;
    EquipType m_EquipType;
    Platform::UINode* m_TipObj = nullptr;
    Platform::UINode* m_InforObj = nullptr;
    Platform::Text* m_PropertyTxt = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Toggle* m_Toggle = nullptr;
    std::function<void(UpgradeViewItem&)> m_CallBack;
};

class EnhanceViewItem : public UpgradeViewItem {
public:
    using UpgradeViewItem::UpgradeViewItem;
    void RefreshView() override;
    const char* TypeName() const override { return "EnhanceViewItem"; }

protected:
    EquipQuality MinQuality() const override { return EquipQuality::Mythic; }
};

class ForgeViewItem : public UpgradeViewItem {
public:
    using UpgradeViewItem::UpgradeViewItem;
    void RefreshView() override;
    const char* TypeName() const override { return "ForgeViewItem"; }

protected:
    EquipQuality MinQuality() const override { return EquipQuality::Inherit; }
};

// The details both screens share: the chosen slot's worn item and slot header.
struct UpgradeItemView {
    static constexpr const char* DetailsPath = "Panel/Details";
    Platform::UINode* TipObj = nullptr;
    Platform::UINode* InforObj = nullptr;
    Platform::UIImage* SelectItemBg = nullptr;
    Platform::UIImage* SelectItemIcon = nullptr;
    Platform::UIImage* SelectItemSpecial = nullptr;
    Platform::UINode* GodObj = nullptr;
    Platform::Text* SelectLevelTxt = nullptr;
    Platform::UINode* FlashObj = nullptr;
    Platform::UIImage* EquipTypeIcon = nullptr;
    Platform::Text* EquipTypTxt = nullptr;
    Platform::Text* PropertyTxt = nullptr;
    Platform::Text* PropertyValueTxt = nullptr;
    void Bind(const UGuiForm& form);
    // Flash hidden, details shown, hint hidden, the item's looks.
    void ShowItem(const EquipData::EquipItemData& item);
};

class UpgradeFormBase : public UGuiForm {
public:
    const std::vector<UpgradeViewItem*>& ViewItems() const { return m_ViewItems; }
    UpgradeViewItem* Row(EquipType type) const;
    UpgradeViewItem* SelectItem() const { return m_SelectItem; }
    const UpgradeItemView& Details() const { return m_View; }
    Platform::ToggleGroup* Group() const { return m_ToggleGroup; }
    void OnClickOpenShopView();

protected:
    template <class Row>
    void InitRows();
    // Open: no slot chosen, details hidden, every toggle off, rows' enable state redrawn.
    void ResetRows();
    // The shared part of a row click: false when the slot's item is not good enough (toast given).
    bool AcceptSelect(UpgradeViewItem& row, const char* refusal);

    UpgradeItemView m_View;
    std::vector<UpgradeViewItem*> m_ViewItems;
    Platform::ToggleGroup* m_ToggleGroup = nullptr;
    UpgradeViewItem* m_SelectItem = nullptr;
};

class UIEnhanceForm : public UpgradeFormBase {
public:
    static constexpr float FirstDelay = 1.0f;    // a held button's first step, and after a refusal
    static constexpr float RepeatDelay = 0.15f;  // between steps that succeed

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnClickSelect(UpgradeViewItem& row);
    void OnClickSelectMat(PropType value);
    void OnClickEnhance();
    void EquipEnhance();
    void UpdateEnhanceView(const EquipData::EquipItemData& item);
    void UpdateMatView();

    PropType Material() const { return m_PropType; }
    float PressTime() const { return m_PressTime; }
    ButtonUpDown* EnhanceBtn() const { return m_EnhanceBtn; }
    Platform::Text* EnhanceLevelTxt() const { return m_EnhanceLevelTxt; }
    Platform::Text* NeedMatTxt() const { return m_NeedMatTxt; }
    Platform::Text* CostGoldTxt() const { return m_CostGoldTxt; }
    Platform::Text* EnhanceResult() const { return m_EnhanceResult; }
    Platform::UINode* MatBg() const { return m_MatBgNode; }
    Platform::Toggle* MatToggle() const { return m_MatToggle; }

private:
    void RedrawCurrencies();
    Platform::Text* m_EnhanceBookTxt = nullptr;
    Platform::Text* m_GoldTxt = nullptr;
    Platform::Text* m_DiamondTxt = nullptr;
    Platform::Text* m_EnhanceLevelTxt = nullptr;
    Platform::Text* m_EnhanceResult = nullptr;
    Platform::Text* m_EnhanceRadioTxt = nullptr;
    Platform::Text* m_CostGoldTxt = nullptr;
    ButtonUpDown* m_EnhanceBtn = nullptr;
    Platform::UINode* m_MatBgNode = nullptr;
    Platform::UIImage* m_MatBg = nullptr;
    Platform::UIImage* m_MatIcon = nullptr;
    Platform::Text* m_NeedMatTxt = nullptr;
    Platform::Toggle* m_MatToggle = nullptr;
    PropType m_PropType = PropType::None;
    float m_PressTime = FirstDelay;
};

class UIForgeForm : public UpgradeFormBase {
public:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;

    void OnClickSelect(UpgradeViewItem& row);
    void OnClickForge();
    void UpdateForgeView(const EquipData::EquipItemData& item);

    Platform::Button* ForgeBtn() const { return m_ForgeBtn; }
    Platform::Text* ForgeLevelTxt() const { return m_ForgeLevelTxt; }
    Platform::Text* NeedMatTxt() const { return m_NeedMatTxt; }
    Platform::Text* NeedGold() const { return m_NeedGold; }
    Platform::UINode* MatObj() const { return m_MatObj; }
    Platform::UINode* MaxLevelObj() const { return m_MaxLevelObj; }
    Platform::UINode* BtnInforObj() const { return m_BtnInforObj; }

private:
    // The maximum-level view: no material, no button, the mark shown.
    void ShowMaximum(bool maximum);
    Platform::Text* m_GoldTxt = nullptr;
    Platform::Text* m_ForgeLevelTxt = nullptr;
    Platform::UINode* m_MatObj = nullptr;
    Platform::UIImage* m_MatBg = nullptr;
    Platform::UIImage* m_MatIcon = nullptr;
    Platform::Text* m_NeedMatTxt = nullptr;
    Platform::Text* m_NeedGold = nullptr;
    Platform::UINode* m_MaxLevelObj = nullptr;
    Platform::UINode* m_BtnInforObj = nullptr;
    Platform::Button* m_ForgeBtn = nullptr;
};

}  // namespace GameLogic

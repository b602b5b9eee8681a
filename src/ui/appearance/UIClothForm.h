#pragma once
// The appearance screen (form 30): costumes of six equipment slots (unlock for gold, wear, take
// off) and body looks of six parts (unlock, replace, dye with the colour picker, paid with a video,
// a few a day). Every selection previews on the menu avatar through game events; closing brings the
// saved look back. The rules live in RoleData; the screen shows their results. Main thread only.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UIColorPicker.h"
#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/RoleRecords.h"
#include "src/ui/framework/RedDotDefine.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class DREquip;
class DRBodyView;

// One tab: a costume slot in costume mode, a body part in body mode.
class ClothToggleViewItem : public Platform::UIComponent {
public:
    ClothToggleViewItem(Platform::UINode& node, EquipType equip, BodyPart body);
    const char* TypeName() const override { return "ClothToggleViewItem"; }

    void Init(std::function<void(EquipType, BodyPart)> call);
    void UpdateView(bool isBody);

    Platform::Text* m_NameTxt = nullptr;
    EquipType m_EquipType;
    BodyPart m_BodyPart;
    std::function<void(EquipType, BodyPart)> m_Action;
    Platform::Toggle* Toggle = nullptr;
};

// One item of the grid: a costume or a body look.
class ClothViewItem : public Platform::UIComponent {
public:
    static constexpr const char* Template = "VieItem";
    explicit ClothViewItem(Platform::UINode& node);
    static ClothViewItem* Of(Platform::UINode* node);
    const char* TypeName() const override { return "ClothViewItem"; }

    void Init(std::function<void(ClothViewItem*)> call);
    void UpdateView(int id, const std::string& icon, bool isSelect, RewardType type, bool isEquiped);
    // The marks of an unlocked item: neither the lock nor the ready-to-unlock mark.
    void UpdateLockView();
    void UpdateEquipView(bool isEquiped);

    Platform::Toggle* m_Toggle = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::UINode* m_LockObj = nullptr;
    Platform::UINode* m_UnlockObj = nullptr;
    Platform::UINode* m_EquipedObj = nullptr;
    std::function<void(ClothViewItem*)> m_Callback;
    int Id = 0;

protected:
    void OnDisable() override;
};

class UIClothForm : public UGuiForm {
public:
    static constexpr int TabCount = 6;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnClickChangeType(bool isBody);
    void OnClickEquip();
    void OnClickUnlcok();
    void OnClickOpenColorView();
    void OnClickCloseColorPicker();
    void OnClickApplyColor();
    void OnClickOpenShop();
    void OnClickChangeItmes(EquipType equip, BodyPart body);
    void OnSelectItem(ClothViewItem* item);
    void OnColorChange(Platform::Color color);
    void OnRedDotRefresh(const std::string& redDotName, int result, RedDotType redDotType);

    // For drivers and tests.
    bool IsBody() const { return m_IsBody; }
    int SelectedId() const { return m_Id; }
    ClothViewItem* SelectedItem() const { return m_Item; }
    ClothViewItem* WornItem() const { return m_LastEquipItem; }
    const std::vector<const DREquip*>& EquipList() const { return m_EquipList; }
    const std::vector<const DRBodyView*>& BodyList() const { return m_BodyList; }
    BodyPart Part() const { return m_BodyPart; }
    EquipType Type() const { return m_EquipType; }
    Platform::RecycledGrid* ScrollView() const { return m_ScrollView; }
    ClothViewItem* Cell(int index) const;
    ClothToggleViewItem* Tab(int index) const { return m_Toggles[static_cast<size_t>(index)]; }
    Platform::ColorPicker* Picker() const { return m_ColorPicker; }
    Platform::Button* ColorBtn() const { return m_ColorBtn; }
    Platform::Button* ADColorBtn() const { return m_ADColorBtn; }
    Platform::Text* Field(std::string_view name) const;
    Platform::UINode* Object(std::string_view name) const;
    Platform::UIImage* EquipImg() const { return m_EquipImg; }
    Platform::Color LastColor() const { return m_LastColor; }

private:
    void WriteCurrencies();
    void WriteDyeButton();
    void WriteCaptions();
    void ShowRedPoints(bool ask);
    void BindRedDots();
    void UnbindRedDots();
    bool PartHasRecord() const;
    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int row, int column);
    void ShowUnlock(const std::string& price);

    Platform::Text* m_GoldTxt = nullptr;
    Platform::Text* m_DiamondTxt = nullptr;
    Platform::Button* m_ColorBtn = nullptr;
    Platform::ColorPicker* m_ColorPicker = nullptr;
    Platform::Button* m_ADColorBtn = nullptr;
    Platform::Text* m_ADColorTxt = nullptr;
    Platform::UINode* m_DecObj = nullptr;
    Platform::Text* m_PropertyTxt = nullptr;
    Platform::ToggleGroup* m_ContentToggleGroup = nullptr;
    Platform::Toggle* m_ClothToggle = nullptr;
    Platform::Toggle* m_BodyToggle = nullptr;
    std::array<ClothToggleViewItem*, TabCount> m_Toggles{};
    Platform::RecycledGrid* m_ScrollView = nullptr;
    Platform::UIImage* m_EquipImg = nullptr;
    Platform::Text* m_EquipTxt = nullptr;
    Platform::UINode* m_UnlockObj = nullptr;
    Platform::Text* m_UnlockTxt = nullptr;
    Platform::Text* m_UnlockCostTxt = nullptr;
    std::array<Platform::UINode*, TabCount> m_RedPoints{};

    bool m_IsBody = false;
    ClothViewItem* m_Item = nullptr;
    ClothViewItem* m_LastEquipItem = nullptr;
    int m_Id = 0;
    std::vector<const DREquip*> m_EquipList;
    std::vector<const DRBodyView*> m_BodyList;
    BodyPart m_BodyPart = BodyPart::Hair;
    EquipType m_EquipType = EquipType::Head;
    Platform::Color m_LastColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color m_NewColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_ApplyColor = false;
};

}  // namespace GameLogic

/*
 * Declares three screens that work on the role's saved data, together with the entry components
 * that two of them place on their child nodes. The enchanting form holds the slot, page and item
 * being worked on, and a cell selection reaches it through the cell owner interface. The amplify
 * and suit forms follow one pattern: OnInit puts a component on each child of the item list,
 * OnOpen fills them, and clicks change the role and redraw. The forms keep plain pointers to nodes
 * and components, which belong to the node tree.
 */
#pragma once
// The enchanting screen (form 32), the amplify board (form 43) and the suit screen (form 40).
// Enchanting feeds Legend-or-better backpack items into the slot enchantments of one of five
// pages through the enchant rule; the amplify board holds its own level rule (costs, cap, the one
// enabled active entry); the suit screen sacrifices Mythic pieces of a suit into its level. Main
// thread only.
#include <any>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/assets/AnimationCurve.h"
#include "platform/engine/tween/Tween.h"
#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"
#include "src/data/RoleRecords.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

// Forward declarations are enough because this header only holds pointers and references to these
// types; code that calls into them must include their own headers.
class ButtonUpDown;
class DRSkill;

// ---- Enchanting ----

class UIEnchantingForm : public UGuiForm, public IEquipCellOwner {
public:
    static constexpr const char* FirstOpenKey = "FirstOpen_UIEnchantingForm";
    static constexpr const char* CellTemplate = "PackViewItemPrefab";
    static constexpr const char* CurveAsset = "EnchantingCurveData";
    static constexpr const char* CurveField = "m_EnchantingCurve";
    // Taken from the data type so that the number of property labels follows the number of
    // properties an item can hold.
    static constexpr size_t PropertyLabels = EnchantingData::EnchantingItemData::MaxPropertyCount;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;
    void Close() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    Platform::UINode* OnGetItemByRowColumn(Platform::RecycledGrid& grid, int index, int row, int column);
    void OnChangePage(int pageIndex);
    void OnChangeEquipType(EquipType type);
    void SelectEquip(const EquipData::ItemPtr& item);
    void OnClickEnchanting();
    void OnClickReplaceProperty(int index);
    void OnClickApplyPage();
    void OnClickOpenShopView();
    void UpdateActiveView();

    // Cells open the item details; their select button hands the item over.
    void OnCellSelected(const EquipData::ItemPtr& item) override { SelectEquip(item); }
    bool SelectsInDetails() const override { return true; }

    EquipType ShownType() const { return m_EquipType; }
    int PageIndex() const { return m_SelectPageIndex; }
    const EquipData::ItemPtr& Chosen() const { return m_SelectEquipData; }
    const std::vector<EquipData::ItemPtr>& Feedable() const { return m_EquipDataList; }
    const EnchantingData::FeedResult& Drawn() const { return m_NewPropertyData; }
    const std::shared_ptr<EnchantingData>& Page() const { return m_EnchantingData; }
    const Platform::AnimationCurve& Curve() const { return m_RandomCurve; }
    // The indexed getters return null for an index past the end instead of failing. With five page
    // toggles bound, PageToggle(5) is null; while a list is still empty, every index gives null.
    Platform::Text* PropertyTxt(size_t i) const { return i < m_PropertyTxts.size() ? m_PropertyTxts[i] : nullptr; }
    Platform::UINode* ReplaceObj(size_t i) const { return i < m_ReplaceObjs.size() ? m_ReplaceObjs[i] : nullptr; }
    Platform::UINode* NewTip(size_t i) const { return i < m_NewTips.size() ? m_NewTips[i] : nullptr; }
    Platform::UINode* NewPropertyTip() const { return m_NewPropertyTip; }
    Platform::Text* NewPropertyTxt() const { return m_NewPropertyTxt; }
    Platform::Text* SkillTitleTxt() const { return m_SkillTitleTxt; }
    Platform::Text* SkillTxt() const { return m_SkillTxt; }
    Platform::Text* PageTxt() const { return m_PageTxt; }
    Platform::UINode* HelpObj() const { return m_EnchantingFormTipObj; }
    Platform::UINode* ApplyObj() const { return m_ApplyObj; }
    Platform::UINode* RepeatObj() const { return m_RepeatObj; }
    Platform::UINode* ActiveObj() const { return m_ActiveObj; }
    Platform::Button* EnchantingBtn() const { return m_EnchantingBtn; }
    Platform::Toggle* PageToggle(size_t i) const { return i < m_AllPageToggles.size() ? m_AllPageToggles[i] : nullptr; }
    int StarsShown() const;
    Platform::RecycledGrid* Grid() const { return m_ScrollView; }

private:
    void RebuildList(bool resetPosition);
    void RedrawGold();
    Platform::Text* m_GoldTxt = nullptr;
    Platform::UINode* m_EnchantingFormTipObj = nullptr;
    Platform::UINode* m_SelectItemObj = nullptr;
    Platform::UIImage* m_SelectItemBg = nullptr;
    Platform::UIImage* m_SelectItemIcon = nullptr;
    Platform::UIImage* m_SelectItemSpecial = nullptr;
    Platform::UINode* m_GodObj = nullptr;
    Platform::Text* m_SelectLevelTxt = nullptr;
    Platform::UINode* m_FlashObj = nullptr;
    Platform::UINode* m_RepeatObj = nullptr;
    Platform::UINode* m_ActiveObj = nullptr;
    Platform::UIImage* m_ActiveItemIcon = nullptr;
    std::vector<Platform::UINode*> m_Stars;
    std::vector<Platform::Text*> m_PropertyTxts;
    std::vector<Platform::UINode*> m_ReplaceObjs;
    std::vector<Platform::UINode*> m_NewTips;
    Platform::UINode* m_NewPropertyTip = nullptr;
    Platform::Text* m_NewPropertyTxt = nullptr;
    Platform::Text* m_SkillTitleTxt = nullptr;
    Platform::Text* m_SkillTxt = nullptr;
    Platform::Text* m_EquipTypeTxt = nullptr;
    Platform::Toggle* m_EquipTypeToggle = nullptr;
    Platform::Text* m_PageTxt = nullptr;
    Platform::Toggle* m_PageToggle = nullptr;
    std::vector<Platform::Toggle*> m_AllPageToggles;
    Platform::UINode* m_ApplyObj = nullptr;
    Platform::Button* m_EnchantingBtn = nullptr;
    Platform::RecycledGrid* m_ScrollView = nullptr;
    Platform::AnimationCurve m_RandomCurve;

    EquipType m_EquipType = EquipType::Weapon;
    int m_SelectPageIndex = 0;
    EquipData::ItemPtr m_SelectEquipData;
    std::vector<EquipData::ItemPtr> m_EquipDataList;
    std::shared_ptr<EnchantingData> m_EnchantingData;
    std::shared_ptr<EnchantingData::EnchantingItemData> m_EnchantingItemData;
    EnchantingData::FeedResult m_NewPropertyData;
};

// ---- Amplify ----

class AmplifyViewItem : public Platform::UIComponent {
public:
    AmplifyViewItem(Platform::UINode& node, int id);
    // Looks up the skill row for the id. It must run before UpdateView, which shows a blank level
    // as long as there is no row.
    void OnInit();
    // The level text ("MAX" at the cap); true while the entry may still be raised.
    bool UpdateView();
    int Id() const { return m_Id; }
    const DRSkill* Config() const { return m_Config; }
    Platform::Text* LevelTxt() const { return m_LevelTxt; }
    Platform::UINode* EnableObj() const { return m_EnableObj; }
    const char* TypeName() const override { return "AmplifyViewItem"; }

private:
    int m_Id = 0;
    // Points to the row handed out by the skill table and is not owned here. It stays null when
    // the table cannot be read or has no such id.
    const DRSkill* m_Config = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::UINode* m_EnableObj = nullptr;
};

class UIAmplifyForm : public UGuiForm {
public:
    // The price of one step is the same at every level, so ten steps cost 300000 gold and 5000
    // magic stones.
    static constexpr int GoldCost = 30000;
    static constexpr int MagicStoneCost = 500;
    // A held button takes its first step after about a second and then about five a second, as far
    // as the frame rate allows. A refusal makes it wait two seconds before trying again.
    static constexpr float FirstDelay = 1.0f;    // a held button's first step
    static constexpr float RepeatDelay = 0.2f;   // after a step
    static constexpr float RefusedDelay = 2.0f;  // after a refusal

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    void OnSliderValueChange(float value);
    void OnSelectItem(AmplifyViewItem& item);
    void OnClickUp();
    void OnClickEnable();
    void UpdatePropTxt();
    void UpdateInforView(AmplifyViewItem& item);
    // Takes one step on the chosen entry, or refuses it, and sets the delay before a held button
    // tries next. Clicks and the hold countdown share it, so both obey the same cap and costs.
    void UpdateAmplifyData();

    // The entry's saved level, capped at its SkillNumber when that is above 0.
    static int ShownLevel(const DRSkill& row);
    const std::vector<AmplifyViewItem*>& Items() const { return m_Items; }
    // Null when the board has no entry for that skill id.
    AmplifyViewItem* Item(int id) const;
    AmplifyViewItem* Chosen() const { return m_Item; }
    float PressTime() const { return m_PressTime; }
    Platform::UINode* InforPage() const { return m_InforPage; }
    Platform::Text* InforTxt() const { return m_InforTxt; }
    Platform::Button* EnableBtn() const { return m_EnableBtn; }
    ButtonUpDown* UpBtn() const { return m_UpBtn; }

private:
    void Redraw();
    Platform::UINode* m_Content = nullptr;
    Platform::UINode* m_Flash = nullptr;
    std::vector<AmplifyViewItem*> m_Items;
    Platform::UINode* m_InforPage = nullptr;
    Platform::Text* m_InforTxt = nullptr;
    Platform::Button* m_EnableBtn = nullptr;
    ButtonUpDown* m_UpBtn = nullptr;
    Platform::Text* m_GoldTxt = nullptr;
    Platform::Text* m_MagicStoneTxt = nullptr;
    // The entry last selected, one of m_Items; null until the first selection. Raising and
    // enabling do nothing without it.
    AmplifyViewItem* m_Item = nullptr;
    // Seconds of holding left until the next step. It runs down only while the raise button is
    // held and visible, keeps its value on release, and is set back to FirstDelay when the board
    // opens.
    float m_PressTime = FirstDelay;
    // Handles of the two endless glow animations, started in OnOpen and killed in OnClose.
    Platform::Tween m_Turn;
    Platform::Tween m_Pulse;
};

// ---- Suit ----

class SuitViewItem : public Platform::UIComponent {
public:
    explicit SuitViewItem(Platform::UINode& node);
    // Stores the form, which plays the click sounds and is passed on to the slot cells, and
    // connects both buttons. Call it once, before the entry is first filled.
    void Init(UGuiForm& form);
    // Shows the given suit and drops pieces picked earlier; an id of 0 or less hides the entry
    // instead.
    void UpdateView(int suitId, const std::string& name);
    void OnClickAddEquips();
    // Gives up the picked pieces that are still in the backpack and reports their number to the
    // role as the suit's gain.
    void OnClickConfirm();

    int SuitId() const { return m_SuitId; }
    const std::map<EquipType, EquipData::ItemPtr>& Equips() const { return m_Equips; }
    Platform::Text* NameTxt() const { return m_NameTxt; }
    Platform::Text* PropertyTxt() const { return m_PropertyTxt; }
    Platform::Button* AddBtn() const { return m_AddBtn; }
    Platform::Button* ConfirmBtn() const { return m_ConfirmBtn; }
    // Null when the layout has no cell for that slot, or when the cell's name is not a slot name.
    EquipViewItem* Cell(EquipType type) const;
    const char* TypeName() const override { return "SuitViewItem"; }

private:
    void ShowLevel();
    void ShowCells();
    UGuiForm* m_Form = nullptr;
    Platform::Text* m_NameTxt = nullptr;
    std::vector<EquipViewItem*> m_EquipItems;
    Platform::Text* m_PropertyTxt = nullptr;
    Platform::Button* m_AddBtn = nullptr;
    Platform::Button* m_ConfirmBtn = nullptr;
    Platform::UINode* m_Flash = nullptr;
    // 0 while the entry is hidden; the add button then finds nothing to pick.
    int m_SuitId = 0;
    // The pieces picked for sacrifice, at most one per slot. They still lie in the backpack until
    // the player confirms, so an item here may be gone by then.
    std::map<EquipType, EquipData::ItemPtr> m_Equips;
};

class UISuitForm : public UGuiForm {
public:
    void OnInit(const std::any& userData) override;
    // Assigns suits to entries anew on each opening, so a change of role or career shows the next
    // time the screen opens.
    void OnOpen(const std::any& userData) override;
    const std::vector<SuitViewItem*>& Items() const { return m_Items; }

private:
    std::vector<SuitViewItem*> m_Items;
};

}  // namespace GameLogic

/*
 * Declares the details form, the two item views it can show side by side, and the small cells that
 * count materials for a merge. An opener describes what to show in one InforViewData, which
 * travels to the form through std::any. A view keeps the item, the cell and the screen it was
 * given, because its click handlers take no arguments and can act only on that stored state; it
 * therefore has to be updated before its buttons mean anything. The prop side works the same way,
 * with the chosen row and the merge number held in the form between clicks. Widgets are raw
 * pointers that start null.
 */
#pragma once
// The item details (form 25), a page form: one equipment item (beside the worn item of its slot
// when that is another), an entry of the equipment book, or a prop with the merge of the three
// lower materials. What an item view offers follows the screen that opened it: wear or take off
// (equipment screen), resolve (resolve screen), move (warehouse), select (enchanting), else lock.
// Main thread only.
#include <any>
#include <array>
#include <string>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"
#include "src/ui/framework/UIPageForm.h"

namespace GameLogic {

class DREquip;
class DRPropData;
class PackViewItem;

// The body of one item's details.
class EquipInforView : public Platform::UIComponent {
public:
    static constexpr float Size = 620.0f;
    // The page the views stand on: a view never grows taller, its texts scroll instead.
    static constexpr float MaxHeight = 680.0f;

    // Construction only ties the view to its node, and Init is a separate step. The widget
    // pointers start null, so the accessors below give null until they have been bound.
    explicit EquipInforView(Platform::UINode& node);
    void Init();
    // The four kinds of context arrive together because the button handlers need them later: the
    // clicked cell, the item and the opening screen all have a matching field. The item comes by
    // const reference, so the view must hold its own ItemPtr to keep it beyond the call.
    void UpdateView(PackViewItem* viewItem, const EquipData::ItemPtr& equipData, UGuiForm* form, bool isSelect, int equipId);
    // Takes only a table row's id, since a book entry has no owned item, cell or equipment screen
    // behind it.
    void UpdateBookEquipInfor(int equipId);
    void OnUpdate();

    void OnClickChangeLockState();
    void OnClickSelect();
    void OnClickEquip();
    void OnClickResolve();
    void OnClickMove();

    // The texts the view shows (tests and the autopilot).
    Platform::Text* NameTxt() const { return m_NameTxt; }
    Platform::Text* QualityTxt() const { return m_QualityTxt; }
    Platform::Text* PowerTxt() const { return m_PowerTxt; }
    Platform::Text* PropertyTxt() const { return m_PropertyTxt; }
    Platform::Text* SkillTxt() const { return m_SkillTxt; }
    Platform::Text* CareerTxt() const { return m_CareerTxt; }
    Platform::Text* EquipTxt() const { return m_EquipTxt; }
    Platform::Text* MoveTxt() const { return m_MoveTxt; }
    Platform::Text* LockTxt() const { return m_LockTxt; }
    Platform::Button* EquipBtn() const { return m_EquipBtn; }
    Platform::Button* ResolveBtn() const { return m_ResolveBtn; }
    Platform::Button* MoveBtn() const { return m_MoveBtn; }
    Platform::Button* LockBtn() const { return m_LockBtn; }
    Platform::Button* SelectBtn() const { return m_SelectBtn; }
    Platform::UINode* BtnsObject() const { return m_BtnsObject; }
    Platform::UINode* ForgeObj() const { return m_ForgeObj; }
    Platform::UINode* EnhanceObj() const { return m_EnhanceObj; }
    Platform::UINode* ResolveObject() const { return m_ResolveObject; }
    Platform::UIImage* QualityHeadImg() const { return m_QualityHeadImg; }
    // Returns a reference to the view's own handle, not a copy. A caller that needs the same item
    // after the view is given another one must copy the ItemPtr first.
    const EquipData::ItemPtr& Item() const { return m_EquipData; }
    // Starts at Size, so it reads 620 before any layout has changed it. With MaxHeight at 680, a
    // view has 680 - 620 = 60 units to grow before its texts must scroll.
    float SizeY() const { return m_SizeY; }
    // The banner of a quality (0 for a set row).
    static std::string GetQualityBg(int quality);
    const char* TypeName() const override { return "EquipInforView"; }

private:
    void UpdateDetailsView(const DREquip& row);
    void UpdateEnhanceView();
    void UpdateForegeView();
    // Takes the row as a pointer, unlike the reference parameters beside it, so a caller can
    // express that there is no row.
    void UpdateBtnsView(const DREquip* row);
    void UpdateSkillText(const DREquip& config, int equipSkillId, int skillLevel);
    // The int can follow the banner numbering, where 0 stands for a set row. That value no longer
    // tells the item's quality, which is why ownQuality is passed separately.
    void ShowHeader(const DREquip& row, int quality, EquipQuality ownQuality);
    void CloseForm();

    Platform::CanvasGroup* m_Canvas = nullptr;
    Platform::UINode* m_EquipedCanvas = nullptr;
    Platform::UIImage* m_QualityHeadImg = nullptr;
    Platform::UIImage* m_QualityFrameImg = nullptr;
    Platform::Text* m_NameTxt = nullptr;
    Platform::Text* m_QualityTxt = nullptr;
    Platform::UIImage* m_InforFrameImg = nullptr;
    PackViewItem* m_EquipItemView = nullptr;
    Platform::Text* m_LevelTxt = nullptr;
    Platform::Text* m_CareerTxt = nullptr;
    Platform::Text* m_MainTypeTxt = nullptr;
    Platform::Text* m_MainValueTxt = nullptr;
    Platform::Text* m_PowerTxt = nullptr;
    Platform::UINode* m_EnchantingTip = nullptr;
    Platform::UINode* m_ForgeObj = nullptr;
    Platform::Text* m_ForgeLevelTxt = nullptr;
    Platform::Text* m_ForgeValueTxt = nullptr;
    Platform::UINode* m_EnhanceObj = nullptr;
    Platform::Text* m_EnhanceText = nullptr;
    Platform::Text* m_EnhanceValueTxt = nullptr;
    Platform::UINode* m_Scroll = nullptr;
    Platform::UINode* m_ScrollContent = nullptr;
    Platform::Text* m_PropertyTxt = nullptr;
    Platform::UINode* m_LineObject = nullptr;
    Platform::Text* m_SkillTxt = nullptr;
    Platform::UINode* m_ResolveObject = nullptr;
    Platform::UIImage* m_ResolveFrameImg = nullptr;
    Platform::UIImage* m_ResolveIconImg = nullptr;
    Platform::UIImage* m_ResolveBgImg = nullptr;
    Platform::UINode* m_BtnsObject = nullptr;
    Platform::Button* m_LockBtn = nullptr;
    Platform::Text* m_LockTxt = nullptr;
    Platform::Button* m_SelectBtn = nullptr;
    Platform::Button* m_EquipBtn = nullptr;
    Platform::Text* m_EquipTxt = nullptr;
    Platform::Button* m_ResolveBtn = nullptr;
    Platform::Button* m_MoveBtn = nullptr;
    Platform::Text* m_MoveTxt = nullptr;

    EquipData::ItemPtr m_EquipData;
    // The form and the cell are borrowed from whoever opened the details. A raw pointer keeps
    // neither alive, so both must still exist when a click handler uses them.
    UGuiForm* m_Form = nullptr;
    PackViewItem* m_SelectViewItem = nullptr;
    float m_SizeY = Size;
};

// A material count of the merge page.
class PropViewItem : public Platform::UIComponent {
public:
    explicit PropViewItem(Platform::UINode& node);
    void UpdatePropView(const DRPropData* config, int64_t value, bool isLow);
    // Receives no prop row, so name and icon cannot come from its arguments. A cell needs
    // UpdatePropView first; afterwards this is enough when only the count or its low state
    // changes.
    void UpdateValueView(int64_t value, bool isLow);
    Platform::Text* ValueTxt() const { return m_ValueTxt; }
    Platform::Text* InforTxt() const { return m_InforTxt; }
    const char* TypeName() const override { return "PropViewItem"; }

private:
    Platform::UIImage* m_FrameImg = nullptr;
    Platform::UIImage* m_IconImg = nullptr;
    Platform::Text* m_NameTxt = nullptr;
    Platform::Text* m_ValueTxt = nullptr;
    Platform::Text* m_InforTxt = nullptr;
    // Borrowed and read-only. It is null until a row has been given to the cell.
    const DRPropData* m_Config = nullptr;
};

class UIEquipInforForm : public UIPageForm {
public:
    // The user data: the clicked cell, its item or prop and its screen; or a book entry's row id.
    struct InforViewData {
        // Both raw pointers in this struct are borrowed, while ItemPtr is a handle of its own. The
        // struct must stay copyable, because std::any accepts only copyable types.
        PackViewItem* ViewItem = nullptr;
        EquipData::ItemPtr EquipItemData;
        // The type is written with its namespace because the member has the same name and hides it
        // inside the struct; the constructor's parameter needs the same spelling.
        GameLogic::PropType PropType = GameLogic::PropType::None;
        UGuiForm* Form = nullptr;
        int EquipId = 0;
        InforViewData(PackViewItem* viewItem, EquipData::ItemPtr item, GameLogic::PropType type, UGuiForm* form)
            : ViewItem(viewItem), EquipItemData(std::move(item)), PropType(type), Form(form) {}
        // Sets the id alone: cell and screen stay null and the prop type stays None. The other
        // constructor leaves EquipId at 0, so the two kinds of request can be told apart.
        explicit InforViewData(int equipId) : EquipId(equipId) {}
    };

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void UpdatePropView(const InforViewData& data);
    void OnClickOpenMergePage();
    void OnClickMerge();
    void OnClickAdd();
    void OnClickReduce();
    void OnClickMax();
    void OnEdited(const std::string& text);
    void UpdateMatNumberView();

    const std::array<EquipInforView*, 2>& Views() const { return m_EquipInforViews; }
    // Like the three tests below, checks the pointer first, so asking before the nodes are bound
    // answers false instead of dereferencing null.
    bool ShowsItemPage() const { return m_EquipPageObject && m_EquipPageObject->ActiveSelf(); }
    bool ShowsPropPage() const { return m_PropObject && m_PropObject->ActiveSelf(); }
    bool ShowsMergePage() const { return m_MergePage && m_MergePage->ActiveSelf(); }
    bool ShowsMergeButton() const { return m_MergeBtnObject && m_MergeBtnObject->ActiveSelf(); }
    int Number() const { return m_Number; }
    Platform::InputField* InputField() const { return m_InputField; }
    const std::array<PropViewItem*, 2>& MergeItems() const { return m_PropViewItem; }
    Platform::Text* PropNameTxt() const { return m_PropNameTxt; }
    Platform::Text* SourceTxt() const { return m_SourceTxt; }

private:
    int MaxNumber() const;

    Platform::UINode* m_EquipPageObject = nullptr;
    std::array<EquipInforView*, 2> m_EquipInforViews{};
    Platform::UINode* m_PropObject = nullptr;
    PackViewItem* m_EquipItemView = nullptr;
    Platform::Text* m_PropNameTxt = nullptr;
    Platform::Text* m_UseTxt = nullptr;
    Platform::Text* m_SourceTxt = nullptr;
    Platform::UINode* m_MergeBtnObject = nullptr;
    Platform::UINode* m_MergePage = nullptr;
    std::array<PropViewItem*, 2> m_PropViewItem{};
    Platform::InputField* m_InputField = nullptr;
    const DRPropData* m_Config = nullptr;
    // Starts at 1, not 0, so the first merge amount is already a usable one.
    int m_Number = 1;
    int m_MatTo = 1;
    UGuiForm* m_Form = nullptr;
};

}  // namespace GameLogic

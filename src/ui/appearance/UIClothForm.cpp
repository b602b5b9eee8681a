/*
 * Lets the player pick, unlock, wear and dye costumes and body looks on one screen, with the same
 * six tabs serving both modes. A tab or mode change rebuilds the row lists and lays the grid out
 * again; the cell that holds the current id then calls back into the selection handler, which
 * writes the buttons and texts and sends the choice over the event bus. The current id, the
 * selected cell and the last worn cell are shared by selecting, wearing and unlocking, so they are
 * reset together on a tab change. Selecting saves nothing: role data changes on the wear, unlock
 * and dye buttons. The colour picker also works through events until a dye is applied, and closing
 * it without one sends the earlier colour back.
 */
#include "src/ui/appearance/UIClothForm.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/character/RoleView.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/runtime/ADManager.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {

// The slot and the part of each tab, in the tabs' order, with the slot's red dot.
struct TabSpec {
    // Both keys are stored for each tab; the screen's mode decides which one picks the rows. On
    // the first tab, costume mode lists Head costumes and body mode lists Hair looks.
    EquipType Equip;
    BodyPart Body;
    // RedDot is the name the screen listens to for showing the point; Unit is what gets marked
    // dirty after a costume of this slot is unlocked.
    const char* RedDot;
    RedDotUnit Unit;
};
// The order is shared knowledge: entry i belongs to the node Tab{i}, to m_Toggles[i] and
// m_RedPoints[i], and to the red point names listed in Object. Reordering the entries means
// changing those names and the layout too.
constexpr TabSpec Tabs[UIClothForm::TabCount] = {
    {EquipType::Head, BodyPart::Hair, RedDotNames::CLOTH_HEAD, RedDotUnit::CLOTHHEAD},
    {EquipType::Shoulder, BodyPart::Eyebrows, RedDotNames::CLOTH_SHOULDER, RedDotUnit::CLOTHSHOULDER},
    {EquipType::Hand, BodyPart::Eyes, RedDotNames::CLOTH_HAND, RedDotUnit::CLOTHHAND},
    {EquipType::Shoes, BodyPart::Mouth, RedDotNames::CLOTH_SHOES, RedDotUnit::CLOTHSHOES},
    {EquipType::Armor, BodyPart::Beard, RedDotNames::CLOTH_ARMOR, RedDotUnit::CLOTHARMOR},
    {EquipType::Belt, BodyPart::Cape, RedDotNames::CLOTH_BELT, RedDotUnit::CLOTHBELT},
};

// The body row with this icon is moved to the front of its list when a tab is filled.
constexpr const char* BlockIcon = "pictoicon_block";
const Platform::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// Accepts null, so nodes looked up with FindDeep can be passed without a check.
void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Null for a type without a tab; the tab then keeps the text it has.
const char* EquipCaption(EquipType type) {
    switch (type) {
        case EquipType::Head: return "头盔";
        case EquipType::Shoulder: return "护肩";
        case EquipType::Hand: return "手套";
        case EquipType::Shoes: return "鞋子";
        case EquipType::Armor: return "胸甲";
        case EquipType::Belt: return "腰带";
        default: return nullptr;
    }
}

const char* BodyCaption(BodyPart part) {
    switch (part) {
        case BodyPart::Hair: return "头发";
        case BodyPart::Eyebrows: return "眉毛";
        case BodyPart::Eyes: return "眼睛";
        case BodyPart::Mouth: return "嘴巴";
        case BodyPart::Beard: return "胡子";
        case BodyPart::Cape: return "斗篷";
        default: return nullptr;
    }
}

// The table is passed as a pointer to its accessor, so that fetching it also happens inside the
// try. A table that throws is logged and gives null, the same answer callers handle for a missing
// row.
template <class Row, class Table, class Key>
const Row* RowOf(const Table& (Tables::*table)(), const Key& key) {
    try {
        return (ConfigSystem::Instance().Tables().*table)().GetOrDefault(key);
    } catch (const std::exception& e) {
        Platform::Log::Error("The appearance screen cannot read a table: {0}", e.what());
        return nullptr;
    }
}

// NaN is tested first because every comparison with it is false, so std::clamp would hand it back
// unchanged. Examples: 1.7 gives 1, -0.2 gives 0, NaN gives 0.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// A look with no price counts as owned without an entry in UnlockBodyData; a priced one needs its
// id there.
bool BodyViewClaimed(const RoleData& role, const DRBodyView& row) {
    return row.UnlockNeed <= 0 ||
           std::find(role.UnlockBodyData.begin(), role.UnlockBodyData.end(), row.Id) != role.UnlockBodyData.end();
}

}  // namespace

// ---- tab ----

ClothToggleViewItem::ClothToggleViewItem(Platform::UINode& node, EquipType equip, BodyPart body)
    : Platform::UIComponent(node), m_EquipType(equip), m_BodyPart(body) {
    Toggle = node.GetComponent<Platform::Toggle>();
    m_NameTxt = EquipScreens::Find<Platform::Text>(node, "m_NameTxt");
}

// Call once for each tab: every call adds a listener, so a second one would run the action twice
// for a single click.
void ClothToggleViewItem::Init(std::function<void(EquipType, BodyPart)> call) {
    m_Action = std::move(call);
    if (!Toggle) return;
    Toggle->OnValueChanged.AddListener([this](bool on) {
        // A toggle also reports being switched off; without this test, leaving a tab would reload
        // the list for the tab being left.
        if (!on || !m_Action) return;
        m_Action(m_EquipType, m_BodyPart);
    });
}

void ClothToggleViewItem::UpdateView(bool isBody) {
    const char* caption = isBody ? BodyCaption(m_BodyPart) : EquipCaption(m_EquipType);
    if (caption && m_NameTxt) m_NameTxt->SetText(caption);
}

// ---- grid item ----

ClothViewItem::ClothViewItem(Platform::UINode& node) : Platform::UIComponent(node) {
    m_Toggle = node.GetComponent<Platform::Toggle>();
    m_Icon = EquipScreens::Find<Platform::UIImage>(node, "m_Icon");
    m_LockObj = node.FindDeep("m_LockObj");
    m_UnlockObj = node.FindDeep("m_UnlockObj");
    m_EquipedObj = node.FindDeep("m_EquipedObj");
}

// Grid nodes are reused, so the component is looked up before one is added. A reused node keeps
// its view and the callback already set on it.
ClothViewItem* ClothViewItem::Of(Platform::UINode* node) {
    if (!node) return nullptr;
    if (auto* view = node->GetComponent<ClothViewItem>()) return view;
    return node->AddComponent<ClothViewItem>();
}

// Adds a listener on each call, so the grid calls it only for a view that has no callback yet.
void ClothViewItem::Init(std::function<void(ClothViewItem*)> call) {
    m_Callback = std::move(call);
    if (m_Toggle)
        m_Toggle->OnValueChanged.AddListener([this](bool on) {
            if (on && m_Callback) m_Callback(this);
        });
}

// Fills the cell for a row and, if that row is the selected one, reports the selection itself.
// This is how the worn item becomes selected when a tab is filled, without a click.
void ClothViewItem::UpdateView(int id, const std::string& icon, bool isSelect, RewardType type, bool isEquiped) {
    // Set before the callback below, which reads the id from the cell.
    Id = id;
    if (m_Icon) m_Icon->SetSprite(icon);
    // Two marks show three states: Lock shows only the lock, Unlock shows the lock and the ready
    // mark, Claimed shows neither.
    Show(m_LockObj, type != RewardType::Claimed);
    Show(m_UnlockObj, type == RewardType::Unlock);
    // Switched silently and then reported by the direct call below, so the callback runs once,
    // even if the reused toggle was already on and would have reported no change.
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(isSelect);
    if (isSelect && m_Callback) m_Callback(this);
    UpdateEquipView(isEquiped);
}

void ClothViewItem::UpdateLockView() {
    Show(m_LockObj, false);
    Show(m_UnlockObj, false);
}

void ClothViewItem::UpdateEquipView(bool isEquiped) { Show(m_EquipedObj, isEquiped); }

// A cell leaving the view drops its on state silently, so it does not come back selected when
// reused for another row.
void ClothViewItem::OnDisable() {
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(false);
}

// ---- screen ----

void UIClothForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    // Bind returns references, so these pointers are used without null checks in the rest of the
    // screen. Code that uses them must not run before this method.
    m_GoldTxt = &Bind<Platform::Text>("m_GoldTxt");
    m_DiamondTxt = &Bind<Platform::Text>("m_DiamondTxt");
    m_ColorBtn = &Bind<Platform::Button>("m_ColorBtn");
    m_ColorPicker = &Bind<Platform::ColorPicker>("m_ColorPicker");
    m_ADColorBtn = &Bind<Platform::Button>("m_ADColorBtn");
    m_ADColorTxt = &Bind<Platform::Text>("m_ADColorTxt");
    m_DecObj = &BindNode("m_DecObj");
    m_PropertyTxt = &Bind<Platform::Text>("m_PropertyTxt");
    m_ClothToggle = &Bind<Platform::Toggle>("m_ClothToggle");
    m_BodyToggle = &Bind<Platform::Toggle>("m_BodyToggle");
    m_ScrollView = &Bind<Platform::RecycledGrid>("m_ScrollView");
    m_EquipImg = &Bind<Platform::UIImage>("m_EquipImg");
    m_EquipTxt = &Bind<Platform::Text>("m_EquipTxt");
    m_UnlockObj = &BindNode("m_UnlockObj");
    m_UnlockTxt = &Bind<Platform::Text>("m_UnlockTxt");
    m_UnlockCostTxt = &Bind<Platform::Text>("m_UnlockCostTxt");
    for (int i = 0; i < TabCount; ++i) {
        Platform::UINode& tab = BindNode(Platform::Format("Panel/m_Toggles/Tab{0}", i));
        auto* view = tab.GetComponent<ClothToggleViewItem>();
        // The pair handed over here comes back as the arguments of the callback below, so the
        // handler needs no tab index.
        if (!view) view = tab.AddComponent<ClothToggleViewItem>(Tabs[i].Equip, Tabs[i].Body);
        m_Toggles[static_cast<size_t>(i)] = view;
        m_RedPoints[static_cast<size_t>(i)] = tab.FindDeep("RedPoint");
        view->Init([this](EquipType equip, BodyPart body) {
            PlayUISound(1000);
            OnClickChangeItmes(equip, body);
        });
    }
    BindCloseButton(*this);

    // Each mode toggle reacts only to being switched on; one click can turn one on and the other
    // off, and the off report must not change the mode.
    m_ClothToggle->OnValueChanged.AddListener([this](bool on) {
        if (on) OnClickChangeType(false);
    });
    m_BodyToggle->OnValueChanged.AddListener([this](bool on) {
        if (on) OnClickChangeType(true);
    });
    // Ties a button, found by node name, to a member function without arguments.
    auto click = [this](const char* name, void (UIClothForm::*handler)()) {
        Bind<Platform::Button>(name).OnClick.AddListener([this, handler] { (this->*handler)(); });
    };
    click("m_EquipImg", &UIClothForm::OnClickEquip);
    click("m_UnlockObj", &UIClothForm::OnClickUnlcok);
    click("m_CloseColorPickerBtn", &UIClothForm::OnClickCloseColorPicker);
    click("m_ShopBtn", &UIClothForm::OnClickOpenShop);
    AddInnerPage(&m_ColorPicker->Node(), &Bind<Platform::Button>("m_CloseColorPickerBtn"));
    m_ColorBtn->OnClick.AddListener([this] { OnClickOpenColorView(); });
    m_ADColorBtn->OnClick.AddListener([this] { OnClickApplyColor(); });
    m_ColorPicker->OnValueChanged.AddListener([this](Platform::Color color) { OnColorChange(color); });

    // After every bind: the item template holds names of the screen's own fields.
    AdoptCellTemplate(*m_ScrollView, ClothViewItem::Template);
    Platform::UINode* content = m_ScrollView->Scroll() ? m_ScrollView->Scroll()->Content : nullptr;
    if (content) {
        // One group joins all cells of the grid, so that choosing one switches the others off. It
        // sits on the scroll content because the cells themselves come and go.
        m_ContentToggleGroup = content->GetComponent<Platform::ToggleGroup>();
        if (!m_ContentToggleGroup) m_ContentToggleGroup = content->AddComponent<Platform::ToggleGroup>();
    }
    // Starts with no items: the lists are filled by OnClickChangeItmes, first called on opening.
    m_ScrollView->InitGridView(0, [this](Platform::RecycledGrid& grid, int index, int row, int column) {
        return OnGetItemByRowColumn(grid, index, row, column);
    });
    WriteDyeButton();
}

// Puts the form back into costume mode on the first tab, whatever state it was closed in. The mode
// must be reset before the list is filled and before the red dots are bound, as both depend on it.
void UIClothForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_IsBody = false;
    m_ApplyColor = false;
    Show(m_DecObj, false);
    Show(&m_EquipImg->Node(), false);
    Show(m_UnlockObj, false);
    Show(&m_ColorPicker->Node(), false);
    Show(&m_ADColorBtn->Node(), false);
    SetText(m_PropertyTxt, "选择装扮");
    // The toggles are set silently here and the list is filled by the direct call below. A
    // notifying change on the tab would play the click sound and fill the list a second time.
    m_ClothToggle->SetIsOnWithoutNotify(true);
    m_BodyToggle->SetIsOnWithoutNotify(false);
    // Dyeing belongs to body looks; the button is opened by the mode change and then follows the
    // IsPaint value of the selected look.
    m_ColorBtn->SetInteractable(false);
    // A new day's dyes show from the next opening on, not only from the next creation of the form.
    WriteDyeButton();
    if (m_Toggles[0] && m_Toggles[0]->Toggle) m_Toggles[0]->Toggle->SetIsOnWithoutNotify(true);
    OnClickChangeItmes(Tabs[0].Equip, Tabs[0].Body);
    WriteCaptions();
    BindRedDots();
}

void UIClothForm::OnResume() {
    UGuiForm::OnResume();
    WriteCurrencies();
}

// The red dot callbacks hold this form, so they are unbound on closing. The two cell pointers are
// dropped as well, since the grid may give those cells to other rows.
void UIClothForm::OnClose(bool isShutdown, const std::any& userData) {
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnCloseClothPageEventId);
    UnbindRedDots();
    m_Item = nullptr;
    m_LastEquipItem = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void UIClothForm::WriteCurrencies() {
    const auto& role = PlayerData::RoleData;
    SetText(m_GoldTxt, StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::Gold) : 0, 3));
    SetText(m_DiamondTxt, StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::Diamond) : 0, 3));
}

// The count is read from the role each time, and a missing role counts as 0. With 2 left the
// button works and the number is white; with 0 it is disabled and the number is red.
void UIClothForm::WriteDyeButton() {
    const auto& role = PlayerData::RoleData;
    const int left = role ? role->ToDayDyeNumber : 0;
    m_ADColorBtn->SetInteractable(left > 0);
    SetText(m_ADColorTxt, Platform::Format(left > 0 ? "今日可用次数：<color=white>{0}</color>" : "今日可用次数：<color=red>{0}</color>", left));
}

void UIClothForm::WriteCaptions() {
    for (ClothToggleViewItem* tab : m_Toggles)
        if (tab) tab->UpdateView(m_IsBody);
}

// Every name is bound before the first refresh is asked for, because the results come in through
// OnRedDotRefresh.
void UIClothForm::BindRedDots() {
    auto& manager = RedDotManager::Singleton();
    for (const TabSpec& tab : Tabs)
        manager.BindRedDotName(tab.RedDot, [this](const std::string& name, int result, RedDotType type) {
            OnRedDotRefresh(name, result, type);
        });
    ShowRedPoints(true);
}

void UIClothForm::UnbindRedDots() {
    auto& manager = RedDotManager::Singleton();
    for (const TabSpec& tab : Tabs) manager.UnbindRedDotName(tab.RedDot);
}

// Hiding writes the nodes directly; showing only asks the manager to report each name again, so a
// point appears only where the result is above 0.
void UIClothForm::ShowRedPoints(bool ask) {
    if (!ask) {
        for (Platform::UINode* point : m_RedPoints) Show(point, false);
        return;
    }
    for (const TabSpec& tab : Tabs) RedDotManager::Singleton().TriggerRedDotNameUpdate(tab.RedDot);
}

void UIClothForm::OnRedDotRefresh(const std::string& redDotName, int result, RedDotType) {
    // Red points belong to the costume tabs; body mode keeps them hidden.
    if (m_IsBody) return;
    // A name that matches no tab changes nothing.
    for (int i = 0; i < TabCount; ++i)
        if (redDotName == Tabs[i].RedDot) Show(m_RedPoints[static_cast<size_t>(i)], result > 0);
}

// Switches between costumes and looks and returns to the first tab. Choosing the mode already
// shown does nothing, so the current selection is kept.
void UIClothForm::OnClickChangeType(bool isBody) {
    if (isBody == m_IsBody) return;
    ClickSound();
    m_ColorBtn->SetInteractable(isBody);
    // Must be set before the list is filled, the captions are written and the red points are asked
    // for: all three read it.
    m_IsBody = isBody;
    (isBody ? m_BodyToggle : m_ClothToggle)->SetIsOnWithoutNotify(true);
    if (m_Toggles[0] && m_Toggles[0]->Toggle) m_Toggles[0]->Toggle->SetIsOnWithoutNotify(true);
    OnClickChangeItmes(Tabs[0].Equip, Tabs[0].Body);
    WriteCaptions();
    ShowRedPoints(!isBody);
}

// Loads a tab: takes the worn item as the current id, rebuilds the lists and lays the grid out.
// While cells are refilled the group may have none switched on, and it stays that way if nothing
// worn is in the list; OnSelectItem ends that state at the first selection.
void UIClothForm::OnClickChangeItmes(EquipType equip, BodyPart body) {
    if (m_ContentToggleGroup) m_ContentToggleGroup->AllowSwitchOff = true;
    m_EquipType = equip;
    m_BodyPart = body;
    // Cleared because the cells are about to show other rows. It also lets the first selection
    // pass the repeat test in OnSelectItem.
    m_Item = nullptr;
    m_LastEquipItem = nullptr;
    const auto& role = PlayerData::RoleData;
    // The two modes mark "nothing worn" differently: 0 for a body look, -1 for a costume.
    if (m_IsBody) {
        m_Id = role ? role->GetBodyViewId(body) : 0;
        Show(&m_EquipImg->Node(), false);
        if (m_Id != 0 && !RowOf<DRBodyView>(&Tables::DRBodyVieTable, m_Id)) {
            // Kept in the save; only the screen leaves it out.
            Platform::Log::Warning("The saved look {0} of {1} has no row; it is kept and not shown.", m_Id, Platform::EnumToText(body));
            Show(m_UnlockObj, false);
        }
    } else {
        m_Id = role ? RoleView::GetClothViewId(*role, equip, false) : -1;
        if (m_Id != -1 && !RowOf<DREquip>(&Tables::DREquipTable, m_Id)) {
            Platform::Log::Warning("The saved costume {0} of {1} has no row; it is kept and not shown.", m_Id, Platform::EnumToText(equip));
            // Treated as nothing worn from here on, so the check below hides the buttons and asks
            // for a choice. The role's data is not touched.
            m_Id = -1;
        }
        if (m_Id == -1) {
            Show(m_UnlockObj, false);
            Show(&m_EquipImg->Node(), false);
            SetText(m_PropertyTxt, "请选择时装");
        }
    }
    // Both lists are rebuilt in either mode, but a failure is logged only for the mode on screen.
    // A failed list keeps the rows added before the exception.
    m_EquipList.clear();
    m_BodyList.clear();
    Tables& tables = ConfigSystem::Instance().Tables();
    try {
        const RoleCareer career = role ? role->Career : RoleCareer::None;
        for (const DREquip* row : tables.DREquipTable().GetClothDataWithType(equip)) {
            if (!row) continue;
            const auto& careers = row->Career;
            // RoleCareer::None in a row means every career may wear it; otherwise the role's own
            // career must be listed. Without a role the career is None, so only the rows open to
            // all remain.
            if (std::find(careers.begin(), careers.end(), RoleCareer::None) != careers.end() ||
                std::find(careers.begin(), careers.end(), career) != careers.end())
                m_EquipList.push_back(row);
        }
    } catch (const std::exception& e) {
        // A slot without costumes shows an empty grid.
        if (!m_IsBody) Platform::Log::Warning("The appearance screen lists no costumes of {0}: {1}", Platform::EnumToText(equip), e.what());
    }
    try {
        if (const auto* parts = tables.DRBodyVieTable().GetPartDatas(body)) {
            for (const DRBodyView* row : *parts)
                if (row) m_BodyList.push_back(row);
        }
    } catch (const std::exception& e) {
        if (m_IsBody) Platform::Log::Warning("The appearance screen lists no looks of {0}: {1}", Platform::EnumToText(body), e.what());
    }
    // A swap, not a shift: the former first row takes the block row's place and the rest keep
    // theirs. For example a, b, block, c becomes block, b, a, c.
    auto block = std::find_if(m_BodyList.begin(), m_BodyList.end(), [](const DRBodyView* row) { return row->IconAsset == BlockIcon; });
    if (block != m_BodyList.end() && block != m_BodyList.begin()) std::iter_swap(block, m_BodyList.begin());

    const int count = static_cast<int>(m_IsBody ? m_BodyList.size() : m_EquipList.size());
    // Lays the shown items out again (each asks for its item), whether or not the count changed.
    m_ScrollView->SetItemCount(count, true);
    m_ScrollView->MovePanelToItemIndex(0);
}

// Supplies the cell for an index each time the grid lays one out. It may change the screen beyond
// the cell, because UpdateView reports the selected row to OnSelectItem. A missing role or an
// index outside the list returns the node unfilled.
Platform::UINode* UIClothForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int, int) {
    Platform::UINode* node = grid.NewListViewItem(ClothViewItem::Template);
    if (node) node->SetName(Platform::Format("{0}_{1}", ClothViewItem::Template, itemIndex + 1));
    ClothViewItem* view = ClothViewItem::Of(node);
    if (!view) return node;
    // Only for a new view; a reused one already has its callback, and a second Init would add
    // another listener.
    if (!view->m_Callback) view->Init([this](ClothViewItem* item) { OnSelectItem(item); });
    if (view->m_Toggle && m_ContentToggleGroup && view->m_Toggle->Group() != m_ContentToggleGroup)
        view->m_Toggle->SetGroup(m_ContentToggleGroup);
    const auto& role = PlayerData::RoleData;
    if (!role) return node;
    if (m_IsBody) {
        if (itemIndex < 0 || itemIndex >= static_cast<int>(m_BodyList.size())) return node;
        const DRBodyView& row = *m_BodyList[static_cast<size_t>(itemIndex)];
        const bool worn = row.Id == role->GetBodyViewId(m_BodyPart);
        // Remembers the cell that shows the worn mark, so that OnClickEquip can clear it when
        // another item is put on.
        if (worn) m_LastEquipItem = view;
        // A look is either owned or can be bought, so the Lock state does not occur in body mode.
        view->UpdateView(row.Id, row.IconAsset, row.Id == m_Id, BodyViewClaimed(*role, row) ? RewardType::Claimed : RewardType::Unlock, worn);
    } else {
        if (itemIndex < 0 || itemIndex >= static_cast<int>(m_EquipList.size())) return node;
        const DREquip& row = *m_EquipList[static_cast<size_t>(itemIndex)];
        const bool worn = row.Id == RoleView::GetClothViewId(*role, m_EquipType, false);
        if (worn) m_LastEquipItem = view;
        view->UpdateView(row.Id, row.Icon, row.Id == m_Id, role->GetEquipState(row.Id), worn);
    }
    return node;
}

// The wear and unlock buttons exclude each other: showing the price hides the wear button, and the
// claimed branches of OnSelectItem hide the price again.
void UIClothForm::ShowUnlock(const std::string& price) {
    Show(&m_EquipImg->Node(), false);
    Show(m_UnlockObj, true);
    SetText(m_UnlockTxt, "解锁");
    SetText(m_UnlockCostTxt, price);
}

namespace {

// The wear button: hidden once a look is worn (a look is replaced, never taken off); for a costume
// the take-off look while it is shown.
void ShowWearButton(Platform::UIImage& image, Platform::Text* caption, bool isBody, bool isEquiped) {
    if (isEquiped) {
        image.Node().SetActive(!isBody);
        if (!isBody) {
            image.SetSprite("btn_rectangle_01_n_red");
            SetText(caption, "卸下");
        }
        return;
    }
    image.Node().SetActive(true);
    image.SetSprite("btn_rectangle_01_n_green");
    SetText(caption, isBody ? "替换" : "穿戴");
}

}  // namespace

// Makes a cell the current choice, whether it was clicked or reported by UpdateView during layout.
// The choice is announced for items not yet owned as well, so listeners hear of it before anything
// is bought or worn.
void UIClothForm::OnSelectItem(ClothViewItem* item) {
    if (!item) return;
    // From the first selection on, the group keeps one cell switched on, so clicking the chosen
    // cell cannot leave the grid without a choice.
    if (m_ContentToggleGroup) m_ContentToggleGroup->AllowSwitchOff = false;
    // Both are compared because cells are reused: the same cell with another id is a new choice,
    // and so is the same id in another cell, whose pointer is then needed for the worn mark.
    if (item == m_Item && item->Id == m_Id) return;
    m_Item = item;
    m_Id = item->Id;
    const auto& role = PlayerData::RoleData;
    if (!role) return;
    auto& bus = Platform::EventBus::Instance();
    if (m_IsBody) {
        const DRBodyView* row = RowOf<DRBodyView>(&Tables::DRBodyVieTable, m_Id);
        if (!row) return;
        if (BodyViewClaimed(*role, *row)) {
            Show(m_UnlockObj, false);
            ShowWearButton(*m_EquipImg, m_EquipTxt, true, m_Id == role->GetBodyViewId(m_BodyPart));
        } else {
            ShowUnlock(Platform::Format(row->UnlockType == PropType::Gold ? "[Gold]x{0}" : "[Gem]x{0}", row->UnlockNeed));
        }
        // Replaces the general permission given by the mode change with that of this look.
        m_ColorBtn->SetInteractable(row->IsPaint);
        bus.Send(Constant::GameEvent::OnRoleBodyViewChangeEventId, row);
        Show(m_DecObj, false);
        SetText(m_PropertyTxt, "无属性加成");
        return;
    }
    const DREquip* row = RowOf<DREquip>(&Tables::DREquipTable, m_Id);
    if (!row) return;
    // Claimed offers wearing or taking off, Unlock offers the price, and Lock shows a grey button
    // that says the item is not owned yet.
    switch (role->GetEquipState(m_Id)) {
        case RewardType::Claimed:
            Show(m_UnlockObj, false);
            ShowWearButton(*m_EquipImg, m_EquipTxt, false, m_Id == RoleView::GetClothViewId(*role, m_EquipType, false));
            break;
        case RewardType::Unlock:
            ShowUnlock(Platform::Format("[Gold]x{0}", RoleData::UnlockEquipNeedGold));
            break;
        case RewardType::Lock:
            // The grey button stays clickable; OnClickEquip answers it with a tip and changes
            // nothing.
            Show(&m_EquipImg->Node(), true);
            m_EquipImg->SetSprite("btn_rectangle_01_n_darkgray");
            SetText(m_EquipTxt, "尚未拥有");
            Show(m_UnlockObj, false);
            break;
    }
    bus.Send(Constant::GameEvent::RoleEquipChangeEventId, row, m_EquipType);
    Show(m_DecObj, true);
    const auto [property, value] = RoleData::GetClothValue(m_Id);
    SetText(m_PropertyTxt, StaticUtility::GetPropertyTxt(property, static_cast<float>(value), ""));
}

// Wears the current item, or takes off a costume that is already worn. The marks on the cells
// change only after the role has accepted the change.
void UIClothForm::OnClickEquip() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Item) return;
    // Stays true for looks, which can be replaced but not taken off; for costumes it becomes the
    // result of UpdateClothView.
    bool worn = true;
    if (m_IsBody) {
        if (!role->UpdateBodyView(m_BodyPart, m_Id)) return;
        Show(&m_EquipImg->Node(), false);
    } else {
        if (role->GetEquipState(m_Id) == RewardType::Lock) {
            EquipTip::ShowTip("需要先获得装备");
            return;
        }
        worn = role->UpdateClothView(m_Id, m_EquipType);
        ShowWearButton(*m_EquipImg, m_EquipTxt, false, worn);
    }
    // The old mark is cleared before the new one is set, because both pointers can name the same
    // cell. Taking a costume off and putting it on again has the same cell twice: false, then true
    // leaves the mark on, while the reverse order would lose it.
    if (m_LastEquipItem) m_LastEquipItem->UpdateEquipView(false);
    m_Item->UpdateEquipView(worn);
    m_LastEquipItem = m_Item;
}

// Unlocks the current item without wearing it; a refused unlock returns with the screen unchanged.
// Afterwards the wear button takes the place of the price, ready for a second click.
void UIClothForm::OnClickUnlcok() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    if (!role || !m_Item) return;
    if (m_IsBody) {
        if (!role->UnlockBodyView(m_Id)) return;
    } else {
        if (!role->UpdateEquipStateData(m_Id, RewardType::Claimed)) return;
        // The costume branch asks for the save itself, after the new state has been accepted.
        role->ResaveData(true, false);
    }
    Show(m_UnlockObj, false);
    WriteCurrencies();
    ShowWearButton(*m_EquipImg, m_EquipTxt, m_IsBody, false);
    // Unlocked: the item shows neither the lock nor the ready-to-unlock mark.
    m_Item->UpdateLockView();
    // Only costumes have red points, so just the unit of the current slot is marked for a new
    // check.
    if (!m_IsBody)
        for (const TabSpec& tab : Tabs)
            if (tab.Equip == m_EquipType) RedDotMarks::MarkRedDotUnitDirty(tab.Unit);
}

// The colour is stored in the part's record: a part without one (a look never saved) offers no dye.
bool UIClothForm::PartHasRecord() const {
    const auto& role = PlayerData::RoleData;
    return role && role->BodyViewData.find(m_BodyPart) != role->BodyViewData.end();
}

// Opens the picker on the part's saved colour, or white if the part has no record. The stored
// channels are brought into 0 to 1 first.
void UIClothForm::OnClickOpenColorView() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    Platform::Color saved = White;
    if (role) {
        auto it = role->BodyViewData.find(m_BodyPart);
        if (it != role->BodyViewData.end()) {
            const Platform::Color& c = it->second.Color;
            saved = {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
        }
    }
    // The colour OnClickCloseColorPicker sends back if no dye is applied before closing.
    m_LastColor = saved;
    m_ApplyColor = false;
    // Set before showing, so that the report on showing is already the part's colour.
    m_ColorPicker->SetValue(saved, false);
    Show(&m_ColorPicker->Node(), true);
    m_ColorPicker->SetValue(saved);
}

// Runs on each report of the picker and previews the colour through an event; the role's record
// stays as it is. The colour is kept for OnClickApplyColor.
void UIClothForm::OnColorChange(Platform::Color color) {
    Show(&m_ADColorBtn->Node(), PartHasRecord());
    m_NewColor = color;
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnBodyColorChangeEventId, m_BodyPart, color);
}

// The dye is written only in the ad's callback, so nothing is counted or saved at the click
// itself. A part without a record and a day without dyes left both end before the ad.
void UIClothForm::OnClickApplyColor() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    if (!role) return;
    if (!PartHasRecord()) {
        Platform::Log::Warning("The part {0} has no saved look to hold a colour; no dye is offered.", Platform::EnumToText(m_BodyPart));
        return;
    }
    if (role->ToDayDyeNumber <= 0) return;
    // Part and colour are copied into the callback, so the dye goes to what was chosen at the
    // click even if the tab or the picker changes before the callback runs.
    const BodyPart part = m_BodyPart;
    const Platform::Color color = m_NewColor;
    ADManager::ShowAD(ADType::Reward, [this, role, part, color] {
        role->AddTodayADNumber();
        // Tells the closing handler that the previewed colour is now the real one and must not be
        // undone.
        m_ApplyColor = true;
        m_LastColor = color;
        role->UpdateBodyViewColor(part, color);
        Show(&m_ADColorBtn->Node(), false);
        WriteDyeButton();
        Show(&m_ColorPicker->Node(), false);
    });
}

void UIClothForm::OnClickCloseColorPicker() {
    ClickSound();
    Show(&m_ColorPicker->Node(), false);
    // Undoes the preview. With a saved red and the picker moved to blue, closing sends red; after
    // an applied dye nothing is sent and the new colour stays.
    if (!m_ApplyColor) Platform::EventBus::Instance().Send(Constant::GameEvent::OnBodyColorChangeEventId, m_BodyPart, m_LastColor);
}

void UIClothForm::OnClickOpenShop() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm, 0);
}

// Null when the grid shows no item for the index, for instance one scrolled out of view.
ClothViewItem* UIClothForm::Cell(int index) const {
    Platform::UINode* node = m_ScrollView->ShownItemByIndex(index);
    return node ? node->GetComponent<ClothViewItem>() : nullptr;
}

// Finds a text by its field name, null for an unknown name. The table is built on each call, so it
// reads the pointers as they are now.
Platform::Text* UIClothForm::Field(std::string_view name) const {
    const std::pair<std::string_view, Platform::Text*> fields[] = {
        {"m_GoldTxt", m_GoldTxt},         {"m_DiamondTxt", m_DiamondTxt}, {"m_ADColorTxt", m_ADColorTxt},
        {"m_PropertyTxt", m_PropertyTxt}, {"m_EquipTxt", m_EquipTxt},     {"m_UnlockTxt", m_UnlockTxt},
        {"m_UnlockCostTxt", m_UnlockCostTxt}};
    for (const auto& [field, text] : fields)
        if (field == name) return text;
    return nullptr;
}

// Like Field, but for nodes whose visibility changes. The red point names follow the order of
// Tabs: index 0 is the head and index 5 the belt. OnInit must have run, since three entries go
// through bound components.
Platform::UINode* UIClothForm::Object(std::string_view name) const {
    const std::pair<std::string_view, Platform::UINode*> objects[] = {
        {"m_DecObj", m_DecObj},
        {"m_UnlockObj", m_UnlockObj},
        {"m_EquipImg", &m_EquipImg->Node()},
        {"m_ColorPicker", &m_ColorPicker->Node()},
        {"m_ADColorBtn", &m_ADColorBtn->Node()},
        {"m_HeadRedPoint", m_RedPoints[0]},
        {"m_ShoulderRedPoint", m_RedPoints[1]},
        {"m_HandRedPoint", m_RedPoints[2]},
        {"m_ShoesRedPoint", m_RedPoints[3]},
        {"m_ArmorRedPoint", m_RedPoints[4]},
        {"m_BeltRedPoint", m_RedPoints[5]}};
    for (const auto& [object, node] : objects)
        if (object == name) return node;
    return nullptr;
}

}  // namespace GameLogic

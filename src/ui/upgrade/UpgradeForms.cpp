/*
 * Runs the enhance and forge screens, which raise the level of an equipment slot and not of the
 * item worn in it. A tap travels from a row's toggle through its callback to the form, where
 * AcceptSelect decides and m_SelectItem then holds the choice, null until a row is accepted. The
 * form draws level, next value and price, leaves the upgrade itself to EnhanceData or ForgeData,
 * and redraws after a success. Enhance also repeats while its button is held, paced by m_PressTime
 * in OnUpdate.
 */
#include "src/ui/upgrade/UpgradeForms.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigRows.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/RuleSupport.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/framework/ButtonUpDown.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

using EquipScreens::Find;

namespace {

constexpr int ClickSoundId = 1000;
constexpr const char* PropertyColour = "#FCA447";

// Controls found by name may be absent from a layout. This helper and SetText turn such a control
// into a no-op, so a missing label does not stop the rest of the screen from being drawn.
void Show(Platform::UINode* node, bool on) {
    if (node) node->SetActive(on);
}
void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Keeps its decimal place, unlike Plain: 5 gives "5.0" here and "5" there.
std::string OneDecimal(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

using UpgradeScreens::Plain;

// "<color=red>held</color>/need" while short, green otherwise.
std::string HeldOfNeed(int64_t held, int64_t need) {
    // Equal amounts are enough: 10 of 10 is green, 9 of 10 is red.
    return Platform::Format(held < need ? "<color=red>{0}</color>/{1}" : "<color=#8CC740>{0}</color>/{1}", held, need);
}

// Without a role nothing is held, so amounts read 0 and the screens can still be drawn.
int64_t Held(PropType type) {
    const auto& role = PlayerData::RoleData;
    return role ? role->GetPropCount(type) : 0;
}

// A prop without a table row leaves both images as they were.
void ShowProp(Platform::UIImage* bg, Platform::UIImage* icon, PropType type) {
    const DRPropData* row = EquipScreens::PropRow(type);
    if (!row) return;
    if (icon) icon->SetSprite(row->Icon);
    if (bg) bg->SetSprite(StaticUtility::GetQualityBg(row->Quality));
}

}  // namespace

// ---- Shared lookups ----

std::string UpgradeScreens::Plain(float value) {
    // Rounds to two decimals, then strips trailing zeros and a bare point: 12.5 goes from "12.50"
    // to "12.5". The point ends the stripping, so 100 goes from "100.00" through "100." to "100"
    // and keeps its own zeros.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative value such as -0.001 has been cut down to "-0" by now and loses its sign
    // here.
    return text == "-0" ? "0" : text;
}


// Null covers a missing role, missing equipment data and an empty slot alike, so callers test the
// result before using it.
EquipData::ItemPtr UpgradeScreens::Worn(EquipType type) {
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EquipData) return nullptr;
    auto it = role->EquipData->EquipedData.find(type);
    return it == role->EquipData->EquipedData.end() ? nullptr : it->second;
}

int UpgradeScreens::ShownEnhanceLevel(EquipType type) {
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EnhanceData) return 0;
    auto it = role->EnhanceData->EquipEnhanceData.find(type);
    if (it == role->EnhanceData->EquipEnhanceData.end()) return 0;
    // A saved level outside the range is shown as the nearest end. EquipEnhance reads the stored
    // number itself instead of this one.
    return std::clamp(it->second, 0, EnhanceData::MaxEnhanceLevel);
}

int UpgradeScreens::ForgeLevel(EquipType type) {
    const auto& role = PlayerData::RoleData;
    if (!role || !role->ForgeData) return 0;
    auto it = role->ForgeData->EquipForgeData.find(type);
    // Only the lower end is cut here, unlike in ShownEnhanceLevel. Callers that show the level cap
    // it at MaxForgeLevel themselves.
    return it == role->ForgeData->EquipForgeData.end() ? 0 : std::max(it->second, 0);
}

const char* UpgradeScreens::EnhancePropertyName(EquipType type) {
    switch (type) {
        case EquipType::Head: return "暴击伤害";
        case EquipType::Shoulder: return "暴击率";
        case EquipType::Hand: return "攻速";
        case EquipType::Shoes: return "移速";
        case EquipType::Armor: return "生命百分比";
        case EquipType::Belt: return "精英伤害";
        case EquipType::Weapon: return "伤害加成";
        case EquipType::SubWeapon: return "攻击百分比";
        case EquipType::Ring: return "元素伤害";
        case EquipType::Necklace: return "远|近|范围伤害";
    }
    // Reached only by a value that is none of the slots above; the label then stays empty.
    return "";
}

// UIEnhanceForm::OnInit wires its material buttons from this list. A prop that is not in it gets
// no listener, even if the layout has a node for it.
const std::vector<PropType>& UpgradeScreens::EnhanceMaterials() {
    static const std::vector<PropType> materials = {PropType::CommonMat, PropType::RareMat,   PropType::EpicMat,
                                                    PropType::LegendMat, PropType::GemDebris, PropType::EnhanceBook};
    return materials;
}

const DRForge* UpgradeScreens::ForgeRow(int level) { return RuleSupport::FindRow("Forge screen", &Tables::DRForgeTable, level); }

// ---- Slot rows ----

UpgradeViewItem::UpgradeViewItem(Platform::UINode& node, EquipType type) : UIComponent(node), m_EquipType(type) {
    m_TipObj = node.FindDeep("m_TipObj");
    m_InforObj = node.FindDeep("m_InforObj");
    m_PropertyTxt = Find<Platform::Text>(node, "m_PropertyTxt");
    m_LevelTxt = Find<Platform::Text>(node, "m_LevelTxt");
}

// Meant to run once per row: each call adds another listener to the toggle, and a second one would
// run the callback twice for a single tap.
void UpgradeViewItem::InitView(std::function<void(UpgradeViewItem&)> callBack) {
    m_CallBack = std::move(callBack);
    m_Toggle = Node().GetComponent<Platform::Toggle>();
    if (!m_Toggle) {
        // Searches level by level, so the toggle nearest to the row wins over one nested deeper.
        // The break leaves only the inner loop; the outer one ends because m_Toggle is now set.
        std::vector<Platform::UINode*> pending{&Node()};
        while (!pending.empty() && !m_Toggle) {
            Platform::UINode* next = pending.front();
            pending.erase(pending.begin());
            for (const auto& child : next->Children()) {
                if ((m_Toggle = child->GetComponent<Platform::Toggle>())) break;
                pending.push_back(child.get());
            }
        }
    }
    if (m_Toggle) m_Toggle->OnValueChanged.AddListener([this](bool on) { OnClick(on); });
    UpdateEnableView();
}

// Worked out afresh on each call, so a change of worn item counts from the next tap on. An empty
// slot is never enabled.
bool UpgradeViewItem::Enabled() const {
    EquipData::ItemPtr item = UpgradeScreens::Worn(m_EquipType);
    return item && item->Quality >= MinQuality();
}

// Swaps the hint for the slot's values or back. The values are refreshed only when they are
// visible, so a row that becomes enabled gets current ones.
void UpgradeViewItem::UpdateEnableView() {
    const bool enabled = Enabled();
    Show(m_TipObj, !enabled);
    Show(m_InforObj, enabled);
    if (enabled) RefreshView();
}

// The toggle also reports going off when another row takes over. Only the row switched on may
// reach the form.
void UpgradeViewItem::OnClick(bool on) {
    if (on && m_CallBack) m_CallBack(*this);
}

void EnhanceViewItem::RefreshView() {
    const int level = UpgradeScreens::ShownEnhanceLevel(m_EquipType);
    const float bonus = EnhanceData::GetPropertyValueWithEquipType(m_EquipType, level);
    SetText(m_PropertyTxt, Platform::Format("{0}% <color={1}>{2}</color>", Plain(bonus), PropertyColour,
                                            UpgradeScreens::EnhancePropertyName(m_EquipType)));
    SetText(m_LevelTxt, std::to_string(level));
}

void ForgeViewItem::RefreshView() {
    const int level = UpgradeScreens::ForgeLevel(m_EquipType);
    const DRForge* row = UpgradeScreens::ForgeRow(level);
    const bool attack = ForgeData::IsAttack(m_EquipType);
    // A level without a table row reads as a bonus of 0.
    const int value = row ? (attack ? row->Attack : row->Health) : 0;
    SetText(m_PropertyTxt, Platform::Format("{0} <color={1}>{2}</color>", value, PropertyColour, attack ? "攻击" : "生命"));
    // The level is capped only for the text, so a saved level above the maximum reads as maximum
    // of maximum.
    SetText(m_LevelTxt, Platform::Format("{0}/{1}", std::min(level, ForgeData::MaxForgeLevel), ForgeData::MaxForgeLevel));
}

// ---- Shared details ----

void UpgradeItemView::Bind(const UGuiForm& form) {
    // The rows hold controls of the same names: the details are looked up below their own panel.
    Platform::UINode& details = form.BindNode(DetailsPath);
    TipObj = details.Find("m_TipObj");
    InforObj = details.Find("m_InforObj");
    // If the layout has no m_InforObj, the controls are looked up from the whole details panel
    // instead.
    Platform::UINode& root = InforObj ? *InforObj : details;
    SelectItemBg = Find<Platform::UIImage>(root, "m_SelectItemBg");
    SelectItemIcon = Find<Platform::UIImage>(root, "m_SelectItemIcon");
    SelectItemSpecial = Find<Platform::UIImage>(root, "m_SelectItemSpecial");
    GodObj = root.FindDeep("m_GodObj");
    SelectLevelTxt = Find<Platform::Text>(root, "m_SelectLevelTxt");
    FlashObj = root.FindDeep("m_FlashObj");
    EquipTypeIcon = Find<Platform::UIImage>(root, "m_EquipTypeIcon");
    EquipTypTxt = Find<Platform::Text>(root, "m_EquipTypTxt");
    PropertyTxt = Find<Platform::Text>(root, "m_PropertyTxt");
    PropertyValueTxt = Find<Platform::Text>(root, "m_PropertyValueTxt");
}

void UpgradeItemView::ShowItem(const EquipData::EquipItemData& item) {
    // The flash is switched off with each redraw, so a form that wants it after a successful step
    // has to show it after this call.
    Show(FlashObj, false);
    Show(InforObj, true);
    Show(TipObj, false);
    const DREquip* row = EquipScreens::RowOf(item);
    if (SelectItemIcon && row) SelectItemIcon->SetSprite(row->Icon);
    SetText(SelectLevelTxt, Platform::Format("{0}级", item.EquipLevel));
    Show(GodObj, item.IsGold);
    if (SelectItemBg) SelectItemBg->SetSprite(StaticUtility::GetQualityBg(item.GetQuality(row)));
    EquipScreens::SetSpecialFrame(SelectItemSpecial, item.Quality);
}

// ---- Form base ----

UpgradeViewItem* UpgradeFormBase::Row(EquipType type) const {
    for (UpgradeViewItem* row : m_ViewItems)
        if (row->Type() == type) return row;
    return nullptr;
}

// Builds the row list from the scene's children and binds the shared details, so it has to run
// before ResetRows and before the rows get their callbacks. The body stands in this source file,
// so the template can be instantiated implicitly only from here.
template <class RowType>
void UpgradeFormBase::InitRows() {
    m_View.Bind(*this);
    m_ViewItems.clear();
    Platform::UINode& rows = BindNode("m_ViewItems");
    m_ToggleGroup = rows.GetComponent<Platform::ToggleGroup>();
    for (const auto& child : rows.Children()) {
        EquipType type{};
        // The child's name is its slot: a node named Ring becomes the row of EquipType::Ring. A
        // child with any other name is logged and skipped, and the remaining rows still work.
        if (!Platform::EnumFromText(child->Name(), type)) {
            Platform::Log::Error("{0}: the slot row '{1}' names no equipment slot; it is left out.", Name(), child->Name());
            continue;
        }
        auto* row = child->GetComponent<RowType>();
        // A component already on the node is reused, so the node does not end up with two rows.
        if (!row) row = child->AddComponent<RowType>(type);
        m_ViewItems.push_back(row);
    }
}

// Puts the screen back to no choice. It runs on each opening, because the worn items, and with
// them the enabled rows, may have changed since the last one.
void UpgradeFormBase::ResetRows() {
    m_SelectItem = nullptr;
    Show(m_View.InforObj, false);
    Show(m_View.TipObj, true);
    if (m_ToggleGroup) {
        // The group must permit having no toggle on before all are cleared. AcceptSelect withdraws
        // the permission at the first tap.
        m_ToggleGroup->AllowSwitchOff = true;
        m_ToggleGroup->SetAllTogglesOff(false);
    }
    for (UpgradeViewItem* row : m_ViewItems) {
        // Done silently per row as well, which also covers a toggle that does not belong to the
        // group.
        if (row->RowToggle()) row->RowToggle()->SetIsOnWithoutNotify(false);
        row->UpdateEnableView();
    }
}

// Returns true only for an enabled row other than the current one. It compares with m_SelectItem
// but does not set it, so the caller stores the row afterwards. A refusal leaves the former choice
// and its details in place.
bool UpgradeFormBase::AcceptSelect(UpgradeViewItem& row, const char* refusal) {
    PlayUISound(ClickSoundId);
    if (m_ToggleGroup) m_ToggleGroup->AllowSwitchOff = false;
    if (!row.Enabled()) {
        EquipTip::ShowTip(refusal);
        return false;
    }
    return &row != m_SelectItem;
}

void UpgradeFormBase::OnClickOpenShopView() {
    PlayUISound(ClickSoundId);
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm, std::any(0));
}

// ---- Enhance ----

void UIEnhanceForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitRows<EnhanceViewItem>();
    m_EnhanceBookTxt = &Bind<Platform::Text>("m_EnhanceBookTxt");
    m_GoldTxt = &Bind<Platform::Text>("m_GoldTxt");
    m_DiamondTxt = &Bind<Platform::Text>("m_DiamondTxt");
    m_EnhanceLevelTxt = &Bind<Platform::Text>("m_EnhanceLevelTxt");
    m_EnhanceResult = &Bind<Platform::Text>("m_EnhanceResult");
    m_EnhanceRadioTxt = &Bind<Platform::Text>("m_EnhanceRadioTxt");
    m_CostGoldTxt = &Bind<Platform::Text>("m_CostGoldTxt");
    // The replacement button serves two paths: OnClick takes a single step, and OnUpdate polls
    // IsPress to repeat the step while it is held.
    m_EnhanceBtn = ButtonUpDown::Replace(BindNode("m_EnhanceBtnObj"));
    m_EnhanceBtn->OnClick.AddListener([this] { OnClickEnhance(); });
    m_MatBgNode = &BindNode("m_MatBg");
    m_MatBg = m_MatBgNode->GetComponent<Platform::UIImage>();
    m_MatIcon = &Bind<Platform::UIImage>("m_MatIcon");
    m_NeedMatTxt = &Bind<Platform::Text>("m_NeedMatTxt");
    m_MatToggle = &Bind<Platform::Toggle>("m_MatToggle");
    // The material list's buttons are named after the prop they pass.
    for (PropType type : UpgradeScreens::EnhanceMaterials())
        if (Platform::UINode* node = CachedTransform().FindDeep("Mat_" + Platform::EnumToText(type)))
            if (auto* button = node->GetComponent<Platform::Button>()) button->OnClick.AddListener([this, type] { OnClickSelectMat(type); });
    // The shop button is optional; a layout without the node or without a button on it simply gets
    // no listener.
    if (Platform::UINode* shop = CachedTransform().FindDeep("m_ShopBtn"))
        if (auto* button = shop->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickOpenShopView(); });
    BindCloseButton(*this);
    // The rows exist only after InitRows. Their callback comes back to this form with the row that
    // was switched on.
    for (UpgradeViewItem* row : m_ViewItems) row->InitView([this](UpgradeViewItem& r) { OnClickSelect(r); });
}

void UIEnhanceForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ResetRows();
    m_MatToggle->SetIsOn(false);
    // The material must be chosen anew after each opening, but it outlives a change of slot, since
    // selecting a row does not touch it.
    m_PropType = PropType::None;
}

void UIEnhanceForm::RedrawCurrencies() {
    m_EnhanceBookTxt->SetText(StaticUtility::LongToString_C(Held(PropType::EnhanceBook), 3));
    m_GoldTxt->SetText(StaticUtility::LongToString_C(Held(PropType::Gold), 3));
    m_DiamondTxt->SetText(StaticUtility::LongToString_C(Held(PropType::Diamond), 3));
}

void UIEnhanceForm::OnResume() {
    UGuiForm::OnResume();
    RedrawCurrencies();
    // A hold after resuming starts with the first delay and not with what was left of an earlier
    // countdown.
    m_PressTime = FirstDelay;
}

void UIEnhanceForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The enhance rule saves the new levels but leaves the properties to whoever closes the screen.
    if (PlayerData::PropertyManager) PlayerData::PropertyManager->RefreshProperty();
}

void UIEnhanceForm::OnClickSelect(UpgradeViewItem& row) {
    if (!AcceptSelect(row, "穿戴装备品质较低，无法强化")) return;
    // Stored before the details are drawn, because UpdateEnhanceView stops after the item's
    // picture when no row is selected.
    m_SelectItem = &row;
    if (EquipData::ItemPtr item = UpgradeScreens::Worn(row.Type())) UpdateEnhanceView(*item);
}

void UIEnhanceForm::OnClickSelectMat(PropType value) {
    PlayUISound(ClickSoundId);
    // Only the material and price part is redrawn below, since slot, level and bonus do not depend
    // on the material.
    m_PropType = value;
    m_MatToggle->SetIsOn(false);
    UpdateMatView();
}

void UIEnhanceForm::OnClickEnhance() {
    PlayUISound(ClickSoundId);
    EquipEnhance();
}

void UIEnhanceForm::UpdateEnhanceView(const EquipData::EquipItemData& item) {
    m_View.ShowItem(item);
    m_MatToggle->SetIsOn(false);
    // Wipes the success text of the previous step. EquipEnhance therefore writes its text after
    // this method and not before.
    m_EnhanceResult->SetText("");
    if (!m_SelectItem) return;
    const EquipType type = m_SelectItem->Type();
    const int level = UpgradeScreens::ShownEnhanceLevel(type);
    if (m_View.EquipTypeIcon) m_View.EquipTypeIcon->SetSprite(StaticUtility::GetEquipIcon(type));
    m_EnhanceBtn->Node().SetActive(level < EnhanceData::MaxEnhanceLevel);
    SetText(m_View.EquipTypTxt, Platform::Format("{0}强化等级", StaticUtility::GetEquipName(type)));
    m_EnhanceLevelTxt->SetText(std::to_string(level));
    m_EnhanceRadioTxt->SetText("");
    SetText(m_View.PropertyTxt, UpgradeScreens::EnhancePropertyName(type));
    const float now = EnhanceData::GetPropertyValueWithEquipType(type, level);
    // Below the maximum both values keep one decimal: 5 now and 7.5 next read "+5.0%" and "+7.5%".
    // At the maximum there is no next level to look up, and the value stands alone as "+5%".
    if (level < EnhanceData::MaxEnhanceLevel) {
        const float next = EnhanceData::GetPropertyValueWithEquipType(type, level + 1);
        SetText(m_View.PropertyValueTxt, Platform::Format("+{0}%[To]<color=#8CC740>+{1}%</color>", OneDecimal(now), OneDecimal(next)));
    } else {
        SetText(m_View.PropertyValueTxt, Platform::Format("+{0}%", Plain(now)));
    }
    UpdateMatView();
}

void UIEnhanceForm::UpdateMatView() {
    const bool chosen = m_PropType != PropType::None;
    m_MatBgNode->SetActive(chosen);
    const int level = m_SelectItem ? UpgradeScreens::ShownEnhanceLevel(m_SelectItem->Type()) : 0;
    if (chosen) {
        ShowProp(m_MatBg, m_MatIcon, m_PropType);
        m_NeedMatTxt->SetText(HeldOfNeed(Held(m_PropType), EnhanceData::GetEnhanceNeedMat(m_PropType, level)));
    }
    // The gold price is drawn even when no material is chosen, as it depends on the level alone.
    // Without a selected row it is the price at level 0.
    m_CostGoldTxt->SetText(StaticUtility::LongToString_C(EnhanceData::GetNeedGold(level), 3));
}

// Attempts one step, for a tap as well as for a held button. Each early return resets the timer to
// FirstDelay and a success sets RepeatDelay, so a hold goes on at the repeat pace only as long as
// the steps succeed.
void UIEnhanceForm::EquipEnhance() {
    if (m_PropType == PropType::None) {
        EquipTip::ShowTip("请先选择消耗材料");
        m_PressTime = FirstDelay;
        return;
    }
    const auto& role = PlayerData::RoleData;
    if (!m_SelectItem || !role || !role->EnhanceData) {
        m_PressTime = FirstDelay;
        return;
    }
    const EquipType type = m_SelectItem->Type();
    // The end level takes no step, also when a saved level lies beyond it.
    auto it = role->EnhanceData->EquipEnhanceData.find(type);
    if (it != role->EnhanceData->EquipEnhanceData.end() && it->second >= EnhanceData::MaxEnhanceLevel) {
        m_PressTime = FirstDelay;
        return;
    }
    // Any result other than 2 is treated as no step taken: the display stays as it is and a hold
    // waits for the first delay again.
    if (role->EnhanceData->EnhanceLevelUp(type, m_PropType) != 2) {
        m_PressTime = FirstDelay;
        return;
    }
    if (EquipData::ItemPtr item = UpgradeScreens::Worn(type)) UpdateEnhanceView(*item);
    m_SelectItem->RefreshView();
    // Result text and flash come after UpdateEnhanceView, which clears the one and hides the
    // other. Set earlier, neither would be seen.
    m_EnhanceResult->SetText("<color=#B2FF5E>成功</color>");
    m_PressTime = RepeatDelay;
    Show(m_View.FlashObj, true);
    RedrawCurrencies();
    UpdateMatView();
}

void UIEnhanceForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // A hidden button (the end level) counts as released; a release pauses the countdown.
    const bool held = m_EnhanceBtn && m_EnhanceBtn->Node().ActiveInHierarchy() && m_EnhanceBtn->IsPress();
    if (m_PressTime > 0.0f && held) {
        // Real elapsed time drives the countdown. With 0.25 left and frames of 0.1, the step is
        // taken in the third frame.
        m_PressTime -= realElapseSeconds;
        // EquipEnhance sets the timer again on each way out. Left below zero, it would fail the
        // test above and the repeat would end.
        if (m_PressTime < 0.0f) EquipEnhance();
    }
}

// ---- Forge ----

void UIForgeForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitRows<ForgeViewItem>();
    m_GoldTxt = &Bind<Platform::Text>("m_GoldTxt");
    m_ForgeLevelTxt = &Bind<Platform::Text>("m_ForgeLevelTxt");
    m_MatObj = &BindNode("m_MatObj");
    m_MatBg = &Bind<Platform::UIImage>("m_MatBg");
    m_MatIcon = &Bind<Platform::UIImage>("m_MatIcon");
    m_NeedMatTxt = &Bind<Platform::Text>("m_NeedMatTxt");
    m_NeedGold = &Bind<Platform::Text>("m_NeedGold");
    m_MaxLevelObj = &BindNode("m_MaxLevelObj");
    m_BtnInforObj = &BindNode("m_BtnInforObj");
    m_ForgeBtn = &Bind<Platform::Button>("m_ForgeBtn");
    m_ForgeBtn->OnClick.AddListener([this] { OnClickForge(); });
    if (Platform::UINode* shop = CachedTransform().FindDeep("m_ShopBtn"))
        if (auto* button = shop->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickOpenShopView(); });
    BindCloseButton(*this);
    for (UpgradeViewItem* row : m_ViewItems) row->InitView([this](UpgradeViewItem& r) { OnClickSelect(r); });
}

void UIForgeForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ResetRows();
}

void UIForgeForm::OnResume() {
    UGuiForm::OnResume();
    // Gold is drawn on resuming and again after each forged level, the two points where this
    // screen takes up a new amount.
    m_GoldTxt->SetText(StaticUtility::LongToString_C(Held(PropType::Gold), 3));
}

void UIForgeForm::OnClickSelect(UpgradeViewItem& row) {
    if (!AcceptSelect(row, "穿戴装备品质较低，无法锻造")) return;
    // Stored before the details are drawn: without a selected row UpdateForgeView would show the
    // item but no level or price.
    m_SelectItem = &row;
    if (EquipData::ItemPtr item = UpgradeScreens::Worn(row.Type())) UpdateForgeView(*item);
}

void UIForgeForm::OnClickForge() {
    PlayUISound(ClickSoundId);
    const auto& role = PlayerData::RoleData;
    if (!m_SelectItem || !role || !role->ForgeData) return;
    const EquipType type = m_SelectItem->Type();
    // A refused step ends here, with the screen unchanged and no flash.
    if (!role->ForgeData->ForgeLevelUp(type)) return;
    if (EquipData::ItemPtr item = UpgradeScreens::Worn(type)) UpdateForgeView(*item);
    m_GoldTxt->SetText(StaticUtility::LongToString_C(Held(PropType::Gold), 3));
    // Comes after UpdateForgeView, whose ShowItem call switches the flash off.
    Show(m_View.FlashObj, true);
    m_SelectItem->RefreshView();
}

// Price, button and maximum note are switched together, so the note never stands beside a price,
// and the button cannot be pressed while the note is shown.
void UIForgeForm::ShowMaximum(bool maximum) {
    m_MatObj->SetActive(!maximum);
    m_ForgeBtn->SetInteractable(!maximum);
    m_BtnInforObj->SetActive(!maximum);
    m_MaxLevelObj->SetActive(maximum);
}

void UIForgeForm::UpdateForgeView(const EquipData::EquipItemData& item) {
    m_View.ShowItem(item);
    if (!m_SelectItem) return;
    const EquipType type = m_SelectItem->Type();
    const int level = UpgradeScreens::ForgeLevel(type);
    // A saved level beyond the maximum is read as the last one, for the text as well as for the
    // table row.
    const int shown = std::min(level, ForgeData::MaxForgeLevel);
    if (m_View.EquipTypeIcon) m_View.EquipTypeIcon->SetSprite(StaticUtility::GetEquipIcon(type));
    SetText(m_View.EquipTypTxt, Platform::Format("{0}锻造等级", StaticUtility::GetEquipName(type)));
    m_ForgeLevelTxt->SetText(Platform::Format("{0}/{1}", shown, ForgeData::MaxForgeLevel));
    const bool attack = ForgeData::IsAttack(type);
    SetText(m_View.PropertyTxt, attack ? "攻击" : "生命");
    const DRForge* row = UpgradeScreens::ForgeRow(shown);
    if (!row) {
        // Without its row the level has no value or price to show: the maximum view, nothing to buy.
        SetText(m_View.PropertyValueTxt, "<color=#8CC740>+0</color>");
        ShowMaximum(true);
        return;
    }
    auto value = [attack](const DRForge& r) { return attack ? r.Attack : r.Health; };
    // No next row is looked up at the maximum. If the table ends earlier, the missing row has the
    // same effect: the current value is shown and no further level is offered.
    const DRForge* next = level < ForgeData::MaxForgeLevel ? UpgradeScreens::ForgeRow(level + 1) : nullptr;
    if (level >= ForgeData::MaxForgeLevel || !next) {
        SetText(m_View.PropertyValueTxt, Platform::Format("<color=#8CC740>+{0}</color>", value(*row)));
        ShowMaximum(true);
        return;
    }
    // With attack values of 10 in this row and 15 in the next, the text reads +10, the [To] mark
    // and +15.
    SetText(m_View.PropertyValueTxt, Platform::Format("+{0}     [To]     <color=#8CC740>+{1}</color>", value(*row), value(*next)));
    ShowMaximum(false);
    // Material and gold prices are shown from the row of the current level, not the next: the step
    // from 3 to 4 displays the cost in row 3.
    ShowProp(m_MatBg, m_MatIcon, row->CostPropType);
    m_NeedMatTxt->SetText(HeldOfNeed(Held(row->CostPropType), row->CostPropNumber));
    m_NeedGold->SetText(std::to_string(row->CostGold));
}

}  // namespace GameLogic

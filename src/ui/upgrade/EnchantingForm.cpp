/*
 * Runs the screen that feeds items of legend quality or better into the enchantment of an
 * equipment slot. Opening selects the page the role has applied and the weapon slot; a page change
 * leads into a slot change, which redraws the enchantment panel and refills the item list. Picking
 * an item only arms the button; the feed then returns a drawn property, kept in m_NewPropertyData
 * until it is accepted, overwritten by the next feed or dropped by a slot change. The page, the
 * slot type and the draw must be set before UpdateActiveView runs, because it reads all three.
 */
#include <algorithm>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Preferences.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RuleSupport.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/NumberHighlight.h"
#include "src/ui/framework/SkillValueAt.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/upgrade/EnchantAmplifyForms.h"

namespace GameLogic {

using EquipScreens::Find;

namespace {

constexpr int ClickSoundId = 1000;
constexpr int FeedSoundId = 1002;
constexpr const char* GoldShort = "<color=#F75826>金币</color> 不足";

// Null is accepted because optional nodes, such as a property line's Replace or New child, are
// stored as null when the layout lacks them.
void Show(Platform::UINode* node, bool on) {
    if (node) node->SetActive(on);
}
void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The search resumes behind the inserted text, so a replacement that itself contains the searched
// word is not replaced again. The searched word must not be empty.
std::string ReplaceAll(std::string text, std::string_view from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// Both lookups return null when there is no row, and UpdateActiveView then leaves out the part
// that depends on it.
const DRSkill* SkillRow(int id) { return RuleSupport::FindRow("Enchanting screen", &Tables::DRSkillTable, id); }
const DREquip* EquipRow(int id) { return RuleSupport::FindRow("Enchanting screen", &Tables::DREquipTable, id); }

std::string PropertyText(PropertyType type, float value) { return StaticUtility::GetPropertyTxt(type, value, ""); }

}  // namespace

// Binds the nodes the other methods rely on and attaches the listeners. The item grid is only set
// up here; its items arrive when OnOpen works its way down to RebuildList.
void UIEnchantingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Platform::UINode& root = CachedTransform();
    m_GoldTxt = &Bind<Platform::Text>("m_GoldTxt");
    m_EnchantingFormTipObj = &BindNode("m_EnchantingFormTipObj");
    m_SelectItemObj = &BindNode("m_SelectItem");
    m_SelectItemBg = &Bind<Platform::UIImage>("m_SelectItemBg");
    m_SelectItemIcon = &Bind<Platform::UIImage>("m_SelectItemIcon");
    m_SelectItemSpecial = &Bind<Platform::UIImage>("m_SelectItemSpecial");
    m_GodObj = &BindNode("m_GodObj");
    m_SelectLevelTxt = &Bind<Platform::Text>("m_SelectLevelTxt");
    m_FlashObj = &BindNode("m_FlashObj");
    m_RepeatObj = &BindNode("m_RepeatObj");
    m_ActiveObj = &BindNode("m_ActiveObj");
    m_ActiveItemIcon = &Bind<Platform::UIImage>("m_ActiveItemIcon");
    // The item cells hold stars of the same name: the enchantment's are below its panel.
    m_Stars.clear();
    if (Platform::UINode* stars = m_ActiveObj->FindDeep("m_Stars"))
        for (const auto& star : stars->Children()) m_Stars.push_back(star.get());
    m_PropertyTxts.clear();
    m_ReplaceObjs.clear();
    m_NewTips.clear();
    Platform::UINode& lines = BindNode("m_PropertyTxts");
    // The three vectors run in parallel: each line adds one entry to each of them, null included,
    // so index i means the same line in all. A missing line stops the binding with an exception,
    // while a missing Replace or New child is tolerated.
    for (size_t i = 0; i < PropertyLabels; ++i) {
        Platform::UINode* found = lines.FindDeep(Platform::Format("Line{0}", i));
        if (!found) throw Platform::UIBindError(Platform::Format("UIEnchantingForm: there is no property line {0}.", i));
        Platform::UINode& line = *found;
        m_PropertyTxts.push_back(Find<Platform::Text>(line, "Text"));
        Platform::UINode* replace = line.FindDeep("Replace");
        m_ReplaceObjs.push_back(replace);
        if (auto* button = replace ? replace->GetComponent<Platform::Button>() : nullptr) {
            const int index = static_cast<int>(i);
            button->OnClick.AddListener([this, index] { OnClickReplaceProperty(index); });
        }
        m_NewTips.push_back(line.FindDeep("New"));
    }
    m_NewPropertyTip = &BindNode("m_NewPropertyTip");
    m_NewPropertyTxt = &Bind<Platform::Text>("m_NewPropertyTxt");
    m_SkillTitleTxt = &Bind<Platform::Text>("m_SkillTitleTxt");
    m_SkillTxt = &Bind<Platform::Text>("m_SkillTxt");
    m_EquipTypeTxt = &Bind<Platform::Text>("m_EquipTypeTxt");
    m_EquipTypeToggle = &Bind<Platform::Toggle>("m_EquipTypeToggle");
    // The slot buttons are named after the slot they show.
    for (const auto& child : BindNode("m_EquipsToggles").Children()) {
        EquipType type{};
        // Children whose name is not an equipment type are skipped. The type is captured by value,
        // since the loop variable is gone by the time the button is clicked.
        if (!Platform::EnumFromText(child->Name(), type)) continue;
        if (auto* button = child->GetComponent<Platform::Button>()) button->OnClick.AddListener([this, type] { OnChangeEquipType(type); });
    }
    m_PageTxt = &Bind<Platform::Text>("m_PageTxt");
    m_PageToggle = &Bind<Platform::Toggle>("m_PageToggle");
    m_AllPageToggles.clear();
    for (const auto& child : BindNode("m_AllPageToggles").Children())
        if (auto* toggle = child->GetComponent<Platform::Toggle>()) {
            // The page number is the count of toggles found so far, not the child position, so a
            // child without a toggle does not shift the pages. It has to be read before the
            // push_back.
            const int index = static_cast<int>(m_AllPageToggles.size());
            m_AllPageToggles.push_back(toggle);
            toggle->OnValueChanged.AddListener([this, index](bool on) {
                // A toggle also reports being switched off; reacting to that would select the page
                // that is being left.
                if (on) OnChangePage(index);
            });
        }
    m_ApplyObj = &BindNode("m_ApplyObj");
    if (auto* apply = m_ApplyObj->GetComponent<Platform::Button>()) apply->OnClick.AddListener([this] { OnClickApplyPage(); });
    m_EnchantingBtn = &Bind<Platform::Button>("m_EnchantingBtn");
    m_EnchantingBtn->OnClick.AddListener([this] { OnClickEnchanting(); });
    if (Platform::UINode* shop = root.FindDeep("m_ShopBtn"))
        if (auto* button = shop->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickOpenShopView(); });
    if (Platform::UINode* ok = m_EnchantingFormTipObj->FindDeep("m_TipCloseBtn"))
        if (auto* button = ok->GetComponent<Platform::Button>())
            button->OnClick.AddListener([this] {
                PlayUISound(ClickSoundId);
                m_EnchantingFormTipObj->SetActive(false);
            });
    BindCloseButton(*this);

    // How many feeds the next property draw needs: the curve maps a uniform number to a share of 100.
    if (Platform::JsonAssetPtr asset = Platform::Assets::LoadJson(CurveAsset)) m_RandomCurve = asset->Curve(CurveField);
    // An empty curve does not keep the screen from opening: it is logged here and still passed to
    // the feeds.
    if (m_RandomCurve.Keys().empty())
        Platform::Log::Error("Enchanting screen: the asset '{0}' holds no curve '{1}'; every draw threshold is 0.", CurveAsset, CurveField);

    m_ScrollView = &Bind<Platform::RecycledGrid>("m_ScrollView");
    AdoptCellTemplate(*m_ScrollView, CellTemplate);
    // The grid starts with no cells and asks this callback for each one, so m_EquipDataList must
    // be up to date before the item count is raised.
    m_ScrollView->InitGridView(0, [this](Platform::RecycledGrid& grid, int index, int row, int column) {
        return OnGetItemByRowColumn(grid, index, row, column);
    });
    m_NewPropertyData = {};
    // The help shows once per installation: on the first creation of the screen.
    const bool first = Platform::Preferences::GetInt(FirstOpenKey, 0) == 0;
    // A key that was never written reads as 0, so the flag is stored once and later creations hide
    // the help.
    if (first) Platform::Preferences::SetInt(FirstOpenKey, 1);
    m_EnchantingFormTipObj->SetActive(first);
}

// Starts at the applied page, or page 0 without a role, and at the weapon slot. The slot type has
// to be set before OnChangePage, which passes it on to OnChangeEquipType.
void UIEnchantingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    m_EquipTypeToggle->SetIsOn(false);
    const auto& role = PlayerData::RoleData;
    const int applied = role ? role->IndexOfEnchantingData : 0;
    // Setting the toggles without notification keeps their listeners from running OnChangePage;
    // the single call at the end does that work once, even if the right toggle was already on.
    for (size_t i = 0; i < m_AllPageToggles.size(); ++i) m_AllPageToggles[i]->SetIsOnWithoutNotify(static_cast<int>(i) == applied);
    Show(m_ApplyObj, false);
    m_EquipType = EquipType::Weapon;
    OnChangePage(applied);
}

void UIEnchantingForm::RedrawGold() {
    const auto& role = PlayerData::RoleData;
    m_GoldTxt->SetText(StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::Gold) : 0, 3));
}

// OnOpen leaves the gold label alone; it is drawn when the form resumes and after a feed.
void UIEnchantingForm::OnResume() {
    UGuiForm::OnResume();
    RedrawGold();
}

// Drops the chosen item so that the closed screen no longer shares ownership of it. The slot type
// left here is not what the next opening shows, since OnOpen sets it again.
void UIEnchantingForm::Close() {
    UGuiForm::Close();
    m_EquipType = EquipType::Head;
    m_SelectEquipData = nullptr;
}

void UIEnchantingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) { UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds); }

Platform::UINode* UIEnchantingForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int index, int, int) {
    Platform::UINode* node = grid.NewListViewItem(CellTemplate);
    // Cells are named by their position, so a driver finds the n-th cell shown.
    if (node) node->SetName(Platform::Format("{0}_{1}", CellTemplate, index + 1));
    if (PackViewItem* cell = PackViewItem::Of(node)) {
        // An index outside the list draws the cell with a null item instead of reading past the
        // end.
        const bool inList = index >= 0 && index < static_cast<int>(m_EquipDataList.size());
        cell->UpdateView(inList ? m_EquipDataList[static_cast<size_t>(index)] : nullptr, PropType::None, this);
    }
    return node;
}

// Makes a page the one being viewed and edited, without applying it to the role; that takes
// OnClickApplyPage. An index out of range, or no role, is logged and leaves the current page as it
// was.
void UIEnchantingForm::OnChangePage(int pageIndex) {
    const auto& role = PlayerData::RoleData;
    if (!role || pageIndex < 0 || pageIndex >= static_cast<int>(role->AllEnchantings.size())) {
        Platform::Log::Error("Enchanting screen: there is no enchanting page {0}.", pageIndex);
        return;
    }
    m_SelectPageIndex = pageIndex;
    // This is a reference into the role's page list, so a record assigned below stays in the role.
    // For the applied page the record is shared with role->EnchantingData, and a feed on this page
    // changes the applied enchantment as well.
    auto& page = role->AllEnchantings[static_cast<size_t>(pageIndex)];
    // A page never shown before: the applied record for the applied page, else a new empty one.
    if (!page) page = pageIndex == role->IndexOfEnchantingData && role->EnchantingData ? role->EnchantingData : std::make_shared<EnchantingData>();
    m_EnchantingData = page;
    m_PageTxt->SetText(Platform::Format("第{0}页", pageIndex + 1));
    m_PageToggle->SetIsOn(false);
    // The apply button is offered only for a page other than the applied one.
    Show(m_ApplyObj, pageIndex != role->IndexOfEnchantingData);
    // The slot type is kept across pages, and the call redraws the panel and the list for the new
    // record.
    OnChangeEquipType(m_EquipType);
}

// Collects the backpack items that may be fed to the current slot: same type, never crafted, no
// immortal types, at least legend quality and not part of a suit. Locked items stay listed and are
// refused in SelectEquip. The stable sort keeps items that compare equal in backpack order.
void UIEnchantingForm::RebuildList(bool resetPosition) {
    m_EquipDataList.clear();
    const auto& role = PlayerData::RoleData;
    if (role && role->EquipData)
        for (const EquipData::ItemPtr& item : EquipScreens::Shown(role->EquipData->BackpackItems))
            if (item->EquipType() == m_EquipType && item->CraftLevel == 0 && !item->ImmortalTypes &&
                item->Quality >= EquipQuality::Legend && !item->IsSuit())
                m_EquipDataList.push_back(item);
    std::stable_sort(m_EquipDataList.begin(), m_EquipDataList.end(), EquipItemComparer());
    m_ScrollView->SetItemCount(static_cast<int>(m_EquipDataList.size()), resetPosition);
    // The cells are redrawn as well, because a list of the same length can hold different items.
    m_ScrollView->RefreshAllShownItem();
}

// Clearing the drawn property comes before UpdateActiveView, otherwise a draw made for the
// previous slot or page would be offered on this one. A draw that was not accepted is therefore
// lost on a slot or page change.
void UIEnchantingForm::OnChangeEquipType(EquipType type) {
    m_EquipTypeToggle->SetIsOn(false);
    m_NewPropertyData.Property = PropertyType::None;
    m_EquipType = type;
    m_EquipTypeTxt->SetText(StaticUtility::GetEquipName(type));
    UpdateActiveView();
    RebuildList(false);
    Show(m_FlashObj, false);
}

// Chooses the item for the next feed. Locked items, items without a configuration row and items of
// another career are refused before anything is changed, so an earlier choice survives a refused
// click.
void UIEnchantingForm::SelectEquip(const EquipData::ItemPtr& item) {
    if (!item) return;
    if (item->IsLock) {
        EquipTip::ShowTip("锁定的装备无法用于附魔");
        return;
    }
    if (item == m_SelectEquipData) return;
    const DREquip* row = EquipScreens::RowOf(*item);
    if (!row) return;
    if (!EquipScreens::FitsCareer(*row)) {
        EquipTip::ShowTip("无法使用其他职业装备附魔");
        return;
    }
    m_SelectEquipData = item;
    Show(m_FlashObj, false);
    m_EnchantingBtn->SetInteractable(true);
    const auto& role = PlayerData::RoleData;
    // The repeat mark shows when the item worn in this slot is the same equipment as the chosen
    // one, compared by EquipId and not by instance.
    if (role && role->EquipData)
        if (auto it = role->EquipData->EquipedData.find(row->EquipType); it != role->EquipData->EquipedData.end())
            Show(m_RepeatObj, it->second && it->second->EquipId == item->EquipId);
    Show(m_SelectItemObj, true);
    m_SelectItemIcon->SetSprite(row->Icon);
    m_SelectLevelTxt->SetText(Platform::Format("{0}级", item->EquipLevel));
    Show(m_GodObj, item->IsGold);
    m_SelectItemBg->SetSprite(StaticUtility::GetQualityBg(item->GetQuality(row)));
    EquipScreens::SetSpecialFrame(m_SelectItemSpecial, item->Quality);
}

// Reads the star nodes themselves rather than the slot's level, so it reports what
// UpdateActiveView last switched on.
int UIEnchantingForm::StarsShown() const {
    return static_cast<int>(std::count_if(m_Stars.begin(), m_Stars.end(), [](const Platform::UINode* s) { return s->ActiveSelf(); }));
}

// Redraws the panel from the slot record and the last draw, then clears the chosen item. The
// enchant button goes off here and comes back on in SelectEquip, so each feed needs a fresh
// choice.
void UIEnchantingForm::UpdateActiveView() {
    m_EnchantingItemData = m_EnchantingData ? m_EnchantingData->GetData(m_EquipType) : nullptr;
    const auto& slot = m_EnchantingItemData;
    Show(m_ActiveObj, slot != nullptr);
    // These are the defaults for a slot without a draw; the branches below only switch on what
    // differs.
    m_NewPropertyTxt->SetText("");
    Show(m_NewPropertyTip, false);
    m_EnchantingBtn->SetInteractable(false);
    m_SkillTitleTxt->SetText("附魔效果");
    auto hideLine = [this](size_t i) {
        SetText(m_PropertyTxts[i], "");
        Show(m_ReplaceObjs[i], false);
        Show(m_NewTips[i], false);
    };
    if (!slot) {
        m_SkillTxt->SetText("");
        for (size_t i = 0; i < PropertyLabels; ++i) hideLine(i);
    } else {
        // A draw has three outcomes to show. New and held: it took a free place, and its line gets
        // the New mark. New and not held: the places are full, so the value and the tip appear and
        // each filled line offers Replace. Not new but held: the new value appears and only that
        // type's own line offers Replace.
        const PropertyType drawn = m_NewPropertyData.Property;
        const bool hasDrawn = drawn != PropertyType::None;
        const bool isNew = m_NewPropertyData.IsNew;
        const bool holds = hasDrawn && slot->PropertyValues.contains(drawn);
        // A new type that found no free place offers itself with the tip; a held type shows its new value.
        if (hasDrawn && (isNew != holds)) m_NewPropertyTxt->SetText(PropertyText(drawn, m_NewPropertyData.Value));
        if (hasDrawn && isNew && !holds) Show(m_NewPropertyTip, true);

        // The title is marked as having no effect when the role wears the very equipment whose
        // skill this enchantment carries.
        const DREquip* row = EquipRow(slot->EquipId);
        const auto& role = PlayerData::RoleData;
        if (row && role && role->EquipData)
            if (auto it = role->EquipData->EquipedData.find(row->EquipType);
                it != role->EquipData->EquipedData.end() && it->second && it->second->EquipId == row->Id)
                m_SkillTitleTxt->SetText("附魔效果·<color=red>失效</color>");
        if (row && m_ActiveItemIcon) m_ActiveItemIcon->SetSprite(row->Icon);
        // At level 2 the stars with index 0 and 1 are on and the rest are off.
        for (size_t i = 0; i < m_Stars.size(); ++i) m_Stars[i]->SetActive(static_cast<int>(i) < slot->Level);

        size_t i = 0;
        for (const auto& [type, value] : slot->PropertyValues) {
            if (i >= PropertyLabels) break;
            SetText(m_PropertyTxts[i], PropertyText(type, value));
            Show(m_ReplaceObjs[i], hasDrawn && (!holds || (!isNew && type == drawn)));
            Show(m_NewTips[i], hasDrawn && holds && isNew && type == drawn);
            ++i;
        }
        for (; i < PropertyLabels; ++i) hideLine(i);

        std::string text;
        int skillId = 0;
        // A skill id that cannot be read costs only the skill text; the id stays 0 and the rest of
        // the panel is still drawn.
        try {
            skillId = row ? StaticUtility::GetEquipSkillId(*row) : 0;
        } catch (const std::exception& e) {
            Platform::Log::Error("Enchanting screen: the skill of equipment {0} cannot be read: {1}", slot->EquipId, e.what());
        }
        if (const DRSkill* skill = skillId > 0 ? SkillRow(skillId) : nullptr) {
            text = skill->SkillDec;
            // The enchant slot's skill is at slot level + 1, whose value is entry Level.
            if (!skill->SkillValues.empty() && skill->SkillValues[0] != 0.0f)
                text = Platform::Format(text, SkillValueAt::Get(*skill, slot->Level, "Enchanting screen"));
            // The numbers are highlighted before the colour tags are added, because the colour
            // codes contain digits themselves.
            text = NumberHighlight::Apply(text);
            if (skill->EffectSkillId > 0)
                if (const DRSkill* effect = SkillRow(skill->EffectSkillId))
                    text = ReplaceAll(text, "SkillName", Platform::Format("<color=#4AACF7>{0}</color>", effect->SkillName));
            text = Platform::Format("<color=#FF8000>{0}</color>", text);
        }
        m_SkillTxt->SetText(text);
    }
    m_SelectEquipData = nullptr;
    Show(m_RepeatObj, false);
    Show(m_SelectItemObj, false);
}

// Feeds the chosen item to the slot. Gold is checked first so that a shortage gives the player a
// tip; without an item, a page or a role the click does nothing.
void UIEnchantingForm::OnClickEnchanting() {
    const auto& role = PlayerData::RoleData;
    if (!m_SelectEquipData || !m_EnchantingData || !role) return;
    if (role->GetPropCount(PropType::Gold) < EnchantingData::EnchantingGoldNumber) {
        PlayUISound(ClickSoundId);
        EquipTip::ShowTip(GoldShort);
        return;
    }
    PlayUISound(FeedSoundId);
    // This copy is needed because UpdateActiveView clears m_SelectEquipData.
    const EquipData::ItemPtr item = m_SelectEquipData;
    const std::optional<EnchantingData::FeedResult> result = m_EnchantingData->UpdateEnchantingItemData(m_SelectPageIndex, item, m_RandomCurve);
    // A refused feed (logged by the rule) changes nothing: the item stays chosen and listed.
    if (!result) return;
    // The fed item is taken out of the list directly, which keeps the order and the scroll
    // position without a rebuild.
    m_EquipDataList.erase(std::remove(m_EquipDataList.begin(), m_EquipDataList.end(), item), m_EquipDataList.end());
    // The result has to be stored before the redraw, which decides from it which lines offer
    // Replace.
    m_NewPropertyData = *result;
    UpdateActiveView();
    RedrawGold();
    m_ScrollView->SetItemCount(static_cast<int>(m_EquipDataList.size()), false);
    m_ScrollView->RefreshAllShownItem();
    Show(m_FlashObj, true);
}

// Accepts the drawn property at the clicked line. The offer is taken off the screen first, so it
// disappears even when there is nothing to replace.
void UIEnchantingForm::OnClickReplaceProperty(int index) {
    PlayUISound(ClickSoundId);
    for (Platform::UINode* replace : m_ReplaceObjs) Show(replace, false);
    Show(m_NewPropertyTip, false);
    m_NewPropertyTxt->SetText("");
    const auto& slot = m_EnchantingItemData;
    if (!slot || m_NewPropertyData.Property == PropertyType::None) return;
    slot->ReplaceProperty(index, m_NewPropertyData.Property, m_NewPropertyData.Value);
    // The label of the position now holding the drawn property (a held type keeps its own position).
    size_t i = 0;
    for (const auto& [type, value] : slot->PropertyValues) {
        if (i < m_PropertyTxts.size() && type == m_NewPropertyData.Property) SetText(m_PropertyTxts[i], PropertyText(type, value));
        ++i;
    }
    // The draw is used up; a further call stops at the check above instead of applying it twice.
    m_NewPropertyData.Property = PropertyType::None;
}

// Makes the viewed page the applied one. The button is hidden at once, since the page on view no
// longer differs from the applied one.
void UIEnchantingForm::OnClickApplyPage() {
    PlayUISound(ClickSoundId);
    Show(m_ApplyObj, false);
    if (const auto& role = PlayerData::RoleData) role->ChangeEnchantingData(m_SelectPageIndex, m_EnchantingData);
}

void UIEnchantingForm::OnClickOpenShopView() {
    PlayUISound(ClickSoundId);
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm, std::any(0));
}

}  // namespace GameLogic

/*
 * Rerolls one property of a picked item, working as a small state machine over m_PropertyIndex
 * (the chosen position in the item's property map, -1 for none), m_RandomTypes (what may come out
 * there) and m_NewProperty (a paid but unsaved roll). Picking an item fills m_LabelPositions, a
 * toggle turns its label into a position and builds the candidates, a roll hands that list to the
 * item, and a save writes the result back and builds the list anew. The list view shows either the
 * candidates or one result, depending on whether the save button is active. OnInit must run first,
 * since most controls are used without a null check.
 */
#include "src/ui/upgrade/UIRefineForm.h"

#include <algorithm>
#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "src/config/ConfigRows.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/equip/UIEquipForm.h"

namespace GameLogic {

using EquipScreens::Find;
using ItemPick::Held;

namespace {

constexpr const char* CandidatesTitle = "可能出现的词条";
constexpr const char* ResultTitle = "<color=#B2FF5E>洗练结果</color>";

// Attack and Armor get no label, so no toggle can choose them. They still take up a position in
// the map, which is why labels and positions have to be translated into each other.
bool Shown(PropertyType type) { return type != PropertyType::Attack && type != PropertyType::Armor; }

// Null stands both for a missing row and for a table that throws on reading. OnGetItemByIndex then
// falls back to a generic text, so a broken table costs the proper name and not the list.
const DRPropertyData* NameRow(PropertyType type) {
    try {
        return ConfigSystem::Instance().Tables().DRPropertyDataTable().GetOrDefault(type);
    } catch (const std::exception& e) {
        Platform::Log::Error("The property name table cannot be read: {0}", e.what());
        return nullptr;
    }
}

// The [min, max] of a property row at a quality; none (logged) when the table lacks it.
std::optional<std::pair<float, float>> RangeOf(PropertyType type, EquipQuality quality) {
    try {
        const DRProperty* row = ConfigSystem::Instance().Tables().DRPropertyTable().GetOrDefault(type);
        // A row counts only if it has an entry for this quality with at least two numbers. A
        // shorter entry falls through to the log below just like a missing one.
        if (row)
            if (auto it = row->RandomMinMax.find(quality); it != row->RandomMinMax.end() && it->second.size() >= 2)
                return std::make_pair(it->second[0], it->second[1]);
    } catch (const std::exception& e) {
        Platform::Log::Error("The property table cannot be read: {0}", e.what());
        return std::nullopt;
    }
    Platform::Log::Error("Refine: property {0} has no range for quality {1}; it is no candidate.", type, quality);
    return std::nullopt;
}

}  // namespace

// ---- RefineViewItem ----

RefineViewItem::RefineViewItem(Platform::UINode& node) : UIComponent(node) {
    m_PropertyName = Find<Platform::Text>(node, "m_PropertyName");
    m_ValueTxt = Find<Platform::Text>(node, "m_ValueTxt");
}

void RefineViewItem::UpdateView(const std::string& name, const std::string& value) {
    if (m_PropertyName) m_PropertyName->SetText(name);
    if (m_ValueTxt) m_ValueTxt->SetText(value);
}

// ---- Candidates ----

std::vector<EquipData::ItemPtr> UIRefineForm::BuildCandidates() {
    std::vector<EquipData::ItemPtr> items = ItemPick::WornThenBackpack();
    // Erasing in place keeps the order of the rest, so worn items stay ahead of those from the
    // backpack. Level is an exact match, while quality is a lower bound by enum order.
    std::erase_if(items, [](const EquipData::ItemPtr& item) { return item->EquipLevel != RefineLevel || item->Quality < EquipQuality::Legend; });
    return items;
}

// Maps a concrete property to the group key the slot's weight table uses, so that one held member
// blocks its whole group. MeleeDamage elsewhere on the item, for example, gives AllDamageAdd, and
// none of the career's damage types is then offered. A property outside the groups is its own
// group.
PropertyType UIRefineForm::GetProperty(PropertyType type) {
    switch (type) {
        case PropertyType::RangeDamage:
        case PropertyType::RemoteDamage:
        case PropertyType::MeleeDamage: return PropertyType::AllDamageAdd;
        case PropertyType::RangeDamageReduce:
        case PropertyType::RemoteDamageReduce:
        case PropertyType::MeleeDamageReduce: return PropertyType::AllDamageReduce;
        default: break;
    }
    const auto value = static_cast<int32_t>(type);
    // This check and the next compare numeric enum values, so they depend on the members of each
    // group lying between the two named ends. A type inserted into that span joins the group.
    if (value >= static_cast<int32_t>(PropertyType::ElementDamage) && value <= static_cast<int32_t>(PropertyType::ToxinDamage))
        return PropertyType::ElementDamage;
    if (value >= static_cast<int32_t>(PropertyType::PhysicalDamageReduce) && value <= static_cast<int32_t>(PropertyType::ToxinDamageReduce))
        return PropertyType::AllElementDamageReduce;
    return type;
}

// ---- Form ----

void UIRefineForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitGrid();
    m_PackItem = PackViewItem::Of(&BindNode("m_PackItem"));
    m_PropertiesTxt.clear();
    m_Toggles.clear();
    // Text and toggle are pushed as a pair, so both vectors share size and index. A child that
    // lacks either control is skipped and uses up no label number.
    for (const auto& child : BindNode("m_PropertiesTxt").Children()) {
        auto* toggle = child->GetComponent<Platform::Toggle>();
        auto* text = Find<Platform::Text>(*child, "Label");
        if (!toggle || !text) continue;
        const int label = static_cast<int>(m_Toggles.size());
        toggle->OnValueChanged.AddListener([this, label](bool on) {
            if (on) OnSelectProperty(label);
            else UpdateEquipPropertyView();  // the chosen one stays on
        });
        m_Toggles.push_back(toggle);
        m_PropertiesTxt.push_back(text);
    }
    m_TitleTxt = &Bind<Platform::Text>("m_TitleTxt");
    m_ListView = &Bind<Platform::RecycledList>("m_ListView");
    // OnGetItemByIndex asks the list for cells by this same name, so the two uses have to stay in
    // step.
    AdoptCellTemplate(*m_ListView, ListTemplate);
    m_ListView->InitListView(0, [this](Platform::RecycledList& list, int index) { return OnGetItemByIndex(list, index); });
    m_BtnsObj = &BindNode("m_BtnsObj");
    m_SaveObj = &BindNode("m_SaveObj");
    Bind<Platform::Button>("m_RefineBtn").OnClick.AddListener([this] { OnClickRefine(); });
    if (auto* save = m_SaveObj->GetComponent<Platform::Button>()) save->OnClick.AddListener([this] { OnClickSave(); });
}

void UIRefineForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ShowCandidates(BuildCandidates());
    m_PropertyIndex = -1;
    m_NewProperty.reset();
    m_LabelPositions.clear();
    m_PackItem->Node().SetActive(false);
    for (size_t i = 0; i < m_Toggles.size(); ++i) {
        m_PropertiesTxt[i]->SetText("");
        // The silent setter keeps the reset from running the toggle's own listener, which would
        // redraw the properties halfway through.
        m_Toggles[i]->SetIsOnWithoutNotify(false);
        m_Toggles[i]->SetInteractable(false);
    }
    m_BtnsObj->SetActive(false);
    m_SaveObj->SetActive(false);
    m_TipObj->SetActive(true);
    m_TitleTxt->SetText(CandidatesTitle);
    ClearCandidates();
}

void UIRefineForm::OnResume() {
    UGuiForm::OnResume();
    RedrawGold();
}

// A roll that was not saved is dropped here. Its gold was taken when it was rolled and is not
// given back.
void UIRefineForm::OnClose(bool isShutdown, const std::any& userData) {
    ItemPickForm::OnClose(isShutdown, userData);
    m_PropertyIndex = -1;
    m_NewProperty.reset();
    m_RandomTypes.clear();
}

void UIRefineForm::ClearCandidates() {
    m_RandomTypes.clear();
    m_ListView->SetListItemCount(0, true);
}

// The reverse of m_LabelPositions: with positions {1, 3}, position 3 gives label 1, and position
// 0, which has no label, gives -1.
int UIRefineForm::LabelOf(int position) const {
    auto it = std::find(m_LabelPositions.begin(), m_LabelPositions.end(), position);
    return it == m_LabelPositions.end() ? -1 : static_cast<int>(it - m_LabelPositions.begin());
}

void UIRefineForm::OnClickSelectEquip(const EquipData::ItemPtr& item) {
    // A second tap on the chosen item does nothing, so a pending result survives it. The career
    // check below also comes before any change of state, so a refused item leaves the former
    // choice standing.
    if (!item || item == m_SelectEquip) return;
    const DREquip* row = EquipScreens::RowOf(*item);
    if (!row || !EquipScreens::FitsCareer(*row)) {
        EquipTip::ShowTip("无法洗练其他职业装备");
        return;
    }
    m_SelectEquip = item;
    m_PropertyIndex = -1;
    m_NewProperty.reset();
    m_SaveObj->SetActive(false);
    // The labels stand for the item's real positions: Attack and Armor are skipped wherever they sit.
    m_LabelPositions.clear();
    int position = 0;
    // If the map held Attack, MoveSpeed, Armor and MeleeDamage in that order, the labels would
    // stand for positions 1 and 3.
    for (const auto& entry : item->PropertyValues) {
        if (Shown(entry.first)) m_LabelPositions.push_back(position);
        ++position;
    }
    // Cutting the surplus keeps each label number valid as an index into m_PropertiesTxt and
    // m_Toggles, which UpdateNewPropertyView relies on when it marks the result of LabelOf.
    if (m_LabelPositions.size() > m_PropertiesTxt.size()) {
        Platform::Log::Warning("Refine: equipment {0} has {1} properties to show and the screen {2} labels.", item->EquipId,
                               m_LabelPositions.size(), m_PropertiesTxt.size());
        m_LabelPositions.resize(m_PropertiesTxt.size());
    }
    // A bound item (a saved position, also position 0) shows that position's candidates at once.
    if (item->RefineIndex < 0) ClearCandidates();
    else UpdateNewPropertyView(item->RefineIndex);
    m_BtnsObj->SetActive(true);
    m_TipObj->SetActive(false);
    // This follows the candidate step because it marks the toggle equal to m_PropertyIndex, which
    // UpdateNewPropertyView has just set for a bound item.
    UpdateEquipPropertyView();
    m_PackItem->Node().SetActive(true);
    m_PackItem->UpdateView(item, PropType::None, this);
    RedrawCells();
}

void UIRefineForm::UpdateEquipPropertyView() {
    // A RefineIndex below 0 means that no position has been saved yet. Once one is, all toggles
    // are locked and serve only as a display.
    const bool free = m_SelectEquip && m_SelectEquip->RefineIndex < 0;
    for (size_t i = 0; i < m_PropertiesTxt.size(); ++i) {
        const bool used = m_SelectEquip && i < m_LabelPositions.size();
        if (used) {
            const PropertyType type = m_SelectEquip->GetIndexPropertyType(m_LabelPositions[i]);
            m_PropertiesTxt[i]->SetText(StaticUtility::GetPropertyTxt(type, m_SelectEquip->PropertyValues.at(type), ""));
        } else {
            m_PropertiesTxt[i]->SetText("");
        }
        // Set silently, because the listener answers a toggle going off by calling this method
        // again. The test of used comes first so that m_LabelPositions is not read past its end.
        m_Toggles[i]->SetIsOnWithoutNotify(used && m_PropertyIndex == m_LabelPositions[i]);
        m_Toggles[i]->SetInteractable(used && free);
    }
}

void UIRefineForm::OnSelectProperty(int label) {
    // A refusal still needs the redraw: the control has already switched itself on, and the redraw
    // puts the marks back in line with m_PropertyIndex.
    if (!m_SelectEquip || m_SelectEquip->RefineIndex >= 0 || label < 0 || label >= static_cast<int>(m_LabelPositions.size())) {
        UpdateEquipPropertyView();
        return;
    }
    PlayUISound(1000);
    UpdateNewPropertyView(m_LabelPositions[static_cast<size_t>(label)]);
    // The redraw is also needed when the position was refused: m_PropertyIndex is then -1, and the
    // pressed toggle goes off again.
    UpdateEquipPropertyView();
}

// Makes index the chosen position and rebuilds m_RandomTypes for it. The groups allowed for the
// item's slot lose those already held at other positions, and the rest are opened into concrete
// properties with the range for the item's quality. A candidate carries a type and a range, not
// the table's weight.
void UIRefineForm::UpdateNewPropertyView(int index) {
    if (!m_SelectEquip) return;
    const EquipData::EquipItemData& item = *m_SelectEquip;
    const PropertyType chosen = item.GetIndexPropertyType(index);
    if (chosen == PropertyType::None) {
        Platform::Log::Error("Refine: equipment {0} has no property at {1}.", item.EquipId, index);
        m_PropertyIndex = -1;
        ClearCandidates();
        return;
    }
    if (item.ImmortalTypes && std::find(item.ImmortalTypes->begin(), item.ImmortalTypes->end(), chosen) != item.ImmortalTypes->end()) {
        // With the index at -1, OnClickRefine takes no gold and OnClickSave changes nothing.
        m_PropertyIndex = -1;
        EquipTip::ShowTip("不朽词条无法洗练");
        return;
    }
    // Hiding the save button puts the list back into candidate mode, so it has to come before the
    // list is redrawn below. A pending roll is given up with it.
    m_SaveObj->SetActive(false);
    m_NewProperty.reset();
    m_PropertyIndex = index;
    m_TitleTxt->SetText(CandidatesTitle);
    if (int label = LabelOf(index); label >= 0) m_Toggles[static_cast<size_t>(label)]->SetIsOnWithoutNotify(true);
    m_RandomTypes.clear();
    auto add = [this](PropertyType type, const std::pair<float, float>& range) { m_RandomTypes.push_back({type, range.first, range.second}); };
    // Move speed rerolls only into move speed: neither the slot's weights nor the item's other
    // properties are consulted.
    if (chosen == PropertyType::MoveSpeed) {
        if (auto range = RangeOf(PropertyType::MoveSpeed, item.Quality)) add(PropertyType::MoveSpeed, *range);
    } else {
        std::vector<std::pair<PropertyType, int32_t>> allowed;
        try {
            const DREquipProperty* rolls = ConfigSystem::Instance().Tables().DREquipPropertyTable().GetOrDefault(item.EquipType());
            if (rolls) allowed.assign(rolls->GetEquipWeights().begin(), rolls->GetEquipWeights().end());
            else Platform::Log::Error("Refine: slot {0} has no property rolls.", item.EquipType());
        } catch (const std::exception& e) {
            Platform::Log::Error("The equipment property table cannot be read: {0}", e.what());
        }
        int position = 0;
        for (const auto& entry : item.PropertyValues) {
            // The property being replaced does not block its own group, so it may come out again
            // with another value. With MeleeDamage chosen and MoveSpeed elsewhere, AllDamageAdd
            // stays allowed and MoveSpeed is struck out.
            if (position++ == index) continue;
            const PropertyType group = GetProperty(entry.first);
            std::erase_if(allowed, [group](const auto& weight) { return weight.first == group; });
        }
        const RoleCareer career = PlayerData::RoleData ? PlayerData::RoleData->Career : RoleCareer::None;
        for (const auto& [type, weight] : allowed) {
            // The range is looked up once for the group, and each property opened from that group
            // shares it.
            const std::optional<std::pair<float, float>> range = RangeOf(type, item.Quality);
            if (!range) continue;
            switch (type) {
                case PropertyType::ElementDamage:
                    // Magic gets the five other elements, any other career six entries with
                    // physical first. Without a role the career is None, which counts as not
                    // Magic.
                    if (career != RoleCareer::Magic) add(PropertyType::PhysicalDamage, *range);
                    for (PropertyType t : {PropertyType::FireDamage, PropertyType::IceDamage, PropertyType::DivineDamage,
                                           PropertyType::ToxinDamage, PropertyType::LightningDamage})
                        add(t, *range);
                    break;
                case PropertyType::AllDamageAdd: {
                    const DRCareer* row = nullptr;
                    try {
                        row = ConfigSystem::Instance().Tables().DRCareerTable().GetOrDefault(career);
                    } catch (const std::exception& e) {
                        Platform::Log::Error("The career table cannot be read: {0}", e.what());
                    }
                    // The types come from the career's own row, in reverse order. Without that row
                    // this group adds nothing, while the other groups are still listed.
                    if (!row) Platform::Log::Error("Refine: career {0} has no row; no damage-type candidates.", career);
                    else
                        for (auto it = row->DamageTypes.rbegin(); it != row->DamageTypes.rend(); ++it) add(*it, *range);
                    break;
                }
                case PropertyType::AllDamageReduce:
                    for (PropertyType t : {PropertyType::RemoteDamageReduce, PropertyType::RangeDamageReduce, PropertyType::MeleeDamageReduce})
                        add(t, *range);
                    break;
                case PropertyType::AllElementDamageReduce:
                    for (PropertyType t : {PropertyType::PhysicalDamageReduce, PropertyType::FireDamageReduce, PropertyType::IceDamageReduce,
                                           PropertyType::DivineDamageReduce, PropertyType::ToxinDamageReduce,
                                           PropertyType::LightningDamageReduce})
                        add(t, *range);
                    break;
                default: add(type, *range); break;
            }
        }
    }
    m_ListView->SetListItemCount(static_cast<int>(m_RandomTypes.size()), true);
    // Two positions can have equally many candidates, so the cells already on screen are redrawn
    // as well.
    m_ListView->RefreshAllShownItem();
}

void UIRefineForm::OnClickRefine() {
    const auto& role = PlayerData::RoleData;
    // Gold, choice and candidates are all checked before any state changes. The gold test is made
    // again for each roll.
    if (!role || Held(PropType::Gold) < EquipData::RefineNeedGold) {
        PlayUISound(1000);
        EquipTip::ShowTip("<color=#F75826>金币</color> 不足");
        return;
    }
    if (m_PropertyIndex < 0 || !m_SelectEquip) {
        EquipTip::ShowTip("请点击选中装备的词条属性后再尝试");
        return;
    }
    if (m_RandomTypes.empty()) {
        // Nothing may come out here (the tables give no candidate): no gold is taken for nothing.
        Platform::Log::Error("Refine: position {0} of equipment {1} has no candidates.", m_PropertyIndex, m_SelectEquip->EquipId);
        return;
    }
    PlayUISound(1007);
    // Another roll overwrites the unsaved one and costs the full price again. The result reaches
    // the item's properties through OnClickSave.
    m_NewProperty = m_SelectEquip->GetRefineProperty(m_RandomTypes);
    role->UpdatePropCount(PropType::Gold, -EquipData::RefineNeedGold, false, true);
    // The active save button is what ResultPending reads, so it must be on before the list is
    // redrawn. Otherwise the single cell would show the first candidate instead of the result.
    m_SaveObj->SetActive(true);
    m_TitleTxt->SetText(ResultTitle);
    m_ListView->SetListItemCount(1, true);
    m_ListView->RefreshAllShownItem();
    RedrawGold();
}

void UIRefineForm::OnClickSave() {
    PlayUISound(1000);
    if (!m_SelectEquip || !m_NewProperty || m_PropertyIndex < 0) return;
    m_SelectEquip->ReplaceProperty(m_PropertyIndex, m_NewProperty->first, m_NewProperty->second);
    // Clearing the result makes a second tap on save stop at the check above.
    m_NewProperty.reset();
    UpdateEquipPropertyView();
    // Also hides the save button and brings the list back from the result to the candidates.
    UpdateNewPropertyView(m_PropertyIndex);
    RedrawCells();
    m_PackItem->UpdateView(m_SelectEquip, PropType::None, this);
}

Platform::UINode* UIRefineForm::OnGetItemByIndex(Platform::RecycledList& list, int index) {
    if (index < 0) return nullptr;
    Platform::UINode* node = list.NewListViewItem(ListTemplate);
    if (!node) return nullptr;
    node->SetName(Platform::Format("{0}_{1}", ListTemplate, index + 1));
    // A cell handed out by the list may have been used before and then keeps its component, so one
    // is added only where it is lacking.
    auto* entry = node->GetComponent<RefineViewItem>();
    if (!entry) entry = node->AddComponent<RefineViewItem>();
    auto nameOf = [](PropertyType type, bool& percent) {
        const DRPropertyData* row = NameRow(type);
        // Name and percent sign come from the same row. Without a row the value is shown as a
        // plain number.
        percent = row && row->IsPercent;
        return row ? row->Name : StaticUtility::GetPropertyTxt(type, 0.0f, "");
    };
    bool percent = false;
    if (ResultPending() && m_NewProperty) {
        const std::string name = nameOf(m_NewProperty->first, percent);
        entry->UpdateView(name, Platform::Format(percent ? "+{0}%" : "+{0}", m_NewProperty->second));
    } else if (index < static_cast<int>(m_RandomTypes.size())) {
        const Candidate& c = m_RandomTypes[static_cast<size_t>(index)];
        const std::string name = nameOf(c.Type, percent);
        entry->UpdateView(name, Platform::Format(percent ? "+{0}% - {1}%" : "+{0} - {1}", c.Min, c.Max));
    } else {
        // Blanked on purpose, as a reused cell would otherwise keep its former text.
        entry->UpdateView("", "");
    }
    return node;
}

}  // namespace GameLogic

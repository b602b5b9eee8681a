/*
 * Implements two screens on top of ItemPickForm. The cast screen consumes a chosen backpack item
 * together with stones and gold and puts a newly made item in its place; the craft screen raises
 * the craft level of a chosen item in place and can reset it after a question. In both, a cell
 * click sets m_SelectEquip, and the buttons act on that item. The cast list shrinks with each
 * success, while the craft list stays as it was built on opening.
 */
#include "src/ui/upgrade/UICastForm.h"

#include <algorithm>
#include <memory>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigRows.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

using EquipScreens::Find;
using ItemPick::Held;

namespace {

// Formats the count held against the count needed: 3 of 5 shows a red 3, and 5 of 5 is already
// enough and shows green.
std::string HeldOfNeed(int64_t held, int64_t need) {
    return Platform::Format(held < need ? "<color=red>{0}</color>/{1}" : "<color=#8CC740>{0}</color>/{1}", held, need);
}

std::string Count3(int64_t count) { return StaticUtility::LongToString_C(count, 3); }

// The node itself must exist, but the cell component may be missing, in which case the result is
// null.
PackViewItem* CellAt(const UGuiForm& form, const char* name) {
    Platform::UINode& node = form.BindNode(name);
    return PackViewItem::Of(&node);
}

}  // namespace

// ---- Cast ----

void UICastForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitGrid();
    m_InforObj = &BindNode("m_InforObj");
    m_PackItem = CellAt(*this, "m_PackItem");
    m_NeedMatTxt = &Bind<Platform::Text>("m_NeedMatTxt");
    Bind<Platform::Button>("m_CastBtn").OnClick.AddListener([this] { OnClickCast(); });
}

// Returns to the state with nothing chosen. It does not redraw the grid, so a caller that had an
// item framed must follow with RedrawCells.
void UICastForm::ShowHint() {
    m_SelectEquip = nullptr;
    m_TipObj->SetActive(true);
    m_InforObj->SetActive(false);
}

// Only backpack items are offered, so a worn item cannot be consumed here. Qualities other than
// Legend and Inherit are left out, higher ones included.
void UICastForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    std::vector<EquipData::ItemPtr> items;
    if (const auto& role = PlayerData::RoleData; role && role->EquipData)
        for (const auto& item : EquipScreens::Shown(role->EquipData->BackpackItems))
            // A locked item is kept from every use that would consume it.
            if ((item->Quality == EquipQuality::Legend || item->Quality == EquipQuality::Inherit) && !item->IsLock)
                items.push_back(item);
    ShowCandidates(std::move(items));
    ShowHint();
}

void UICastForm::OnResume() {
    UGuiForm::OnResume();
    RedrawGold();
}

// A second click on the chosen item changes nothing. The choice is stored before RedrawCells,
// which moves the frame to it.
void UICastForm::OnClickSelectEquip(const EquipData::ItemPtr& item) {
    if (!item || item == m_SelectEquip) return;
    m_SelectEquip = item;
    m_InforObj->SetActive(true);
    m_TipObj->SetActive(false);
    if (m_PackItem) m_PackItem->UpdateView(item, PropType::None, this);
    m_NeedMatTxt->SetText(HeldOfNeed(Held(PropType::GodStone), Constant::Play::CastNeedNumber));
    RedrawCells();
}

// Every check runs before the first change, so a refused cast costs nothing. Stones and gold are
// both tested, although the panel shows only the stone count.
void UICastForm::OnClickCast() {
    PlayUISound(1000);
    const auto& role = PlayerData::RoleData;
    // Holding the item here keeps it alive after it leaves the backpack and ShowHint clears the
    // choice; it is still needed to take it off the list.
    const EquipData::ItemPtr old = m_SelectEquip;
    if (!role || !role->EquipData || !old) return;
    if (Held(PropType::GodStone) < Constant::Play::CastNeedNumber || Held(PropType::Gold) < Constant::Play::CastNeedGold) {
        EquipTip::ShowTip("道具数量不足");
        return;
    }
    // The list dates from the opening of the screen, so the lock and the place in the backpack are
    // tested again at the moment of use.
    if (old->IsLock || !role->EquipData->InBackpack(old)) {
        Platform::Log::Error("Cast: equipment {0} is {1}; nothing is changed.", old->EquipId,
                             old->IsLock ? "locked" : "no longer in the backpack");
        return;
    }
    // The new item first: when it cannot be made, nothing is taken (the cause is logged by MakeCast).
    std::optional<EquipData::EquipItemData> made = EquipData::EquipItemData::MakeCast(*old);
    if (!made) return;
    auto cast = std::make_shared<EquipData::EquipItemData>(std::move(*made));
    // Costs, removal and the new item reach the file in the one save of the add; the backpack
    // change is announced once everything is in place.
    role->UpdatePropCount(PropType::GodStone, -Constant::Play::CastNeedNumber, false, false);
    role->UpdatePropCount(PropType::Gold, -Constant::Play::CastNeedGold, false, false);
    role->EquipData->RemoveEquipItem(old, true);
    role->AddEquipToBackpack(cast, false, true);
    Platform::EventBus::Instance().Send(Constant::GameEvent::BackpackEquipChangeEventId);

    // Without a configuration row the reward is still shown, with an empty icon name.
    const DREquip* row = EquipScreens::RowOf(*cast);
    UIRewardForm::Open({RewardViewData::Create(EquipQuality::Mythic, row ? row->Icon : std::string(), "1")});

    // The consumed item is removed and the new one is not added, so the list on view only gets
    // shorter until the next opening. ShowHint comes before the redraw so that no cell is framed.
    m_EquipDataList.erase(std::remove(m_EquipDataList.begin(), m_EquipDataList.end(), old), m_EquipDataList.end());
    ShowHint();
    m_ScrollView->SetItemCount(static_cast<int>(m_EquipDataList.size()), false);
    RedrawCells();
    RedrawGold();
}

// ---- Craft ----

std::vector<EquipData::ItemPtr> UICraftForm::BuildCandidates() {
    std::vector<EquipData::ItemPtr> items = ItemPick::WornThenBackpack();
    std::erase_if(items, [](const EquipData::ItemPtr& item) { return item->EquipLevel < MinLevel || item->Quality < EquipQuality::Mythic; });
    return items;
}

void UICraftForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    InitGrid();
    m_SelectItem = CellAt(*this, "m_SelectItem");
    // The number of labels found here limits how many properties UpdatePropertyView can show.
    m_PropertiesTxt.clear();
    for (const auto& child : BindNode("m_PropertiesTxt").Children())
        if (auto* text = child->GetComponent<Platform::Text>()) m_PropertiesTxt.push_back(text);
    m_LevelTxt = &Bind<Platform::Text>("m_LevelTxt");
    m_NextTxt = &Bind<Platform::Text>("m_NextTxt");
    m_BtnsObj = &BindNode("m_BtnsObj");
    m_ResetObj = &BindNode("m_ResetObj");
    m_CraftObj = &BindNode("m_CraftObj");
    m_CostGold = &Bind<Platform::Text>("m_CostGold");
    m_MatObjs = {&BindNode("m_CraftStoneObj"), &BindNode("m_OtherMatObj")};
    m_CraftStoneTxt = &Bind<Platform::Text>("m_CraftStoneTxt");
    m_CostCraftStoneTxt = &Bind<Platform::Text>("m_CostCraftStoneTxt");
    m_OtherMatBG = &Bind<Platform::UIImage>("m_OtherMatBG");
    m_OtherMatIcon = &Bind<Platform::UIImage>("m_OtherMatIcon");
    m_OtherMatTxt = &Bind<Platform::Text>("m_OtherMatTxt");
    m_CostOtherMatTxt = &Bind<Platform::Text>("m_CostOtherMatTxt");
    if (auto* button = m_CraftObj->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickCraft(); });
    if (auto* button = m_ResetObj->GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClickReset(); });
}

void UICraftForm::ShowMaterials(bool shown) {
    for (Platform::UINode* row : m_MatObjs) row->SetActive(shown);
}

// ShowCandidates has already cleared the choice, so the panel is set to its empty state here by
// hand: UpdateInforView returns at once without an item and would leave the old texts standing.
void UICraftForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    ShowCandidates(BuildCandidates());
    m_SelectItem->Node().SetActive(false);
    m_BtnsObj->SetActive(false);
    m_TipObj->SetActive(true);
    m_LevelTxt->SetText("请选择装备");
    m_NextTxt->SetText("");
    ShowMaterials(false);
    for (Platform::Text* text : m_PropertiesTxt) text->SetText("");
}

void UICraftForm::OnResume() {
    UGuiForm::OnResume();
    RedrawGold();
}

// Clicking the chosen item again simply redraws it. Reset is offered only for an item with at
// least one craft level.
void UICraftForm::OnClickSelectEquip(const EquipData::ItemPtr& item) {
    if (!item) return;
    m_SelectEquip = item;
    m_ResetObj->SetActive(item->CraftLevel > 0);
    m_SelectItem->Node().SetActive(true);
    m_SelectItem->UpdateView(item, PropType::None, this);
    m_BtnsObj->SetActive(true);
    m_TipObj->SetActive(false);
    UpdateInforView();
    RedrawCells();
}

// Shows the price and effect of the next craft level. It also redraws the gold and the properties,
// so one call is enough after a choice, a craft or a reset.
void UICraftForm::UpdateInforView() {
    if (!m_SelectEquip) return;
    const int level = m_SelectEquip->CraftLevel;
    if (level >= 0 && level < EquipData::CraftMaxLevel) {
        // The cost tables are indexed by the current level: entry 3 pays for the step from 3 to 4.
        // The range test above must come first, since a negative level would turn into a huge
        // index.
        const auto step = static_cast<size_t>(level);
        m_LevelTxt->SetText(Platform::Format("{0}级到{1}级", level, level + 1));
        // Every fourth level announces a boost for one random property instead of all: reaching
        // level 4 or 8 gives that text, reaching level 5 the general one.
        m_NextTxt->SetText((level + 1) % 4 == 0 ? "随机一个词条提升25%" : "全词条提升5%");
        m_CostGold->SetText(Count3(EquipData::CraftNeedGold[step]));
        m_CraftStoneTxt->SetText(Count3(Held(PropType::CraftStone)));
        m_CostCraftStoneTxt->SetText(std::to_string(EquipData::CraftNeedStone[step]));
        // The second material and its amount come from the item itself, so they can differ from
        // one item to the next.
        const auto [mat, need] = m_SelectEquip->GetCraftOtherMatNumber();
        m_OtherMatTxt->SetText(Count3(Held(mat)));
        m_CostOtherMatTxt->SetText(std::to_string(need));
        if (const DRPropData* row = EquipScreens::PropRow(mat)) {
            m_OtherMatIcon->SetSprite(row->Icon);
            m_OtherMatBG->SetSprite(StaticUtility::GetQualityBg(row->Quality));
        }
        ShowMaterials(true);
        m_CraftObj->SetActive(true);
    } else {
        // The top level (a saved level beyond it shows the same): nothing more to pay for.
        m_LevelTxt->SetText("已满级");
        m_NextTxt->SetText("");
        ShowMaterials(false);
        m_CraftObj->SetActive(false);
    }
    RedrawGold();
    UpdatePropertyView();
}

// Writes one label per property and blanks the labels left over from an item with more of them.
void UICraftForm::UpdatePropertyView() {
    size_t i = 0;
    if (m_SelectEquip) {
        const EquipData::EquipItemData& item = *m_SelectEquip;
        for (const auto& [type, raw] : item.PropertyValues) {
            // Attack and Armor are skipped without using up a label, so the first other property
            // still lands on label 0.
            if (type == PropertyType::Attack || type == PropertyType::Armor) continue;
            if (i >= m_PropertiesTxt.size()) break;
            // The colour tells how often crafting has picked this property: none for 0, blue for
            // 1, yellow for 2 and orange-red from 3 on. Without a pick table the count stays 0.
            int picks = 0;
            if (item.CraftTypes)
                if (auto it = item.CraftTypes->find(type); it != item.CraftTypes->end()) picks = it->second;
            const char* form = picks == 1 ? "{0} <color=#4AACF7>{1}</color>"
                             : picks == 2 ? "{0} <color=yellow>{1}</color>"
                             : picks >= 3 ? "{0} <color=#F75826>{1}</color>"
                                          : "{0} {1}";
            m_PropertiesTxt[i++]->SetText(Platform::Format(form, StaticUtility::GetPropertyValueTxt(type, item.GetPropertyValue(type)),
                                                           StaticUtility::GetPropertyTxt(type, 0.0f, "")));
        }
    }
    for (; i < m_PropertiesTxt.size(); ++i) m_PropertiesTxt[i]->SetText("");
}

// When EquipCraft refuses, the screen stays as it is. After a success the item has something to
// undo, so the reset button is switched on before the next step's costs are shown.
void UICraftForm::OnClickCraft() {
    PlayUISound(1000);
    if (!m_SelectEquip || !m_SelectEquip->EquipCraft()) return;
    m_ResetObj->SetActive(true);
    UpdateInforView();
}

void UICraftForm::OnClickReset() {
    PlayUISound(1000);
    // The question keeps its own share of the item, so the answer applies to the item it was asked
    // about even if another one is chosen meanwhile.
    const EquipData::ItemPtr item = m_SelectEquip;
    if (!item) return;
    auto confirm = std::make_shared<UIConfirmData>();
    confirm->Infor = ResetQuestion;
    confirm->Confirm = [this, item] {
        // A failed reset leaves the display and the reset button untouched.
        if (!item->ResetCraft()) return;
        // The screen may have moved on to another item, or closed, while the question was shown.
        if (!Visible() || m_SelectEquip != item) return;
        UpdateInforView();
        m_ResetObj->SetActive(false);
    };
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIConfirmForm, confirm);
}

}  // namespace GameLogic

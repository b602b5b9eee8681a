/*
 * Runs the equipment screen from binding its widgets to closing. OnInit fills the slots and sets
 * up the grid once; OnOpen subscribes to the change events, pauses a running battle and redraws
 * everything; OnClose takes these steps back. The grid callback reads m_Equips or m_Props,
 * depending on the backpack toggle, so the matching list has to be rebuilt before the grid is
 * resized or refreshed. Event handlers redraw from the role's current data and do not rely on
 * event arguments.
 */
#include "src/ui/equip/UIEquipForm.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UITweens.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/Constant.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/framework/RedDotDefine.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

void BattlePause::Begin() {
    // A second Begin must not get past this line: it would store the paused scale of 0, and End
    // would then leave the game standing still.
    if (m_Paused || !dynamic_cast<ProcedureBattle*>(Platform::ProcedureManager::Instance().CurrentProcedure())) return;
    // The scale is remembered rather than assumed to be 1: a battle running at 2 goes to 0 here
    // and back to 2 in End.
    m_Scale = Platform::Time::TimeScale();
    Platform::Time::SetTimeScale(0.0f);
    m_Paused = true;
}

void BattlePause::End() {
    // Without a pause in effect nothing is restored, so a screen can call End on every close, also
    // when it was opened outside a battle.
    if (!m_Paused) return;
    Platform::Time::SetTimeScale(m_Scale);
    m_Paused = false;
}

void AdoptCellTemplate(Platform::RecycledView& grid, const char* templateName) {
    auto* scroll = grid.Node().GetComponent<Platform::ScrollRect>();
    if (!scroll || !scroll->Content) {
        Platform::Log::Error("The grid '{0}' has no content for its cells.", grid.Node().Path());
        return;
    }
    Platform::UINode& content = *scroll->Content;
    // The name is the key: a template already in the content is kept, so calling this again for
    // the same grid adds no second copy.
    if (content.Find(templateName)) return;
    Platform::UILayoutAsset cell = Platform::UILayout::Load(templateName);
    // The loaded root is moved into the content, which holds it from then on; cell.Root must not
    // be used afterwards.
    if (cell.Root) content.Adopt(std::move(cell.Root));
    else Platform::Log::Error("The cell template '{0}' does not load.", templateName);
}

void UIEquipForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Props.clear();
    m_CoinTxt = &Bind<Platform::Text>("m_CoinTxt");
    m_DiamondTxt = &Bind<Platform::Text>("m_DiamondTxt");
    m_LevelTxt = &Bind<Platform::Text>("m_LevelTxt");
    m_IconImg = &Bind<Platform::UIImage>("m_IconImg");
    m_AttackTxt = &Bind<Platform::Text>("m_AttackTxt");
    m_HealthTxt = &Bind<Platform::Text>("m_HealthTxt");
    m_ArrmorTxt = &Bind<Platform::Text>("m_ArrmorTxt");
    m_PeakBtn = &Bind<Platform::Button>("m_PeakBtn");
    m_PeakLevelTxt = &Bind<Platform::Text>("m_PeakLevelTxt");
    m_PeakRedPoint = &BindNode("m_PeakRedPoint");
    m_ToggleCheckTrans = &BindNode("m_ToggleCheckTrans");
    m_EquipPageToggle = &Bind<Platform::Toggle>("m_EquipPageToggle");
    m_EquipPageTxt = &Bind<Platform::Text>("m_EquipPageTxt");
    m_BackpackToggle = &Bind<Platform::Toggle>("m_BackpackToggle");
    m_CapacityTxt = &Bind<Platform::Text>("m_CapacityTxt");
    m_LoopView = &Bind<Platform::RecycledGrid>("m_LoopView");
    m_EffectTrans_1 = &BindNode("m_EffectTrans_1");
    m_EffectTrans_2 = &BindNode("m_EffectTrans_2");

    m_EquipViewItems.clear();
    // Slot nodes are found by the text of their EquipType, so renaming either side loses the slot.
    // A missing one is logged and left out, which makes the vector shorter; take the slot from the
    // cell's EquipType, not from its index.
    for (EquipType type : EquipData::SlotOrder) {
        Platform::UINode* found = BindNode("m_EquipViewItems").Find(Platform::EnumToText(type));
        if (!found) {
            Platform::Log::Error("The equipment screen has no slot {0}.", type);
            continue;
        }
        Platform::UINode& slot = *found;
        auto* cell = slot.GetComponent<EquipViewItem>();
        // The type is fixed when the cell is created; a cell already on the node keeps the one it
        // has.
        if (!cell) cell = slot.AddComponent<EquipViewItem>(type);
        m_EquipViewItems.push_back(cell);
    }
    m_PeakBtn->OnClick.AddListener([this] { OnClickOpenPeakPage(); });
    m_BackpackToggle->OnValueChanged.AddListener([this](bool on) { OnClickSwitchPack(on); });
    Bind<Platform::Button>("m_PropertyBtn").OnClick.AddListener([this] { OnClickOpenPropertyPage(); });
    Bind<Platform::Button>("m_HouseBtn").OnClick.AddListener([this] { OnClickOpenEquipHousePage(); });
    Bind<Platform::Button>("m_ResolveBtn").OnClick.AddListener([this] { OnClickOpenResolvePage(); });
    Platform::UINode& pages = BindNode("m_PageList");
    // Looks for Page0 to Page2 and skips those that are absent. The lambda copies i, as the loop
    // is long over when a click arrives.
    for (int i = 0; i < PageCount; ++i)
        if (Platform::UINode* page = pages.Find(Platform::Format("Page{0}", i)))
            if (auto* button = page->GetComponent<Platform::Button>()) button->OnClick.AddListener([this, i] { OnClickChangeEquipPage(i); });
    BindCloseButton(*this);

    // The template has to be in the content before the grid is set up, because the cell callback
    // requests cells by this name.
    AdoptCellTemplate(*m_LoopView, PackViewItem::EquipTemplate);
    // UpdateEquipList runs before InitGridView as its argument, so m_Equips is sorted and filled
    // by the time the callback can read it, and its result is the number of cells.
    m_LoopView->InitGridView(UpdateEquipList(), [this](Platform::RecycledGrid& grid, int index, int row, int column) {
        return OnGetItemByRowColumn(grid, index, row, column);
    });
}

void UIEquipForm::Subscribe(bool on) {
    auto& bus = Platform::EventBus::Instance();
    // m_Subscribed makes repeated calls with the same value do nothing, so a handler is never
    // registered twice. An event added to one branch needs its counterpart in the other.
    if (on && !m_Subscribed) {
        bus.Subscribe(Constant::GameEvent::RolePropertyChangeEventId, this, &UIEquipForm::UpdatePropertyView);
        bus.Subscribe(Constant::GameEvent::RoleEquipChangeEventId, this, &UIEquipForm::OnRoleEquipChange);
        bus.Subscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIEquipForm::OnBackpackEquipChange);
    } else if (!on && m_Subscribed) {
        bus.Unsubscribe(Constant::GameEvent::RolePropertyChangeEventId, this, &UIEquipForm::UpdatePropertyView);
        bus.Unsubscribe(Constant::GameEvent::RoleEquipChangeEventId, this, &UIEquipForm::OnRoleEquipChange);
        bus.Unsubscribe(Constant::GameEvent::BackpackEquipChangeEventId, this, &UIEquipForm::OnBackpackEquipChange);
    }
    m_Subscribed = on;
}

void UIEquipForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Subscribe(true);
    m_Pause.Begin();
    // Resets the page toggle without running its change listeners.
    m_EquipPageToggle->SetIsOnWithoutNotify(false);
    // -50 is the backpack side of the switch, the same position OnClickSwitchPack slides to for
    // true; it is set at once here, without a slide.
    m_ToggleCheckTrans->AnchoredPosition.X = -50.0f;
    const auto& role = PlayerData::RoleData;
    if (role) {
        m_LevelTxt->SetText(std::to_string(role->Level));
        m_CoinTxt->SetText(StaticUtility::LongToString_C(role->GetPropCount(PropType::Gold), 3));
        m_DiamondTxt->SetText(StaticUtility::LongToString_C(role->GetPropCount(PropType::Diamond), 3));
        m_IconImg->SetSprite(StaticUtility::GetCareerIcon(role->Career));
        // The peak button appears only once the role has reached MaxLevel.
        m_PeakBtn->Node().SetActive(role->Level >= RoleData::MaxLevel);
        // Page indexes start at 0 and labels at 1: index 0 reads "装备页1".
        m_EquipPageTxt->SetText(Platform::Format("装备页{0}", role->EquipPageIndex + 1));
    }
    UpdateEquipView();
    UpdatePropertyView();
    // Has to come before the toggle is handled, since UpdatePackView sizes the grid from m_Equips.
    UpdateEquipList();
    // Each opening starts on the backpack. Switching the toggle on reaches UpdatePackView through
    // its listener; a toggle that is already on reports no change, so the update is called
    // directly.
    if (!m_BackpackToggle->IsOn()) m_BackpackToggle->SetIsOn(true);
    else UpdatePackView();
    m_LoopView->RefreshAllShownItem();
    m_LoopView->MovePanelToItemIndex(0, -20.0f);
    auto& dots = RedDotManager::Singleton();
    // Bound before the trigger below, so that the first result already reaches this screen. The
    // lambda holds this, which is why OnClose has to unbind the name.
    dots.BindRedDotName(RedDotNames::PEAK_LEVEL, [this](const std::string& name, int result, RedDotType type) {
        OnRedDotRefresh(name, result, type);
    });
    dots.TriggerRedDotNameUpdate(RedDotNames::PEAK_LEVEL);
}

void UIEquipForm::OnResume() {
    UGuiForm::OnResume();
    // This is the only place where the screen writes the peak level; without a role or its
    // PeakDotData the text stays as it was.
    if (const auto& role = PlayerData::RoleData; role && role->PeakDotData)
        m_PeakLevelTxt->SetText(std::to_string(role->PeakDotData->PeakLevel));
}

void UIEquipForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Per frame, not per second, so the rings also turn while a battle is paused.
    m_EffectTrans_1->LocalRotation += 0.5f;
    m_EffectTrans_2->LocalRotation -= 0.5f;
}

void UIEquipForm::OnClose(bool isShutdown, const std::any& userData) {
    Subscribe(false);
    // Restores the time scale that OnOpen's pause stored; leaving this out would keep the battle
    // frozen after the screen has gone.
    m_Pause.End();
    m_Props.clear();
    m_Equips.clear();
    if (const auto& role = PlayerData::RoleData) role->ResaveData(true, false);
    RedDotManager::Singleton().UnbindRedDotName(RedDotNames::PEAK_LEVEL);
    // The base class closes last, after the screen has dropped its own subscriptions, pause and
    // lists.
    UGuiForm::OnClose(isShutdown, userData);
}

void UIEquipForm::OnClickOpenPropertyPage() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIPropertyForm);
}
void UIEquipForm::OnClickOpenPeakPage() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIPeakForm);
}
void UIEquipForm::OnClickOpenEquipHousePage() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIHouseEquipForm);
}
void UIEquipForm::OnClickOpenResolvePage() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIResolveForm);
}

void UIEquipForm::OnClickSwitchPack(bool value) {
    ClickSound();
    // Stops a slide still under way, so that quick toggling does not leave two tweens pulling the
    // mark to opposite sides.
    Platform::Tweens::Kill(m_ToggleCheckTrans);
    // During a paused battle the time scale is 0; SetUpdate(true) makes the slide run
    // independently of it.
    Platform::UITweens::AnchorPosX(*m_ToggleCheckTrans, value ? -50.0f : 50.0f, 0.1f).SetUpdate(true);
    UpdatePackView();
}

int UIEquipForm::UpdateEquipList() {
    const auto& role = PlayerData::RoleData;
    if (!role || !role->EquipData) {
        // Without a role the screen still shows an empty backpack of standard size, so the grid
        // gets a valid count.
        m_Equips.clear();
        m_CapacityTxt->SetText(EquipScreens::CapacityText(0, EquipData::BackpackCapacity));
        return EquipData::BackpackCapacity;
    }
    auto& backpack = role->EquipData->BackpackItems;
    // Sorts the role's own backpack in place, not a copy, so the new order stays in the data after
    // the screen closes. The stable sort keeps items that compare equal from changing places
    // between refreshes.
    std::stable_sort(backpack.begin(), backpack.end(), EquipItemComparer(role->EquipData.get()));
    m_Equips = EquipScreens::Shown(backpack);
    // The label counts every backpack entry, including those Shown leaves out, because they take
    // up room as well.
    const int count = static_cast<int>(backpack.size());
    const int capacity = role->GetBackpackCapacity();
    m_CapacityTxt->SetText(EquipScreens::CapacityText(count, capacity));
    // One cell per shown item, but never fewer than the capacity: 30 items at a capacity of 110
    // give 110 cells, and 115 shown items give 115.
    return std::max(static_cast<int>(m_Equips.size()), capacity);
}

void UIEquipForm::UpdateEquipView() {
    const auto& role = PlayerData::RoleData;
    for (EquipViewItem* cell : m_EquipViewItems) {
        EquipData::ItemPtr worn;
        if (role && role->EquipData)
            if (auto it = role->EquipData->EquipedData.find(cell->EquipType()); it != role->EquipData->EquipedData.end()) worn = it->second;
        // A worn item without a row is drawn as an empty slot; it stays in EquipedData.
        if (worn && !EquipScreens::RowOf(*worn)) worn = nullptr;
        cell->UpdateView(worn, this);
    }
}

// The arguments are not needed: all slots are compared again, and a cell whose item is unchanged
// returns without redrawing its looks.
void UIEquipForm::OnRoleEquipChange(const DREquip*, EquipType) { UpdateEquipView(); }

void UIEquipForm::UpdatePropertyView() {
    const auto& manager = PlayerData::PropertyManager;
    // Without a property manager the three values read 0; fractions are cut by CutToInt before
    // display.
    auto value = [&](PropertyType type) { return manager ? CutToInt(manager->GetProperty(type, true)) : 0; };
    m_ArrmorTxt->SetText(std::to_string(value(PropertyType::Armor)));
    m_AttackTxt->SetText(std::to_string(value(PropertyType::Attack)));
    m_HealthTxt->SetText(std::to_string(value(PropertyType::Health)));
}

void UIEquipForm::UpdatePackView() {
    int count = 0;
    if (ShowsBackpack()) {
        count = std::max(static_cast<int>(m_Equips.size()), EquipData::BackpackCapacity);
    } else {
        m_Props.clear();
        if (const auto& role = PlayerData::RoleData) {
            // Walks the enum values from CommonMat to RebirthStone, both included, so a prop type
            // placed outside that range does not appear in the grid. The order of the enum is
            // therefore part of this rule.
            for (int t = static_cast<int>(PropType::CommonMat); t <= static_cast<int>(PropType::RebirthStone); ++t) {
                const auto type = static_cast<PropType>(t);
                // These four are left out even when held; gold and diamonds have their own texts
                // on this screen.
                if (type == PropType::SoulStone || type == PropType::Gold || type == PropType::Diamond || type == PropType::NoAD) continue;
                if (role->GetPropCount(type) >= 1) m_Props.push_back(type);
            }
        }
        auto quality = [](PropType type) {
            const DRPropData* row = EquipScreens::PropRow(type);
            // A prop without a row counts as quality 0 and sorts behind those of higher quality.
            return row ? static_cast<int>(row->Quality) : 0;
        };
        // Highest quality first, with ties left in enum order: qualities 2, 4, 2 become 4, 2, 2,
        // and the two equal ones keep their sequence.
        std::stable_sort(m_Props.begin(), m_Props.end(), [&](PropType a, PropType b) { return quality(a) > quality(b); });
        count = static_cast<int>(m_Props.size());
    }
    if (m_LoopView->ItemCount() != count) m_LoopView->SetItemCount(count, false);
    // Needed even when the count has not changed, since the same number of cells may now stand for
    // other content.
    m_LoopView->RefreshAllShownItem();
}

Platform::UINode* UIEquipForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int, int) {
    Platform::UINode* node = grid.NewListViewItem(PackViewItem::EquipTemplate);
    // Cells are named by their position, so a driver finds the n-th cell shown.
    if (node) node->SetName(Platform::Format("{0}_{1}", PackViewItem::EquipTemplate, itemIndex + 1));
    PackViewItem* cell = PackViewItem::Of(node);
    // Of returns null only for a null node, so this passes on that the grid gave no cell.
    if (!cell) return node;
    if (ShowsBackpack()) {
        // Cells past the end of the list are drawn empty: with 30 items, index 29 is the last
        // filled cell and index 30 the first empty one.
        const bool inList = itemIndex >= 0 && itemIndex < static_cast<int>(m_Equips.size());
        cell->UpdateView(inList ? m_Equips[static_cast<size_t>(itemIndex)] : nullptr, PropType::None, this);
    } else if (itemIndex >= 0 && itemIndex < static_cast<int>(m_Props.size())) {
        cell->UpdateView(nullptr, m_Props[static_cast<size_t>(itemIndex)], this);
    } else {
        cell->UpdateView(nullptr, PropType::None, this);
    }
    return node;
}

PackViewItem* UIEquipForm::ShownCell(int index) const {
    // An index out of view gives a null node, which Of passes through as null.
    return PackViewItem::Of(m_LoopView->ShownItemByIndex(index));
}

void UIEquipForm::OnBackpackEquipChange() {
    // The list and the capacity label are rebuilt even while props are shown, so the backpack is
    // current when the player switches back.
    const int count = UpdateEquipList();
    // The count belongs to the backpack; applying it while props are shown would give the prop
    // grid the wrong number of cells.
    if (ShowsBackpack() && m_LoopView->ItemCount() != count) m_LoopView->SetItemCount(count, false);
    m_LoopView->RefreshAllShownItem();
}

void UIEquipForm::OnClickChangeEquipPage(int index) {
    // Checked before anything changes, so a refused click leaves the toggle, the label and the
    // slots as they were.
    if (EquipScreens::HardLevelLocked()) {
        UITipForm::ShowTip("高难度关卡，禁止此操作");
        return;
    }
    m_EquipPageToggle->SetIsOnWithoutNotify(false);
    const auto& role = PlayerData::RoleData;
    // The label and slots follow only if the role accepts the change; index 2 then reads "装备页3".
    // The toggle above is reset either way.
    if (role && role->ChangeEquipPage(index)) {
        m_EquipPageTxt->SetText(Platform::Format("装备页{0}", index + 1));
        UpdateEquipView();
    }
}

// Any positive result shows the dot; zero or less hides it.
void UIEquipForm::OnRedDotRefresh(const std::string&, int result, RedDotType) { m_PeakRedPoint->SetActive(result > 0); }

}  // namespace GameLogic

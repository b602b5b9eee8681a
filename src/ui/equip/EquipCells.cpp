/*
 * Turns item data into what the cells of the equipment screens show, and holds the small rules
 * those screens share. A cell shows an item, a prop or nothing, and keeps that state in
 * m_EquipData and m_PropType, which a later click reads to choose between handing the item to the
 * screen, opening the details and doing nothing. Grids reuse cells, so an update has to set or
 * clear each marker that the previous content may have left on. Widgets are looked up by node name
 * and may be null, which is why they are checked at each use.
 */
#include "src/ui/equip/EquipCells.h"

#include <algorithm>
#include <exception>
#include <set>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/equip/UIEquipInforForm.h"
#include "src/ui/framework/UGuiForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

// ---- Shared rules of the equipment screens ----

const DREquip* EquipScreens::RowOf(const GameLogic::EquipData::EquipItemData& item) {
    const DREquip* row = item.Config();
    if (!row) {
        // Cells ask for the row whenever they are redrawn, so without this set one item without a
        // row would fill the log. It is kept until the program ends and has no lock.
        static std::set<int32_t> logged;
        if (logged.insert(item.EquipId).second)
            Platform::Log::Error("Equipment {0} has no equipment row; it is kept in the save and not shown.", item.EquipId);
    }
    return row;
}

std::vector<GameLogic::EquipData::ItemPtr> EquipScreens::Shown(const std::vector<GameLogic::EquipData::ItemPtr>& items) {
    std::vector<GameLogic::EquipData::ItemPtr> shown;
    shown.reserve(items.size());
    // Null entries are dropped as well, so an index into the result is not an index into the
    // source list.
    for (const auto& item : items)
        if (item && RowOf(*item)) shown.push_back(item);
    return shown;
}

bool EquipScreens::HardLevelLocked() {
    const IGame* game = IGame::Instance;
    // No game, a finished one and training all leave equipment free to change, as does a level
    // without a configuration row below.
    if (!game || game->IsGameOver() || game->Mode() == GameMode::Training) return false;
    const DRBattleLevel* level = game->Config();
    return level && !level->ChangeEquip;
}

bool EquipScreens::FitsCareer(const DREquip& row) {
    // An empty list also means every career. Only the first entry is tested for None; further down
    // the list None is compared like any other career.
    if (row.Career.empty() || row.Career.front() == RoleCareer::None) return true;
    // With no role loaded, a row restricted to some careers fits nobody.
    const auto& role = PlayerData::RoleData;
    return role && std::find(row.Career.begin(), row.Career.end(), role->Career) != row.Career.end();
}

std::string EquipScreens::CapacityText(int count, int capacity) {
    // With a capacity of 110, a count of 109 keeps the normal colour, while 110 and anything above
    // it turn red.
    return count < capacity ? Platform::Format("容量：<color=#F4D487>{0}/{1}</color>", count, capacity)
                            : Platform::Format("容量：<color=red>{0}/{1}</color>", count, capacity);
}

// ---- PackViewItem ----

using EquipScreens::Find;
using EquipScreens::PropRow;

using EquipScreens::SetSpecialFrame;

void EquipScreens::SetSpecialFrame(Platform::UIImage* special, EquipQuality quality) {
    if (!special) return;
    const bool shown = quality == EquipQuality::Mythic || quality == EquipQuality::Inherit;
    special->Node().SetActive(shown);
    if (shown) special->SetSprite(quality == EquipQuality::Mythic ? "Frame_Type1_07_Red" : "Frame_Type1_07_Yellow");
}

const DRPropData* EquipScreens::PropRow(PropType type) {
    // A failing table read ends here as null, so a cell draws the prop with no icon and the frame
    // of quality None instead of letting the exception leave the redraw.
    try {
        return ConfigSystem::Instance().Tables().DRPropDataTable().GetOrDefault(type);
    } catch (const std::exception& e) {
        Platform::Log::Error("The prop table cannot be read: {0}", e.what());
        return nullptr;
    }
}

PackViewItem::PackViewItem(Platform::UINode& node) : UIComponent(node) {
    m_Obj = node.FindDeep("m_Obj");
    m_FrameImg = Find<Platform::UIImage>(node, "m_FrameImg");
    m_SpecialImg = Find<Platform::UIImage>(node, "m_SpecialImg");
    m_Icon = Find<Platform::UIImage>(node, "m_Icon");
    m_InforTxt = Find<Platform::Text>(node, "m_InforTxt");
    m_GodTxt = Find<Platform::Text>(node, "m_GodTxt");
    m_NewCanvas = Find<Platform::CanvasGroup>(node, "m_NewCanvas");
    m_UpCanvas = Find<Platform::CanvasGroup>(node, "m_UpCanvas");
    m_ResolveCanvas = Find<Platform::CanvasGroup>(node, "m_ResolveCanvas");
    m_LockCanvas = Find<Platform::CanvasGroup>(node, "m_LockCanvas");
    m_OtherCareerCanvas = Find<Platform::CanvasGroup>(node, "m_OtherCareerCanvas");
    // The order of the children is the order in which stars light up; a child without a canvas
    // group is passed over.
    if (Platform::UINode* stars = node.FindDeep("m_Stars"))
        for (const auto& star : stars->Children())
            if (auto* group = star->GetComponent<Platform::CanvasGroup>()) m_Stars.push_back(group);
    if (auto* button = node.GetComponent<Platform::Button>()) button->OnClick.AddListener([this] { OnClick(); });
}

PackViewItem* PackViewItem::Of(Platform::UINode* node) {
    if (!node) return nullptr;
    // The existing component must be reused: each new one adds its own listener to the button, so
    // a second one on the node would handle the same click twice.
    if (auto* cell = node->GetComponent<PackViewItem>()) return cell;
    return node->AddComponent<PackViewItem>();
}

// Markers are switched by alpha and their nodes stay active. Shows and StarCount read that same
// alpha back, so a marker hidden in another way would still count as shown.
void PackViewItem::Show(Platform::CanvasGroup* group, bool on) {
    if (group) group->Alpha = on ? 1.0f : 0.0f;
}

int PackViewItem::StarCount() const {
    return static_cast<int>(std::count_if(m_Stars.begin(), m_Stars.end(), [](const auto* s) { return Shows(s); }));
}

void PackViewItem::UpdateView(const GameLogic::EquipData::ItemPtr& equipData, PropType type, UGuiForm* form) {
    m_Form = form;
    // An item takes precedence: when both an item and a prop type are passed, the type is ignored.
    if (equipData) {
        if (m_Obj) m_Obj->SetActive(true);
        UpdateEquipView(equipData, form);
    } else if (type == PropType::None) {
        // Both fields are cleared so that a click on the empty cell opens nothing.
        m_EquipData = nullptr;
        m_PropType = PropType::None;
        if (m_Obj) m_Obj->SetActive(false);
    } else {
        if (m_Obj) m_Obj->SetActive(true);
        // UpdatePropView does not touch the career marker or the stars, so they are cleared here
        // in case the reused cell last showed an item.
        Show(m_OtherCareerCanvas, false);
        for (auto* star : m_Stars) Show(star, false);
        UpdatePropView(type);
    }
}

void PackViewItem::ShowItemLooks(const GameLogic::EquipData::EquipItemData& item, const DREquip* row) {
    const int stars = item.ImmortalTypes ? static_cast<int>(item.ImmortalTypes->size()) : 0;
    // Three entries in ImmortalTypes light the first three stars and darken the rest; entries
    // beyond the number of star nodes have no effect.
    for (size_t i = 0; i < m_Stars.size(); ++i) Show(m_Stars[i], static_cast<int>(i) < stars);
    if (m_Icon) m_Icon->SetSprite(row ? row->Icon : std::string());
    if (m_FrameImg) m_FrameImg->SetSprite(StaticUtility::GetQualityBg(item.GetQuality(row)));
    SetSpecialFrame(m_SpecialImg, item.Quality);
    // The level gives way as soon as ImmortalTypes is set, even if it holds no entries; otherwise
    // level 12 reads "12级".
    if (m_InforTxt) m_InforTxt->SetText(item.ImmortalTypes ? std::string() : Platform::Format("{0}级", item.EquipLevel));
    if (m_GodTxt) m_GodTxt->SetText(item.IsGold ? "强化" : "");
}

void PackViewItem::UpdateEquipView(const GameLogic::EquipData::ItemPtr& data, UGuiForm* form) {
    if (!data) return;
    m_Form = form;
    m_EquipData = data;
    m_PropType = PropType::None;
    const DREquip* row = EquipScreens::RowOf(*data);
    Show(m_NewCanvas, data->IsNew);
    const auto* owner = dynamic_cast<const IEquipCellOwner*>(form);
    // A worn item looks locked only on a screen that implements IEquipCellOwner and asks for it. A
    // null form or any other screen makes the cast null, leaving IsLock alone to decide.
    Show(m_LockCanvas, data->IsLock || (data->IsEquiped && owner && owner->LocksWornItems()));
    // Reads m_EquipData, so it has to come after the assignment above.
    ResolveView();
    Show(m_OtherCareerCanvas, row && !EquipScreens::FitsCareer(*row));
    ShowItemLooks(*data, row);
    bool better = false;
    if (const auto& role = PlayerData::RoleData; role && role->EquipData && row) {
        auto worn = role->EquipData->EquipedData.find(row->EquipType);
        const GameLogic::EquipData::ItemPtr wornItem = worn != role->EquipData->EquipedData.end() ? worn->second : nullptr;
        // An empty slot makes any item with a row better. Against a worn Epic of power 900, an
        // item of 1000 gets the marker and one of 900 does not; a worn item above Epic never
        // yields to power.
        better = !wornItem || (wornItem->Quality <= EquipQuality::Epic && wornItem->GetPower() < data->GetPower());
    }
    Show(m_UpCanvas, better);
}

void PackViewItem::UpdatePropView(PropType type) {
    const auto& role = PlayerData::RoleData;
    // The count is written before the early return because it can change while the cell keeps
    // showing the same prop.
    if (m_InforTxt) m_InforTxt->SetText(StaticUtility::LongToString_C(role ? role->GetPropCount(type) : 0, 3));
    // Both tests matter: the rest may be skipped only if the cell already shows this prop and no
    // item.
    if (m_PropType == type && !m_EquipData) return;
    m_EquipData = nullptr;
    if (m_GodTxt) m_GodTxt->SetText("");
    m_PropType = type;
    Show(m_NewCanvas, false);
    Show(m_UpCanvas, false);
    Show(m_LockCanvas, false);
    Show(m_ResolveCanvas, false);
    const DRPropData* row = PropRow(type);
    if (m_Icon) m_Icon->SetSprite(row ? row->Icon : std::string());
    // SuitBox is drawn with the frame of quality None whatever its row says, the same as a prop
    // without a row.
    const EquipQuality quality = type == PropType::SuitBox || !row ? EquipQuality::None : row->Quality;
    if (m_FrameImg) m_FrameImg->SetSprite(StaticUtility::GetQualityBg(quality));
    SetSpecialFrame(m_SpecialImg, quality);
}

void PackViewItem::ResolveView() { Show(m_ResolveCanvas, m_EquipData && m_EquipData->CanResolve()); }

void PackViewItem::UpdateLockView() {
    if (!m_EquipData) return;
    Show(m_LockCanvas, m_EquipData->IsLock);
    ResolveView();
}

void PackViewItem::OnClick() {
    if (m_Form) m_Form->PlayUISound(1000);
    // The flag is cleared on the item itself, before the screen or the details receive it, so
    // later redraws do not mark it as new again.
    if (m_EquipData) m_EquipData->IsNew = false;
    Show(m_NewCanvas, false);
    // Only an owner that does not select in the details takes the item directly. Props, other
    // screens and cells without a form go on to the details below.
    if (auto* owner = dynamic_cast<IEquipCellOwner*>(m_Form); owner && m_EquipData && !owner->SelectsInDetails()) {
        owner->OnCellSelected(m_EquipData);
        return;
    }
    if (!m_EquipData && m_PropType == PropType::None) return;
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIEquipInforForm,
                            UIEquipInforForm::InforViewData(this, m_EquipData, m_PropType, m_Form));
}

// ---- EquipViewItem ----

EquipViewItem::EquipViewItem(Platform::UINode& node, GameLogic::EquipType type) : PackViewItem(node), m_EquipType(type) {}

// Hides the three-argument UpdateView of the base class instead of overriding it, so a call
// through a PackViewItem pointer does not reach this one.
void EquipViewItem::UpdateView(const GameLogic::EquipData::ItemPtr& data, UGuiForm* form) {
    m_Form = form;
    if (!data) {
        m_EquipData = nullptr;
        if (m_Obj) m_Obj->SetActive(false);
        return;
    }
    if (m_Obj) m_Obj->SetActive(true);
    // Compared by pointer: the same item object is not drawn again here, whatever changed inside
    // it. An emptied slot has its pointer reset above, so putting the same item back does draw it.
    if (data == m_EquipData) return;
    m_EquipData = data;
    ShowItemLooks(*data, EquipScreens::RowOf(*data));
    Show(m_LockCanvas, data->IsLock);
}

}  // namespace GameLogic

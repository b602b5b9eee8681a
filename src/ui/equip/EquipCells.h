#pragma once
// The item cells of every equipment screen: PackViewItem shows one backpack, warehouse or prop
// cell, EquipViewItem one worn slot. A cell routes its click through the screen it belongs to: a
// screen that selects items (refine, cast, craft, enchanting) implements IEquipCellOwner; any other
// screen, or none, gets the item details. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/EquipData.h"

namespace GameLogic {

class DREquip;
class DRPropData;
class UGuiForm;

// A screen whose item cells pick items for it instead of opening the details.
class IEquipCellOwner {
public:
    virtual ~IEquipCellOwner() = default;
    virtual void OnCellSelected(const EquipData::ItemPtr& item) = 0;
    // Whether its cells show a worn item as locked (the item may not be used there).
    virtual bool LocksWornItems() const { return false; }
    // Whether a cell's click opens the item details first, whose select button hands the item over.
    virtual bool SelectsInDetails() const { return false; }
};

namespace EquipScreens {
// The equipment row of an item, or null; a missing row is logged once per equipment id.
const DREquip* RowOf(const EquipData::EquipItemData& item);
// The items of a list that have an equipment row, in list order: an item without one is kept in
// the save but left out of the grids.
std::vector<EquipData::ItemPtr> Shown(const std::vector<EquipData::ItemPtr>& items);
// While a battle of a level that forbids changes runs (not in training).
bool HardLevelLocked();
// Whether the role in play may wear the row (its career list starts with None or holds the career).
bool FitsCareer(const DREquip& row);
// The backpack capacity label: its count red once the backpack is full.
std::string CapacityText(int count, int capacity);
// The prop row of a type, or null (logged when the table cannot be read).
const DRPropData* PropRow(PropType type);
// The extra frame of Mythic (red) and Inherit (yellow) items; hidden for the others.
void SetSpecialFrame(Platform::UIImage* special, EquipQuality quality);
// The component T of the first node of that name below root, or null.
template <class T>
T* Find(Platform::UINode& root, std::string_view name) {
    Platform::UINode* node = root.FindDeep(name);
    return node ? node->GetComponent<T>() : nullptr;
}
}  // namespace EquipScreens

class PackViewItem : public Platform::UIComponent {
public:
    static constexpr const char* EquipTemplate = "PackViewItemPrefab_Equip";
    static constexpr const char* ResolveTemplate = "PackViewItemPrefab_Resolve";

    explicit PackViewItem(Platform::UINode& node);
    // The cell component of a row node, made on first use.
    static PackViewItem* Of(Platform::UINode* node);

    // An item, a prop (item null) or nothing (item null, type None: an empty cell).
    void UpdateView(const GameLogic::EquipData::ItemPtr& equipData, PropType type, UGuiForm* form);
    void UpdateEquipView(const GameLogic::EquipData::ItemPtr& data, UGuiForm* form);
    void UpdatePropView(PropType type);
    void ResolveView();
    void UpdateLockView();
    void OnClick();

    const GameLogic::EquipData::ItemPtr& EquipData() const { return m_EquipData; }
    PropType Prop() const { return m_PropType; }
    UGuiForm* Form() const { return m_Form; }
    // Whether a marker is shown (tests and the autopilot read what the cell shows).
    bool ShowsNew() const { return Shows(m_NewCanvas); }
    bool ShowsUp() const { return Shows(m_UpCanvas); }
    bool ShowsResolve() const { return Shows(m_ResolveCanvas); }
    bool ShowsLock() const { return Shows(m_LockCanvas); }
    bool ShowsOtherCareer() const { return Shows(m_OtherCareerCanvas); }
    int StarCount() const;
    bool IsEmpty() const { return m_Obj && !m_Obj->ActiveSelf(); }
    Platform::Text* InforTxt() const { return m_InforTxt; }
    Platform::Text* GodTxt() const { return m_GodTxt; }
    Platform::UIImage* Icon() const { return m_Icon; }
    Platform::UIImage* Frame() const { return m_FrameImg; }
    Platform::UIImage* Special() const { return m_SpecialImg; }
    const char* TypeName() const override { return "PackViewItem"; }

protected:
    static void Show(Platform::CanvasGroup* group, bool on);
    static bool Shows(const Platform::CanvasGroup* group) { return group && group->Alpha > 0.0f; }
    void ShowItemLooks(const GameLogic::EquipData::EquipItemData& item, const DREquip* row);

    Platform::UINode* m_Obj = nullptr;
    Platform::UIImage* m_FrameImg = nullptr;
    Platform::UIImage* m_SpecialImg = nullptr;
    Platform::UIImage* m_Icon = nullptr;
    Platform::Text* m_InforTxt = nullptr;
    Platform::Text* m_GodTxt = nullptr;
    Platform::CanvasGroup* m_NewCanvas = nullptr;
    Platform::CanvasGroup* m_UpCanvas = nullptr;
    Platform::CanvasGroup* m_ResolveCanvas = nullptr;
    Platform::CanvasGroup* m_LockCanvas = nullptr;
    Platform::CanvasGroup* m_OtherCareerCanvas = nullptr;
    std::vector<Platform::CanvasGroup*> m_Stars;
    GameLogic::EquipData::ItemPtr m_EquipData;
    PropType m_PropType = PropType::None;
    UGuiForm* m_Form = nullptr;
};

// A worn slot: the slot's item or nothing; only the looks and the lock marker follow the item.
class EquipViewItem : public PackViewItem {
public:
    EquipViewItem(Platform::UINode& node, GameLogic::EquipType type);
    void UpdateView(const GameLogic::EquipData::ItemPtr& data, UGuiForm* form);
    GameLogic::EquipType EquipType() const { return m_EquipType; }
    const char* TypeName() const override { return "EquipViewItem"; }

private:
    GameLogic::EquipType m_EquipType;
};

}  // namespace GameLogic

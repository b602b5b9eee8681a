#pragma once
// The gem screen (form 29): the equipment types with their sockets, the sockets of the selected
// type, a page that offers the properties a socket may take (socket or switch), and an upgrade
// page. The rules (GemData) pay and refuse; the screen shows their results. Main thread only.
#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/ui/UIRecycled.h"
#include "platform/ui/UIWidgets.h"
#include "src/config/ConfigEnums.h"
#include "src/data/RoleRecords.h"
#include "src/ui/framework/UGuiForm.h"

namespace GameLogic {

class DREquipTypeGem;
class DRGemProperty;

// The colour of a gem type, the tint of its pictures.
Platform::Color GemColor(GemType type);
// "Tex_Gem_{level}".
std::string GemSprite(int level);

// One socket slot of the selected equipment type. Its socket index is in its node name
// ("GemSlot{slot}_Socket{index}"), so the layout decides which slot shows which socket.
class GemViewItem : public Platform::UIComponent {
public:
    enum class State { Locked = 0, Empty = 1, Filled = 2 };
    static constexpr Platform::Color m_Color{0.5f, 0.4f, 0.35f, 1.0f};

    explicit GemViewItem(Platform::UINode& node);
    static GemViewItem* Of(Platform::UINode* node);
    const char* TypeName() const override { return "GemViewItem"; }

    void Init(std::function<void(GemViewItem*)> call);
    void UpdateView(const DREquipTypeGem& equipGemConfig, bool select);
    // Shows the socket's present record (after a socket, switch or upgrade).
    void RefreshView(EquipType pos);
    int GetGemLevel() const;
    PropertyType GetGemProperty() const;

    int m_Index = 0;
    Platform::Toggle* m_Toggle = nullptr;
    Platform::UIImage* m_IconImg = nullptr;
    Platform::Text* m_TipTxt = nullptr;
    Platform::UINode* m_PropertyObj = nullptr;
    Platform::Text* m_PropertyValueTxt = nullptr;
    std::function<void(GemViewItem*)> m_CallBack;
    State GemState = State::Locked;
    const GameLogic::GemData::PosGemData* GemData = nullptr;
    const DRGemProperty* GemConfig = nullptr;
    int GemIndex() const { return m_Index; }

private:
    void ShowRecord(EquipType pos);
    void OnToggle(bool on);
};

// One equipment type of the list; its type is in its node name ("EquipGem_{EquipType}").
class EquipGemViewItem : public Platform::UIComponent {
public:
    explicit EquipGemViewItem(Platform::UINode& node);
    static EquipGemViewItem* Of(Platform::UINode* node);
    const char* TypeName() const override { return "EquipGemViewItem"; }

    void Init(std::function<void(EquipGemViewItem*)> call);
    void UpdateView(bool isSelect);
    // The socket image of one socket: its gem's picture, or hidden when empty.
    void RefreshView(int index, const GemData::PosGemData* data, const DRGemProperty* config);
    EquipType GetEquipType() const { return m_EquipType; }

    EquipType m_EquipType = EquipType::Head;
    bool m_Valid = false;
    std::vector<Platform::UIImage*> m_GemItems;
    Platform::Toggle* m_Toggle = nullptr;
    std::function<void(EquipGemViewItem*)> m_Callback;

private:
    void OnToggle(bool on);
};

// One offered property of the property page (template "GemItem").
class GemListViewItem : public Platform::UIComponent {
public:
    static constexpr const char* Template = "GemItem";
    explicit GemListViewItem(Platform::UINode& node);
    static GemListViewItem* Of(Platform::UINode* node);
    const char* TypeName() const override { return "GemListViewItem"; }

    void Init(std::function<void(PropertyType)> call);
    void UpdateView(PropertyType type, int level, bool isSelect);
    void OnDisable() override;

    Platform::Toggle* m_Toggle = nullptr;
    Platform::UIImage* m_Frame = nullptr;
    Platform::UIImage* m_GemIcon = nullptr;
    Platform::Text* m_GemNameTxt = nullptr;
    Platform::Text* m_GemValueTxt = nullptr;
    PropertyType m_Type = PropertyType::None;
    std::function<void(PropertyType)> m_Callback;
};

class UIGemForm : public UGuiForm {
public:
    static constexpr int SocketSlots = 4;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnResume() override;

    void OnClickOpenGemsPage();
    void OnClickAddGem();
    void OnClickOpenUpgradePage();
    void OnClickUpgradeGem();
    void OnClickGetProp();
    void OnClickEquipType(EquipGemViewItem* item);
    void OnClickGem(GemViewItem* item);
    void OnClickSelectGem(PropertyType type);

    // The offer for a socket of a type: the type's properties with the group entries expanded for
    // the career, less the gem's present property.
    static std::vector<PropertyType> OfferedProperties(const DREquipTypeGem& config, RoleCareer career, PropertyType current);
    // The frame quality of a gem level's picture.
    static EquipQuality LevelQuality(int level);

    // For drivers and tests.
    const std::vector<EquipGemViewItem*>& EquipItems() const { return m_EquipItems; }
    const std::vector<GemViewItem*>& GemItems() const { return m_GemItems; }
    EquipGemViewItem* SelectedEquip() const { return m_EquipItem; }
    GemViewItem* SelectedGem() const { return m_GemItem; }
    const std::vector<PropertyType>& Propertys() const { return m_Propertys; }
    PropertyType SelectProperty() const { return m_SelectProperty; }
    Platform::RecycledList* ScrollView() const { return m_ScrollView; }
    Platform::Text* Field(std::string_view name) const;
    Platform::UINode* Object(std::string_view name) const;
    Platform::UIImage* UpgradeGem(int element) const { return m_UpgradeGems[static_cast<size_t>(element & 1)]; }

private:
    void WriteCounts();
    void RefreshUpgradePage();
    void ShowSocketButtons();
    const DREquipTypeGem* ConfigOf(EquipType type) const;
    Platform::UINode* OnGetItem(Platform::RecycledList& list, int index);

    Platform::Text* m_CoinTxt = nullptr;
    Platform::Text* m_GemTxt = nullptr;
    std::vector<GemViewItem*> m_GemItems;
    Platform::UINode* m_GemBtnsObj = nullptr;
    Platform::UINode* m_AddGemObj = nullptr;
    Platform::Text* m_LockTipTxt = nullptr;
    std::vector<EquipGemViewItem*> m_EquipItems;
    Platform::ScrollRect* m_EquipScroll = nullptr;
    Platform::UINode* m_GemsPage = nullptr;
    Platform::RecycledList* m_ScrollView = nullptr;
    Platform::ToggleGroup* m_ListGroup = nullptr;
    Platform::UIImage* m_GemIcon = nullptr;
    Platform::Text* m_GemNameTxt = nullptr;
    Platform::Text* m_GemValueTxt = nullptr;
    Platform::Text* m_AddGemBtnTxt = nullptr;
    Platform::Text* m_AddGemCostTxt = nullptr;
    Platform::UINode* m_UpgradePage = nullptr;
    std::vector<Platform::UIImage*> m_UpgradeGems{nullptr, nullptr};
    std::vector<Platform::Text*> m_UpgradeGemNameTxts{nullptr, nullptr};
    std::vector<Platform::Text*> m_UpgradeGemValueTxts{nullptr, nullptr};
    Platform::Text* m_NeedGemTxt = nullptr;
    Platform::UINode* m_FlashObj = nullptr;

    GemViewItem* m_GemItem = nullptr;
    EquipGemViewItem* m_EquipItem = nullptr;
    const DREquipTypeGem* m_EquipGemConfig = nullptr;
    std::vector<PropertyType> m_Propertys;
    PropertyType m_SelectProperty = PropertyType::None;
    // The role the slots were built for: another role in play rebuilds them on the next opening.
    const void* m_BuiltFor = nullptr;
};

}  // namespace GameLogic

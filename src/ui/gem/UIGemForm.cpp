/*
 * Drives the gem screen: choosing an equipment type, then one of its sockets, then inserting,
 * swapping or upgrading the gem there. The choice travels through callbacks: an EquipGemViewItem
 * reports to OnClickEquipType, which redraws the GemViewItem slots, and the chosen slot reports to
 * OnClickGem, which sets the buttons. m_EquipItem, m_EquipGemConfig, m_GemItem and
 * m_SelectProperty hold the current choice for the click handlers. After AddGem or UpgradeGem
 * succeeds, the slot must reread its record before the equipment row is redrawn, because the row
 * takes its data from the slot. OnInit binds the widgets and must run before OnOpen.
 */
#include "src/ui/gem/UIGemForm.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigSystem.h"
#include "src/data/EquipTip.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/SoundExtension.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/UIExtension.h"

namespace GameLogic {

namespace {

constexpr const char* LockIcon = "stage_lock_icon";
constexpr const char* EmptyIcon = "pictoicon_tool_3";
constexpr const char* OnlyThisType = "此孔位只能嵌入当前类型的宝石";
constexpr const char* MaxLevelTip = "此宝石已满级";
constexpr Platform::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// A null node is ignored, so callers can pass an optional widget's node unchecked; SetText does
// the same for texts.
void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

RoleData* Role() { return PlayerData::RoleData.get(); }

// Counts as 0 without a role, so a gate with an unlock level of 1 or more then reads as locked.
int DungeonLevel() {
    const RoleData* role = Role();
    return role ? role->DungeonLevel : 0;
}

// Null covers both a property without a row and a table that failed to read. The drawing code
// accepts it: the gem turns white, its value is 0 and its name is the generic one. The catch keeps
// a table error from stopping the screen halfway through a redraw.
const DRGemProperty* GemRow(PropertyType property) {
    try {
        return ConfigSystem::Instance().Tables().DRGemPropertyTable().GetOrDefault(property);
    } catch (const std::exception& e) {
        Platform::Log::Error("The gem screen cannot read the gem table: {0}", e.what());
        return nullptr;
    }
}

// The value of a gem row at a level; 0 (logged) past the row.
float LevelValue(const DRGemProperty* row, int level) {
    if (!row) return 0.0f;
    // Levels count from 1 and the values from index 0, so level 3 reads LevelValues[2]. Level 0,
    // or level 11 in a row of ten values, has to stop here before the subtraction below gives an
    // index outside the row.
    if (level < 1 || level > static_cast<int>(row->LevelValues.size())) {
        Platform::Log::Warning("The gem row of {0} has no value for level {1}.", row->PropertyType, level);
        return 0.0f;
    }
    return row->LevelValues[static_cast<size_t>(level - 1)];
}

std::string ValueText(PropertyType property, const DRGemProperty* row, int level) {
    return StaticUtility::GetPropertyTxt(property, LevelValue(row, level), "");
}

// A gem's picture: the level's sprite in its type's colour (white without a gem row).
void PaintGem(Platform::UIImage* image, const DRGemProperty* row, int level) {
    if (!image) return;
    image->SetSprite(GemSprite(level));
    image->Tint = row ? GemColor(row->GemType) : White;
}

std::string GemName(const DRGemProperty* row) { return row ? StaticUtility::GetGemName(row->GemType) : std::string("宝石"); }

// The number after `key` in a node name ("GemSlot3_Socket2" and "Socket" give 2).
int NumberAfter(std::string_view name, std::string_view key, int fallback) {
    // The last occurrence of the key counts, since the search runs from the end.
    const size_t at = name.rfind(key);
    if (at == std::string_view::npos) return fallback;
    int value = fallback;
    const char* first = name.data() + at + key.size();
    // Parsing stops at the first character that is no digit: with the key "GemSlot",
    // "GemSlot3_Socket2" gives 3. If no number follows the key, or it does not fit an int, the
    // fallback is returned.
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), value);
    return error == std::errc() && end != first ? value : fallback;
}

// Null means there is no role, no gem data or no entry for this equipment type. The result points
// into the role's own map, so use it at once and do not keep it across a change of role.
const std::vector<std::shared_ptr<GemData::PosGemData>>* SocketsOf(EquipType pos) {
    const RoleData* role = Role();
    if (!role || !role->GemData) return nullptr;
    auto it = role->GemData->EquipGemDatas.find(pos);
    return it == role->GemData->EquipGemDatas.end() ? nullptr : &it->second;
}

// An empty socket, an index out of range and a missing role all give null, and callers treat the
// three alike as "no gem". The pointer is borrowed from the role's record, which is why views look
// it up again after a change.
const GemData::PosGemData* SocketOf(EquipType pos, int index) {
    const auto* sockets = SocketsOf(pos);
    if (!sockets || index < 0 || index >= static_cast<int>(sockets->size())) return nullptr;
    return (*sockets)[static_cast<size_t>(index)].get();
}

}  // namespace

// A type without an entry in the table comes out white, the same tint PaintGem uses when there is
// no gem row. A new gem type needs its line here, and the array size must grow with it.
Platform::Color GemColor(GemType type) {
    static const std::array<std::pair<GemType, Platform::Color>, 8> GemColors = {{
        {GemType::RedGem, {1.0f, 0.2f, 0.2f, 1.0f}},
        {GemType::GreenGem, {0.0f, 1.0f, 0.35f, 1.0f}},
        {GemType::YellowGem, {1.0f, 1.0f, 0.0f, 1.0f}},
        {GemType::OrangeGem, {1.0f, 0.6f, 0.0f, 1.0f}},
        {GemType::CyanGem, {0.0f, 1.0f, 1.0f, 1.0f}},
        {GemType::BlueGem, {0.2f, 0.6f, 1.0f, 1.0f}},
        {GemType::PurpleGem, {1.0f, 0.35f, 1.0f, 1.0f}},
        {GemType::BrownGem, {0.65f, 0.5f, 0.5f, 1.0f}},
    }};
    for (const auto& [gem, color] : GemColors)
        if (gem == type) return color;
    return White;
}

// Level 3 gives "Tex_Gem_3"; the sprite depends on the level alone, and the gem's type shows only
// through the tint.
std::string GemSprite(int level) { return Platform::Format("Tex_Gem_{0}", level); }

// ---- socket slot ----

GemViewItem::GemViewItem(Platform::UINode& node) : Platform::UIComponent(node) {
    // This is the index into the role's socket list, which need not equal the slot's place on
    // screen. A name without "_Socket" falls back to socket 0.
    m_Index = NumberAfter(node.Name(), "_Socket", 0);
    m_Toggle = node.GetComponent<Platform::Toggle>();
    m_IconImg = EquipScreens::Find<Platform::UIImage>(node, "m_IconImg");
    m_TipTxt = EquipScreens::Find<Platform::Text>(node, "m_TipTxt");
    m_PropertyObj = node.FindDeep("m_PropertyObj");
    m_PropertyValueTxt = EquipScreens::Find<Platform::Text>(node, "m_PropertyValueTxt");
    // The listener is added once per component; Of returns the existing component on later calls,
    // so a slot does not report twice.
    if (m_Toggle) m_Toggle->OnValueChanged.AddListener([this](bool on) { OnToggle(on); });
}

GemViewItem* GemViewItem::Of(Platform::UINode* node) {
    if (!node) return nullptr;
    if (auto* view = node->GetComponent<GemViewItem>()) return view;
    return node->AddComponent<GemViewItem>();
}

void GemViewItem::Init(std::function<void(GemViewItem*)> call) { m_CallBack = std::move(call); }

void GemViewItem::OnToggle(bool on) {
    // Turning off is ignored, so moving the choice from one slot to another gives one sound and
    // one report, from the slot that was turned on.
    if (!on) return;
    SoundExtension::PlayUISound(1000);
    if (m_CallBack) m_CallBack(this);
}

// Within this class GemData is the slot's record pointer, not the class of that name. An empty or
// locked slot counts as level 1, so the gem list shows level 1 gems for it.
int GemViewItem::GetGemLevel() const { return GemData ? GemData->GemLevel : 1; }

// None for a slot without a gem, which tells OfferedProperties to leave nothing out.
PropertyType GemViewItem::GetGemProperty() const { return GemData ? GemData->RoleProperty : PropertyType::None; }

// Rebuilds the slot's state from the role's record and does not check the unlock level; UpdateView
// does that first. GemData, GemConfig and GemState are set together here, and the form's button
// and page code reads all three.
void GemViewItem::ShowRecord(EquipType pos) {
    GemData = SocketOf(pos, m_Index);
    GemConfig = nullptr;
    if (!GemData) {
        GemState = State::Empty;
        if (m_IconImg) {
            m_IconImg->SetSprite(EmptyIcon);
            m_IconImg->Tint = m_Color;
        }
        SetText(m_TipTxt, "嵌入");
    } else {
        GemState = State::Filled;
        SetText(m_TipTxt, "");
        GemConfig = GemRow(GemData->RoleProperty);
        // A gem whose property lost its row still shows, in white with its bare property name.
        if (!GemConfig) Platform::Log::Warning("The gem of {0} socket {1} ({2}) has no gem row.", pos, m_Index, GemData->RoleProperty);
        PaintGem(m_IconImg, GemConfig, GemData->GemLevel);
        SetText(m_PropertyValueTxt, ValueText(GemData->RoleProperty, GemConfig, GemData->GemLevel));
    }
    Show(m_PropertyObj, GemState == State::Filled);
}

// Full redraw for a newly chosen equipment type. The old record is dropped first, so a locked slot
// keeps no gem from the type shown before and the form cannot act on it.
void GemViewItem::UpdateView(const DREquipTypeGem& equipGemConfig, bool select) {
    Node().SetActive(true);
    GemData = nullptr;
    GemConfig = nullptr;
    if (DungeonLevel() < equipGemConfig.UnlockLevel) {
        GemState = State::Locked;
        if (m_IconImg) {
            m_IconImg->SetSprite(LockIcon);
            m_IconImg->Tint = White;
        }
        SetText(m_TipTxt, "");
        Show(m_PropertyObj, false);
    } else {
        ShowRecord(equipGemConfig.EquipType);
    }
    // Set without notifying, because a normal change would run OnToggle, playing the click sound
    // and reporting a second time. The callback below makes the one report.
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(select);
    // Must come last: OnClickGem reads GemState straight away to choose between the gem buttons
    // and the add button.
    if (select && m_CallBack) m_CallBack(this);
}

// Used after a gem was added or upgraded. It reports nothing, so the caller has to bring the
// form's buttons up to date itself, as OnClickAddGem does.
void GemViewItem::RefreshView(EquipType pos) { ShowRecord(pos); }

// ---- equipment type ----

EquipGemViewItem::EquipGemViewItem(Platform::UINode& node) : Platform::UIComponent(node) {
    const std::string& name = node.Name();
    const size_t at = name.rfind('_');
    // The text after the last underscore must be the name of an EquipType value. Otherwise m_Valid
    // stays false and OnInit leaves the item out of the list, so its type is not used.
    m_Valid = at != std::string::npos && Platform::EnumFromText(std::string_view(name).substr(at + 1), m_EquipType);
    if (!m_Valid) Platform::Log::Error("The gem screen's item '{0}' names no equipment type.", name);
    m_Toggle = node.GetComponent<Platform::Toggle>();
    // Images are collected in child order, and their place in the list serves as the socket index
    // in UpdateView and RefreshView. Reordering the children in the layout would show gems under
    // the wrong socket.
    if (Platform::UINode* row = node.FindDeep("m_GemItems"))
        for (const auto& child : row->Children())
            if (auto* image = child->GetComponent<Platform::UIImage>()) m_GemItems.push_back(image);
    if (m_Toggle) m_Toggle->OnValueChanged.AddListener([this](bool on) { OnToggle(on); });
}

EquipGemViewItem* EquipGemViewItem::Of(Platform::UINode* node) {
    if (!node) return nullptr;
    if (auto* view = node->GetComponent<EquipGemViewItem>()) return view;
    return node->AddComponent<EquipGemViewItem>();
}

void EquipGemViewItem::Init(std::function<void(EquipGemViewItem*)> call) { m_Callback = std::move(call); }

void EquipGemViewItem::OnToggle(bool on) {
    if (!on) return;
    SoundExtension::PlayUISound(1000);
    if (m_Callback) m_Callback(this);
}

// Redraws one equipment row: a lock on every image below the unlock level, otherwise the gem of
// each socket.
void EquipGemViewItem::UpdateView(bool isSelect) {
    // Without a socket row, or after a table error, the gate stays at 0, so a dungeon level of 0
    // or more counts as unlocked and the gems are still drawn.
    int unlockLevel = 0;
    try {
        if (const DREquipTypeGem* row = ConfigSystem::Instance().Tables().DREquipTypGemTable().GetOrDefault(m_EquipType))
            unlockLevel = row->UnlockLevel;
        else Platform::Log::Warning("{0} has no gem socket row.", m_EquipType);
    } catch (const std::exception& e) {
        Platform::Log::Error("The gem screen cannot read the socket table: {0}", e.what());
    }
    const bool locked = DungeonLevel() < unlockLevel;
    for (size_t i = 0; i < m_GemItems.size(); ++i) {
        if (locked) {
            // Images of empty sockets may have been hidden by an earlier RefreshView, so they are
            // switched on again to carry the lock.
            m_GemItems[i]->Node().SetActive(true);
            m_GemItems[i]->SetSprite(LockIcon);
            m_GemItems[i]->Tint = White;
            continue;
        }
        const GemData::PosGemData* gem = SocketOf(m_EquipType, static_cast<int>(i));
        RefreshView(static_cast<int>(i), gem, gem ? GemRow(gem->RoleProperty) : nullptr);
    }
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(isSelect);
    // Selecting from code goes through the same callback as a click, which is how OnOpen gets the
    // sockets of the first type drawn.
    if (isSelect && m_Callback) m_Callback(this);
}

// Redraws a single socket image; an index without an image is ignored. Null data hides the image,
// while null config with data still draws the gem, in white.
void EquipGemViewItem::RefreshView(int index, const GemData::PosGemData* data, const DRGemProperty* config) {
    if (index < 0 || index >= static_cast<int>(m_GemItems.size())) return;
    Platform::UIImage* image = m_GemItems[static_cast<size_t>(index)];
    image->Node().SetActive(data != nullptr);
    if (data) PaintGem(image, config, data->GemLevel);
}

// ---- offered property ----

GemListViewItem::GemListViewItem(Platform::UINode& node) : Platform::UIComponent(node) {
    m_Toggle = node.GetComponent<Platform::Toggle>();
    m_Frame = EquipScreens::Find<Platform::UIImage>(node, "m_Frame");
    m_GemIcon = EquipScreens::Find<Platform::UIImage>(node, "m_GemIcon");
    m_GemNameTxt = EquipScreens::Find<Platform::Text>(node, "m_GemNameTxt");
    m_GemValueTxt = EquipScreens::Find<Platform::Text>(node, "m_GemValueTxt");
    if (m_Toggle)
        m_Toggle->OnValueChanged.AddListener([this](bool on) {
            // Reads m_Type at the moment of the click, so a row reused for another property
            // reports the one it shows now, not the one it was first made for.
            if (on && m_Callback) m_Callback(m_Type);
        });
}

GemListViewItem* GemListViewItem::Of(Platform::UINode* node) {
    if (!node) return nullptr;
    if (auto* view = node->GetComponent<GemListViewItem>()) return view;
    return node->AddComponent<GemListViewItem>();
}

void GemListViewItem::Init(std::function<void(PropertyType)> call) { m_Callback = std::move(call); }

// Clears the check mark silently, so a row that comes back into use does not start out checked or
// report a choice.
void GemListViewItem::OnDisable() {
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(false);
}

void GemListViewItem::UpdateView(PropertyType type, int level, bool isSelect) {
    m_Type = type;
    if (m_Toggle) m_Toggle->SetIsOnWithoutNotify(isSelect);
    // A preselected row has to report itself, since the toggle was set without notifying. This is
    // how the default first row gets into m_SelectProperty.
    if (isSelect && m_Callback) m_Callback(type);
    const DRGemProperty* row = GemRow(type);
    if (m_Frame) m_Frame->SetSprite(StaticUtility::GetQualityBg(UIGemForm::LevelQuality(level)));
    PaintGem(m_GemIcon, row, level);
    SetText(m_GemNameTxt, Platform::Format("{0}级{1}", level, GemName(row)));
    SetText(m_GemValueTxt, ValueText(type, row, level));
}

// ---- screen ----

EquipQuality UIGemForm::LevelQuality(int level) {
    // Four frame qualities cover the levels: 1 and 2 give 1, 3 and 4 give 2, 5 to 7 give 3, and 8
    // to 10 give 4. Levels outside 1 to 10 also get quality 1.
    if (level >= 8 && level <= 10) return static_cast<EquipQuality>(4);
    if (level >= 5 && level <= 7) return static_cast<EquipQuality>(3);
    if (level >= 3 && level <= 4) return static_cast<EquipQuality>(2);
    return static_cast<EquipQuality>(1);
}

// Turns the table's property list into the concrete properties a player may pick, in table order,
// with the two group entries expanded in place. For {ElementDamage}, a career other than Magic and
// a current IceDamage, the result is physical, divine, lightning, toxin and fire damage.
std::vector<PropertyType> UIGemForm::OfferedProperties(const DREquipTypeGem& config, RoleCareer career, PropertyType current) {
    using P = PropertyType;
    std::vector<P> out;
    for (P property : config.Properties) {
        switch (property) {
            case P::AllElementDamageReduce:
                out.insert(out.end(), {P::PhysicalDamageReduce, P::IceDamageReduce, P::DivineDamageReduce, P::LightningDamageReduce,
                                       P::ToxinDamageReduce, P::FireDamageReduce});
                break;
            case P::ElementDamage:
                // Magic is the one career that is not offered physical damage; RoleCareer::None,
                // used when there is no role, does get it.
                if (career != RoleCareer::Magic) out.push_back(P::PhysicalDamage);
                out.insert(out.end(), {P::IceDamage, P::DivineDamage, P::LightningDamage, P::ToxinDamage, P::FireDamage});
                break;
            default: out.push_back(property);
        }
    }
    // Runs after the expansion because the current gem may be a member of a group that the table
    // lists only by its group name.
    if (current != P::None) std::erase(out, current);
    return out;
}

// Binds the widgets and connects the handlers. Several of the pointers, such as m_EquipScroll and
// m_LockTipTxt, are later used without a null check, so this must have finished before other
// methods of the form run.
void UIGemForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_CoinTxt = &Bind<Platform::Text>("m_CoinTxt");
    m_GemTxt = &Bind<Platform::Text>("m_GemTxt");
    m_GemBtnsObj = &BindNode("m_GemBtnsObj");
    m_AddGemObj = &BindNode("m_AddGemObj");
    m_LockTipTxt = &Bind<Platform::Text>("m_LockTipTxt");
    m_EquipScroll = &Bind<Platform::ScrollRect>("m_EquipScroll");
    m_GemsPage = &BindNode("m_GemsPage");
    m_ScrollView = &Bind<Platform::RecycledList>("m_ScrollView");
    m_GemIcon = &Bind<Platform::UIImage>("m_GemIcon");
    m_GemNameTxt = &Bind<Platform::Text>("m_GemNameTxt");
    m_GemValueTxt = &Bind<Platform::Text>("m_GemValueTxt");
    m_AddGemBtnTxt = &Bind<Platform::Text>("m_AddGemBtnTxt");
    m_AddGemCostTxt = &Bind<Platform::Text>("m_AddGemCostTxt");
    m_UpgradePage = &BindNode("m_UpgradePage");
    for (int i = 0; i < 2; ++i) {
        m_UpgradeGems[static_cast<size_t>(i)] = &Bind<Platform::UIImage>(Platform::Format("m_UpgradeGem_{0}", i));
        m_UpgradeGemNameTxts[static_cast<size_t>(i)] = &Bind<Platform::Text>(Platform::Format("m_UpgradeGemNameTxt_{0}", i));
        m_UpgradeGemValueTxts[static_cast<size_t>(i)] = &Bind<Platform::Text>(Platform::Format("m_UpgradeGemValueTxt_{0}", i));
    }
    m_NeedGemTxt = &Bind<Platform::Text>("m_NeedGemTxt");
    m_FlashObj = &BindNode("m_FlashObj");
    BindCloseButton(*this);

    // Turns a member function into a click listener for the named button. Switching and adding
    // share OnClickOpenGemsPage, which tells the two cases apart by whether the chosen slot has a
    // gem.
    auto click = [this](const char* name, void (UIGemForm::*handler)()) {
        Bind<Platform::Button>(name).OnClick.AddListener([this, handler] { (this->*handler)(); });
    };
    click("m_SwitchGemBtn", &UIGemForm::OnClickOpenGemsPage);
    click("m_AddGemBtn", &UIGemForm::OnClickOpenGemsPage);
    click("m_OpenUpgradeBtn", &UIGemForm::OnClickOpenUpgradePage);
    click("m_ConfirmAddGemBtn", &UIGemForm::OnClickAddGem);
    click("m_UpgradeGemBtn", &UIGemForm::OnClickUpgradeGem);
    click("m_GetPropBtn", &UIGemForm::OnClickGetProp);
    for (const char* page : {"m_GemsPage", "m_UpgradePage"}) {
        Platform::UINode* node = &BindNode(page);
        auto& close = Bind<Platform::Button>(std::string(page) + "CloseBtn");
        // The node is captured by value, so each close button keeps its own page after the loop
        // moves on.
        close.OnClick.AddListener([this, node] {
            PlayUISound(1001);
            node->SetActive(false);
        });
        AddInnerPage(node, &close);
    }

    // The slots are GemSlot0..3 in slot order; each knows its socket from its name.
    m_GemItems.assign(SocketSlots, nullptr);
    for (const auto& child : BindNode("Panel/Sockets/m_GemItems").Children()) {
        const int slot = NumberAfter(child->Name(), "GemSlot", -1);
        if (slot < 0 || slot >= SocketSlots) continue;
        GemViewItem* item = GemViewItem::Of(child.get());
        item->Init([this](GemViewItem* gem) { OnClickGem(gem); });
        m_GemItems[static_cast<size_t>(slot)] = item;
    }
    for (int slot = 0; slot < SocketSlots; ++slot)
        if (!m_GemItems[static_cast<size_t>(slot)]) Platform::Log::Error("The gem screen has no socket slot {0}.", slot);
    // Empty entries are removed so that no null slot is left in the list.
    std::erase(m_GemItems, nullptr);

    m_EquipItems.clear();
    if (m_EquipScroll->Content)
        for (const auto& child : m_EquipScroll->Content->Children()) {
            EquipGemViewItem* item = EquipGemViewItem::Of(child.get());
            // Items without a type are left out before a callback is attached, so they cannot
            // change the form's choice.
            if (!item->m_Valid) continue;
            item->Init([this](EquipGemViewItem* equip) { OnClickEquipType(equip); });
            m_EquipItems.push_back(item);
        }

    AdoptCellTemplate(*m_ScrollView, GemListViewItem::Template);
    if (Platform::ScrollRect* scroll = m_ScrollView->Scroll(); scroll && scroll->Content) {
        // One shared group keeps at most one property row checked; it is created here if the
        // layout has none, and OnGetItem puts each row into it.
        m_ListGroup = scroll->Content->GetComponent<Platform::ToggleGroup>();
        if (!m_ListGroup) m_ListGroup = scroll->Content->AddComponent<Platform::ToggleGroup>();
    }
    // The list starts empty; OnClickOpenGemsPage sets the real count once it knows what the socket
    // can take.
    m_ScrollView->InitListView(0, [this](Platform::RecycledList& list, int index) { return OnGetItem(list, index); });
}

void UIGemForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Show(m_UpgradePage, false);
    Show(m_GemsPage, false);
    // Rebuilt from the role in play on every opening: after a change of role nothing of the
    // previous role's sockets may show.
    m_EquipItem = nullptr;
    m_GemItem = nullptr;
    // The first item is preselected, and its callback chooses the type and then its first socket,
    // so the form opens with both chosen.
    for (size_t i = 0; i < m_EquipItems.size(); ++i) m_EquipItems[i]->UpdateView(i == 0);
    m_EquipScroll->SetNormalizedPosition({0.0f, 1.0f});
}

void UIGemForm::OnResume() {
    UGuiForm::OnResume();
    WriteCounts();
}

// Both amounts read 0 without a role. Call it after each action that spends gold or gem debris, as
// the add and upgrade handlers do.
void UIGemForm::WriteCounts() {
    const RoleData* role = Role();
    SetText(m_CoinTxt, StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::Gold) : 0, 3));
    SetText(m_GemTxt, StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::GemDebris) : 0, 3));
}

const DREquipTypeGem* UIGemForm::ConfigOf(EquipType type) const {
    try {
        return ConfigSystem::Instance().Tables().DREquipTypGemTable().GetOrDefault(type);
    } catch (const std::exception& e) {
        Platform::Log::Error("The gem screen cannot read the socket table: {0}", e.what());
        return nullptr;
    }
}

// Makes this type the current one, then redraws the slots and the unlock note. A type without a
// socket row changes nothing, so the previous type stays chosen.
void UIGemForm::OnClickEquipType(EquipGemViewItem* item) {
    if (!item || item == m_EquipItem) return;
    const DREquipTypeGem* config = ConfigOf(item->GetEquipType());
    if (!config) {
        Platform::Log::Warning("{0} has no gem socket row; its sockets are not shown.", item->GetEquipType());
        return;
    }
    // Set before the slots are redrawn, because the first slot calls back into the form during its
    // UpdateView.
    m_EquipItem = item;
    m_EquipGemConfig = config;
    const auto* sockets = SocketsOf(item->GetEquipType());
    const size_t count = sockets ? sockets->size() : 0;
    // Three sockets show in slots 0, 1 and 3; two in slots 0 and 2.
    auto slot = [this](size_t i) { return i < m_GemItems.size() ? m_GemItems[i] : nullptr; };
    // Redrawing the first slot as selected also sets m_GemItem through OnClickGem, so the old slot
    // choice does not survive a change of type.
    if (GemViewItem* first = slot(0)) first->UpdateView(*config, true);
    for (size_t i : {size_t{1}, size_t{2}, size_t{3}}) {
        GemViewItem* gem = slot(i);
        if (!gem) continue;
        // With three sockets or more, slots 1 and 3 show and 2 is hidden; with fewer, including
        // none at all, only slot 2 joins slot 0.
        const bool shown = count >= 3 ? i != 2 : i == 2;
        if (shown) gem->UpdateView(*config, false);
        else gem->Node().SetActive(false);
    }
    // Reaching the level is enough: with an unlock level of 5, a dungeon level of 4 is locked and
    // 5 is open.
    const bool locked = DungeonLevel() < config->UnlockLevel;
    Show(&m_LockTipTxt->Node(), locked);
    if (locked) {
        // The bare number stands in for the dungeon name if the battle level table has no such row
        // or cannot be read.
        std::string name = std::to_string(config->UnlockLevel);
        try {
            if (const DRBattleLevel* row = ConfigSystem::Instance().Tables().DRBattleLevelTable().GetOrDefault(config->UnlockLevel))
                name = row->DungeonName;
            else Platform::Log::Warning("No battle level row {0} names the gem socket gate.", config->UnlockLevel);
        } catch (const std::exception& e) {
            Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
        }
        m_LockTipTxt->SetText(Platform::Format("通关{0}解锁", name));
    }
}

void UIGemForm::OnClickGem(GemViewItem* item) {
    m_GemItem = item;
    ShowSocketButtons();
}

// The two button groups exclude each other; with a locked slot, or none chosen, both are hidden.
void UIGemForm::ShowSocketButtons() {
    const GemViewItem::State state = m_GemItem ? m_GemItem->GemState : GemViewItem::State::Locked;
    Show(m_GemBtnsObj, state == GemViewItem::State::Filled);
    Show(m_AddGemObj, state == GemViewItem::State::Empty);
}

// Opens the property list for the chosen slot, with texts and price for swapping or for a first
// gem.
void UIGemForm::OnClickOpenGemsPage() {
    ClickSound();
    if (!m_GemItem || !m_EquipGemConfig || m_GemItem->GemState == GemViewItem::State::Locked) return;
    const RoleData* role = Role();
    const RoleCareer career = role ? role->Career : RoleCareer::None;
    std::vector<PropertyType> offer = OfferedProperties(*m_EquipGemConfig, career, m_GemItem->GetGemProperty());
    // Refused only when the expansion leaves nothing else to offer: a type whose one entry is a
    // group (ElementDamage) still switches among the group's gems.
    if (m_GemItem->GemData && offer.empty()) {
        EquipTip::ShowTip(OnlyThisType);
        return;
    }
    Show(m_GemsPage, true);
    // The offer and the cleared choice must be in place before the list is refreshed, because
    // OnGetItem reads both while it builds the rows.
    m_Propertys = std::move(offer);
    m_SelectProperty = PropertyType::None;
    m_ScrollView->SetListItemCount(static_cast<int>(m_Propertys.size()), true);
    m_ScrollView->RefreshAllShownItem();
    const int64_t gold = role ? role->GetPropCount(PropType::Gold) : 0;
    if (const GemData::PosGemData* gem = m_GemItem->GemData) {
        // The clamp only protects the price lookup: a stored level of 0 reads SwitchGemCost[0],
        // while the texts show the stored level as it is.
        const int level = std::clamp(gem->GemLevel, 1, GemData::MaxGemLevel);
        Show(&m_GemIcon->Node(), true);
        PaintGem(m_GemIcon, m_GemItem->GemConfig, gem->GemLevel);
        SetText(m_GemNameTxt, Platform::Format("{0}级{1}", gem->GemLevel, GemName(m_GemItem->GemConfig)));
        SetText(m_GemValueTxt, ValueText(gem->RoleProperty, m_GemItem->GemConfig, gem->GemLevel));
        SetText(m_AddGemBtnTxt, "更换宝石");
        const int64_t price = GemData::SwitchGemCost[static_cast<size_t>(level - 1)];
        // Red only when the gold falls short; an amount equal to the price shows in the normal
        // colour.
        SetText(m_AddGemCostTxt, Platform::Format(gold < price ? "[Gold]<color=red>{0}</color>" : "[Gold]{0}", price));
    } else {
        const int64_t debris = role ? role->GetPropCount(PropType::GemDebris) : 0;
        Show(&m_GemIcon->Node(), false);
        SetText(m_GemNameTxt, "");
        SetText(m_GemValueTxt, "");
        SetText(m_AddGemBtnTxt, "嵌入宝石");
        SetText(m_AddGemCostTxt, Platform::Format(debris < GemData::GetGemCost ? "[Gem]<color=red>{0}</color>" : "[Gem]{0}",
                                                  GemData::GetGemCost));
    }
}

// Supplies the list row for one offered property. An index outside the offer returns the row
// without filling it.
Platform::UINode* UIGemForm::OnGetItem(Platform::RecycledList& list, int index) {
    Platform::UINode* node = list.NewListViewItem(GemListViewItem::Template);
    if (node) node->SetName(Platform::Format("{0}_{1}", GemListViewItem::Template, index + 1));
    GemListViewItem* item = GemListViewItem::Of(node);
    if (!item || index < 0 || index >= static_cast<int>(m_Propertys.size())) return node;
    // A reused row already has its callback, so it is attached only once.
    if (!item->m_Callback) item->Init([this](PropertyType type) { OnClickSelectGem(type); });
    if (item->m_Toggle && m_ListGroup && item->m_Toggle->Group() != m_ListGroup) item->m_Toggle->SetGroup(m_ListGroup);
    const PropertyType type = m_Propertys[static_cast<size_t>(index)];
    // Rows show the level of the gem now in the socket, or 1 for an empty one.
    const int level = m_GemItem ? m_GemItem->GetGemLevel() : 1;
    // The first is chosen by default; a recycled row shows as chosen only for the chosen property.
    const bool select = (index == 0 && m_SelectProperty == PropertyType::None) || type == m_SelectProperty;
    item->UpdateView(type, level, select);
    return node;
}

// Only stores the choice and does not refresh the list, so a row may call it while it is being
// drawn. OnClickAddGem reads the value later.
void UIGemForm::OnClickSelectGem(PropertyType type) { m_SelectProperty = type; }

void UIGemForm::OnClickAddGem() {
    ClickSound();
    RoleData* role = Role();
    if (!role || !role->GemData || !m_GemItem || !m_EquipItem) return;
    if (m_SelectProperty == PropertyType::None) {
        Platform::Log::Warning("The gem page has no property chosen; nothing is socketed.");
        return;
    }
    const EquipType pos = m_EquipItem->GetEquipType();
    // AddGem decides whether the gem goes in; on refusal the page stays open and the screen is
    // left as it was.
    if (!role->GemData->AddGem(pos, m_SelectProperty, m_GemItem->GemIndex())) return;
    Show(m_GemsPage, false);
    WriteCounts();
    // The slot rereads its record first, because the next line passes the slot's GemData and
    // GemConfig on to the equipment row.
    m_GemItem->RefreshView(pos);
    m_EquipItem->RefreshView(m_GemItem->GemIndex(), m_GemItem->GemData, m_GemItem->GemConfig);
    Show(m_GemBtnsObj, true);
    Show(m_AddGemObj, false);
}

void UIGemForm::OnClickOpenUpgradePage() {
    ClickSound();
    if (!m_GemItem || !m_GemItem->GemData) return;
    if (m_GemItem->GemData->GemLevel >= GemData::MaxGemLevel) {
        EquipTip::ShowTip(MaxLevelTip);
        return;
    }
    Show(m_UpgradePage, true);
    RefreshUpgradePage();
}

// Shows the gem at its present level beside the next one, or closes the page if there is no next
// level or no gem. OnClickUpgradeGem calls it again after each success, so the page closes itself
// when the top level is reached.
void UIGemForm::RefreshUpgradePage() {
    Show(m_FlashObj, false);
    if (!m_GemItem || !m_GemItem->GemData) {
        Show(m_UpgradePage, false);
        return;
    }
    const GemData::PosGemData& gem = *m_GemItem->GemData;
    const DRGemProperty* row = m_GemItem->GemConfig;
    auto element = [&](size_t i, int level) {
        PaintGem(m_UpgradeGems[i], row, level);
        SetText(m_UpgradeGemNameTxts[i], Platform::Format("<color=#FFC69C>{0}级</color> {1}", level, GemName(row)));
        SetText(m_UpgradeGemValueTxts[i], ValueText(gem.RoleProperty, row, level));
    };
    element(0, gem.GemLevel);
    // Has to come before the cost lookup, which takes the current level less one: going from level
    // 3 to 4 costs UpgradeGemCost[2].
    if (gem.GemLevel >= GemData::MaxGemLevel || gem.GemLevel < 1) {
        Show(m_UpgradePage, false);
        return;
    }
    element(1, gem.GemLevel + 1);
    SetText(m_NeedGemTxt, std::to_string(GemData::UpgradeGemCost[static_cast<size_t>(gem.GemLevel - 1)]));
}

void UIGemForm::OnClickUpgradeGem() {
    RoleData* role = Role();
    if (!role || !role->GemData || !m_GemItem || !m_EquipItem) return;
    const EquipType pos = m_EquipItem->GetEquipType();
    if (!role->GemData->UpgradeGem(pos, m_GemItem->GemIndex())) {
        // A refused upgrade gets the plain click sound; the upgrade sound is kept for success.
        ClickSound();
        return;
    }
    PlayUISound(1007);
    m_GemItem->RefreshView(pos);
    RefreshUpgradePage();
    WriteCounts();
    // Must follow RefreshUpgradePage, which hides the flash; that way it is switched off and on
    // again for each upgrade in a row.
    Show(m_FlashObj, true);
    m_EquipItem->RefreshView(m_GemItem->GemIndex(), m_GemItem->GemData, m_GemItem->GemConfig);
}

void UIGemForm::OnClickGetProp() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm, 0);
}

// Finds a text by its layout name; an unknown name gives null.
Platform::Text* UIGemForm::Field(std::string_view name) const {
    const std::pair<std::string_view, Platform::Text*> fields[] = {
        {"m_CoinTxt", m_CoinTxt},           {"m_GemTxt", m_GemTxt},
        {"m_LockTipTxt", m_LockTipTxt},     {"m_GemNameTxt", m_GemNameTxt},
        {"m_GemValueTxt", m_GemValueTxt},   {"m_AddGemBtnTxt", m_AddGemBtnTxt},
        {"m_AddGemCostTxt", m_AddGemCostTxt}, {"m_NeedGemTxt", m_NeedGemTxt},
        {"m_UpgradeGemNameTxt_0", m_UpgradeGemNameTxts[0]}, {"m_UpgradeGemNameTxt_1", m_UpgradeGemNameTxts[1]},
        {"m_UpgradeGemValueTxt_0", m_UpgradeGemValueTxts[0]}, {"m_UpgradeGemValueTxt_1", m_UpgradeGemValueTxts[1]}};
    for (const auto& [field, text] : fields)
        if (field == name) return text;
    return nullptr;
}

// Same lookup for nodes. The whole table is built on each call, whatever name is asked for, so the
// text and icon entries check their pointers before taking the node.
Platform::UINode* UIGemForm::Object(std::string_view name) const {
    const std::pair<std::string_view, Platform::UINode*> objects[] = {
        {"m_GemBtnsObj", m_GemBtnsObj}, {"m_AddGemObj", m_AddGemObj}, {"m_GemsPage", m_GemsPage},
        {"m_UpgradePage", m_UpgradePage}, {"m_FlashObj", m_FlashObj},
        {"m_LockTipTxt", m_LockTipTxt ? &m_LockTipTxt->Node() : nullptr},
        {"m_GemIcon", m_GemIcon ? &m_GemIcon->Node() : nullptr}};
    for (const auto& [object, node] : objects)
        if (object == name) return node;
    return nullptr;
}

}  // namespace GameLogic

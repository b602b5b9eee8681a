/*
 * Runs the pet screen: it lists the rows of the pet table in a recycled grid and shows the
 * selected pet's values, actions and live preview. OnInit binds the nodes and listeners once,
 * OnOpen builds the list for the current role, and OnResume sorts it again and makes the first row
 * select itself. A cell's toggle calls back into Select, which sets the selected cell, pet id and
 * pet data that the click handlers then work on. Handlers ask PetData to change something and then
 * rewrite the affected texts, stars and marks from it. Previews load asynchronously, so a request
 * number and a lifetime token decide whether a finished load is still wanted.
 */
#include "src/ui/pet/UIPetForm.h"

#include <algorithm>
#include <memory>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UICameraImage.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/pet/PetEntity.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RedDotUnit.h"
#include "src/data/RoleData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/dungeon/LevelList.h"
#include "src/ui/equip/EquipCells.h"
#include "src/ui/equip/UIEquipForm.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/ToggleView.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/skill/UISkillForm.h"

namespace GameLogic {

namespace {

// FillStars writes this name and FullStars compares against it, so both must keep using the same
// constant.
constexpr const char* StarFull = "ItemIcon_star_full";
constexpr const char* StarEmpty = "stage_icon_star_empty";
// Bind and unbind walk this same list, so a name added here is released again on close.
// OnRedDotRefresh also needs a branch for it, or its result is ignored.
constexpr const char* BoundRedDots[] = {RedDotNames::PET_FOLLOW, RedDotNames::PET_EVOLUTION, RedDotNames::PET_UPGRADE};

// A null node is skipped, so callers can pass optional parts of a layout without checking them.
void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

void SetText(Platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// The images of a node's children, in order (a row of stars).
std::vector<Platform::UIImage*> ChildImages(Platform::UINode* parent) {
    // Children without an image are skipped, so an index counts images and not child nodes, and no
    // entry is null.
    std::vector<Platform::UIImage*> images;
    if (!parent) return images;
    for (const auto& child : parent->Children())
        if (auto* image = child->GetComponent<Platform::UIImage>()) images.push_back(image);
    return images;
}

void FillStars(const std::vector<Platform::UIImage*>& stars, int full) {
    // The first `full` stars are filled and the rest emptied: with five stars and full = 2,
    // indexes 0 and 1 are full. The comparison is done on ints because callers pass quality - 1,
    // which could be negative; as an unsigned value that would fill the whole row.
    for (size_t i = 0; i < stars.size(); ++i) stars[i]->SetSprite(static_cast<int>(i) < full ? StarFull : StarEmpty);
}

// The experience bonus of a quality (1..6), in percent.
int ExpAdd(int quality) {
    // The quality is clamped before it becomes an index, so a value outside the table takes the
    // nearest end. With six entries, quality 0 reads index 0, quality 3 reads index 2 and quality
    // 9 reads index 5.
    const auto& table = Constant::Play::PetExpAdd;
    return table[static_cast<size_t>(std::clamp(quality, 1, static_cast<int>(table.size())) - 1)];
}

// Takes the table as a pointer to a member function of Tables, so one function serves each row
// type. A failed read is logged and returned as null, just like a missing row, so callers have to
// test the result.
template <class Row, class Table, class Key>
const Row* RowOf(const Table& (Tables::*table)(), const Key& key) {
    try {
        return (ConfigSystem::Instance().Tables().*table)().GetOrDefault(key);
    } catch (const std::exception& e) {
        Platform::Log::Error("The pet screen cannot read a table: {0}", e.what());
        return nullptr;
    }
}

}  // namespace

// ---- grid cell ----

PetItemView::PetItemView(Platform::UINode& node) : Platform::UIComponent(node) {
    m_Toggle = node.GetComponent<Platform::Toggle>();
    m_BgImg = EquipScreens::Find<Platform::UIImage>(node, "m_BgImg");
    m_Icon = EquipScreens::Find<Platform::UIImage>(node, "m_Icon");
    m_FollowObj = node.FindDeep("m_FollowObj");
    m_StarsImg = ChildImages(node.FindDeep("m_StarsImg"));
    m_LevelTxt = EquipScreens::Find<Platform::Text>(node, "m_LevelTxt");
    m_LockObject = node.FindDeep("m_LockObject");
    // The listener is added once, in the constructor, and captures this cell. Recycling only
    // changes Config, so the same listener then reports the new pet.
    if (m_Toggle) m_Toggle->OnValueChanged.AddListener([this](bool value) { OnToggleValueChange(value); });
}

PetItemView* PetItemView::Of(Platform::UINode* node) {
    if (!node) return nullptr;
    // An existing view is reused when the grid hands a node out again. A second view on the same
    // node would add a second toggle listener, and one click would be handled twice.
    if (auto* view = node->GetComponent<PetItemView>()) return view;
    return node->AddComponent<PetItemView>();
}

void PetItemView::UpdateView(const DRPet& config) {
    // Keeps the address of the row, not a copy; Select and UpdateFollowButton read it later, so
    // the row must stay valid as long as the cell shows it.
    Config = &config;
    if (m_Icon) m_Icon->SetSprite(Platform::Format("Pet_{0}_Icon", config.AssetName));
    if (m_BgImg) m_BgImg->SetSprite(config.Quality == EquipQuality::Epic ? "frame_stageframe_05_s_blue" : "frame_stageframe_05_s_red");
    const auto& role = PlayerData::RoleData;
    // Without a role or pet data the cell is drawn as not owned: no follow mark, no full stars and
    // the lock shown.
    const PetData* pets = role ? role->PetData.get() : nullptr;
    UpdateFollowView(pets && pets->EquipPetId == config.Id);
    // Stays null when the role has no entry for this pet; the level and star updates take null to
    // mean "not owned".
    const PetData::PetItemData* data = nullptr;
    if (pets) {
        auto it = pets->Pets.find(config.Id);
        if (it != pets->Pets.end()) data = it->second.get();
    }
    UpdateLevelView(data);
    UpdateStarsViwe(data);
    EnableToggle();
}

void PetItemView::EnableToggle() {
    if (m_Toggle) m_Toggle->SetInteractable(true);
}

void PetItemView::UpdateLevelView(const PetData::PetItemData* data) {
    if (m_LevelTxt) m_LevelTxt->SetText(data ? Platform::Format("<color=white>{0}级</color>", data->PetLevel) : std::string("未拥有"));
    Show(m_LockObject, data == nullptr);
}

void PetItemView::UpdateFollowView(bool value) { Show(m_FollowObj, value); }

// Quality starts at 1 and a star stands for an upgrade made, so quality 1 shows none and quality 4
// shows three. A pet that is not owned shows none either.
void PetItemView::UpdateStarsViwe(const PetData::PetItemData* data) { FillStars(m_StarsImg, data ? data->PetQuality - 1 : 0); }

void PetItemView::AddValueChangeCallback(std::function<void(PetItemView*)> call) { m_Callback = std::move(call); }

void PetItemView::OnToggleValueChange(bool value) {
    // Switching off is ignored. In a toggle group one choice also turns the previous toggle off,
    // and passing that on would select the pet just left.
    if (value && m_Callback) m_Callback(this);
}

// ---- screen ----

UIPetForm::UIPetForm() : followingColor(0.96f, 0.35f, 0.149f, 1.0f), followColor(0.55f, 0.78f, 0.25f, 1.0f) {}

// Runs the bindings in an order that matters: pointers are stored before the listeners use them,
// and the grid is set up last. Some names are bound twice with different types, such as
// m_FollowBtnImg, which is an image here and a button below.
void UIPetForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_CoinTxt = &Bind<Platform::Text>("m_CoinTxt");
    m_ScrollView = &Bind<Platform::RecycledGrid>("m_ScrollView");
    m_AutoResolvePage = &BindNode("m_AutoResolvePage");
    m_CommonToggle = &Bind<Platform::Toggle>("m_CommonToggle");
    m_RareToggle = &Bind<Platform::Toggle>("m_RareToggle");
    m_EpicToggle = &Bind<Platform::Toggle>("m_EpicToggle");
    m_ScoreToggle = &Bind<Platform::Toggle>("m_ScoreToggle");
    m_UpgradePageObj = &BindNode("m_UpgradePageObj");
    m_UpgradePageStarsImg = ChildImages(&BindNode("m_UpgradePageStarsImg"));
    m_UpAttackTxt = &Bind<Platform::Text>("m_UpAttackTxt");
    m_UpHealthTxt = &Bind<Platform::Text>("m_UpHealthTxt");
    m_UpExpTxt = &Bind<Platform::Text>("m_UpExpTxt");
    m_UpLevelTxt = &Bind<Platform::Text>("m_UpLevelTxt");
    m_FullQualityObj = &BindNode("m_FullQualityObj");
    m_UpgradeBtn = &BindNode("m_UpgradeBtn");
    m_GemIcon = &Bind<Platform::UIImage>("m_GemIcon");
    m_HasGemTxt = &Bind<Platform::Text>("m_HasGemTxt");
    m_GetPetObj = &BindNode("m_GetPetObj");
    m_UpgradeObj = &BindNode("m_UpgradeObj");
    m_LevelUpBtn = &Bind<Platform::Button>("m_LevelUpBtn");
    m_CostCoinTxt = &Bind<Platform::Text>("m_CostCoinTxt");
    m_UpgradeTipObj = &BindNode("m_UpgradeTipObj");
    m_MaxLevelTip = &BindNode("m_MaxLevelTip");
    m_FollowObj = &BindNode("m_FollowObj");
    m_FollowBtnImg = &Bind<Platform::UIImage>("m_FollowBtnImg");
    m_FollowBtnTxt = &Bind<Platform::Text>("m_FollowBtnTxt");
    m_NameTxt = &Bind<Platform::Text>("m_NameTxt");
    m_StarsImg = ChildImages(&BindNode("m_StarsImg"));
    m_LevelTxt = &Bind<Platform::Text>("m_LevelTxt");
    m_AttackTxt = &Bind<Platform::Text>("m_AttackTxt");
    m_HealthTxt = &Bind<Platform::Text>("m_HealthTxt");
    m_ExpTxt = &Bind<Platform::Text>("m_ExpTxt");
    m_SkillIcon = &Bind<Platform::UIImage>("m_SkillIcon");
    m_LeveUpEffectObj = &BindNode("m_LeveUpEffectObj");
    CreatePreviewCamera(BindNode("m_PreviewRect"));
    m_FollowRedPoint = &BindNode("m_FollowRedPoint");
    m_EvolutionRedPoint = &BindNode("m_EvolutionRedPoint");
    m_UpgradeRedPoint = &BindNode("m_UpgradeRedPoint");
    BindCloseButton(*this);

    // The inner listener copies the handler pointer because this helper's parameters are gone by
    // the time a click arrives.
    auto click = [this](const char* name, void (UIPetForm::*handler)()) {
        Bind<Platform::Button>(name).OnClick.AddListener([this, handler] { (this->*handler)(); });
    };
    m_LevelUpBtn->OnClick.AddListener([this] { OnClickLevelUp(); });
    click("m_FollowBtnImg", &UIPetForm::OnClickFollow);
    auto& closeUpgrade = Bind<Platform::Button>("m_UpgradePageObjCloseBtn");
    // Closing an inner page only hides its node; the screen and its selection stay as they are.
    closeUpgrade.OnClick.AddListener([this] { ClickSound(); Show(m_UpgradePageObj, false); });
    AddInnerPage(m_UpgradePageObj, &closeUpgrade);
    auto& closeResolve = Bind<Platform::Button>("m_AutoResolvePageCloseBtn");
    closeResolve.OnClick.AddListener([this] { ClickSound(); Show(m_AutoResolvePage, false); });
    AddInnerPage(m_AutoResolvePage, &closeResolve);
    click("m_OpenUpgradeBtn", &UIPetForm::OnClickOpenUpgrade);
    click("m_UpgradeBtn", &UIPetForm::OnClickUpgradePet);
    click("m_SkillIcon", &UIPetForm::OnClickOpenSkillInforForm);
    click("m_OpenResolveBtn", &UIPetForm::OnClickOpenResolvePage);
    click("m_GetCoinBtn", &UIPetForm::OnClickGetCoin);
    click("m_GetPetBtn", &UIPetForm::OnClickGetPet);

    // The score toggle has no quality of its own and travels as None. ResolveToggle maps the
    // values back to the toggles, so the two must agree.
    const std::pair<Platform::Toggle*, EquipQuality> toggles[] = {
        {m_CommonToggle, EquipQuality::Common}, {m_RareToggle, EquipQuality::Rare},
        {m_EpicToggle, EquipQuality::Epic},     {m_ScoreToggle, EquipQuality::None}};
    for (const auto& [toggle, quality] : toggles)
        toggle->OnValueChanged.AddListener([this, q = quality](bool) { OnToggleValueChange(q); });
    const PetData* pets = Pets();
    m_PetSkillToggle = &ToggleView::SlideSwitch(BindNode("m_PetSkillToggle"));
    // The switch starts from the stored setting, or off without pet data; OnOpen sets it again
    // because the role may differ by then.
    m_PetSkillToggle->InitToggle(pets && pets->OnlyResolveSkillState, [this](bool value) { OnClickChangePetResolveSkillState(value); });

    // After every bind: the cell template holds names of the screen's own fields.
    AdoptCellTemplate(*m_ScrollView, PetItemView::Template);
    // The toggle group sits on the scroll content and is what makes the cells exclude one another.
    // Without a scroll, m_GridGroup stays null and OnGetItemByRowColumn leaves the cells' groups
    // alone.
    Platform::UINode* content = m_ScrollView->Scroll() ? m_ScrollView->Scroll()->Content : nullptr;
    if (content) {
        m_GridGroup = content->GetComponent<Platform::ToggleGroup>();
        if (!m_GridGroup) m_GridGroup = content->AddComponent<Platform::ToggleGroup>();
    }
    // The grid starts with no items because the list does not exist yet; OnOpen sets the real
    // count after BuildPetList.
    m_ScrollView->InitGridView(0, [this](Platform::RecycledGrid& grid, int index, int row, int column) {
        return OnGetItemByRowColumn(grid, index, row, column);
    });
}

// Gives null when there is no role or no pet data, which callers check. It is looked up on each
// use instead of being stored, so it follows a change of role.
const PetData* UIPetForm::Pets() const {
    const auto& role = PlayerData::RoleData;
    return role ? role->PetData.get() : nullptr;
}

// Rebuilt on every open from the role in play, so that after a change of role nothing of the
// previous role's pets (nor its pet-1090 decision) is shown.
void UIPetForm::BuildPetList() {
    // Holds pointers into the table, not copies. If reading throws halfway, the rows already added
    // stay and the screen opens with a shorter list.
    m_PetDatas.clear();
    try {
        for (const DRPet* row : ConfigSystem::Instance().Tables().DRPetTable().DataList())
            if (row) m_PetDatas.push_back(row);
    } catch (const std::exception& e) {
        Platform::Log::Error("The pet table cannot be read: {0}", e.what());
    }
    const PetData* pets = Pets();
    // Pet 1090 is listed just for a role that has it; without pet data it is left out as well.
    if (!pets || !pets->HasPet(HiddenPetId))
        std::erase_if(m_PetDatas, [](const DRPet* row) { return row->Id == HiddenPetId; });
    // A saved pet without a row stays in the save; it is not listed.
    if (pets) {
        for (const auto& [id, pet] : pets->Pets) {
            (void)pet;
            if (!RowOf<DRPet>(&Tables::DRPetTable, id)) Platform::Log::Warning("Pet {0} has no pet row; it is kept and not shown.", id);
        }
    }
    // The stable sort keeps pets that the comparer treats as equal in table order, so cells do not
    // change places between two openings for no reason.
    std::stable_sort(m_PetDatas.begin(), m_PetDatas.end(), PetComparer(pets));
}

UIPetForm::~UIPetForm() {
    // The camera's object is created apart from the form's nodes and is kept across scenes, so the
    // form has to destroy it. The check covers an object that is already gone.
    if (Platform::Camera::IsAlive(m_PreviewCamera)) Platform::GameObject::Destroy(&m_PreviewCamera->Owner());
}

// The preview camera looks at the preview spot, far from the menu scene, and draws into the
// preview rect; it is on only while the screen is open.
void UIPetForm::CreatePreviewCamera(Platform::UINode& rect) {
    Platform::GameObject* object = Platform::GameObject::Create("PetPreviewCamera");
    object->SetKeepAcrossScenes(true);
    // The camera sits at height 10000.3. With a half height of 0.8 it covers about 9999.5 to
    // 10001.1, which leaves some room below a pet standing at 10000.
    object->GetTransform().SetPosition({PreviewPosition, PreviewPosition + PreviewCameraLift, PreviewPosition});
    m_PreviewCamera = object->AddComponent<Platform::Camera>();
    m_PreviewCamera->Preview = true;
    m_PreviewCamera->OrthographicSize = PreviewCameraSize;
    // Stays off until OnOpen, so that it renders nothing while the screen is closed.
    object->SetActive(false);
    Platform::UINode* view = rect.AddChild("m_PreviewView");
    m_PreviewView = view;
    view->StretchToParent();
    view->AddComponent<Platform::CameraImage>()->Source = m_PreviewCamera;
    // Above the rect's back, below its level-up ring.
    view->SetSiblingIndex(0);
}

void UIPetForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    if (Platform::Camera::IsAlive(m_PreviewCamera)) m_PreviewCamera->Owner().SetActive(true);
    // Must exist before the grid creates cells: the first cell may select itself at once, and
    // Select hands this token to ShowPreview. With an empty token the preview would count as
    // expired and be hidden.
    m_Life = std::make_shared<int>(0);
    Show(m_LeveUpEffectObj, false);
    Show(m_UpgradePageObj, false);
    Show(m_AutoResolvePage, false);
    BuildPetList();
    // A null selected cell is the signal that lets row 0 select itself in OnGetItemByRowColumn.
    // The zeroed id keeps the other rows from showing as selected.
    m_ItemView = nullptr;
    m_SelectedId = 0;
    const PetData* pets = Pets();
    m_PetSkillToggle->Toggle->SetIsOn(pets && pets->OnlyResolveSkillState);
    // The count is set only when it differs. With an equal count the cells are not refilled here;
    // OnResume refreshes the shown ones.
    if (m_ScrollView->ItemCount() != static_cast<int>(m_PetDatas.size()))
        m_ScrollView->SetItemCount(static_cast<int>(m_PetDatas.size()), true);
    m_ScrollView->MovePanelToItemIndex(0);
    // Comes after the nodes were reset, as binding also triggers an update that sets the red
    // points.
    BindRedDots();
}

// Gold, ownership and the followed pet may have changed while another form, such as the shop, was
// in front. So the order is computed again and the selection dropped; the refresh then selects row
// 0, which looks up m_PetData afresh.
void UIPetForm::OnResume() {
    UGuiForm::OnResume();
    m_ItemView = nullptr;
    m_SelectedId = 0;
    WriteGold();
    std::stable_sort(m_PetDatas.begin(), m_PetDatas.end(), PetComparer(Pets()));
    m_ScrollView->RefreshAllShownItem();
}

void UIPetForm::OnUpdate(float elapseSeconds, float realElapseSeconds) { UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds); }

// Ends what OnOpen started. Shown previews are hidden through their tokens, while those still
// loading are turned away by the new request number and the released m_Life. The pet pointer is
// cleared because it points into the role's data, which may be replaced before the next open.
void UIPetForm::OnClose(bool isShutdown, const std::any& userData) {
    HidePreviews();
    if (Platform::Camera::IsAlive(m_PreviewCamera)) m_PreviewCamera->Owner().SetActive(false);
    ++m_PreviewRequest;
    m_Life.reset();
    m_ItemView = nullptr;
    m_SelectedId = 0;
    m_PetData = nullptr;
    // Sent on each close, whether or not the followed pet changed.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnPetEquipStateChangeEventId);
    UnbindRedDots();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIPetForm::WriteGold() {
    const auto& role = PlayerData::RoleData;
    // Shows 0 when there is no role.
    SetText(m_CoinTxt, StaticUtility::LongToString_C(role ? role->GetPropCount(PropType::Gold) : 0, 3));
}

void UIPetForm::BindRedDots() {
    auto& manager = RedDotManager::Singleton();
    // The manager outlives the screen and these callbacks capture it, so each bind needs the
    // matching unbind in OnClose.
    for (const char* name : BoundRedDots)
        manager.BindRedDotName(name, [this](const std::string& redDotName, int result, RedDotType type) {
            OnRedDotRefresh(redDotName, result, type);
        });
    // Triggered after all binds, so the points show current results at once instead of waiting for
    // the next change.
    for (const char* name : {RedDotNames::PET_UPGRADE, RedDotNames::PET_FOLLOW, RedDotNames::PET_EVOLUTION})
        manager.TriggerRedDotNameUpdate(name);
}

void UIPetForm::UnbindRedDots() {
    auto& manager = RedDotManager::Singleton();
    for (const char* name : BoundRedDots) manager.UnbindRedDotName(name);
}

// A point is shown for a result above zero; names other than these three are ignored.
void UIPetForm::OnRedDotRefresh(const std::string& redDotName, int result, RedDotType) {
    if (redDotName == RedDotNames::PET_FOLLOW) Show(m_FollowRedPoint, result > 0);
    else if (redDotName == RedDotNames::PET_UPGRADE) Show(m_UpgradeRedPoint, result > 0);
    else if (redDotName == RedDotNames::PET_EVOLUTION) Show(m_EvolutionRedPoint, result > 0);
}

// Called by the grid whenever a row needs a cell, often with a used one. It therefore sets the
// whole state again: name, callback, group, contents and toggle. An index outside the list returns
// the node unfilled.
Platform::UINode* UIPetForm::OnGetItemByRowColumn(Platform::RecycledGrid& grid, int itemIndex, int, int) {
    Platform::UINode* node = grid.NewListViewItem(PetItemView::Template);
    if (node) node->SetName(Platform::Format("{0}_{1}", PetItemView::Template, itemIndex + 1));
    PetItemView* view = PetItemView::Of(node);
    if (!view || itemIndex < 0 || itemIndex >= static_cast<int>(m_PetDatas.size())) return node;
    // Set once per cell; a recycled cell already has it, and it passes the cell itself, so the
    // current Config is what gets selected.
    if (!view->m_Callback) view->AddValueChangeCallback([this](PetItemView* item) { Select(item); });
    if (view->m_Toggle && m_GridGroup && view->m_Toggle->Group() != m_GridGroup) view->m_Toggle->SetGroup(m_GridGroup);
    const DRPet& config = *m_PetDatas[static_cast<size_t>(itemIndex)];
    view->UpdateView(config);
    if (!view->m_Toggle) return node;
    // Holds until something is selected, so the first row is chosen automatically after an open or
    // a resume, and later refreshes leave the user's choice alone.
    if (itemIndex == 0 && m_ItemView == nullptr) {
        // Switched off silently first, because a recycled toggle may already be on. SetIsOn(true)
        // is then a real change and reaches Select through the listener.
        view->m_Toggle->SetIsOnWithoutNotify(false);
        view->m_Toggle->SetIsOn(true);
        // The first row is taken as the cell whose follow mark OnClickFollow removes first.
        m_LastSelectView = view;
    } else {
        // A recycled row keeps its toggle: only the selected pet's row shows as selected.
        view->m_Toggle->SetIsOnWithoutNotify(config.Id == m_SelectedId);
        // After scrolling, the selected pet may be drawn by another cell, so the pointer moves to
        // the one that shows it now.
        if (config.Id == m_SelectedId) m_ItemView = view;
    }
    return node;
}

void UIPetForm::Select(PetItemView* item) {
    if (!item || !item->Config) return;
    // Silent for the automatic first selection, when no cell was selected before.
    if (m_ItemView != nullptr) PlayUISound(1000);
    m_ItemView = item;
    const DRPet& config = *item->Config;
    m_SelectedId = config.Id;
    SetText(m_NameTxt, config.Name);
    m_SkillId = config.SkillId;
    const DRSkill* skill = RowOf<DRSkill>(&Tables::DRSkillTable, config.SkillId);
    if (skill) m_SkillIcon->SetSprite(skill->SkillIcon);

    const auto& role = PlayerData::RoleData;
    // Cleared before the lookup, so a pet that is not owned never keeps the previous pet's data.
    // The pointer is borrowed from the role's map, and null means "not owned" to the handlers.
    m_PetData = nullptr;
    if (role && role->PetData) {
        auto it = role->PetData->Pets.find(config.Id);
        if (it != role->PetData->Pets.end()) m_PetData = it->second.get();
    }
    if (m_PetData) {
        Show(m_UpgradeObj, true);
        Show(m_FollowObj, true);
        Show(m_GetPetObj, false);
        Show(&m_LevelUpBtn->Node(), true);
        UpdateDetails();
        UpdateFollowButton();
        // The upgrade and evolution points concern the followed pet. Selecting it asks the manager
        // for fresh results; selecting another owned pet hides those two, while the follow point
        // is left as it is.
        if (role->PetData->EquipPetId == config.Id) {
            for (const char* name : {RedDotNames::PET_UPGRADE, RedDotNames::PET_FOLLOW, RedDotNames::PET_EVOLUTION})
                RedDotManager::Singleton().TriggerRedDotNameUpdate(name);
        } else {
            Show(m_UpgradeRedPoint, false);
            Show(m_EvolutionRedPoint, false);
        }
        // The skill switch belongs to pet 1005 alone and appears only when that pet is owned.
        Show(&m_PetSkillToggle->Node(), config.Id == SkillSwitchPetId);
    } else {
        Show(m_UpgradeObj, false);
        Show(&m_LevelUpBtn->Node(), false);
        Show(m_FollowObj, false);
        Show(m_GetPetObj, true);
        SetText(m_LevelTxt, "未拥有");
        SetText(m_AttackTxt, "-");
        SetText(m_HealthTxt, "-");
        SetText(m_ExpTxt, "-");
        FillStars(m_StarsImg, 0);
        Show(&m_PetSkillToggle->Node(), false);
    }
    // The old previews go before the new load begins, so the rect may be empty for a moment but
    // does not show the previous pet. Raising the number makes loads still running out of date: if
    // 4 is loading and this starts 5, 4 is discarded when it arrives.
    HidePreviews();
    Platform::Forget(ShowPreview(++m_PreviewRequest, config.Id, m_Life), "UIPetForm.ShowPreview");
}

// Takes its arguments by value because it runs on after Select returns. The weak token does not
// keep the screen open, and one from an earlier opening stays expired after a reopen. It is tested
// before m_PreviewRequest, so that member is not read once the form is gone.
Platform::Task<> UIPetForm::ShowPreview(uint64_t request, int petId, std::weak_ptr<int> life) {
    // Lives in the coroutine's frame, so its address stays valid for as long as the load is
    // awaited.
    PetEntityData record(petId, true, nullptr);
    record.SetPosition({PreviewPosition, PreviewPosition, PreviewPosition});
    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    PetEntity* pet = co_await EntityExtension::ShowOtherEntityAsync<PetEntity>(entities, PreviewEntityId, &record);
    if (pet == nullptr) co_return;
    // The screen closed, or a newer selection began while this one loaded: this preview is a stray.
    if (life.expired() || request != m_PreviewRequest) {
        // Not recorded in m_PetsEntity, so HidePreviews would never reach it; it has to be hidden
        // here.
        if (pet->IsShown()) EntityExtension::HideEntity(entities, *pet);
        co_return;
    }
    // A token is kept instead of the pointer, because the entity may be hidden elsewhere before
    // HidePreviews runs; the token can tell.
    m_PetsEntity.push_back(pet->Token());
}

void UIPetForm::HidePreviews() {
    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    for (const Platform::ShowToken& token : m_PetsEntity)
        if (token.IsAlive()) entities.HideEntity(token.SerialId);
    m_PetsEntity.clear();
}

void UIPetForm::UpdateDetails() {
    if (!m_PetData) return;
    const auto& role = PlayerData::RoleData;
    const int level = m_PetData->PetLevel;
    // At the cap the button is disabled and the maximum tip replaces the cost, so the cost text
    // needs no update.
    const bool below = level < RoleData::MaxLevel;
    m_LevelUpBtn->SetInteractable(below);
    // One row keyed by the current level gives both the price of the next level and the attack and
    // health held now.
    const DRPetUpgrade* row = RowOf<DRPetUpgrade>(&Tables::DRPetUpgradeTable, level);
    if (!row) Platform::Log::Warning("Pet level {0} has no upgrade row; its values show as '-'.", level);
    if (below) {
        const int64_t cost = row ? row->Cost : 0;
        const int64_t gold = role ? role->GetPropCount(PropType::Gold) : 0;
        // Red means too little gold: 79 against a cost of 80 is red, while exactly 80 is plain.
        SetText(m_CostCoinTxt, gold < cost ? Platform::Format("<color=red>{0}</color>", cost) : std::to_string(cost));
    }
    Show(m_UpgradeTipObj, below);
    Show(m_MaxLevelTip, !below);
    SetText(m_LevelTxt, Platform::Format("{0}级", level));
    SetText(m_ExpTxt, Platform::Format("+{0}%", ExpAdd(m_PetData->PetQuality)));
    SetText(m_AttackTxt, row ? Platform::Format("+{0}", row->Attack) : std::string("-"));
    SetText(m_HealthTxt, row ? Platform::Format("+{0}", row->Health) : std::string("-"));
    FillStars(m_StarsImg, m_PetData->PetQuality - 1);
}

void UIPetForm::UpdateFollowButton() {
    const PetData* pets = Pets();
    // Any missing link, be it pet data, selected cell or row, counts as not following.
    const bool following = pets && m_ItemView && m_ItemView->Config && pets->EquipPetId == m_ItemView->Config->Id;
    SetText(m_FollowBtnTxt, following ? "跟随中" : "跟随");
    m_FollowBtnImg->Tint = following ? followingColor : followColor;
}

void UIPetForm::OnClickLevelUp() {
    if (!m_PetData) return;
    // Switched off first and on again after success, so that a repeated level-up activates the
    // effect anew instead of leaving it running.
    Show(m_LeveUpEffectObj, false);
    // The level cap is the screen's: the rules only know the role's level and the price.
    if (m_PetData->PetLevel >= RoleData::MaxLevel || !m_PetData->LevelUp()) {
        // At the cap or on a refusal from LevelUp nothing is redrawn; only the sound tells the two
        // outcomes apart.
        ClickSound();
        return;
    }
    PlayUISound(1002);
    Show(m_LeveUpEffectObj, true);
    WriteGold();
    UpdateDetails();
    if (m_ItemView && m_ItemView->m_LevelTxt)
        m_ItemView->m_LevelTxt->SetText(Platform::Format("<color=white>{0}</color>级", m_PetData->PetLevel));
    const PetData* pets = Pets();
    // The red dot depends on the followed pet, so levelling another one leaves it alone.
    if (pets && pets->EquipPetId == m_PetData->PetId) RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PETUPGRADE);
}

void UIPetForm::OnClickFollow() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    if (!m_PetData || !role || !role->PetData || !m_ItemView) return;
    // The mark follows this result, not the click, so a call that ends with the pet not followed
    // removes the mark.
    const bool following = role->PetData->SetFollowPet(m_PetData->PetId);
    UpdateFollowButton();
    // The old mark is cleared before the new one is set. When both are the same cell, the other
    // order would erase the mark just set.
    if (m_LastSelectView) m_LastSelectView->UpdateFollowView(false);
    m_ItemView->UpdateFollowView(following);
    m_LastSelectView = m_ItemView;
}

// For a pet that is not owned the skill is shown at quality 1, the lowest.
void UIPetForm::OnClickOpenSkillInforForm() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UISkillInforForm,
                            UISkillInforForm::Request(m_SkillId, m_PetData ? m_PetData->PetQuality : 1));
}

void UIPetForm::OnClickOpenUpgrade() {
    ClickSound();
    Show(m_UpgradePageObj, true);
    UpdateUpgradePage();
}

void UIPetForm::UpdateUpgradePage() {
    // Nothing is written without a selected, owned pet; the config is needed for the kind of
    // upgrade item.
    if (!m_PetData || !m_ItemView || !m_ItemView->Config) return;
    const int q = m_PetData->PetQuality;
    // Stars count the upgrades made, as in the grid and the details (quality 1: none).
    FillStars(m_UpgradePageStarsImg, q - 1);
    const bool full = q >= PetData::MaxPetQuality;
    Show(m_FullQualityObj, full);
    Show(m_UpgradeBtn, !full);
    if (full) {
        // The format adds a zero after the quality, so the share is ten percent per quality: 5
        // reads "+50%".
        SetText(m_UpAttackTxt, Platform::Format("+{0}0%", q));
        SetText(m_UpHealthTxt, Platform::Format("+{0}0%", q));
        SetText(m_UpExpTxt, Platform::Format("+{0}%", ExpAdd(PetData::MaxPetQuality)));
        SetText(m_UpLevelTxt, std::to_string(q));
        // At full quality there is no next step, so the item count and the comparisons below are
        // skipped.
        return;
    }
    const PropType prop = m_ItemView->Config->UpgradeProp;
    const auto& role = PlayerData::RoleData;
    const int64_t owned = role ? role->GetPropCount(prop) : 0;
    SetText(m_HasGemTxt, Platform::Format(owned <= 0 ? "当前拥有：<color=red>{0}</color>" : "当前拥有：<color=white>{0}</color>", owned));
    if (const DRPropData* row = EquipScreens::PropRow(prop)) m_GemIcon->SetSprite(row->Icon);
    // Current and next share side by side: quality 3 gives "+30%" and "+40%". Here q is below the
    // maximum, so q + 1 is still a valid quality.
    const std::string share = Platform::Format("+{0}0%   [Next]   <color=#B7FF5A>+{1}0%</color>", q, q + 1);
    SetText(m_UpAttackTxt, share);
    SetText(m_UpHealthTxt, share);
    SetText(m_UpExpTxt, Platform::Format("+{0}%   [Next]   <color=#B7FF5A>+{1}%</color>", ExpAdd(q), ExpAdd(q + 1)));
    SetText(m_UpLevelTxt, Platform::Format("+{0}   [Next]   <color=#B7FF5A>+{1}</color>", q, q + 1));
}

void UIPetForm::OnClickUpgradePet() {
    ClickSound();
    // If the upgrade is refused, the page stays as it was.
    if (!m_PetData || !m_PetData->PetUpgrade()) return;
    // Quality changes the stars and the experience bonus in the details. Attack and health there
    // come from the level row, so they are not rewritten.
    FillStars(m_StarsImg, m_PetData->PetQuality - 1);
    if (m_ItemView) m_ItemView->UpdateStarsViwe(m_PetData);
    SetText(m_ExpTxt, Platform::Format("+{0}%", ExpAdd(m_PetData->PetQuality)));
    UpdateUpgradePage();
    const PetData* pets = Pets();
    if (pets && pets->EquipPetId == m_PetData->PetId) RedDotMarks::MarkRedDotUnitDirty(RedDotUnit::PETEVOLUTION);
}

void UIPetForm::OnClickOpenResolvePage() {
    ClickSound();
    Show(m_AutoResolvePage, true);
    const PetData* pets = Pets();
    // Without pet data this answers false for each quality, so the toggles show off.
    auto has = [pets](EquipQuality q) {
        return pets && std::find(pets->ResolveQualities.begin(), pets->ResolveQualities.end(), q) != pets->ResolveQualities.end();
    };
    // Set without notifying: filling the page must not run OnToggleValueChange, which would play a
    // sound and write the settings back.
    m_CommonToggle->SetIsOnWithoutNotify(has(EquipQuality::Common));
    m_RareToggle->SetIsOnWithoutNotify(has(EquipQuality::Rare));
    m_EpicToggle->SetIsOnWithoutNotify(has(EquipQuality::Epic));
    m_ScoreToggle->SetIsOnWithoutNotify(pets && pets->DontSelectHighScoreEquip);
}

Platform::Toggle* UIPetForm::ResolveToggle(EquipQuality quality) const {
    switch (quality) {
        case EquipQuality::Common: return m_CommonToggle;
        case EquipQuality::Rare: return m_RareToggle;
        case EquipQuality::Epic: return m_EpicToggle;
        // None, the key used for the score toggle, lands here, as would any other quality.
        default: return m_ScoreToggle;
    }
}

void UIPetForm::OnToggleValueChange(EquipQuality quality) {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    if (!role || !role->PetData) return;
    // Reads the state from the toggle itself, as the listener drops the value it receives.
    role->PetData->UpdateResolveSetting(quality, ResolveToggle(quality)->IsOn());
}

void UIPetForm::OnClickChangePetResolveSkillState(bool value) {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    if (role && role->PetData) role->PetData->ChangeResolveSkillState(value);
}

void UIPetForm::OnClickGetCoin() {
    ClickSound();
    // Opens the same form as OnClickGetPet; the two differ only in the last argument, 0 here and 1
    // there.
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm, 0);
}

void UIPetForm::OnClickGetPet() {
    ClickSound();
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIShopForm, 1);
}

// Finds a bound text by its member name. Null means an unknown name, or that OnInit has not run
// yet.
Platform::Text* UIPetForm::Field(std::string_view name) const {
    const std::pair<std::string_view, Platform::Text*> fields[] = {
        {"m_CoinTxt", m_CoinTxt},     {"m_NameTxt", m_NameTxt},       {"m_LevelTxt", m_LevelTxt},
        {"m_AttackTxt", m_AttackTxt}, {"m_HealthTxt", m_HealthTxt},   {"m_ExpTxt", m_ExpTxt},
        {"m_CostCoinTxt", m_CostCoinTxt}, {"m_FollowBtnTxt", m_FollowBtnTxt}, {"m_UpAttackTxt", m_UpAttackTxt},
        {"m_UpHealthTxt", m_UpHealthTxt}, {"m_UpExpTxt", m_UpExpTxt}, {"m_UpLevelTxt", m_UpLevelTxt},
        {"m_HasGemTxt", m_HasGemTxt}};
    for (const auto& [field, text] : fields)
        if (field == name) return text;
    return nullptr;
}

// Works like Field, for nodes. The preview rect is not stored, so it is reached as the parent of
// the view added to it.
Platform::UINode* UIPetForm::Object(std::string_view name) const {
    const std::pair<std::string_view, Platform::UINode*> objects[] = {
        {"m_UpgradeObj", m_UpgradeObj},       {"m_GetPetObj", m_GetPetObj},         {"m_FollowObj", m_FollowObj},
        {"m_UpgradeTipObj", m_UpgradeTipObj}, {"m_MaxLevelTip", m_MaxLevelTip},     {"m_UpgradePageObj", m_UpgradePageObj},
        {"m_FullQualityObj", m_FullQualityObj}, {"m_UpgradeBtn", m_UpgradeBtn},     {"m_AutoResolvePage", m_AutoResolvePage},
        {"m_LeveUpEffectObj", m_LeveUpEffectObj}, {"m_FollowRedPoint", m_FollowRedPoint},
        {"m_UpgradeRedPoint", m_UpgradeRedPoint}, {"m_EvolutionRedPoint", m_EvolutionRedPoint},
        {"m_PetSkillToggle", m_PetSkillToggle ? &m_PetSkillToggle->Node() : nullptr},
        {"m_PreviewRect", m_PreviewView ? m_PreviewView->Parent() : nullptr}};
    for (const auto& [object, node] : objects)
        if (object == name) return node;
    return nullptr;
}

int UIPetForm::FullStars(const std::vector<Platform::UIImage*>& stars) {
    int full = 0;
    // Counts the sprites actually set on the images, so it reports what the screen shows and not
    // what the data says.
    for (Platform::UIImage* star : stars) full += star->SpriteName() == StarFull ? 1 : 0;
    return full;
}

}  // namespace GameLogic

/*
 * Runs the role-select form: it lists saved roles, deletes them, creates new ones and starts the
 * chosen role. Opening shows the create page when no role list is saved, otherwise one row per
 * loadable role, and both pages end in the same start button. A start runs as a detached coroutine
 * that can outlive the form, so it checks that the form is still open before touching it. It
 * either launches the first battle directly or loads the menu map and avatar behind the cross
 * form. The setting store is the shared state: roles, last role id and remaining deletions are
 * read from it again whenever they are needed.
 */
#include "src/ui/roleselect/UIRoleSelectForm.h"

#include "src/battle/interfaces/IGame.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include "platform/core/DateTime.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/framework/UIFormManager.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/MapEntity.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/mode/GameBase.h"
#include "src/config/ConfigSystem.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/EquipSkillData.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/Constant.h"
#include "src/runtime/DateSystem.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/runtime/StaticUtility.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {

constexpr const char* RowNamePrefix = "RoleItem_";
constexpr const char* CareerTogglePrefix = "Career_";
// Milliseconds. A start through the menu waits CrossOpenWaitMs once, ShortWaitMs twice and
// FinalWaitMs once: 150 + 100 + 100 + 300 = 650 ms on top of the loading itself.
constexpr int CrossOpenWaitMs = 150;
constexpr int ShortWaitMs = 100;
constexpr int FinalWaitMs = 300;

Platform::SettingStore& Store() { return Platform::SettingStore::Instance(); }

// The show records of the menu map and the avatar: a shown entity keeps its record, so they live
// until the next start, when every entity of the previous play has been hidden.
std::vector<std::unique_ptr<EntityData>>& ShowRecords() {
    // The entities get raw pointers to these records. Growing the vector moves only the
    // unique_ptrs, so a pointer taken before a later emplace_back stays valid; clear() is what
    // ends the records.
    static std::vector<std::unique_ptr<EntityData>> records;
    return records;
}

bool HasRoleList() {
    return Store().IsStarted() && Store().HasSetting(CustomSettingHelper::RoleDataListKey);
}

// Counts the entries of the saved list, not the roles that could be loaded. A role whose file is
// missing still takes one of the MaxRoleCount places.
int RoleListCount() { return static_cast<int>(SettingExtension::GetRoleList(Store()).size()); }

const DRCareer* CareerRow(RoleCareer career) {
    // A table that cannot be read ends as null, like a career without a row, so callers have a
    // single failure to test for.
    try {
        return ConfigSystem::Instance().Tables().DRCareerTable().GetOrDefault(career);
    } catch (const std::exception& e) {
        Platform::Log::Error("The career table cannot be read: {0}", e.what());
        return nullptr;
    }
}

// Whether a career value is one of the seven careers (a save may hold any number).
bool IsCareer(RoleCareer career) {
    // The range test relies on Warrior and Summon being the lowest and highest career values. A
    // career added outside these two would be refused here, and so could be neither selected nor
    // created.
    const int value = static_cast<int>(career);
    return value >= static_cast<int>(RoleCareer::Warrior) && value <= static_cast<int>(RoleCareer::Summon);
}

std::string CreateDateText(const Platform::DateTime& time) {
    // "yyyy.M.dd"
    return Platform::Format("{0}.{1}.{2:D2}", time.Year(), time.Month(), time.Day());
}

UIRoleSelectForm* OpenRoleSelectForm() {
    // Null when the form is not open, and also when the form found is of another class. Callers
    // that run after a delay use this instead of a kept pointer.
    UGuiForm* form = nullptr;
    if (!UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleSelectForm, form)) return nullptr;
    return dynamic_cast<UIRoleSelectForm*>(form);
}

bool FormStillOpen(UIRoleSelectForm* form) {
    // The order matters: the manager is asked about the pointer first, and Available() is called
    // on the form only if the manager still knows it.
    return form != nullptr && Platform::UIFormManager::Instance().IsValidUIForm(form) && form->Available();
}

// A start that cannot go on: the player is told and gets role select back.
void AbandonStart(const std::string& cause) {
    Platform::Log::Error("The game could not be started: {0}", cause);
    auto& ui = Platform::UIFormManager::Instance();
    // The loading screen goes first, then whatever entities the start had already shown, so the
    // tip and role select are not left under a half-built menu. Role select is opened only if it
    // is not open already, because a start can fail before or after the form was closed.
    UIExtension::CloseUIForm(ui, UIFormId::UICrossForm);
    Platform::EntityManager::Instance().HideAll();
    UITipForm::ShowTip(UIRoleSelectForm::StartFailedTip);
    if (!UIExtension::HasUIForm(ui, UIFormId::UIRoleSelectForm)) UIExtension::OpenUIForm(ui, UIFormId::UIRoleSelectForm);
}

}  // namespace

// ---- RoleItem ----

RoleItem::RoleItem(Platform::UINode& node, UIRoleSelectForm* owner) : Platform::UIComponent(node), m_Owner(owner) {
    // A missing child is logged and leaves its widget unset rather than failing the row. That is
    // why the methods below test each widget pointer before using it.
    auto find = [&node](std::string_view name) -> Platform::UINode* {
        Platform::UINode* found = node.FindDeep(name);
        if (!found) Platform::Log::Warning("Role row '{0}' has no '{1}'.", node.Name(), std::string(name));
        return found;
    };
    if (auto* n = find("m_Icon")) m_Icon = n->GetComponent<Platform::UIImage>();
    if (auto* n = find("m_Level")) m_Level = n->GetComponent<Platform::Text>();
    if (auto* n = find("m_CreateTimeTxt")) m_CreateTimeTxt = n->GetComponent<Platform::Text>();
    if (auto* n = find("m_PowerTxt")) m_PowerTxt = n->GetComponent<Platform::Text>();
    m_Toggle = node.GetComponent<Platform::Toggle>();
    if (!m_Toggle) Platform::Log::Warning("Role row '{0}' has no toggle.", node.Name());
    m_DeletObj = find("m_DeletObj");
    if (m_DeletObj) {
        if (auto* button = m_DeletObj->GetComponent<Platform::Button>()) {
            button->OnClick.AddListener([this] { OnClickDeleteRole(); });
        }
    }
}

int64_t RoleItem::RolePower(const RoleData& data) { return data.GetCombatPower(); }

void RoleItem::InitView(const RoleData& data) {
    // A row is reused for another role when the form opens again, so the id is replaced together
    // with the texts. The delete button is hidden here, which means UpdateDeleteView has to run
    // after this call to bring it back.
    m_ID = data.ID;
    if (m_Icon) m_Icon->SetSprite(StaticUtility::GetCareerIcon(data.Career));
    if (m_Level) m_Level->SetText(data.GetLevel());
    if (m_CreateTimeTxt) m_CreateTimeTxt->SetText(Platform::Format("创建时间：{0}", CreateDateText(data.CreateTime)));
    if (m_PowerTxt) m_PowerTxt->SetText(Platform::Format("战力：{0}", StaticUtility::LongToString_C(RolePower(data), 3)));
    if (m_DeletObj) m_DeletObj->SetActive(false);
}

void RoleItem::UpdateDeleteView(int id) {
    m_ID = id;
    // Before the first deletion the key does not exist and the button shows. Afterwards the stored
    // count decides, and 0 hides it.
    const bool show = !Store().IsStarted() || !Store().HasSetting(Constant::Play::MaxDeleteRoleNumberKey) ||
                      UIRoleSelectForm::DeletionsLeft() > 0;
    if (m_DeletObj) m_DeletObj->SetActive(show);
}

void RoleItem::OnClickDeleteRole() {
    if (m_Owner) m_Owner->PlayUISound(1000);
    // Read at the press and not taken from the button's state, because a deletion made through
    // another row lowers the same count.
    const int left = UIRoleSelectForm::DeletionsLeft();
    if (left <= 0) {
        // The button is hidden at 0; a press that still arrives deletes nothing.
        Platform::Log::Warning("No role deletions are left; role {0} is kept.", m_ID);
        if (m_DeletObj) m_DeletObj->SetActive(false);
        return;
    }
    auto request = std::make_shared<UIConfirmData>();
    request->Infor = Platform::Format(UIRoleSelectForm::DeleteConfirmFormat, left);
    // The row may be gone when the answer comes (the form closed meanwhile): it is found again.
    Platform::UINode* node = &Node();
    // Captures the node's address and not this. The address is only compared with the rows of the
    // form open at that moment and never dereferenced, so an answer that arrives after the row is
    // gone finds no match and does nothing.
    request->Confirm = [node] {
        UIRoleSelectForm* form = OpenRoleSelectForm();
        if (!form) return;
        for (RoleItem* item : form->Items()) {
            if (&item->Node() == node) {
                item->ConfirmDelete();
                return;
            }
        }
    };
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UIConfirmForm, request);
}

void RoleItem::ConfirmDelete() {
    Platform::SettingStore& store = Store();
    const int id = m_ID;
    // Read before the deletion, while both ids still refer to the old numbering.
    const int lastId = SettingExtension::GetLastRoleID(store);
    // By id, so that the row, the role list and the files agree even when a role file is missing;
    // the deleted role's file goes with it and the roles behind move down with their files.
    if (!SettingExtension::DeleteRole(store, id)) {
        Platform::Log::Warning("Role {0} could not be deleted; nothing was changed.", id);
        return;
    }
    // The role played last keeps its place in the list under its new id.
    if (lastId > id) SettingExtension::SetLastRoleID(store, lastId - 1);
    // The count is kept on disk at once, so that the limit holds across restarts.
    store.SetInt(Constant::Play::MaxDeleteRoleNumberKey, UIRoleSelectForm::DeletionsLeft() - 1);
    store.Save();
    // Red dots of a deleted role in play must not stay lit for it.
    if (PlayerData::RoleData && PlayerData::RoleData->IsDeleted()) RedDotManager::Singleton().InitRedDotUnitResultMap();
    Platform::Log::Info("Role {0} was deleted; {1} deletions are left.", id, UIRoleSelectForm::DeletionsLeft());

    // The form drops the row from its list first and the node is destroyed afterwards, so the
    // renaming and rebinding in OnCompleteDeleteRole never meet a destroyed row. Destroy() stays
    // last because this row is a component of that node.
    if (UIRoleSelectForm* form = OpenRoleSelectForm(); form == m_Owner && form) form->OnCompleteDeleteRole(this);
    Node().Destroy();
}

// ---- UIRoleSelectForm ----

const char* UIRoleSelectForm::HitEffectFor(RoleCareer career) {
    switch (career) {
        case RoleCareer::Archer:
        case RoleCareer::Magic:
        case RoleCareer::Summon: return "Anim_HitEffect";
        // Covers the remaining careers as well as None, so the asset name is never empty.
        default: return "Anim_SwordHitEffect";
    }
}

int UIRoleSelectForm::DeletionsLeft() {
    if (!Store().IsStarted()) return Constant::Play::MaxDeleteRoleNumber;
    // A store without the key counts as having used no deletion, hence the maximum as default.
    return Store().GetInt(Constant::Play::MaxDeleteRoleNumberKey, Constant::Play::MaxDeleteRoleNumber);
}

void UIRoleSelectForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_Items.clear();
    m_SelectPage = &BindNode("m_SelectPage");
    m_CreatePage = &BindNode("m_CreatePage");
    m_TitleTxt = &Bind<Platform::Text>("m_TitleTxt");
    m_RoleCountTxt = &Bind<Platform::Text>("m_RoleCountTxt");
    m_ItemParent = &BindNode("m_ItemParent");
    m_ItemTemplate = &BindNode("m_ItemTemplate");
    m_CreateBtn = &Bind<Platform::Button>("m_CreateBtn");
    m_ArcherToggle = &Bind<Platform::Toggle>("Career_Archer");
    m_RoleDecTxt = &Bind<Platform::Text>("m_RoleDecTxt");
    m_RoleIcon = &Bind<Platform::UIImage>("m_RoleIcon");
    m_LockObj = &BindNode("m_LockObj");
    m_ItemTemplate->SetActive(false);

    m_CreateBtn->OnClick.AddListener([this] { OnClickOpenCreatePage(); });
    // The buttons the asset leads to this form's handlers.
    Bind<Platform::Button>("m_SelectPage/SidePanel/m_StartBtn").OnClick.AddListener([this] { OnClickStartGame(); });
    Bind<Platform::Button>("m_CreatePage/m_StartBtn").OnClick.AddListener([this] { OnClickStartGame(); });
    Bind<Platform::Button>("m_CloseBtn").OnClick.AddListener([this] { OnClickClose(); });
    // Each career toggle of the create page carries its career's name: "Career_<RoleCareer>".
    std::vector<Platform::Toggle*> toggles;
    m_CreatePage->GetComponentsInChildren(toggles, true);
    for (Platform::Toggle* toggle : toggles) {
        const std::string& name = toggle->Node().Name();
        // A prefix test: rfind with position 0 can match only at the start. "Career_Archer" passes
        // and leaves "Archer", which must be the enum's own name, since OnClickSelectCareer parses
        // it. Other toggles on the page are left alone.
        if (name.rfind(CareerTogglePrefix, 0) != 0) continue;
        std::string career = name.substr(std::string_view(CareerTogglePrefix).size());
        toggle->OnValueChanged.AddListener([this, career](bool on) {
            // Choosing one career also switches another toggle off; only the one going on selects.
            if (on) OnClickSelectCareer(career);
        });
    }
}

void UIRoleSelectForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Clears the mark of an earlier start, so a form that is opened again accepts a press.
    m_Starting = false;
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), UIFormId::UITipForm);
    std::vector<std::shared_ptr<RoleData>> roles = SettingExtension::GetRolesData(Store());
    Platform::Log::Debug("人物数量：{0}", roles.size());
    if (!HasRoleList()) {
        ShowCreatePage();
        return;
    }
    ShowSelectPage();
    const int count = RoleListCount();
    UpdateCountText(count);
    m_CreateBtn->SetInteractable(count < RoleData::MaxRoleCount);
    InitRoleView(std::move(roles));
    // Rows show their delete button while deletions are left (a row's own view starts without it).
    for (RoleItem* item : m_Items) {
        // Rows hidden as surplus keep the id of an earlier role, so they are passed over.
        if (item->Node().ActiveSelf()) item->UpdateDeleteView(item->ID());
    }
    m_LockObj->SetActive(false);
}

void UIRoleSelectForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    m_SelectItem = nullptr;
    // With None stored, the next opening of the create page fills in the Archer text and icon
    // again and plays no click sound for that automatic choice.
    m_SelectCareer = RoleCareer::None;
}

void UIRoleSelectForm::ShowCreatePage() {
    m_IsCreate = true;
    m_TitleTxt->SetText(CreateTitle);
    // Selected directly, so the page is filled even if the toggle is already on and reports no
    // change. If SetIsOn below does raise the event, OnClickSelectCareer sees the same career and
    // returns before any sound.
    OnClickSelectCareer("Archer");
    m_SelectPage->SetActive(false);
    m_CreatePage->SetActive(true);
    m_ArcherToggle->SetIsOn(true);
}

void UIRoleSelectForm::ShowSelectPage() {
    m_IsCreate = false;
    m_TitleTxt->SetText(SelectTitle);
    m_SelectPage->SetActive(true);
    m_CreatePage->SetActive(false);
}

void UIRoleSelectForm::UpdateCountText(int count) {
    const char* format = count < RoleData::MaxRoleCount ? CountFormat : CountFullFormat;
    m_RoleCountTxt->SetText(Platform::Format(format, count, RoleData::MaxRoleCount));
}

void UIRoleSelectForm::NameRows() {
    // Names count from 1 while indexes count from 0: m_Items[0] is "RoleItem_1". The names are set
    // again after each deletion so that they stay without gaps.
    for (size_t i = 0; i < m_Items.size(); ++i) m_Items[i]->Node().SetName(RowNamePrefix + std::to_string(i + 1));
}

void UIRoleSelectForm::InitRoleView(std::vector<std::shared_ptr<RoleData>> datas) {
    // Empty entries are removed before the loops below dereference each role.
    std::erase(datas, nullptr);
    const int lastId = SettingExtension::GetLastRoleID(Store());
    // Brings the role played last to the front, where SelectFirstRow picks it. It is a swap, not a
    // shift: ids 1, 2, 3 with last role 3 become 3, 2, 1. The countdown tests i before lowering
    // it, so an empty list is not entered and the unsigned index does not wrap inside the loop.
    for (size_t i = datas.size(); i-- > 0;) {
        if (datas[i]->ID == lastId) {
            std::swap(datas[i], datas[0]);
            break;
        }
    }
    // The template is hidden outside this method. It is switched on while copies are made because
    // new rows are not activated one by one.
    m_ItemTemplate->SetActive(true);
    for (size_t i = 0; i < datas.size(); ++i) {
        if (i < m_Items.size()) {
            m_Items[i]->Node().SetActive(true);
            m_Items[i]->InitView(*datas[i]);
            continue;
        }
        Platform::UINode* copy = m_ItemTemplate->Instantiate(m_ItemParent);
        auto* item = copy->AddComponent<RoleItem>(this);
        // The listener keeps the position and not the row, so it holds only while the row stays at
        // that place in m_Items. OnCompleteDeleteRole binds the listeners anew for this reason.
        const int index = static_cast<int>(m_Items.size());
        if (item->Toggle()) {
            // The copy starts off silently, whatever state the template's toggle had.
            item->Toggle()->SetIsOnWithoutNotify(false);
            item->Toggle()->OnValueChanged.AddListener([this, index](bool) { OnRoleToggleValueChange(index); });
        }
        m_Items.push_back(item);
        item->InitView(*datas[i]);
    }
    // Rows beyond the roles (a role file went missing since they were made) show nothing.
    for (size_t i = datas.size(); i < m_Items.size(); ++i) m_Items[i]->Node().SetActive(false);
    NameRows();
    m_ItemTemplate->SetActive(false);
    SelectFirstRow();
}

void UIRoleSelectForm::SelectFirstRow() {
    // Stays null when no row is shown, and OnClickStartGame then refuses to start an existing
    // role.
    m_SelectItem = nullptr;
    for (RoleItem* item : m_Items) {
        if (!item->Node().ActiveSelf() || item->Node().IsDestroyed()) continue;
        // Set without notice, so an automatic selection does not run the toggle handler and makes
        // no click sound.
        if (item->Toggle()) item->Toggle()->SetIsOnWithoutNotify(true);
        m_SelectItem = item;
        return;
    }
}

void UIRoleSelectForm::OnRoleToggleValueChange(int index) {
    if (index < 0 || index >= static_cast<int>(m_Items.size())) return;
    RoleItem* item = m_Items[static_cast<size_t>(index)];
    // Changing the selection raises the event on the row going off as well. Reading IsOn() lets
    // that one pass without effect, and the row going on becomes the selection.
    if (!item->Toggle() || !item->Toggle()->IsOn()) return;
    if (m_SelectItem) ClickSound(0);
    m_SelectItem = item;
}

void UIRoleSelectForm::OnClickSelectCareer(std::string_view careerName) {
    RoleCareer career = RoleCareer::None;
    // An unknown name or a value outside the careers returns before anything changes, so the
    // earlier choice stands.
    if (!Platform::EnumFromText(careerName, career) || !IsCareer(career)) return;
    m_LockObj->SetActive(false);
    if (career == m_SelectCareer) return;
    // The first choice after opening comes from ShowCreatePage, not from a press, and stays
    // silent.
    if (m_SelectCareer != RoleCareer::None) ClickSound(0);
    m_SelectCareer = career;
    if (const DRCareer* row = CareerRow(career)) {
        m_RoleDecTxt->SetText(row->Dec);
        m_RoleIcon->SetSprite(row->Icon);
    } else {
        Platform::Log::Warning("Career {0} has no row in the career table.", career);
    }
}

void UIRoleSelectForm::OnClickOpenCreatePage() {
    ClickSound(0);
    ShowCreatePage();
}

void UIRoleSelectForm::OnClickClose() {
    ClickSound(1);
    // This button leaves the create page, not the form. Without a saved role list there is no
    // select page to go back to, so the create page stays.
    if (!HasRoleList()) return;
    ShowSelectPage();
    m_LockObj->SetActive(false);
}

void UIRoleSelectForm::OnCompleteDeleteRole(RoleItem* item) {
    // Taken out before the rows are numbered again; the caller still holds the item and destroys
    // its node after this returns.
    std::erase(m_Items, item);
    if (m_SelectItem == item) m_SelectItem = nullptr;
    // After the last role is deleted the create page opens, yet the rest still runs, so the count
    // text and the create button also match the new state.
    if (!HasRoleList()) {
        ShowCreatePage();
    }
    std::vector<std::shared_ptr<RoleData>> roles = SettingExtension::GetRolesData(Store());
    const int count = RoleListCount();
    UpdateCountText(count);
    m_CreateBtn->SetInteractable(count < RoleData::MaxRoleCount);
    for (size_t i = 0; i < m_Items.size(); ++i) {
        RoleItem* row = m_Items[i];
        if (Platform::Toggle* toggle = row->Toggle()) {
            // The old listeners carry the positions from before the deletion. With three rows and
            // the first one deleted, the last row would still report 2, which is out of range for
            // two rows, and its press would be ignored. Removing them first also keeps a row from
            // reporting twice.
            toggle->OnValueChanged.RemoveAllListeners();
            const int index = static_cast<int>(i);
            toggle->OnValueChanged.AddListener([this, index](bool) { OnRoleToggleValueChange(index); });
        }
        if (i < roles.size()) {
            row->UpdateDeleteView(roles[i]->ID);
        } else {
            // More rows than loadable roles: the surplus row stands for nothing any more.
            row->Node().SetActive(false);
        }
    }
    NameRows();
    // The selection always names a row that is shown (the first one), never the deleted role.
    if (!m_SelectItem || !m_SelectItem->Node().ActiveSelf()) {
        // A selected row that was just hidden as surplus is switched off silently before another
        // one takes over, so two toggles are not left on.
        if (m_SelectItem && m_SelectItem->Toggle()) m_SelectItem->Toggle()->SetIsOnWithoutNotify(false);
        SelectFirstRow();
    }
}

void UIRoleSelectForm::OnClickStartGame() {
    ClickSound(0);
    if (m_Starting) return;  // one start at a time
    int selectedId = 0;
    if (!m_IsCreate) {
        if (!m_SelectItem) {
            Platform::Log::Warning("Start was pressed with no role selected.");
            return;
        }
        selectedId = m_SelectItem->ID();
    }
    // Set before the coroutine is made: a start that ends without ever suspending clears the flag
    // itself, and setting it afterwards would leave the button dead.
    m_Starting = true;
    // The page, career and role id are handed over by value, so a change of selection while the
    // start is waiting does not alter which role starts.
    Platform::Forget(StartGameSequence(this, m_IsCreate, m_SelectCareer, selectedId), "UIRoleSelectForm.StartGame");
}

Platform::Task<> UIRoleSelectForm::StartGameSequence(UIRoleSelectForm* form, bool isCreate, RoleCareer career, int selectedId) {
    // Whatever throws inside the start ends it like any other failed step, never half-way on the
    // loading screen with the start button dead.
    std::string failure;
    try {
        // The task is detached and no caller waits for its result, so an exception has to be
        // caught here for the player to hear of it.
        co_await RunStartGame(form, isCreate, career, selectedId);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    AbandonStart(failure);
    // Lets the player press start again on a form that stayed open. A form opened by AbandonStart
    // gets its flag cleared in OnOpen.
    if (FormStillOpen(form)) form->m_Starting = false;
}

void UIRoleSelectForm::PutRoleInPlay(const std::shared_ptr<RoleData>& role) {
    EquipSkillData::AllResolve = false;  // the pet skill 8006's resolve-everything switch
    GameBase::AltarDungeonLevel = 0;
    // Remembered for the next opening of the form, where InitRoleView puts this role in the first
    // row.
    SettingExtension::SetLastRoleID(Store(), role->ID);
    IGame::HitEffectAssetName = HitEffectFor(role->Career);
    // The role is in place before the new property manager is initialised. The manager is replaced
    // rather than reused, so no values of the role played before remain in it.
    PlayerData::RoleData = role;
    PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
    PlayerData::PropertyManager->InitProperty();
}

Platform::Task<> UIRoleSelectForm::RunStartGame(UIRoleSelectForm* form, bool isCreate, RoleCareer career, int selectedId) {
    Platform::SettingStore& store = Store();
    // Stays null for each refusal below, whether no career, a full list or an unknown id, so they
    // share one exit that frees the start button.
    std::shared_ptr<RoleData> role;
    if (isCreate) {
        const int count = RoleListCount();
        if (!IsCareer(career)) {
            Platform::Log::Warning("No career is chosen; no role is created.");
        } else if (count >= RoleData::MaxRoleCount) {
            Platform::Log::Warning("There are {0} roles already; no role is created.", count);
        } else {
            role = RoleData::CreateRole(career, Platform::DateTime::Now());
        }
    } else {
        // A daily reset still waiting for its time writes the saved roles when it ends: the role
        // is read after it, or the copy put in play would overwrite the reset.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(DailyResetWaitSeconds);
        // Gives up a frame between checks and stops at the time limit even if the reset is still
        // pending, so a reset that never ends cannot block the start. The steady clock keeps the
        // limit independent of changes to the device time.
        while (DateSystem::HasInstance() && DateSystem::Instance().IsChecking() && std::chrono::steady_clock::now() < until)
            co_await Platform::NextFrame();
        std::vector<std::shared_ptr<RoleData>> roles = SettingExtension::GetRolesData(store);
        // Looked up by id and not by row position, because the rows may be in a different order
        // from the saved roles.
        auto chosen = std::find_if(roles.begin(), roles.end(), [selectedId](const auto& r) { return r && r->ID == selectedId; });
        if (chosen == roles.end()) {
            Platform::Log::Warning("The selected role {0} is not among the saved roles; nothing is started.", selectedId);
        } else {
            role = *chosen;
            // The shared pet carries over between roles: one other role that has it is enough, and
            // the search stops there.
            if (!role->PetData->HasPet(SharedPetId)) {
                for (const auto& other : roles) {
                    if (other && other->PetData->HasPet(SharedPetId)) {
                        role->PetData->GetPet(SharedPetId, false);
                        break;
                    }
                }
            }
            const std::shared_ptr<RoleData>& inPlay = PlayerData::RoleData;
            // Decided before the wait for the network time below, while the role in play is still
            // the earlier one. Choosing that same role again is not an absence, so no offline time
            // is recorded, and a role that has not reached dungeon level 1 gets none either.
            const bool sameAsInPlay = inPlay && inPlay->ID == role->ID && !inPlay->IsDeleted();
            if (!sameAsInPlay && role->DungeonLevel >= 1) {
                std::pair<Platform::DateTime, bool> now = co_await StaticUtility::GetNetNowTime();
                // Without a network time the device clock counts, never backwards.
                role->RecordOfflineTime(now.first, false, now.second);
            }
        }
    }
    if (!role) {
        if (FormStillOpen(form)) form->m_Starting = false;
        co_return;
    }

    // Checked before PutRoleInPlay, so a career without a row leaves the role that was in play
    // untouched.
    const DRCareer* careerRow = CareerRow(role->Career);
    if (!careerRow) {
        Platform::Log::Error("Role {0}'s career {1} has no row in the career table; it is not started.", role->ID, role->Career);
        UITipForm::ShowTip(StartFailedTip);
        if (FormStillOpen(form)) form->m_Starting = false;
        co_return;
    }

    PutRoleInPlay(role);
    // The menu avatar is the avatar class with its own record, as after a battle: dressed, with its
    // role panel and pet.
    std::unique_ptr<EntityData> showRecord = PlayerEntityData::Create(role, careerRow, false);

    auto& ui = Platform::UIFormManager::Instance();
    // A role at level 0 goes straight into its first battle, without loading screen, menu map or
    // avatar. The show record made above is not used on this path and is released with the
    // coroutine.
    if (role->DungeonLevel == 0) {
        PlayerData::RoleData->UpdateLastPlayerDungeonLevel(1);
        // The menu that follows the first battle shows the new role's red dots (sign-in, ...), not
        // those left from before it was in play.
        RedDotManager::Singleton().DoAllRedDotUnitCaculate();
        auto* menu = dynamic_cast<ProcedureMenu*>(Platform::ProcedureManager::Instance().CurrentProcedure());
        if (!menu) {
            AbandonStart("the menu procedure is not the current procedure");
            if (FormStillOpen(form)) form->m_Starting = false;
            co_return;
        }
        menu->StartGame(1, 1, "GameLogic.GameBase");
        // The form is closed only after the battle was started. If the procedure is not the menu,
        // the branch above leaves role select open for another try.
        if (FormStillOpen(form)) {
            form->m_Starting = false;
            UIExtension::CloseUIForm(ui, form);
        }
        co_return;
    }

    // The loading screen is opened and given 150 ms before role select closes, so the player does
    // not look at an empty scene between the two.
    std::optional<int> crossSerial = UIExtension::OpenUIForm(ui, UIFormId::UICrossForm);
    co_await Platform::Delay(CrossOpenWaitMs);
    if (FormStillOpen(form)) {
        form->m_Starting = false;
        UIExtension::CloseUIForm(ui, form);
    }
    // The form is finished with from here on. Nothing below may use it, since several waits follow
    // during which it can be destroyed.
    form = nullptr;
    Platform::EventBus::Instance().Send(Constant::GameEvent::CrossProgressEventId, Platform::Random::Range(30, 50));
    RedDotManager::Singleton().DoAllRedDotUnitCaculate();

    showRecord->SetPosition({});
    showRecord->SetRotation(Platform::Quaternion::Identity());
    // The previous start's records end here, so entities still using them must be hidden by now.
    // The position and rotation are set above because showRecord gives up its record two lines
    // further on.
    ShowRecords().clear();
    EntityData* mapRecord = ShowRecords().emplace_back(std::make_unique<EntityData>()).get();
    EntityData* roleRecord = ShowRecords().emplace_back(std::move(showRecord)).get();
    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    Platform::Task<Entity*> mapShow = EntityExtension::ShowEntityAsync(entities, MenuMapEntityId, EntityExtension::MapGroup,
                                                                       EntityExtension::LogicType<MapEntity>(), mapRecord);
    Platform::Task<PlayerEntity*> roleShow =
        EntityExtension::ShowRoleEntityAsync<PlayerEntity>(entities, careerRow->EntityId, roleRecord);
    Entity* map = co_await mapShow;
    // The avatar is awaited even when the map came back null, so both results are known before the
    // start is abandoned and the message can name which one failed.
    PlayerEntity* avatar = co_await roleShow;
    if (!map || !avatar) {
        AbandonStart(Platform::Format("the menu map shown: {0}, the avatar {1} shown: {2}", map != nullptr, careerRow->EntityId,
                                      avatar != nullptr));
        co_return;
    }

    // The progress ranges do not overlap: 30 to 50 before loading, 60 to 70 after it, then 100.
    // The bar therefore rises whatever numbers are drawn.
    Platform::EventBus::Instance().Send(Constant::GameEvent::CrossProgressEventId, Platform::Random::Range(60, 70));
    co_await Platform::Delay(ShortWaitMs);
    UIExtension::OpenUIForm(ui, UIFormId::UIMenuForm);
    co_await Platform::Delay(ShortWaitMs);
    Platform::EventBus::Instance().Send(Constant::GameEvent::CrossProgressEventId, 100);
    co_await Platform::Delay(FinalWaitMs);
    // Closed by the serial of the form opened above and only if it is still there; it may have
    // failed to open or been closed during the waits.
    if (crossSerial && ui.HasUIForm(*crossSerial)) ui.CloseUIForm(*crossSerial);
    // Strictly more than the limit: an absence of exactly OfflineRewardSeconds opens no reward
    // form. The role is read again because the waits above gave other code time to change it.
    if (PlayerData::RoleData && PlayerData::RoleData->OfflineTime > OfflineRewardSeconds)
        UIExtension::OpenUIForm(ui, UIFormId::UIOfflineRewardForm);
}

}  // namespace GameLogic

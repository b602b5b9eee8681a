/*
 * Keeps the menu in step with the cleared level of the role in play. OnInit binds the controls and
 * connects their clicks once; OnOpen reads the level again and decides which entries show, which
 * buttons are greyed and whether the review page comes up. A click on a gated feature goes through
 * OpenGated, which opens the form or shows the unlock toast. The red dots run beside this: OnOpen
 * subscribes to a fixed set of names, OnRedDotRefresh turns their results into markers, and
 * OnClose ends the subscriptions. OnInit must come first, since the later steps use the pointers
 * it fills.
 */
#include "src/ui/menu/UIMenuForm.h"

#include <exception>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/runtime/ProcedureData.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/ui/dungeon/AltarLevel.h"
#include "src/ui/framework/RedDotManager.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UITipForm.h"

namespace GameLogic {

namespace {

// Binding, unbinding and refreshing all walk this one list, so they cannot drift apart. A name
// added here also needs a branch in OnRedDotRefresh, or its results are dropped there.
constexpr const char* BoundRedDotNames[] = {RedDotNames::MAIN_UI_PET,   RedDotNames::MAIN_UI_CLOTH,
                                            RedDotNames::DAILY_BONUS,   RedDotNames::OFFLINE_BONUS,
                                            RedDotNames::PASS_BONUS,    RedDotNames::MONTH_BONUS};

void Show(Platform::UINode* node, bool show) {
    if (node) node->SetActive(show);
}

// A locked function is greyed and carries its padlock: grey alone reads as a dark picture.
void Lock(Platform::Button* button, bool locked) {
    // Only the look changes. The button stays clickable, because the click on a locked feature is
    // what brings up the toast with the unlock level.
    if (!button) return;
    if (auto* image = button->Node().GetComponent<Platform::UIImage>()) image->SetGrey(locked);
    if (Platform::UINode* mark = button->Node().Find("Lock")) mark->SetActive(locked);
}

// The name of the level row that names an unlock gate; the level number when the row is missing.
std::string GateName(int level) {
    // A missing row and a table that throws end the same way, with the number as text: without a
    // row for level 20 the toast carries "20" in place of the dungeon's name.
    try {
        if (const DRBattleLevel* row = ConfigSystem::Instance().Tables().DRBattleLevelTable().GetOrDefault(level))
            return row->DungeonName;
    } catch (const std::exception& e) {
        Platform::Log::Error("The battle level table cannot be read: {0}", e.what());
    }
    Platform::Log::Warning("No battle level row {0} names the unlock gate.", level);
    return std::to_string(level);
}

}  // namespace

// Without a role this gives 0, which is below each gate, so the whole menu reads as locked instead
// of failing on a null role.
int UIMenuForm::Cleared() {
    const auto& role = PlayerData::RoleData;
    return role ? role->DungeonLevel : 0;
}

void UIMenuForm::Open(UIFormId form, std::any userData) {
    UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), form, std::move(userData));
}

void UIMenuForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    m_SignInObje = &BindNode("m_SignInObje");
    m_OfflineObj = &BindNode("m_OfflineObj");
    m_DropDownBtn = &Bind<Platform::Button>("m_DropDownBtn");
    m_DropDownObj = &BindNode("m_DropDownObj");
    m_WooderObj = &BindNode("m_WooderObj");
    m_BossBtn = &BindNode("m_BossBtn");
    m_DailyRewardRedPoint = &BindNode("m_DailyRewardRedPoint");
    m_MonthRewardRedPoint = &BindNode("m_MonthRewardRedPoint");
    m_PassRewardRedPoint = &BindNode("m_PassRewardRedPoint");
    m_OfflineRewardRedPoint = &BindNode("m_OfflineRewardRedPoint");
    m_MenuRedPoint = &BindNode("m_MenuRedPoint");
    m_PetRedPoint = &BindNode("m_PetRedPoint");
    m_ClothRedPoint = &BindNode("m_ClothRedPoint");

    // Fills the field and connects the click in one step. The handler is a member pointer captured
    // by value with the form, so the listener does not depend on this local lambda after OnInit
    // returns.
    auto bind = [this](Platform::Button*& field, const char* name, void (UIMenuForm::*handler)()) {
        field = &Bind<Platform::Button>(name);
        field->OnClick.AddListener([this, handler] { (this->*handler)(); });
    };
    bind(m_DungeonBtn, "m_DungeonBtn", &UIMenuForm::OnClickDungeon);
    bind(m_SettingBtn, "m_SettingBtn", &UIMenuForm::OnClickOpenSetting);
    bind(m_ShopBtn, "m_ShopBtn", &UIMenuForm::OnClickOpenShop);
    bind(m_PetBtn, "m_PetBtn", &UIMenuForm::OnClickOpenPetPage);
    bind(m_ClothBtn, "m_ClothBtn", &UIMenuForm::OnClickOpenClothPage);
    bind(m_GemBtn, "m_GemBtn", &UIMenuForm::OnClickOpenGemPage);
    bind(m_ExtractBtn, "m_ExtractBtn", &UIMenuForm::OnClickOpenExtractPage);
    bind(m_RefineBtn, "m_RefineBtn", &UIMenuForm::OnClickOpenRefinePage);
    bind(m_ForgeBtn, "m_ForgeBtn", &UIMenuForm::OnClickOpenForgePage);
    bind(m_CastBtn, "m_CastBtn", &UIMenuForm::OnClickOpenCastForm);
    bind(m_EnhanceBtn, "m_EnhanceBtn", &UIMenuForm::OnClickOpenEnhancePage);
    bind(m_SuitBtn, "m_SuitBtn", &UIMenuForm::OnClickOpenSuitForm);
    bind(m_CraftBtn, "m_CraftBtn", &UIMenuForm::OnClickOpenCraftForm);
    bind(m_EquipBookBtn, "m_EquipBookBtn", &UIMenuForm::OnClickOpenEquipBook);
    bind(m_AltarBtn, "m_AltarBtn", &UIMenuForm::OnClickOpenTowerForm);
    m_DropDownBtn->OnClick.AddListener([this] { OnClickDropDown(); });

    // The entries wired by the layout: the button on (or below) each named control.
    auto wire = [this](const char* name, void (UIMenuForm::*handler)()) {
        // The button may sit on the named node or below it. A layout with neither throws here, at
        // initialisation, instead of leaving an entry that ignores clicks. Some of these nodes are
        // also held as fields above, because showing and hiding works on the node and not on the
        // button.
        Platform::UINode& node = BindNode(name);
        Platform::Button* button = node.GetComponent<Platform::Button>();
        if (!button) button = node.GetComponentInChildren<Platform::Button>(true);
        if (!button) throw Platform::UIBindError(Platform::Format("UIMenuForm: '{0}' holds no button.", name));
        button->OnClick.AddListener([this, handler] { (this->*handler)(); });
    };
    wire("m_BossBtn", &UIMenuForm::OnClickOpenBossForm);
    wire("m_WooderObj", &UIMenuForm::OnClickEnterWooder);
    wire("m_SignInObje", &UIMenuForm::OnClickOpenSignInPage);
    wire("m_ChallengeBtn", &UIMenuForm::OnClickOpenChallengePage);
    wire("m_OfflineObj", &UIMenuForm::OnClickOpenOfflinePage);
    wire("m_MonthRewardBtn", &UIMenuForm::OnClickOpenMonthRewardPage);
}

void UIMenuForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const int c = Cleared();
    if (!PlayerData::RoleData) Platform::Log::Error("The menu opened without a role in play.");
    // The comparisons differ on purpose of their constants: the equipment book needs more than 4,
    // so it first shows at 5, while the training shows at exactly 20 and the boss entry at exactly
    // 140. The altar entry follows the altar's own level and not the cleared one.
    Show(m_OfflineObj, c > 0);
    Show(m_WooderObj, c >= WooderLevel);
    Show(&m_EquipBookBtn->Node(), c > EquipBookAbove);
    Show(&m_AltarBtn->Node(), AltarLevel::Get() > 0);
    Show(m_BossBtn, c >= BossLevel);

    // Each opening starts with the list spread, however the player left it the last time.
    m_IsSpread = true;
    UpdateDropDownView();
    UpdateBtnsView();

    // This delivers results to the marker nodes, so it relies on OnInit having bound them. OnClose
    // is its counterpart.
    BindAllRedDotNames();
    // The role's own panel (level, the equipment and skill entries) stands beside the menu too;
    // the battle's avatar opens its own.
    // It is brought above the menu so its entries can be clicked.
    UGuiForm* roleForm = nullptr;
    if (UIExtension::TryGetUIForm(Platform::UIFormManager::Instance(), UIFormId::UIRoleForm, roleForm))
        Platform::UIFormManager::Instance().RefocusUIForm(roleForm);
    else
        Open(UIFormId::UIRoleForm);

    // The mark is stored and saved before the page opens, so the page counts as shown even if the
    // player dismisses it or quits at once. A role that is already past level 79 still gets it on
    // its next opening of the menu.
    if (c >= ReviewLevel && Platform::Preferences::GetInt(ReviewPreference, 0) == 0) {
        Platform::Preferences::SetInt(ReviewPreference, 1);
        Platform::Preferences::Save();
        Open(UIFormId::UIReviewForm);
    }
}

void UIMenuForm::OnResume() {
    UGuiForm::OnResume();
    const auto& role = PlayerData::RoleData;
    bool signIn = false;
    // The entry goes away only when both are true: the day has reached 9 and SignInReward is set.
    // Day 9 with SignInReward still false keeps it, and so does day 8 with it set. Without a role
    // or its reward record it stays hidden.
    if (role && role->RewardData) signIn = role->RewardData->SignInDay < 9 || !role->RewardData->SignInReward;
    Show(m_SignInObje, signIn);
}

void UIMenuForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // The bound callbacks capture this form, so they must not outlive its opening. The next OnOpen
    // binds them again.
    UnbindAllRedDotNames();
}

void UIMenuForm::OpenGated(int level, UIFormId form) {
    ClickSound();
    // The level itself is enough: for the gem screen, 19 cleared gives the toast naming level 20,
    // and 20 opens the form. The click sounds above for both outcomes, so the one-line handlers
    // that call this must not sound it again.
    if (Cleared() < level) {
        UITipForm::ShowTip(Platform::Format(LockedTip, GateName(level)));
        return;
    }
    Open(form);
}

void UIMenuForm::OnClickDungeon() {
    ClickSound();
    const auto& role = PlayerData::RoleData;
    // The full backpack is checked at each click, as the player may have cleared it since the menu
    // opened. Without a role the check is skipped and the form still opens.
    if (role && role->BackpackIsFull()) {
        UITipForm::ShowTip(BackpackFullTip);
        return;
    }
    Open(UIFormId::UIDungeonForm);
}

void UIMenuForm::OnClickOpenSetting() {
    ClickSound();
    Open(UIFormId::UISettingForm);
}

void UIMenuForm::OnClickOpenShop() {
    ClickSound();
    Open(UIFormId::UIShopForm, std::any(0));
}

// These handlers and the table in UpdateBtnsView must use the same level for a feature. If they
// differ, a greyed button would open its form or a bright one would answer with the toast.
void UIMenuForm::OnClickOpenPetPage() { OpenGated(PetLevel, UIFormId::UIPetForm); }
void UIMenuForm::OnClickOpenClothPage() { OpenGated(ClothLevel, UIFormId::UIClothForm); }
void UIMenuForm::OnClickOpenGemPage() { OpenGated(GemLevel, UIFormId::UIGemForm); }
void UIMenuForm::OnClickOpenExtractPage() { OpenGated(ExtractLevel, UIFormId::UIEnchantingForm); }
void UIMenuForm::OnClickOpenRefinePage() { OpenGated(RefineLevel, UIFormId::UIRefineForm); }
void UIMenuForm::OnClickOpenForgePage() { OpenGated(ForgeLevel, UIFormId::UIForgeForm); }
void UIMenuForm::OnClickOpenCastForm() { OpenGated(CastLevel, UIFormId::UICastForm); }
void UIMenuForm::OnClickOpenEnhancePage() { OpenGated(EnhanceLevel, UIFormId::UIEnhanceForm); }
void UIMenuForm::OnClickOpenSuitForm() { OpenGated(SuitLevel, UIFormId::UIAmplifyForm); }
void UIMenuForm::OnClickOpenCraftForm() { OpenGated(CraftLevel, UIFormId::UICraftForm); }

// The book, the tower, the boss form and the training have no level check at the click. Their
// entries are hidden by OnOpen until they are available, so a new way to reach these handlers
// would need its own check.
void UIMenuForm::OnClickOpenEquipBook() {
    ClickSound();
    Open(UIFormId::UIEquipBookForm);
}

void UIMenuForm::OnClickOpenTowerForm() {
    ClickSound();
    Open(UIFormId::UITowerForm);
}

void UIMenuForm::OnClickOpenBossForm() {
    ClickSound();
    Open(UIFormId::UIBossForm);
}

void UIMenuForm::OnClickEnterWooder() {
    ClickSound();
    // The cast gives null both when no procedure runs and when another one does; in either case
    // the training is not started.
    auto* menu = dynamic_cast<ProcedureMenu*>(Platform::ProcedureManager::Instance().CurrentProcedure());
    if (!menu) {
        Platform::Log::Error("The training can only start from the menu procedure.");
        return;
    }
    menu->StartGame(0, 0, ProcedureData::TrainingGameMode);
}

void UIMenuForm::OnClickOpenSignInPage() {
    ClickSound();
    Open(UIFormId::UIDailyBonusForm);
}

void UIMenuForm::OnClickOpenChallengePage() {
    ClickSound();
    Open(UIFormId::UIChallengeRewardForm);
}

void UIMenuForm::OnClickOpenOfflinePage() {
    ClickSound();
    Open(UIFormId::UIOfflineRewardForm);
}

void UIMenuForm::OnClickOpenMonthRewardPage() {
    ClickSound();
    Open(UIFormId::UIMonthRewardForm);
}

void UIMenuForm::OnClickDropDown() {
    ClickSound();
    // The flag changes first, because UpdateDropDownView only draws what the flag says.
    m_IsSpread = !m_IsSpread;
    UpdateDropDownView();
}

void UIMenuForm::UpdateDropDownView() {
    Show(m_DropDownObj, m_IsSpread);
    // The arrow is optional: without an image on the button the list still folds and spreads.
    if (auto* image = m_DropDownBtn->Node().GetComponent<Platform::UIImage>())
        image->SetSprite(m_IsSpread ? SpreadSprite : FoldedSprite);
}

// Greys each gated button whose level is not yet cleared. With 30 cleared, the pet, cloth, gem and
// extract buttons (10 to 25) are bright and those from refine (35) upwards are greyed. It also
// removes the grey again, so it can be called after any change of level.
void UIMenuForm::UpdateBtnsView() {
    const int c = Cleared();
    const std::pair<Platform::Button*, int> gated[] = {
        {m_PetBtn, PetLevel},         {m_ClothBtn, ClothLevel},   {m_GemBtn, GemLevel},
        {m_ExtractBtn, ExtractLevel}, {m_RefineBtn, RefineLevel}, {m_ForgeBtn, ForgeLevel},
        {m_CastBtn, CastLevel},       {m_EnhanceBtn, EnhanceLevel}, {m_SuitBtn, SuitLevel},
        {m_CraftBtn, CraftLevel}};
    for (const auto& [button, level] : gated) Lock(button, c < level);
}

void UIMenuForm::BindAllRedDotNames() {
    // The names report one at a time. When the pet result arrives, the shared menu marker is
    // computed with the cloth result too, which would otherwise still be the one from the previous
    // opening.
    m_PetResult = 0;
    m_ClothResult = 0;
    auto& manager = RedDotManager::Singleton();
    for (const char* name : BoundRedDotNames) {
        manager.BindRedDotName(name, [this](const std::string& redDotName, int result, RedDotType type) {
            OnRedDotRefresh(redDotName, result, type);
        });
    }
    // The refresh follows the loop so that each name has its listener before the updates are asked
    // for.
    RefreshRedDotView();
}

void UIMenuForm::UnbindAllRedDotNames() {
    auto& manager = RedDotManager::Singleton();
    for (const char* name : BoundRedDotNames) manager.UnbindRedDotName(name);
}

void UIMenuForm::RefreshRedDotView() {
    auto& manager = RedDotManager::Singleton();
    for (const char* name : BoundRedDotNames) manager.TriggerRedDotNameUpdate(name);
}

// One marker stands for two names, so neither may switch it off alone: pet 0 with cloth 2 keeps it
// lit, and it goes out only when both are 0 or less.
void UIMenuForm::RefreshMenuRedPoint() { Show(m_MenuRedPoint, m_PetResult > 0 || m_ClothResult > 0); }

// Sorts a result to its marker by name; above 0 lights it, anything else puts it out. Pet and
// cloth also store the number, since the shared marker needs the last value of both.
void UIMenuForm::OnRedDotRefresh(const std::string& redDotName, int result, RedDotType) {
    const bool lit = result > 0;
    if (redDotName == RedDotNames::MAIN_UI_PET) {
        m_PetResult = result;
        Show(m_PetRedPoint, lit);
        RefreshMenuRedPoint();
    } else if (redDotName == RedDotNames::MAIN_UI_CLOTH) {
        m_ClothResult = result;
        Show(m_ClothRedPoint, lit);
        RefreshMenuRedPoint();
    } else if (redDotName == RedDotNames::DAILY_BONUS) {
        Show(m_DailyRewardRedPoint, lit);
    } else if (redDotName == RedDotNames::OFFLINE_BONUS) {
        Show(m_OfflineRewardRedPoint, lit);
    } else if (redDotName == RedDotNames::PASS_BONUS) {
        Show(m_PassRewardRedPoint, lit);
    } else if (redDotName == RedDotNames::MONTH_BONUS) {
        Show(m_MonthRewardRedPoint, lit);
    }
}

}  // namespace GameLogic

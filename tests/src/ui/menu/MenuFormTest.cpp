// The main menu on a fresh data folder, driven through the UI driver: what shows by the role's
// progress, the unlock gates and their toasts, the backpack check, the review page, the red dots
// and the training start.
#include <gtest/gtest.h>

#include <string>

#include "tests/src/ui/menu/MenuFixture.h"

#include "src/ui/menu/UIMenuForm.h"
#include "src/ui/menu/UIReviewForm.h"

namespace GameLogic::MenuTest {
namespace {

using Platform::UIDriver;

// Nodes are looked up by name or path through UIDriver rather than through the form pointer, so
// the static helpers work on whatever is on the UI at that moment. A test therefore closes one
// form before it opens the next when both would answer to the same name.
class MenuFormTest : public MenuFixture {
protected:
    // Levels from 79 on bring up the review page once; tests of other things have seen it.
    static void ReviewSeen() { Platform::Preferences::SetInt("VorlixReview", 1); }
    // Progress is written to the role before the form opens, so the first state the menu shows
    // already belongs to that level. The EXPECT records a null form but does not stop the test,
    // which is why callers wrap the call in ASSERT_NE.
    UIMenuForm* OpenMenu(int cleared) {
        Clear(cleared);
        UIMenuForm* menu = OpenForm<UIMenuForm>(UIFormId::UIMenuForm);
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // Leaves the role's progress as it was, so a difference after reopening comes from the menu's
    // own state.
    void ReopenMenu() {
        CloseForm(UIFormId::UIMenuForm);
        OpenForm<UIMenuForm>(UIFormId::UIMenuForm);
    }
    // A missing node or one without an image also gives false, so false alone does not prove that
    // the button exists in colour.
    static bool Grey(const char* button) {
        Platform::UINode* node = UIDriver::Find(button);
        auto* image = node ? node->GetComponent<Platform::UIImage>() : nullptr;
        return image && image->IsGrey();
    }
    // Greyed with its padlock shown: what a locked function looks like.
    static bool LooksLocked(const char* button) { return Grey(button) && UIDriver::IsVisible(std::string(button) + "/Lock"); }
    // Stricter than the opposite of LooksLocked: the button and its Lock child must both exist, so
    // a wrong name cannot pass as open. A grey button with its padlock hidden is neither locked
    // nor open.
    static bool LooksOpen(const char* button) {
        Platform::UINode* node = UIDriver::Find(button);
        return node && !Grey(button) && node->Find("Lock") && !UIDriver::IsVisible(std::string(button) + "/Lock");
    }
    static bool Visible(const char* path) { return UIDriver::IsVisible(path); }
    static bool Click(const char* path) { return UIDriver::Click(path); }
};

TEST_F(MenuFormTest, ARoleWithAClearedLevelLandsInTheMenuWithItsEntriesByProgress) {
    ASSERT_NE(OpenMenu(30), nullptr);
    EXPECT_TRUE(Visible("m_OfflineObj"));
    EXPECT_TRUE(Visible("m_WooderObj"));
    EXPECT_TRUE(Visible("m_EquipBookBtn"));
    EXPECT_FALSE(Visible("m_BossBtn"));
    EXPECT_FALSE(Visible("m_AltarBtn"));  // no altar level pending
    EXPECT_TRUE(Visible("m_DropDownObj"));
    EXPECT_TRUE(Visible("m_SignInObje"));
}

TEST_F(MenuFormTest, EntriesShowFromTheirLevels) {
    struct Case {
        int Cleared;
        bool Offline, EquipBook, Wooder, Boss;
    };
    // Three entries are pinned by neighbouring levels: the equipment book by 4 and 5, the training
    // by 19 and 20, the boss by 139 and 140. The offline entry is pinned less tightly, hidden at 0
    // and shown at 4.
    const Case cases[] = {{0, false, false, false, false},  {4, true, false, false, false},
                          {5, true, true, false, false},    {19, true, true, false, false},
                          {20, true, true, true, false},    {139, true, true, true, false},
                          {140, true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cleared);
        ASSERT_NE(OpenMenu(c.Cleared), nullptr);
        EXPECT_EQ(Visible("m_OfflineObj"), c.Offline);
        EXPECT_EQ(Visible("m_EquipBookBtn"), c.EquipBook);
        EXPECT_EQ(Visible("m_WooderObj"), c.Wooder);
        EXPECT_EQ(Visible("m_BossBtn"), c.Boss);
        CloseForm(UIFormId::UIMenuForm);
    }
}

TEST_F(MenuFormTest, GatedButtonsAreGreyAndToastBelowTheirLevelAndOpenFromIt) {
    struct Gate {
        const char* Button;
        int Level;
        const char* Asset;
    };
    // Level is the first count of cleared levels at which the button works. The pet button is
    // tried with 9 cleared, where it is locked, and with 10, where it asks for its screen. The
    // asset does not always follow the button's name, as with m_ExtractBtn and UIEnchantingForm.
    const Gate gates[] = {{"m_PetBtn", 10, "UIPetForm"},          {"m_ClothBtn", 15, "UIClothForm"},
                          {"m_GemBtn", 20, "UIGemForm"},          {"m_ExtractBtn", 25, "UIEnchantingForm"},
                          {"m_RefineBtn", 35, "UIRefineForm"},    {"m_ForgeBtn", 45, "UIForgeForm"},
                          {"m_CastBtn", 89, "UICastForm"},        {"m_EnhanceBtn", 99, "UIEnhanceForm"},
                          {"m_SuitBtn", 109, "UIAmplifyForm"},    {"m_CraftBtn", 139, "UICraftForm"}};
    // The gates at 89, 99, 109 and 139 lie past level 79, where the review page would come up over
    // the menu. One call covers the whole loop because the preference stays set.
    ReviewSeen();
    for (const Gate& g : gates) {
        SCOPED_TRACE(g.Button);
        // Requested also counts a refused open found in the log, so an older line naming this
        // asset would break the check that a locked button asks for nothing.
        Logs.Clear();
        ASSERT_NE(OpenMenu(g.Level - 1), nullptr);
        EXPECT_TRUE(LooksLocked(g.Button));
        ASSERT_TRUE(Click(g.Button));
        Frames(2);
        // The toast names the gate's own level, not the cleared count: with 9 cleared the pet
        // button says 10.
        EXPECT_EQ(Toast(), Platform::Format("通关关卡{0}后解锁", g.Level));
        EXPECT_FALSE(Requested(g.Asset));
        CloseForm(UIFormId::UIMenuForm);

        ASSERT_NE(OpenMenu(g.Level), nullptr);
        EXPECT_TRUE(LooksOpen(g.Button));
        ASSERT_TRUE(Click(g.Button));
        Frames(2);
        EXPECT_TRUE(Requested(g.Asset));
        // A screen that opened covers the menu's buttons for the next gate.
        if (Platform::UIFormLogic* opened = Ui().GetUIForm(g.Asset)) Ui().CloseUIForm(opened);
        CloseForm(UIFormId::UIMenuForm);
    }
}

TEST_F(MenuFormTest, UngatedEntriesOpenTheirScreens) {
    const std::pair<const char*, const char*> entries[] = {
        {"m_SettingBtn", "UISettingForm"},       {"m_ShopBtn", "UIShopForm"},
        {"m_EquipBookBtn", "UIEquipBookForm"},   {"m_BossBtn", "UIBossForm"},
        {"m_SignInObje", "UIDailyBonusForm"},    {"m_ChallengeBtn", "UIChallengeRewardForm"},
        {"m_OfflineObj", "UIOfflineRewardForm"}, {"m_MonthRewardBtn", "UIMonthRewardForm"}};
    ReviewSeen();
    // These entries have no lock, but some are hidden at low progress: the equipment book shows
    // from 5 and the boss from 140. Level 180 has them all on screen to click.
    ASSERT_NE(OpenMenu(180), nullptr);
    for (const auto& [button, asset] : entries) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Click(button));
        Frames(2);
        // The log is not cleared between entries, which works because no asset appears twice in
        // the list.
        EXPECT_TRUE(Requested(asset));
        // All eight screens are closed after each click, whichever one was opened, so that none
        // covers the next button.
        UIExtension::CloseUIForm(Ui(), UIFormId::UIBossForm);
        UIExtension::CloseUIForm(Ui(), UIFormId::UIEquipBookForm);
        UIExtension::CloseUIForm(Ui(), UIFormId::UISettingForm);
        UIExtension::CloseUIForm(Ui(), UIFormId::UIShopForm);
        for (UIFormId page : {UIFormId::UIDailyBonusForm, UIFormId::UIChallengeRewardForm, UIFormId::UIOfflineRewardForm,
                              UIFormId::UIMonthRewardForm})
            UIExtension::CloseUIForm(Ui(), page);
        Frames(2);
    }
}

TEST_F(MenuFormTest, AFullBackpackKeepsTheDungeonListShut) {
    ASSERT_NE(OpenMenu(3), nullptr);
    // The limit is pinned from both sides: with 109 items added the list opens, and with one more
    // it is refused. Blank items are enough for this.
    for (int i = 0; i < 109; ++i) Role->EquipData->BackpackItems.push_back(std::make_shared<EquipData::EquipItemData>());
    ASSERT_TRUE(Click("m_DungeonBtn"));
    Frames(2);
    EXPECT_TRUE(Ui().HasUIForm("UIDungeonForm"));
    CloseForm(UIFormId::UIDungeonForm);

    Role->EquipData->BackpackItems.push_back(std::make_shared<EquipData::EquipItemData>());
    // The earlier clicks have already played sounds, so the refused click is measured as a
    // difference from here.
    const size_t before = Played().size();
    ASSERT_TRUE(Click("m_DungeonBtn"));
    Frames(2);
    EXPECT_EQ(Toast(), "背包已满，清理后再继续");
    EXPECT_FALSE(Ui().HasUIForm("UIDungeonForm"));
    // A refused feature still clicks.
    ASSERT_EQ(Played().size(), before + 1);
    EXPECT_EQ(Played().back(), "UISound_Click");
}

TEST_F(MenuFormTest, TheAltarButtonShowsWhileATowerLevelIsPending) {
    // Set before the menu opens. The value is static and outlives the test, so the fixture puts it
    // back to 0 in both SetUp and TearDown.
    GameBase::AltarDungeonLevel = 42;
    ASSERT_NE(OpenMenu(42), nullptr);
    EXPECT_TRUE(Visible("m_AltarBtn"));
    ASSERT_TRUE(Click("m_AltarBtn"));
    Frames(2);
    EXPECT_TRUE(Ui().HasUIForm("UITowerForm"));
}

TEST_F(MenuFormTest, TheSignInEntryShowsThroughDayEightThenOnlyWhileUnclaimed) {
    struct Case {
        int Day;
        bool Claimed;
        bool Shown;
    };
    // On day 8 a claimed reward still leaves the entry up; on day 9 the claim decides. Both day 9
    // cases print the same trace, so the expected value tells them apart.
    const Case cases[] = {{8, true, true}, {9, false, true}, {9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Day);
        Role->RewardData->SignInDay = c.Day;
        Role->RewardData->SignInReward = c.Claimed;
        ASSERT_NE(OpenMenu(1), nullptr);
        EXPECT_EQ(Visible("m_SignInObje"), c.Shown);
        CloseForm(UIFormId::UIMenuForm);
    }
}

TEST_F(MenuFormTest, TheDropDownFoldsThePanelAndTheMenuOpensUnfolded) {
    ASSERT_NE(OpenMenu(1), nullptr);
    // The pointer is kept across ReopenMenu, so the last check relies on the reopened menu using
    // the same image.
    auto* arrow = UIDriver::Find("m_DropDownBtn")->GetComponent<Platform::UIImage>();
    EXPECT_EQ(arrow->SpriteName(), "icon_color_arrow_next_down");
    ASSERT_TRUE(Click("m_DropDownBtn"));
    EXPECT_FALSE(Visible("m_DropDownObj"));
    EXPECT_EQ(arrow->SpriteName(), "icon_color_arrow_up");
    ReopenMenu();
    EXPECT_TRUE(Visible("m_DropDownObj"));
    EXPECT_EQ(arrow->SpriteName(), "icon_color_arrow_next_down");
}

TEST_F(MenuFormTest, TheReviewPageOpensOnceFromLevel79ForEveryRole) {
    ASSERT_NE(OpenMenu(78), nullptr);
    Frames(2);
    EXPECT_FALSE(Ui().HasUIForm("UIReviewForm"));
    CloseForm(UIFormId::UIMenuForm);

    ASSERT_NE(OpenMenu(79), nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(Ui().HasUIForm("UIReviewForm"));
    EXPECT_EQ(Platform::Preferences::GetInt("VorlixReview"), 1);
    int prompts = 0;
    UIReviewForm::ReviewPrompt() = [&prompts] { ++prompts; };
    ASSERT_TRUE(UIDriver::Click("m_ReviewBtn"));
    Frames(2);
    // The hook outlives this test and its lambda refers to the local counter, so it is cleared
    // before that counter goes away.
    UIReviewForm::ReviewPrompt() = nullptr;
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(Ui().HasUIForm("UIReviewForm"));

    // Another role, and a later start that reads the preference file again.
    ASSERT_TRUE(Platform::Preferences::Save());
    Platform::Preferences::SetFile(Folder() / "preferences.json");
    // Both pointers must change together: OpenMenu writes the level through Role, while
    // PlayerData::RoleData is the role in play. With one left behind, level 120 would land on the
    // wrong role.
    PlayerData::RoleData = Role = RoleData::CreateRole(RoleCareer::Archer, Platform::DateTime::Now());
    CloseForm(UIFormId::UIMenuForm);
    ASSERT_NE(OpenMenu(120), nullptr);
    Frames(2);
    EXPECT_FALSE(Ui().HasUIForm("UIReviewForm"));
}

TEST_F(MenuFormTest, TheMenuMarkerShowsWhileEitherOfItsNamesIsLit) {
    auto& manager = RedDotManager::Singleton();
    manager.SetRedDotUnitResult(RedDotUnit::PETFOLLOW, 1);
    manager.SetRedDotUnitResult(RedDotUnit::DAILYBONUS, 2);
    ASSERT_NE(OpenMenu(20), nullptr);
    // The open shows the current state at once.
    EXPECT_TRUE(Visible("m_PetRedPoint"));
    EXPECT_TRUE(Visible("m_MenuRedPoint"));
    EXPECT_FALSE(Visible("m_ClothRedPoint"));
    EXPECT_TRUE(Visible("m_DailyRewardRedPoint"));
    EXPECT_FALSE(Visible("m_MonthRewardRedPoint"));

    // The costume name refreshing to 0 does not hide what the pet name still lights.
    manager.TriggerRedDotNameUpdate(RedDotNames::MAIN_UI_CLOTH);
    EXPECT_TRUE(Visible("m_MenuRedPoint"));
    // The value changes first and the name is triggered afterwards, so the refresh sees 0 and not
    // the old 1.
    manager.SetRedDotUnitResult(RedDotUnit::PETFOLLOW, 0);
    manager.TriggerRedDotNameUpdate(RedDotNames::MAIN_UI_PET);
    EXPECT_FALSE(Visible("m_PetRedPoint"));
    // The daily bonus unit is still 2 here, so this also shows that it does not light the menu
    // marker.
    EXPECT_FALSE(Visible("m_MenuRedPoint"));
    manager.SetRedDotUnitResult(RedDotUnit::CLOTHHEAD, 1);
    manager.TriggerRedDotNameUpdate(RedDotNames::MAIN_UI_CLOTH);
    EXPECT_TRUE(Visible("m_ClothRedPoint"));
    EXPECT_TRUE(Visible("m_MenuRedPoint"));

    // The bindings end with the menu.
    CloseForm(UIFormId::UIMenuForm);
    manager.SetRedDotUnitResult(RedDotUnit::CLOTHHEAD, 0);
    // The trigger still succeeds for a name that has no listener left.
    EXPECT_TRUE(manager.TriggerRedDotNameUpdate(RedDotNames::MAIN_UI_CLOTH));
    EXPECT_EQ(RedDotModel::Singleton().GetRedDotInfoByName(RedDotNames::MAIN_UI_CLOTH)->RefreshDelegate, nullptr);
}

TEST_F(MenuFormTest, TheTrainingStartsTheWoodenPileModeWithoutALevel) {
    ASSERT_NE(OpenMenu(25), nullptr);
    ASSERT_TRUE(Click("m_WooderObj"));
    // Started returns an empty optional when no mode was set, and that never equals a request, so
    // a click that starts nothing fails here.
    EXPECT_EQ(Started(), (StartRequest{0, 0, "GameLogic.WoodenPileGame"}));
}

TEST_F(MenuFormTest, TheHomeScreenOnlyClicksButOpensTheSettings) {
    ASSERT_NE(OpenForm<UIHomeForm>(UIFormId::UIHomeForm), nullptr);
    ASSERT_TRUE(UIDriver::Click("m_StartBtn"));
    ASSERT_TRUE(UIDriver::Click("m_CustomStarBtn"));
    Frames(2);
    // Counted from the start of the test, so opening the home screen must not play a sound of its
    // own.
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_FALSE(Requested("UISettingForm"));
    // The menu has a button of the same name, so the path names the form as well.
    ASSERT_TRUE(UIDriver::Click("UIHomeForm/m_SettingBtn"));
    Frames(2);
    EXPECT_EQ(Played().size(), 3u);
    EXPECT_TRUE(Requested("UISettingForm"));
}

}  // namespace
}  // namespace GameLogic::MenuTest

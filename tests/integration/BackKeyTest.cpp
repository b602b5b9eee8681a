// Esc as a desktop player uses it, through the real screens: it asks before quitting outside a
// battle and closes that question again, pauses a running battle and closes the pause page, and
// closes a screen opened over the menu.
#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "platform/engine/scene/Transform.h"
#include "platform/ui/UIDriver.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/ui/framework/BackKey.h"
#include "src/ui/framework/UIExtension.h"
#include "src/ui/framework/UIPauseForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using Platform::UIDriver;

class BackKeyTest : public GameFixture {
protected:
    void PressEsc() {
        Platform::Input::Instance().PressKey(Platform::KeyCode::Escape);
        Frames(2);
        Platform::Input::Instance().ReleaseKey(Platform::KeyCode::Escape);
        Frames(2);
    }
    static bool PauseOpen() { return Platform::UIFormManager::Instance().HasUIForm(GameLogic::UIPauseForm::AssetName); }
    static bool ConfirmOpen() { return FindForm(GameLogic::UIFormId::UIConfirmForm) != nullptr; }
};

TEST_F(BackKeyTest, EscAsksBeforeQuittingPausesABattleAndClosesTheTopPage) {
    // Outside a battle (role select or the menu): the question, not the end of the game.
    ASSERT_FALSE(ConfirmOpen());
    PressEsc();
    ASSERT_TRUE(StepUntil([] { return ConfirmOpen(); }, 2.0f));
    EXPECT_EQ(UIDriver::GetText("UIConfirmForm/Panel/m_TextInfor"), GameLogic::BackKey::QuitConfirmText);
    EXPECT_FALSE(Platform::FrameLoop::Instance().QuitRequested());
    // Esc again is the cancel: the page goes, the game goes on.
    PressEsc();
    EXPECT_TRUE(StepUntil([] { return !ConfirmOpen(); }, 2.0f));
    EXPECT_FALSE(Platform::FrameLoop::Instance().QuitRequested());

    // In a battle: the pause page, then back to the battle.
    ASSERT_TRUE(StartClassical(GameLogic::RoleCareer::Warrior, 1));
    PressEsc();
    ASSERT_TRUE(StepUntil([] { return PauseOpen(); }, 2.0f));
    EXPECT_FALSE(ConfirmOpen()) << "a battle is paused, not quit";
    PressEsc();
    EXPECT_TRUE(StepUntil([] { return !PauseOpen(); }, 2.0f));
    EXPECT_TRUE(Game() != nullptr && Game()->GameStart() && !Game()->IsGameOver());

    // Back in the menu, a screen over it (the dungeon list) is closed, and no question is asked.
    auto* battle = dynamic_cast<GameLogic::ProcedureBattle*>(Platform::ProcedureManager::Instance().CurrentProcedure());
    ASSERT_NE(battle, nullptr);
    battle->QuitGame(false);
    ASSERT_TRUE(ReturnToMenu());
    ASSERT_TRUE(StepUntil([] { return UIDriver::IsVisible("UIMenuForm/BottomBar/m_DungeonBtn"); }, 5.0f));
    ASSERT_TRUE(UIDriver::Click("UIMenuForm/BottomBar/m_DungeonBtn"));
    ASSERT_TRUE(StepUntil([] { return FindForm(GameLogic::UIFormId::UIDungeonForm) != nullptr; }, 5.0f));
    PressEsc();
    EXPECT_TRUE(StepUntil([] { return FindForm(GameLogic::UIFormId::UIDungeonForm) == nullptr; }, 2.0f));
    EXPECT_FALSE(ConfirmOpen());
}

// Every screen that shows a page of its own over itself: one Esc closes that page and leaves the
// screen open, the next closes the screen.
TEST_F(BackKeyTest, EscClosesOnlyTheTopLayerOfAScreenWithAPageInside) {
    PutFreshRoleInMenu(GameLogic::RoleCareer::Warrior);
    struct Case {
        GameLogic::UIFormId Form;
        const char* Page;
    };
    using Id = GameLogic::UIFormId;
    for (const Case& c : {Case{Id::UIOfflineRewardForm, "UIOfflineRewardForm/m_RewardPageObj"},
                          Case{Id::UIClothForm, "UIClothForm/m_ColorPicker"}, Case{Id::UIGemForm, "UIGemForm/m_UpgradePage"},
                          Case{Id::UIGemForm, "UIGemForm/m_GemsPage"}, Case{Id::UIPetForm, "UIPetForm/m_UpgradePageObj"},
                          Case{Id::UIPetForm, "UIPetForm/m_AutoResolvePage"}}) {
        SCOPED_TRACE(c.Page);
        GameLogic::UIExtension::OpenUIForm(Platform::UIFormManager::Instance(), c.Form);
        ASSERT_TRUE(StepUntil([&] { return FindForm(c.Form) != nullptr; }, 5.0f));
        Frames(30);
        Platform::UINode* page = UIDriver::Find(c.Page);
        ASSERT_NE(page, nullptr);
        page->SetActive(true);  // as its open button leaves it
        Frames(2);
        PressEsc();
        Frames(30);
        EXPECT_FALSE(page->ActiveInHierarchy());
        EXPECT_NE(FindForm(c.Form), nullptr) << "the screen under the page stays";
        PressEsc();
        EXPECT_TRUE(StepUntil([&] { return FindForm(c.Form) == nullptr; }, 2.0f));
    }
    EXPECT_FALSE(ConfirmOpen());
}

// On the result screen only its buttons act: Esc opens nothing and the keys no longer move the role.
TEST_F(BackKeyTest, TheResultScreenIgnoresEscAndTheMovementKeys) {
    ASSERT_TRUE(StartClassical(GameLogic::RoleCareer::Warrior, 1));
    Game()->GameOver(true);
    ASSERT_TRUE(StepUntil([] { return ResultForm() != nullptr; }, 5.0f));
    Frames(10);
    PressEsc();
    Frames(10);
    EXPECT_FALSE(PauseOpen());
    EXPECT_NE(ResultForm(), nullptr);
    ASSERT_NE(Player(), nullptr);
    const Platform::Vector3 before = Player()->CachedTransform().Position();
    Platform::Input::Instance().PressKey(Platform::KeyCode::D);
    Frames(60);
    Platform::Input::Instance().ReleaseKey(Platform::KeyCode::D);
    const Platform::Vector3 after = Player()->CachedTransform().Position();
    EXPECT_NEAR(after.X, before.X, 1.0f);
    auto* battle = dynamic_cast<GameLogic::ProcedureBattle*>(Platform::ProcedureManager::Instance().CurrentProcedure());
    ASSERT_NE(battle, nullptr);
    battle->QuitGame(false);
    ASSERT_TRUE(ReturnToMenu());
}

}  // namespace
}  // namespace Integration

// Esc as a desktop player uses it, through the real screens: it asks before quitting outside a
// battle and closes that question again, pauses a running battle and closes the pause page, and
// closes a screen opened over the menu.
#include <gtest/gtest.h>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/UIFormManager.h"
#include "platform/ui/UIDriver.h"
#include "src/runtime/ProcedureBattle.h"
#include "src/ui/framework/BackKey.h"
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

}  // namespace
}  // namespace Integration

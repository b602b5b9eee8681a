// A tower battle over the real game through its HUD: the HUD the mode opens, the first wave's clock,
// the altar bar and its flash when the enemies strike the altar, the vial and the quit to the menu.
#include <gtest/gtest.h>


#include "platform/ui/UIDriver.h"
#include "platform/ui/UIWidgets.h"
#include "src/battle/mode/TowerGame.h"
#include "src/runtime/ProcedureData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/ui/battle/BattleScreens.h"
#include "src/ui/battle/UITowerBattleForm.h"
#include "src/ui/dungeon/UIDungeonForm.h"
#include "tests/integration/GameFixture.h"

namespace Integration {
namespace {

using GameLogic::RoleCareer;
using Platform::UIDriver;

class TowerBattle : public GameFixture {
protected:
    static GameLogic::UITowerBattleForm* Hud() {
        return OpenForm<GameLogic::UITowerBattleForm>(GameLogic::UIFormId::UITowerBattleForm);
    }
    static GameLogic::TowerGame* Tower() { return dynamic_cast<GameLogic::TowerGame*>(Game()); }
    static GameLogic::RoleCareerBase* Controller() { return Player() ? Player()->CareerController() : nullptr; }
    // The role stands by at full health, so only the altar is fought over.
    static void HoldRole() {
        GameLogic::RoleCareerBase* c = Controller();
        if (c == nullptr) return;
        c->CanCast = false;
        c->SetRoleHealth(Platform::LargeNumber(c->RoleMaxHealth));
    }
};

TEST_F(TowerBattle, TheHudCountsTheWaveShowsTheAltarUnderAttackAndQuitsToTheMenu) {
    const GameLogic::DRBattleLevel* row = GameLogic::UIDungeonForm::LevelRow(5);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(StartMode(RoleCareer::Warrior, row->Id, 5, GameLogic::ProcedureData::TowerGameMode));
    ASSERT_NE(Tower(), nullptr);
    GameLogic::UITowerBattleForm* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Tower()->TowerForm(), hud);
    EXPECT_EQ(Tower()->Wave(), 0);

    // The first wave's clock runs from its duration.
    const int firstWave = Tower()->WaveData().WaveDatas[0].Type;
    Frames(30);
    EXPECT_NEAR(hud->WaveTime(), static_cast<float>(firstWave) - 0.5f, 0.1f);
    EXPECT_EQ(UIDriver::GetText("UITowerBattleForm/Top/m_CountDownTxt"),
              GameLogic::BattleScreens::MinuteSecondText(hud->WaveTime()));

    // The enemies go for the altar: its bar drops and the screen flashes.
    ASSERT_TRUE(StepUntil(
        [&] {
            HoldRole();
            return hud->WarningAlpha() > 0.0f;
        },
        40.0f));
    auto* altarBar = UIDriver::Find("UITowerBattleForm/Top/m_AltarHealth")->GetComponent<Platform::Slider>();
    EXPECT_LT(altarBar->Value(), 1.0f);
    EXPECT_NE(UIDriver::GetText("UITowerBattleForm/Top/m_AltarHealth/m_Txt"), "100%");
    Screenshot("tower-hud.png");

    // The vial heals a wounded role and shows its cooldown.
    GameLogic::RoleCareerBase* c = Controller();
    ASSERT_NE(c, nullptr);
    c->SetRoleHealth(Platform::LargeNumber(c->RoleMaxHealth) * 0.2);
    const Platform::LargeNumber before = c->RoleHealth();
    ASSERT_TRUE(UIDriver::Click("UITowerBattleForm/m_GreenVialBtn"));
    EXPECT_GT(c->RoleHealth(), before);
    EXPECT_EQ(UIDriver::GetText("UITowerBattleForm/m_GreenVialBtn/m_GreenVialTxt"), "30");

    // Quit at any level: back to the menu, the HUD closed.
    ASSERT_TRUE(UIDriver::Click("UITowerBattleForm/m_QuitBtn"));
    ASSERT_TRUE(ReturnToMenu());
    EXPECT_EQ(Hud(), nullptr);
}

}  // namespace
}  // namespace Integration

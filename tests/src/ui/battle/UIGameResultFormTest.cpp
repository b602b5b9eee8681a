#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/UIDriver.h"
#include "src/battle/mode/GameBase.h"
#include "tests/src/ui/battle/BattleFormFixture.h"

namespace GameLogic::BattleFormTest {
namespace {

using Platform::UIDriver;

class UIGameResultFormTest : public BattleFormFixture {
protected:
    // The altar level is static and would outlive the test that set it, so it goes back to zero
    // here, even after a failed assertion.
    void TearDown() override {
        GameBase::AltarDungeonLevel = 0;
        BattleFormFixture::TearDown();
    }
    // Reads only the X scale, which stands for the grow and shrink animations. The path must name
    // an existing node, since the result is used directly.
    static float Scale(const char* path) { return UIDriver::Find(path)->LocalScale.X; }
};

TEST_F(UIGameResultFormTest, AClassicalWinShowsLevelAndTimeUsedAndReturnsToTheMenuAfterTwentySeconds) {
    TestMode& game = StartBattle(1, 1);
    game.LeftTime = 100.0f;  // 200 of 300 seconds used
    // The field is set directly and not through SetIsGameOver, so the request counter stays at
    // zero and LeaveRequest sees only what the form itself asks.
    game.Over = true;
    ASSERT_NE(OpenResultForm(true), nullptr);
    EXPECT_EQ(Text("m_TimeTxt"), "通关用时 <color=#B0E534>03分20秒</color>");
    EXPECT_EQ(Text("m_SuccessInfo/m_LevelTxt"), "新手森林1");
    EXPECT_EQ(Text("m_BackTimeTxt"), "00:20");

    Seconds(0.7f);
    EXPECT_TRUE(UIDriver::IsVisible("m_SuccessCanvas"));
    EXPECT_FALSE(UIDriver::IsVisible("m_LoseCanvas"));
    EXPECT_FLOAT_EQ(Scale("m_SuccessInfo"), 1.0f);
    // 1.2 s have passed and 18.8 s remain, which the return clock rounds up to 19.
    Seconds(0.5f);
    EXPECT_EQ(Text("m_BackTimeTxt"), "00:19");
    // Five seconds after the win the details shrink away.
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(Scale("m_SuccessInfo"), 1.0f);
    Seconds(0.5f);
    EXPECT_LT(Scale("m_SuccessInfo"), 1.0f);
    // At 19.5 s the remaining 0.5 s still reads 00:01 and nothing has been requested. The 0.6 s
    // below goes past twenty seconds and triggers the return.
    Seconds(14.3f);
    EXPECT_EQ(Text("m_BackTimeTxt"), "00:01");
    EXPECT_EQ(LeaveRequest(), std::nullopt);
    Seconds(0.6f);
    EXPECT_EQ(LeaveRequest(), std::optional<bool>(false));
}

TEST_F(UIGameResultFormTest, TheTimeUsedWritesTwoDigitMinutesAlsoFromTenMinutesOn) {
    struct Case {
        int Seconds;
        const char* Expected;
    };
    // 600 s is the first value with two digits of minutes, 3599 is 59 * 60 + 59, and a negative
    // time is held at zero.
    for (const Case& c : {Case{59, "00分59秒"}, Case{600, "10分00秒"}, Case{3599, "59分59秒"}, Case{-3, "00分00秒"}}) {
        EXPECT_EQ(UIGameResultForm::UsedTimeText(c.Seconds),
                  std::string("通关用时 <color=#B0E534>") + c.Expected + "</color>")
            << c.Seconds;
    }
    TestMode& game = StartBattle(3, 3);
    // 700 s is 11 * 60 + 40. The level name uses the same numbering past the table as the HUD, but
    // without the dungeon prefix.
    game.LeftTime = 200.0f;  // 700 of 900 seconds
    ASSERT_NE(OpenResultForm(true), nullptr);
    EXPECT_EQ(Text("m_TimeTxt"), "通关用时 <color=#B0E534>11分40秒</color>");
    EXPECT_EQ(Text("m_SuccessInfo/m_LevelTxt"), "深渊1层");
}

TEST_F(UIGameResultFormTest, AWinOutsideTheClassicalModeShowsNoLevelTimeOrDamageButStillReturns) {
    // The mode still has a level row and a damage figure, so the empty texts and the hidden damage
    // page come from the mode's kind and not from absent data.
    TestMode& game = StartBattle(1, 180, GameMode::Boss);
    game.Result[PropertyType::FireDamage] = Platform::LargeNumber(50.0);
    ASSERT_NE(OpenResultForm(true), nullptr);
    EXPECT_EQ(Text("m_TimeTxt"), "");
    EXPECT_EQ(Text("m_SuccessInfo/m_LevelTxt"), "");
    Seconds(2.0f);
    EXPECT_FALSE(UIDriver::IsVisible("m_DamageResultObj"));
    // 200 cleared levels would be enough for a rematch after a classical battle, so the hidden
    // button is also due to the mode.
    Role->DungeonLevel = 200;
    Seconds(18.5f);
    EXPECT_FALSE(UIDriver::IsVisible("m_ReBattleObj"));
    EXPECT_EQ(LeaveRequest(), std::optional<bool>(false));
}

TEST_F(UIGameResultFormTest, AClassicalLossHighlightsTheConditionThatFailedAndNeverReturnsByItself) {
    struct Case {
        bool Dead;
        const char* Highlighted;
        const char* Plain;
    };
    for (const Case& c : {Case{false, "m_LoseTimeTxt", "m_LoseDeadTxt"}, Case{true, "m_LoseDeadTxt", "m_LoseTimeTxt"}}) {
        SCOPED_TRACE(c.Dead ? "dead" : "time ran out");
        StartBattle(1, 1);
        // The form asks for this flag through the access callback the fixture installed, so it has
        // to be set before the form opens. It decides which of the two conditions is highlighted.
        PlayerDead = c.Dead;
        ASSERT_NE(OpenResultForm(false), nullptr);
        // The minutes come from the row's Duration: 300 / 60 = 5.
        EXPECT_EQ(Text("m_LoseTimeTxt"), "5分钟内击败首领");
        // The back button starts at scale zero and grows in along with the condition lines; all of
        // them have reached full size after 1.5 s.
        EXPECT_FLOAT_EQ(Scale("m_BackHomeBtn"), 0.0f);
        Seconds(1.5f);
        EXPECT_TRUE(UIDriver::IsVisible("m_LoseCanvas"));
        EXPECT_FALSE(UIDriver::IsVisible("m_SuccessCanvas"));
        auto& highlighted = Get<Platform::Text>(c.Highlighted);
        auto& plain = Get<Platform::Text>(c.Plain);
        EXPECT_FLOAT_EQ(highlighted.FontSize, 40.0f);
        EXPECT_EQ(highlighted.Tint, (Platform::Color{1.0f, 0.0f, 0.0f, 1.0f}));
        EXPECT_FLOAT_EQ(plain.FontSize, 35.0f);
        EXPECT_EQ(plain.Tint, (Platform::Color{0.5f, 0.5f, 0.5f, 1.0f}));
        EXPECT_TRUE(UIDriver::Find((std::string(c.Highlighted) + "/Tick").c_str())->GetComponent<Platform::UIImage>()->Enabled());
        EXPECT_FALSE(UIDriver::Find((std::string(c.Plain) + "/Tick").c_str())->GetComponent<Platform::UIImage>()->Enabled());
        EXPECT_FLOAT_EQ(Scale("m_LoseTimeTxt"), 1.0f);
        EXPECT_FLOAT_EQ(Scale("m_LoseDeadTxt"), 1.0f);
        EXPECT_FLOAT_EQ(Scale("m_BackHomeBtn"), 1.0f);
        EXPECT_FALSE(UIDriver::IsVisible("m_ReBattleObj"));  // only 5 levels cleared
        // Longer than the twenty seconds after which a win returns, so a loss that shared that
        // timer would be caught here.
        Seconds(25.0f);
        EXPECT_EQ(LeaveRequest(), std::nullopt);
        ASSERT_TRUE(UIDriver::Click("m_BackHomeBtn"));
        EXPECT_EQ(LeaveRequest(), std::optional<bool>(false));
        UIExtension::CloseUIForm(Ui(), UIFormId::UIGameResultForm);
        Frames(1);
    }
}

TEST_F(UIGameResultFormTest, ALossOutsideTheClassicalModeShowsTheBackButtonAtOnce) {
    StartBattle(1, 180, GameMode::Boss);
    ASSERT_NE(OpenResultForm(false), nullptr);
    // Only the opening frame has run, so the button appears without the animation a classical loss
    // plays, and the condition lines stay at zero scale.
    EXPECT_FLOAT_EQ(Scale("m_BackHomeBtn"), 1.0f);
    EXPECT_FLOAT_EQ(Scale("m_LoseTimeTxt"), 0.0f);
}

TEST_F(UIGameResultFormTest, FightingAgainNeedsMoreThan118ClearedLevelsAndRoomInTheBackpack) {
    struct Case {
        int Cleared;
        bool Offered;
    };
    // The two cases sit on either side of the limit: 118 is not enough, 119 is.
    for (const Case& c : {Case{118, false}, Case{119, true}}) {
        StartBattle(1, 1);
        Role->DungeonLevel = c.Cleared;
        ASSERT_NE(OpenResultForm(false), nullptr);
        Seconds(1.5f);
        EXPECT_EQ(UIDriver::IsVisible("m_ReBattleObj"), c.Offered) << c.Cleared;
        UIExtension::CloseUIForm(Ui(), UIFormId::UIGameResultForm);
        Frames(1);
    }

    // The role still has the 119 cleared levels of the last case, so the win offers the rematch
    // too.
    StartBattle(1, 1);
    ASSERT_NE(OpenResultForm(true), nullptr);
    Seconds(0.7f);
    ASSERT_TRUE(UIDriver::IsVisible("m_ReBattleObj"));
    // Default entries are enough, because the backpack counts as full by its number of entries.
    Role->EquipData->BackpackItems.resize(EquipData::BackpackCapacity);
    ASSERT_TRUE(UIDriver::Click("m_ReBattleObj"));
    EXPECT_EQ(Toast(), "背包已满");
    EXPECT_EQ(LeaveRequest(), std::nullopt);
    // The refused press left the form open, so the same button works once there is room again.
    Role->EquipData->BackpackItems.clear();
    ASSERT_TRUE(UIDriver::Click("m_ReBattleObj"));
    EXPECT_EQ(LeaveRequest(), std::optional<bool>(true));
}

TEST_F(UIGameResultFormTest, TheDamagePageOpensAfterASecondAndItsTotalLeavesOutTheDeliveryLines) {
    TestMode& game = StartBattle(1, 1);
    // Remote and melee say how the damage was dealt, the other lines of which kind it was. The
    // total adds only the kinds, 60 + 40 + 20 = 120; with the delivery lines it would be 227.
    // Types without a result are shown as 0.
    game.Result[PropertyType::RemoteDamage] = Platform::LargeNumber(100.0);
    game.Result[PropertyType::MeleeDamage] = Platform::LargeNumber(7.0);
    game.Result[PropertyType::PhysicalDamage] = Platform::LargeNumber(60.0);
    game.Result[PropertyType::FireDamage] = Platform::LargeNumber(40.0);
    game.Result[PropertyType::LightningDamage] = Platform::LargeNumber(20.0);
    ASSERT_NE(OpenResultForm(true), nullptr);
    EXPECT_FALSE(UIDriver::IsVisible("m_DamageResultObj"));
    Seconds(1.0f);
    // After one second the page is switched on but may still be fading in, so only its active flag
    // is checked. Its alpha must be full 0.2 s later.
    ASSERT_TRUE(UIDriver::Find("m_DamageResultObj")->ActiveSelf());
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Get<Platform::CanvasGroup>("m_DamageResultObj").Alpha, 1.0f);
    struct Line {
        const char* Path;
        const char* Text;
    };
    for (const Line& line : {Line{"m_AllDamageTxt", "总伤害：<color=#FDF5BE>120</color>"},
                             Line{"m_RemoteDamageTxt", "远程伤害：<color=#FDF5BE>100</color>"},
                             Line{"m_MeleeDamageTxt", "近战伤害：<color=#FDF5BE>7</color>"},
                             Line{"m_RangeDamageTxt", "范围伤害：<color=#FDF5BE>0</color>"},
                             Line{"m_PhysicsDamageTxt", "物理伤害：<color=#FDF5BE>60</color>"},
                             Line{"m_FireDamageTxt", "火焰伤害：<color=#FDF5BE>40</color>"},
                             Line{"m_IceDamageTxt", "冰寒伤害：<color=#FDF5BE>0</color>"},
                             Line{"m_DivineDamageTxt", "神圣伤害：<color=#FDF5BE>0</color>"},
                             Line{"m_ToxinDamageTxt", "毒素伤害：<color=#FDF5BE>0</color>"},
                             Line{"m_LightingDamageTxt", "闪电伤害：<color=#FDF5BE>20</color>"}}) {
        EXPECT_EQ(Text(line.Path), line.Text);
    }
}

TEST_F(UIGameResultFormTest, ThePendingAltarMarkerAndTheCloseOutsideABattle) {
    StartBattle(1, 1);
    // A level above zero stands for a pending altar and brings up the marker.
    GameBase::AltarDungeonLevel = 12;
    ASSERT_NE(OpenResultForm(true), nullptr);
    EXPECT_TRUE(UIDriver::IsVisible("m_TowerObj"));
    UIExtension::CloseUIForm(Ui(), UIFormId::UIGameResultForm);
    Frames(1);

    // Destroying the procedures also clears the running game, which the assertion confirms. A
    // result form opened without a battle must then close itself within two frames.
    Platform::ProcedureManager::Instance().Destroy();
    ASSERT_EQ(IGame::Instance, nullptr);
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIGameResultForm, std::any(true)));
    Frames(2);
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIGameResultForm));
}

}  // namespace
}  // namespace GameLogic::BattleFormTest

namespace GameLogic::BattleFormTest {
namespace {

// The win with its damage page and the loss by time, written to the build folder.
TEST_F(UIGameResultFormTest, BothViewsRenderWithTheirOwnSprites) {
    const std::filesystem::path dir = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    // The capture is declared before both views, so the single check at the end covers the win and
    // the loss.
    Platform::LogCapture log;
    TestMode& game = StartBattle(1, 1);
    game.LeftTime = 100.0f;
    game.Result[PropertyType::PhysicalDamage] = Platform::LargeNumber(5230.0);
    game.Result[PropertyType::FireDamage] = Platform::LargeNumber(812.0);
    game.Result[PropertyType::RemoteDamage] = Platform::LargeNumber(6042.0);
    // More than 118 cleared levels, so the win picture includes the rematch button.
    Role->DungeonLevel = 120;
    ASSERT_NE(OpenResultForm(true), nullptr);
    // Late enough for the damage page, which is fully visible after 1.2 s, and early enough that
    // the details have not begun to shrink at five seconds.
    Seconds(1.5f);
    ASSERT_TRUE(UIDriver::Screenshot(dir / "result_win.png"));
    UIExtension::CloseUIForm(Ui(), UIFormId::UIGameResultForm);
    Frames(1);

    StartBattle(1, 1);
    ASSERT_NE(OpenResultForm(false), nullptr);
    Seconds(1.5f);
    ASSERT_TRUE(UIDriver::Screenshot(dir / "result_loss.png"));
    EXPECT_FALSE(log.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::BattleFormTest

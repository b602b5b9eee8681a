#include <gtest/gtest.h>

#include <filesystem>

#include "platform/framework/EventBus.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRoot.h"
#include "src/runtime/Constant.h"
#include "src/ui/framework/UIPauseForm.h"
#include "tests/src/ui/battle/BattleFormFixture.h"

namespace GameLogic::BattleFormTest {
namespace {

using Platform::UIDriver;
using Event = Constant::GameEvent;

class UIBattleFormTest : public BattleFormFixture {};

TEST_F(UIBattleFormTest, TheClockShowsTheLevelsDurationThenTheTimeLeftAndNothingOnceTheBattleIsOver) {
    TestMode& game = StartBattle(2, 2);
    game.LeftTime = 600.0f;
    ASSERT_NE(OpenBattleForm(), nullptr);
    EXPECT_EQ(Text("UIBattleForm/Top/m_LevelTxt"), "深渊地牢 幽暗沼泽");
    EXPECT_EQ(Text("m_CountDownTxt"), "10:00");

    // The clock drops the fraction instead of rounding: 125.7 becomes 125 whole seconds, 2 * 60 +
    // 5, so 02:05 and not 02:06.
    game.LeftTime = 125.7f;
    Frames(1);
    EXPECT_EQ(Text("m_CountDownTxt"), "02:05");
    game.LeftTime = 6005.0f;  // past two digits of minutes
    Frames(1);
    EXPECT_EQ(Text("m_CountDownTxt"), "100:05");
    // Less than a second left reads 00:00 while the battle still runs. Only the end of the battle
    // empties the text, so the two states stay distinguishable.
    game.LeftTime = 0.4f;
    Frames(1);
    EXPECT_EQ(Text("m_CountDownTxt"), "00:00");
    game.Over = true;
    Frames(1);
    EXPECT_EQ(Text("m_CountDownTxt"), "");
}

TEST_F(UIBattleFormTest, LevelsBeyondTheTableUseTheLastRowsNameWithTheirDistanceBeyondIt) {
    struct Case {
        int Row, Level;
        const char* Expected;
    };
    // The last of the three rows carries the {0} placeholder, and its own level counts as the
    // first: level 3 gives 3 - 3 + 1 = 1 and level 7 gives 7 - 3 + 1 = 5. Row 1 has no placeholder
    // and its name is shown as written.
    for (const Case& c : {Case{1, 1, "深渊地牢 新手森林1"}, Case{3, 3, "深渊地牢 深渊1层"}, Case{3, 7, "深渊地牢 深渊5层"}}) {
        StartBattle(c.Row, c.Level);
        ASSERT_NE(OpenBattleForm(), nullptr);
        EXPECT_EQ(Text("m_LevelTxt"), c.Expected) << "level " << c.Level;
        UIExtension::CloseUIForm(Ui(), UIFormId::UIBattleForm);
        Frames(1);
    }
}

TEST_F(UIBattleFormTest, TheBarsFollowTheRolesEventsOnlyWhileTheFormIsOpen) {
    StartBattle(1, 1);
    ASSERT_NE(OpenBattleForm(), nullptr);
    // Both bars start full, before the first event has reported a value.
    EXPECT_FLOAT_EQ(SliderValue("m_HealthSlider"), 1.0f);
    EXPECT_FLOAT_EQ(SliderValue("m_PowerSlider"), 1.0f);
    auto& bus = Platform::EventBus::Instance();
    bus.Send(Event::RoleHealthChangeEventId, 0.4f);
    bus.Send(Event::RoleEnergyChangeEventId, 0.25f);
    EXPECT_FLOAT_EQ(SliderValue("m_HealthSlider"), 0.4f);
    EXPECT_FLOAT_EQ(SliderValue("m_PowerSlider"), 0.25f);

    // The node is kept from before the close so that its slider can still be read afterwards. No
    // frame runs between the close and the sends, so the form has to give up its subscriptions
    // during the close itself; otherwise the bar would move to 0.9.
    Platform::UINode* health = UIDriver::Find("m_HealthSlider");
    UIExtension::CloseUIForm(Ui(), UIFormId::UIBattleForm);
    bus.Send(Event::RoleHealthChangeEventId, 0.9f);
    bus.Send(Event::OnPlayerDeadEventId);
    EXPECT_FLOAT_EQ(health->GetComponent<Platform::Slider>()->Value(), 0.4f);
}

TEST_F(UIBattleFormTest, TheVialHealsOnceThenCountsItsThirtySecondsDownRoundedUp) {
    StartBattle(1, 1);
    ASSERT_NE(OpenBattleForm(), nullptr);
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Career.Heals, 1);
    EXPECT_TRUE(Career.LastIsBall);  // healed as from a health ball
    // The whole list is compared, so a button click sound played beside the potion sound would
    // fail here as well.
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Potion"}));

    // 30 - 0.8 leaves 29.2 s, which the text rounds up to 30 while the image keeps the exact
    // share, 29.2 / 30 or about 0.973. The tolerance of 0.01 allows for 0.3 s of frame stepping.
    Seconds(0.8f);
    EXPECT_EQ(Text("m_GreenVialTxt"), "30");  // 29.2 s left
    EXPECT_NEAR(Get<Platform::UIImage>("m_GreenVialImg").FillAmount, 29.2f / 30.0f, 0.01f);

    // Pressed again during the cooldown: nothing, not even a sound.
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Career.Heals, 1);
    EXPECT_EQ(Played().size(), 1u);

    // 29.3 s have passed in all, and the remaining 0.7 s still rounds up to 1. One more second
    // passes the end of the cooldown, where the text becomes empty and does not show 0.
    Seconds(28.5f);
    EXPECT_EQ(Text("m_GreenVialTxt"), "1");
    Seconds(1.0f);
    EXPECT_EQ(Text("m_GreenVialTxt"), "");
    EXPECT_FLOAT_EQ(Get<Platform::UIImage>("m_GreenVialImg").FillAmount, 0.0f);
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Career.Heals, 2);
}

TEST_F(UIBattleFormTest, AtFullHealthTheVialIsRefusedWithATipAndCostsNoCooldown) {
    StartBattle(1, 1);
    UIBattleForm* form = OpenBattleForm();
    ASSERT_NE(form, nullptr);
    Career.Full = true;
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Career.Heals, 0);
    EXPECT_EQ(Toast(), "生命值已满，无需使用");
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Click"}));
    // The cooldown must still be zero here, because the next press follows without any time
    // passing and is expected to heal.
    EXPECT_FLOAT_EQ(form->RecoverCountDown(), 0.0f);
    Career.Full = false;
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Career.Heals, 1);
}

TEST_F(UIBattleFormTest, DeathOffersTheRebirthAfterThreeSecondsAndItIsRefusedOnceTheBattleIsOver) {
    TestMode& game = StartBattle(1, 1);
    UIBattleForm* form = OpenBattleForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(UIDriver::IsVisible("m_RebirthCanvas"));

    Platform::EventBus::Instance().Send(Event::OnPlayerDeadEventId);
    // 2.7 s of the three remain. This countdown drops the fraction and shows 2, unlike the vial's
    // text, which rounds up.
    Seconds(0.3f);
    EXPECT_TRUE(UIDriver::IsVisible("m_RebirthCanvas"));
    EXPECT_FALSE(UIDriver::IsVisible("m_RebirthBtnObj"));
    EXPECT_EQ(Text("m_RebirthCountDownTxt"), "00:02");
    Seconds(2.8f);
    EXPECT_EQ(Text("m_RebirthCountDownTxt"), "");
    EXPECT_TRUE(UIDriver::IsVisible("m_RebirthBtnObj"));

    // The press goes through the rebirth callback the fixture installed, which only counts. The
    // canvas has to be gone without another frame.
    ASSERT_TRUE(UIDriver::Click("m_RebirthBtnObj"));
    EXPECT_EQ(Rebirths, 1);
    EXPECT_FALSE(UIDriver::IsVisible("m_RebirthCanvas"));

    // A second death, and the battle ends before the press.
    Platform::EventBus::Instance().Send(Event::OnPlayerDeadEventId);
    // 3.5 s is past the countdown, so the end of the battle is the only reason left to refuse the
    // rebirth.
    Seconds(3.5f);
    game.Over = true;
    // The handler is called directly, so the refusal is shown to be its own and does not depend on
    // the button being hidden or disabled.
    form->OnClickRebirth();
    EXPECT_EQ(Rebirths, 1);
    // The battle's notices leave with it, so none shows through the result form.
    form->ShowBossWarningTip();
    // These frames let the form notice that the battle is over and take down both the rebirth
    // canvas and the warning requested just above.
    Seconds(0.1f);
    EXPECT_FALSE(UIDriver::IsVisible("m_RebirthCanvas"));
    EXPECT_FALSE(UIDriver::IsVisible("m_BossWarningCanvas"));
}

TEST_F(UIBattleFormTest, FullProgressTurnsIntoTheBossBarWhichFollowsTheBossAndHidesAtItsDeath) {
    StartBattle(1, 1);
    UIBattleForm* form = OpenBattleForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(UIDriver::IsVisible("m_BossHealth"));
    form->OnGameProgressChange(0.5f);
    EXPECT_FLOAT_EQ(SliderValue("m_LevelSlider"), 0.5f);
    EXPECT_TRUE(UIDriver::IsVisible("m_LevelSlider"));

    // Progress is a share from 0 to 1, and reaching 1 is what swaps the level bar for the boss
    // bar. The boss starts at 100% before any health event arrives.
    form->OnGameProgressChange(1.0f);
    EXPECT_FALSE(UIDriver::IsVisible("m_LevelSlider"));
    EXPECT_TRUE(UIDriver::IsVisible("m_BossHealth"));
    EXPECT_EQ(Text("m_BossHealth/m_Txt"), "100%");

    // Whole percent, rounded up.
    Platform::EventBus::Instance().Send(Event::OnBossHealthChangeEventId, 0.451f);
    // 45.1 rounds up to 46, where rounding to the nearest would give 45. The 45.6 below gives 46
    // either way, but it moves the slider, which keeps the exact share.
    EXPECT_EQ(Text("m_BossHealth/m_Txt"), "46%");
    Platform::EventBus::Instance().Send(Event::OnBossHealthChangeEventId, 0.456f);
    EXPECT_EQ(Text("m_BossHealth/m_Txt"), "46%");
    EXPECT_FLOAT_EQ(SliderValue("m_BossHealth"), 0.456f);
    // The white trail stays behind at first and sinks to the health.
    auto& trail = Get<Platform::UIImage>("m_BossHealth/m_FillWhite");
    // No frame has run since the health events, so the trail is still near full although the
    // slider already stands at 0.456.
    EXPECT_GT(trail.FillAmount, 0.9f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(trail.FillAmount, 0.456f);

    // Zero health hides the boss bar inside the event, without waiting for a frame.
    Platform::EventBus::Instance().Send(Event::OnBossHealthChangeEventId, 0.0f);
    EXPECT_FALSE(UIDriver::IsVisible("m_BossHealth"));
}

TEST_F(UIBattleFormTest, TheBossWarningBlinksThenHides) {
    StartBattle(1, 1);
    UIBattleForm* form = OpenBattleForm();
    ASSERT_NE(form, nullptr);
    form->ShowBossWarningTip();
    auto& warning = Get<Platform::CanvasGroup>("m_BossWarningCanvas");
    EXPECT_TRUE(UIDriver::IsVisible("m_BossWarningCanvas"));
    Seconds(0.25f);  // half way through the second loop: back near full
    EXPECT_GT(warning.Alpha, 0.9f);
    // One second in, the warning is still short of its 11 * 0.125 = 1.375 s. The next second takes
    // it to 2 s, well past the end.
    Seconds(0.75f);
    EXPECT_TRUE(UIDriver::IsVisible("m_BossWarningCanvas"));
    // Eleven blinks of 0.125 s, and the fight goes on without it.
    Seconds(1.0f);
    EXPECT_FALSE(UIDriver::IsVisible("m_BossWarningCanvas"));
    // The warning is started again so that the form closes in the middle of it. The reopened form
    // must come up without the leftover warning.
    form->ShowBossWarningTip();
    EXPECT_TRUE(UIDriver::IsVisible("m_BossWarningCanvas"));

    UIExtension::CloseUIForm(Ui(), UIFormId::UIBattleForm);
    Frames(1);
    ASSERT_NE(OpenBattleForm(), nullptr);
    EXPECT_FALSE(UIDriver::IsVisible("m_BossWarningCanvas"));
}

TEST_F(UIBattleFormTest, QuitIsRefusedBeforeTheFirstClearedLevelAndOtherwiseLeavesForTheMenu) {
    StartBattle(1, 1);
    ASSERT_NE(OpenBattleForm(), nullptr);
    // The role changes after the form has opened, so the cleared level has to be read at the press
    // and not remembered from the opening.
    Role->DungeonLevel = 0;
    ASSERT_TRUE(UIDriver::Click("m_QuitBtn"));
    EXPECT_EQ(Toast(), "新手关卡首次通过后方可主动退出");
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(LeaveRequest(), std::nullopt);

    Role->DungeonLevel = 1;
    ASSERT_TRUE(UIDriver::Click("m_QuitBtn"));
    // False asks for the menu, true would ask to fight the level again. Reading a request steps
    // the procedure, so this comes last.
    EXPECT_EQ(LeaveRequest(), std::optional<bool>(false));
}

TEST_F(UIBattleFormTest, ThePauseButtonOpensThePausePage) {
    StartBattle(1, 1);
    ASSERT_NE(OpenBattleForm(), nullptr);
    ASSERT_TRUE(UIDriver::Click("m_PauseBtn"));
    Frames(2);
    EXPECT_TRUE(Ui().HasUIForm(UIPauseForm::AssetName));
}

TEST_F(UIBattleFormTest, ThePausePagesQuitAsksThenLeavesTheBattle) {
    StartBattle(1, 1);
    ASSERT_NE(OpenBattleForm(), nullptr);
    Role->DungeonLevel = 0;
    // A role without a cleared level can still open the pause page; only its quit button is
    // refused, and that happens before any confirmation is shown.
    ASSERT_TRUE(UIDriver::Click("m_PauseBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(UIDriver::Click("UIPauseForm/Panel/m_QuitBtn"));
    Frames(2);
    EXPECT_EQ(Toast(), "新手关卡首次通过后方可主动退出");
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIConfirmForm));

    Role->DungeonLevel = 1;
    ASSERT_TRUE(UIDriver::Click("UIPauseForm/Panel/m_QuitBtn"));
    Seconds(0.5f);
    ASSERT_TRUE(UIExtension::HasUIForm(Ui(), UIFormId::UIConfirmForm));
    // With nothing requested yet, LeaveRequest returns before it steps the procedure, so asking
    // here does not disturb the battle.
    EXPECT_EQ(LeaveRequest(), std::nullopt) << "asked first";
    ASSERT_TRUE(UIDriver::Click("UIConfirmForm/Panel/m_ConfirmBtn"));
    Seconds(0.5f);
    EXPECT_EQ(LeaveRequest(), std::optional<bool>(false));
    // Confirming also takes the pause page away, not just the confirmation.
    EXPECT_FALSE(Ui().HasUIForm(UIPauseForm::AssetName));
}

TEST_F(UIBattleFormTest, TheGameEffectBannerShowsItsTextForAWhileThenHides) {
    struct Case {
        GameEffect Effect;
        const char* Text;
    };
    // The row's Value, 1.5, fills the {0} of the first text. The second text has no placeholder
    // and its Value does not appear.
    for (const Case& c : {Case{GameEffect::DropRadio, "本场掉落概率提升至1.5倍"}, Case{GameEffect::DropGem, "本场可掉落宝石"}}) {
        TestMode& game = StartBattle(1, 1);
        game.Effect = c.Effect;
        ASSERT_NE(OpenBattleForm(), nullptr);
        EXPECT_TRUE(UIDriver::IsVisible("m_EffectCanvas"));
        EXPECT_EQ(Text("m_EffectTxt"), c.Text);
        // The banner is still fully opaque after one second and gone after three.
        Seconds(1.0f);
        EXPECT_FLOAT_EQ(Get<Platform::CanvasGroup>("m_EffectCanvas").Alpha, 1.0f);
        Seconds(2.0f);
        EXPECT_FALSE(UIDriver::IsVisible("m_EffectCanvas"));
        UIExtension::CloseUIForm(Ui(), UIFormId::UIBattleForm);
        Frames(1);
    }
    // A newly started mode has no effect, so the banner must stay hidden although the earlier
    // openings showed it.
    StartBattle(1, 1);
    ASSERT_NE(OpenBattleForm(), nullptr);
    EXPECT_FALSE(UIDriver::IsVisible("m_EffectCanvas"));
}

TEST_F(UIBattleFormTest, TrainingShowsTheDummyPanelAndItsTimerStartsFromZeroOnEveryEntry) {
    // Training has no level row, so the title is a fixed text. The clock counts up from the
    // opening instead of showing the mode's time left: 65 s reads 01:05.
    TestMode& game = StartBattle(0, 0, GameMode::Training);
    UIBattleForm* form = OpenBattleForm(true);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text("m_LevelTxt"), "木桩测试");
    Platform::UINode* panel = UIDriver::Find("UIBattleForm/Battle_WoodenPilePage");
    ASSERT_NE(panel, nullptr);
    Seconds(65.0f);
    EXPECT_EQ(Text("m_CountDownTxt"), "01:05");

    // Dummies: 1..5, each change asked of the training mode.
    ASSERT_TRUE(UIDriver::Click("m_RemoveButton"));
    EXPECT_EQ(game.Removed, 0);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(UIDriver::Click("m_AddButton"));
    EXPECT_EQ(game.Spawned, 4);
    EXPECT_EQ(Text("m_NumberTxt"), "5");
    EXPECT_FALSE(UIDriver::IsInteractable("m_AddButton"));
    // Calling the handler directly goes past the disabled button, which shows that the panel
    // itself also keeps the limit of five.
    form->WoodenPile()->OnAddEnemy();
    EXPECT_EQ(game.Spawned, 4);
    ASSERT_TRUE(UIDriver::Click("m_RemoveButton"));
    EXPECT_EQ(game.Removed, 1);
    EXPECT_EQ(Text("m_NumberTxt"), "4");
    EXPECT_TRUE(UIDriver::IsInteractable("m_AddButton"));
    ASSERT_TRUE(UIDriver::Click("m_Toggle"));
    EXPECT_EQ(game.Tests, (std::vector<bool>{true}));

    // The next training keeps the panel but starts again at one dummy and zero seconds.
    UIExtension::CloseUIForm(Ui(), UIFormId::UIBattleForm);
    Frames(1);
    ASSERT_NE(OpenBattleForm(true), nullptr);
    // The same node pointer means the panel was reused and not built again, so its count and timer
    // have to be reset on entry.
    EXPECT_EQ(UIDriver::Find("UIBattleForm/Battle_WoodenPilePage"), panel);
    EXPECT_EQ(Text("m_NumberTxt"), "1");
    EXPECT_EQ(Text("m_CountDownTxt"), "00:00");

    // A level battle drops the panel.
    UIExtension::CloseUIForm(Ui(), UIFormId::UIBattleForm);
    Frames(1);
    StartBattle(1, 1);
    ASSERT_NE(OpenBattleForm(false), nullptr);
    // The panel has to be removed from the tree here; being hidden is not enough, since the lookup
    // must find nothing.
    EXPECT_EQ(UIDriver::Find("UIBattleForm/Battle_WoodenPilePage"), nullptr);
}

TEST_F(UIBattleFormTest, TheTrainingPanelOnlyLogsWhenNoTrainingModeRuns) {
    // Without a running mode the panel still has to open. A press then logs a warning, yet the
    // displayed count goes from 1 to 2.
    IGame::Instance = nullptr;
    UIBattleForm* form = OpenBattleForm(true);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->WoodenPile(), nullptr);
    Platform::LogCapture log;
    ASSERT_TRUE(UIDriver::Click("m_AddButton"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "No training mode is running"));
    EXPECT_EQ(Text("m_NumberTxt"), "2");
}

}  // namespace
}  // namespace GameLogic::BattleFormTest

namespace GameLogic::BattleFormTest {
namespace {

// The battle HUD over a stand-in battle backdrop, as a player sees it, written to the build folder.
TEST_F(UIBattleFormTest, TheHudRendersWithItsOwnSprites) {
    AddBackdrop(Platform::Color{0.22f, 0.32f, 0.24f, 1.0f});
    TestMode& game = StartBattle(2, 2);
    game.LeftTime = 431.0f;
    game.Effect = GameEffect::DropRadio;
    UIBattleForm* form = OpenBattleForm();
    ASSERT_NE(form, nullptr);
    Platform::LogCapture log;
    Platform::EventBus::Instance().Send(Event::RoleHealthChangeEventId, 0.62f);
    Platform::EventBus::Instance().Send(Event::RoleEnergyChangeEventId, 0.35f);
    // Full progress comes first because it brings up the boss bar that the 0.73 below fills. Half
    // a second later the 1.375 s warning and the effect banner are still running and the vial has
    // 29.5 s left, so the picture holds them all.
    form->OnGameProgressChange(1.0f);
    form->ShowBossWarningTip();
    Platform::EventBus::Instance().Send(Event::OnBossHealthChangeEventId, 0.73f);
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    Seconds(0.5f);
    const std::filesystem::path file = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "screenshots" / "battle_form.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(UIDriver::Screenshot(file));
    // The picture is not compared with a stored one. The check is the log, where a missing sprite
    // is reported along with its placeholder.
    EXPECT_FALSE(log.Contains("is missing; a placeholder is drawn"));
}

}  // namespace
}  // namespace GameLogic::BattleFormTest

// The tower HUD on the form framework with a stand-in battle: the wave clock and its last order,
// the altar bar and its flash, the role's bars, the shared vial and the quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/framework/EventBus.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIRoot.h"
#include "src/runtime/Constant.h"
#include "src/ui/battle/UITowerBattleForm.h"
#include "tests/src/ui/battle/BattleFormFixture.h"

namespace GameLogic::BattleFormTest {
namespace {

using Platform::UIDriver;
using Event = Constant::GameEvent;

class UITowerBattleFormTest : public BattleFormFixture {
protected:
    // The function returns a value, so it can't use the fatal ASSERT macros; a failed opening is
    // recorded and the caller has to check the pointer for null. The frames let the opening finish
    // before the lookup.
    UITowerBattleForm* OpenTowerForm() {
        EXPECT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UITowerBattleForm));
        Frames(2);
        return Form<UITowerBattleForm>(UIFormId::UITowerBattleForm);
    }
    // The ratio is a fraction of full health, so 0.75 is written as 75% on the bar. It travels
    // over the bus and not by a call on the form, which lets the tests also send it while the form
    // is closed.
    static void Altar(float ratio) { Platform::EventBus::Instance().Send(Event::OnAltarHealthChangeEventId, ratio); }
};

TEST_F(UITowerBattleFormTest, AWaveCountsDownAndAfterTheLastOneTheOrderToKillEveryEnemyStays) {
    StartBattle(1, 5, GameMode::Tower);
    UITowerBattleForm* form = OpenTowerForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Text("m_CountDownTxt"), "");

    form->EnterNextWave(45.0f);
    EXPECT_EQ(Text("m_CountDownTxt"), "00:45");
    // 45 - 10.5 leaves 34.5 seconds and the clock shows 34: part seconds are cut off, not rounded.
    Seconds(10.5f);
    EXPECT_EQ(Text("m_CountDownTxt"), "00:34");
    // The time runs out: the text keeps its last value until the mode calls again.
    Seconds(40.0f);
    EXPECT_EQ(Text("m_CountDownTxt"), "00:00");

    form->EnterNextWave(90.0f);
    EXPECT_EQ(Text("m_CountDownTxt"), "01:30");
    // A wave time of zero is not a countdown but the sign that no further wave comes, so the order
    // replaces the clock and passing time must not overwrite it.
    form->EnterNextWave(0.0f);
    EXPECT_EQ(Text("m_CountDownTxt"), "消灭所有敌人");
    Seconds(5.0f);
    EXPECT_EQ(Text("m_CountDownTxt"), "消灭所有敌人");
}

TEST_F(UITowerBattleFormTest, TheAltarBarFlashesOnlyWhenItDropsAndHidesAtZero) {
    StartBattle(1, 5, GameMode::Tower);
    UITowerBattleForm* form = OpenTowerForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FLOAT_EQ(SliderValue("m_AltarHealth"), 1.0f);
    EXPECT_EQ(Text("m_AltarHealth/m_Txt"), "100%");
    EXPECT_FLOAT_EQ(form->WarningAlpha(), 0.0f);

    // The drop from 1.0 to 0.75 puts the warning at full strength in the same call, before a frame
    // has passed.
    Altar(0.75f);
    EXPECT_FLOAT_EQ(SliderValue("m_AltarHealth"), 0.75f);
    EXPECT_EQ(Text("m_AltarHealth/m_Txt"), "75%");
    EXPECT_FLOAT_EQ(form->WarningAlpha(), 1.0f);
    // The flash fades in a third of a second and goes no lower than nothing.
    Seconds(0.1f);
    // Fading at 3 per second takes 0.3 away in 0.1 seconds. The tolerance of 0.06 equals 0.02
    // seconds of fading, which leaves room for frame steps.
    EXPECT_NEAR(form->WarningAlpha(), 0.7f, 0.06f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(form->WarningAlpha(), 0.0f);

    // Healing moves the bar without a flash.
    Altar(0.875f);
    EXPECT_FLOAT_EQ(SliderValue("m_AltarHealth"), 0.875f);
    EXPECT_FLOAT_EQ(form->WarningAlpha(), 0.0f);
    // A new wave clears a flash at once.
    Altar(0.5f);
    form->EnterNextWave(30.0f);
    EXPECT_FLOAT_EQ(form->WarningAlpha(), 0.0f);

    Altar(0.0f);
    EXPECT_FALSE(UIDriver::IsVisible("m_AltarHealth"));

    // The next battle shows a full bar again.
    UIExtension::CloseUIForm(Ui(), UIFormId::UITowerBattleForm);
    Frames(1);
    // Opening has to undo both effects of the zero above, the hidden node and the empty value.
    ASSERT_NE(OpenTowerForm(), nullptr);
    EXPECT_TRUE(UIDriver::IsVisible("m_AltarHealth"));
    EXPECT_FLOAT_EQ(SliderValue("m_AltarHealth"), 1.0f);
}

TEST_F(UITowerBattleFormTest, TheBarsFollowTheirEventsOnlyWhileTheFormIsOpen) {
    StartBattle(1, 5, GameMode::Tower);
    ASSERT_NE(OpenTowerForm(), nullptr);
    auto& bus = Platform::EventBus::Instance();
    bus.Send(Event::RoleHealthChangeEventId, 0.4f);
    bus.Send(Event::RoleEnergyChangeEventId, 0.25f);
    Altar(0.7f);
    EXPECT_FLOAT_EQ(SliderValue("m_HealthSlider"), 0.4f);
    EXPECT_FLOAT_EQ(SliderValue("m_PowerSlider"), 0.25f);

    // The nodes are looked up while the form is open and read after it has closed, so this relies
    // on closing to keep them alive.
    Platform::UINode* health = UIDriver::Find("UITowerBattleForm/RoleBars/m_HealthSlider");
    Platform::UINode* altar = UIDriver::Find("UITowerBattleForm/Top/m_AltarHealth");
    ASSERT_NE(health, nullptr);
    ASSERT_NE(altar, nullptr);
    UIExtension::CloseUIForm(Ui(), UIFormId::UITowerBattleForm);
    bus.Send(Event::RoleHealthChangeEventId, 0.9f);
    Altar(0.2f);
    EXPECT_FLOAT_EQ(health->GetComponent<Platform::Slider>()->Value(), 0.4f);
    EXPECT_FLOAT_EQ(altar->GetComponent<Platform::Slider>()->Value(), 0.7f);
}

TEST_F(UITowerBattleFormTest, TheVialFollowsTheBattleFormsRule) {
    StartBattle(1, 5, GameMode::Tower);
    UITowerBattleForm* form = OpenTowerForm();
    ASSERT_NE(form, nullptr);
    Career.Full = true;
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Toast(), "生命值已满，无需使用");
    // A refused click starts no cooldown, which is why the next click can heal at once.
    EXPECT_FLOAT_EQ(form->RecoverCountDown(), 0.0f);

    Career.Full = false;
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Career.Heals, 1);
    EXPECT_TRUE(Career.LastIsBall);
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Click", "UISound_Potion"}));
    Seconds(0.8f);
    // After 0.8 seconds the label still reads 30 and after 30.3 it is empty, which fits a 30
    // second cooldown rounded up: 29.2 is shown as 30.
    EXPECT_EQ(Text("m_GreenVialTxt"), "30");
    // The button still takes the click during the cooldown; the form ignores it and the heal count
    // stays at 1.
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    EXPECT_EQ(Career.Heals, 1);
    Seconds(29.5f);
    EXPECT_EQ(Text("m_GreenVialTxt"), "");
    EXPECT_FLOAT_EQ(Get<Platform::UIImage>("m_GreenVialImg").FillAmount, 0.0f);
}

TEST_F(UITowerBattleFormTest, QuitLeavesForTheMenuEvenBeforeTheFirstClearedLevel) {
    StartBattle(1, 5, GameMode::Tower);
    ASSERT_NE(OpenTowerForm(), nullptr);
    Role->DungeonLevel = 0;
    ASSERT_TRUE(UIDriver::Click("m_QuitBtn"));
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Click"}));
    // Comparing with a filled optional tells a request that carries false from no request at all.
    EXPECT_EQ(LeaveRequest(), std::optional<bool>(false));
}

// The tower HUD over a stand-in battle backdrop in the middle of a flash, written to the build folder.
TEST_F(UITowerBattleFormTest, TheHudRendersWithItsOwnSprites) {
    AddBackdrop(Platform::Color{0.22f, 0.32f, 0.24f, 1.0f});
    StartBattle(1, 5, GameMode::Tower);
    UITowerBattleForm* form = OpenTowerForm();
    ASSERT_NE(form, nullptr);
    Platform::LogCapture log;
    form->EnterNextWave(45.0f);
    Platform::EventBus::Instance().Send(Event::RoleHealthChangeEventId, 0.62f);
    Platform::EventBus::Instance().Send(Event::RoleEnergyChangeEventId, 0.35f);
    ASSERT_TRUE(UIDriver::Click("m_GreenVialBtn"));
    Seconds(3.0f);
    // The altar drops only three frames before the picture because the flash is gone after a third
    // of a second. The three seconds before it leave the vial partway through its cooldown.
    Altar(0.58f);
    Frames(3);
    const std::filesystem::path file =
        std::filesystem::path(EMBERHOLD_BINARY_DIR) / "screenshots" / "tower_battle_form.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(UIDriver::Screenshot(file));
    EXPECT_FALSE(log.Contains("is missing; a placeholder is drawn"));
    form->EnterNextWave(0.0f);
    Seconds(1.0f);
    ASSERT_TRUE(UIDriver::Screenshot(file.parent_path() / "tower_battle_form_kill_all.png"));
}

}  // namespace
}  // namespace GameLogic::BattleFormTest

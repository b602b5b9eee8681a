/*
 * Drives the shared pop-up forms through the real UI, input and event bus, stepping a simulated
 * clock and checking what is on screen after each step. Pages opened by a test bring up one common
 * mask, which lists them, sorts beneath them and closes the newest when clicked. Toasts go through
 * static calls, while pickup lines and the loading bar react to events on the global bus. Fades
 * and tweens need time, so a test must advance frames before it reads a settled value. Some tests
 * also set global state, which has to be put back before they end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/ui/UIDriver.h"
#include "src/runtime/Constant.h"
#include "src/ui/framework/UIConfirmForm.h"
#include "src/ui/framework/UICrossForm.h"
#include "src/ui/framework/UIPauseForm.h"
#include "src/ui/framework/UIPopupMaskForm.h"
#include "src/ui/framework/UITipForm.h"
#include "tests/src/ui/framework/FormFixture.h"
#include "tests/support/StubGame.h"

namespace GameLogic::FormTest {
namespace {

using Platform::UIDriver;

// Googletest builds a new fixture for each test, so both counters start at zero and then add up
// over all the dialogs that one test opens.
class CommonFormsTest : public FormFixture {
protected:
    // A confirm request that counts its answers.
    std::shared_ptr<UIConfirmData> Request(const std::string& text) {
        // The callbacks hold a raw pointer to the fixture, so a request must not be answered after
        // the test object is gone.
        auto data = std::make_shared<UIConfirmData>();
        data->Infor = text;
        data->Confirm = [this] { ++Confirmed; };
        data->Cancel = [this] { ++Cancelled; };
        return data;
    }
    void OpenConfirm(const std::string& text = "确定要分解选中的装备吗？") {
        // A failed ASSERT leaves only this helper, not the calling test, so callers still have to
        // check the forms they fetch.
        ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIConfirmForm, Request(text)));
        Frames(2);  // the page loads, then the mask it opens
    }
    void OpenPause() {
        ASSERT_TRUE(Ui().OpenUIForm(UIPauseForm::AssetName, UIPauseForm::GroupName, UIExtension::OpenPriority));
        Frames(2);
    }
    // Looks the mask up afresh on every call and gives null once it has closed, so no test keeps a
    // pointer past a close by accident.
    UIPopupMaskForm* Mask() { return Form<UIPopupMaskForm>(UIFormId::UIPopupMaskForm); }
    int Confirmed = 0;
    int Cancelled = 0;
};

TEST_F(CommonFormsTest, APageFadesInOverTheMaskAndAClickOnTheMaskClosesItWithAFade) {
    OpenConfirm();
    auto* page = Form<UIConfirmForm>(UIFormId::UIConfirmForm);
    UIPopupMaskForm* mask = Mask();
    ASSERT_TRUE(page && mask);
    // Two frames in, the fade has begun but not ended; 0.3 seconds later the page must be at
    // exactly 1.
    EXPECT_LT(page->PageCanvasGroup()->Alpha, 1.0f);
    EXPECT_EQ(mask->Forms(), (std::vector<UIPageForm*>{page}));
    // The mask sorts under the page it serves.
    EXPECT_LT(mask->Depth(), page->Depth());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(page->PageCanvasGroup()->Alpha, 1.0f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(mask->MaskCanvasGroup()->Alpha, 1.0f);

    // A point of the mask outside the dialog's panel.
    Platform::Input::Instance().TouchDown(1, {20.0f, 20.0f});
    // Press and release fall in separate frames, so the input code sees them as two steps of one
    // click.
    Frames(1);
    Platform::Input::Instance().TouchUp(1, {20.0f, 20.0f});
    Frames(3);
    EXPECT_TRUE(UIExtension::HasUIForm(Ui(), UIFormId::UIConfirmForm));  // fading out
    EXPECT_LT(page->PageCanvasGroup()->Alpha, 1.0f);
    Seconds(0.3f);
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIConfirmForm));
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIPopupMaskForm));
    // A close by the mask counts as a cancel.
    EXPECT_EQ(Confirmed, 0);
    EXPECT_EQ(Cancelled, 1);
}

TEST_F(CommonFormsTest, TwoPagesShareOneMaskWhichClosesTheNewerFirstAndLeavesWithTheLast) {
    OpenPause();
    OpenConfirm();
    // The pause form is opened and found by asset name instead of a form id. The cast to the page
    // base gives the type that the mask lists and that has Close.
    auto* pause = dynamic_cast<UIPageForm*>(Ui().GetUIForm(UIPauseForm::AssetName));
    auto* confirm = Form<UIConfirmForm>(UIFormId::UIConfirmForm);
    ASSERT_TRUE(pause && confirm && Mask());
    // The list runs from oldest to newest, and a click on the mask takes the page at its end:
    // confirm goes first, pause stays.
    EXPECT_EQ(Mask()->Forms(), (std::vector<UIPageForm*>{pause, confirm}));
    Seconds(0.6f);

    Mask()->OnClickMask();
    Seconds(0.35f);
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIConfirmForm));
    EXPECT_TRUE(Ui().HasUIForm(UIPauseForm::AssetName));
    ASSERT_NE(Mask(), nullptr);
    // The mask must accept clicks again after closing one page, or the page left behind could not
    // be dismissed through it.
    EXPECT_TRUE(Mask()->MaskCanvasGroup()->Interactable);

    // Closed without a fade: at once, and the mask goes with the last page.
    pause->Close(true);
    EXPECT_FALSE(Ui().HasUIForm(UIPauseForm::AssetName));
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIPopupMaskForm));
}

TEST_F(CommonFormsTest, PagesOpenedInOneFrameBothRegisterWithTheMask) {
    // Unlike OpenPause followed by OpenConfirm, no frame runs between these two opens, so the
    // second page must join the list even though the mask is not up yet.
    ASSERT_TRUE(Ui().OpenUIForm(UIPauseForm::AssetName, UIPauseForm::GroupName, UIExtension::OpenPriority));
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIConfirmForm, Request("确定要重置吗？")));
    Frames(2);
    ASSERT_NE(Mask(), nullptr);
    EXPECT_EQ(Mask()->Forms().size(), 2u);
    Seconds(0.6f);
    Mask()->OnClickMask();
    Seconds(0.35f);
    // One click removes one page: two entries become one, and the second click empties the list
    // and takes the mask away.
    EXPECT_EQ(Mask()->Forms().size(), 1u);
    Mask()->OnClickMask();
    Seconds(0.35f);
    EXPECT_FALSE(Ui().HasUIForm(UIPauseForm::AssetName));
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIPopupMaskForm));
}

TEST_F(CommonFormsTest, TheConfirmDialogsButtonsRunOnlyTheirOwnAction) {
    OpenConfirm("确定要重置技能吗？");
    EXPECT_EQ(UIDriver::GetText("UIConfirmForm/Panel/m_TextInfor"), "确定要重置技能吗？");
    ASSERT_TRUE(UIDriver::Click("UIConfirmForm/Panel/m_ConfirmBtn"));
    // The action runs inside the click itself; no frame is stepped before this check.
    EXPECT_EQ(Confirmed, 1);
    EXPECT_EQ(Cancelled, 0);
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIConfirmForm));  // at once, no fade
    EXPECT_EQ(Played(), (std::vector<std::string>{"UISound_Click"}));
    Frames(2);

    OpenConfirm("确定要删除角色吗？");
    ASSERT_TRUE(UIDriver::Click("UIConfirmForm/Panel/m_CancelBtn"));
    // The counters carry over from the first dialog, so Confirmed staying at 1 shows that the
    // cancel button left it alone.
    EXPECT_EQ(Confirmed, 1);
    EXPECT_EQ(Cancelled, 1);
    EXPECT_FALSE(UIExtension::HasUIForm(Ui(), UIFormId::UIConfirmForm));

    // Closing without a request opens an empty dialog and closes it quietly.
    Frames(2);
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UIConfirmForm));
    Frames(2);
    UIExtension::CloseUIForm(Ui(), UIFormId::UIConfirmForm);
    // Still 1 from the dialog before; running that older request's Cancel again would make it 2.
    EXPECT_EQ(Cancelled, 1);
}

TEST_F(CommonFormsTest, AToastRisesForASecondThenFadesOutOnTheFrameClock) {
    {
        Platform::LogCapture log;
        UITipForm::ShowTip("金币不足");  // no tip form yet: dropped
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "金币不足"));
    }
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UITipForm));
    Frames(1);
    Platform::CanvasGroup* toast = UITipForm::ToastCanvas();
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->Alpha, 0.0f);

    UITipForm::ShowTip("金币不足");
    EXPECT_EQ(UIDriver::GetText("UITipForm/m_Toast/m_TipTxt"), "金币不足");
    Seconds(0.5f);
    float mid = toast->Node().LocalPosition().Y;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 100.0f);
    EXPECT_FLOAT_EQ(toast->Alpha, 1.0f);

    // A second toast replaces the text and starts again from the bottom at full alpha.
    UITipForm::ShowTip("钻石不足");
    EXPECT_FLOAT_EQ(toast->Node().LocalPosition().Y, 0.0f);
    // A full second from the restart completes the rise of 100 units and starts the fade. Had the
    // second toast kept the first one's half second, the fade would already be half done here.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(toast->Node().LocalPosition().Y, 100.0f);
    EXPECT_EQ(UITipForm::ToastText()->GetText(), "钻石不足");
    EXPECT_TRUE(UITipForm::ToastHiding());
    Seconds(0.5f);
    // The fade also takes a second: alpha is near 0.5 after 0.5 seconds, and the further 0.6
    // brings the total to 1.1, past its end.
    EXPECT_NEAR(toast->Alpha, 0.5f, 0.05f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(toast->Alpha, 0.0f);

    // Once the tip form instance is gone, tips are dropped again.
    Ui().Reset();
    // The form is registered here but not open, so ShowTip finds no instance and logs the text as
    // a warning.
    UIExtension::RegisterForms(Ui());
    Platform::LogCapture log;
    UITipForm::ShowTip("背包已满");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "背包已满"));
}

TEST_F(CommonFormsTest, PickupTipsCycleThroughTheLinesNewestFirstAndShrinkAfterThreeSeconds) {
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UITipForm));
    Frames(1);
    auto* tips = Form<UITipForm>(UIFormId::UITipForm);
    ASSERT_NE(tips, nullptr);
    ASSERT_EQ(tips->Tips().size(), 4u);
    // Outside a battle (a purchase in the menu) no pickup line shows.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnPickupShowTipEventId, std::string("龙骨游侠胸甲 x1"));
    // A line may have no text component yet, which counts as showing nothing just as an empty
    // string does.
    for (BattleItemTip* tip : tips->Tips()) EXPECT_TRUE(tip->TextComponent() == nullptr || tip->TextComponent()->GetText().empty());
    TestSupport::StubGame battle;
    // The global points at a local object and must be cleared before this test returns. The checks
    // from here on are EXPECTs, which carry on after a failure, so the reset at the end is
    // reached.
    IGame::Instance = &battle;
    for (int i = 1; i <= 5; ++i) {
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnPickupShowTipEventId, std::string("获得 金币x") + std::to_string(i));
    }
    BattleItemTip* first = tips->Tips()[0];
    EXPECT_EQ(first->TextComponent()->GetText(), "获得 金币x5");  // the fifth reuses the first line
    EXPECT_EQ(first->Node().SiblingIndex(), 0);
    EXPECT_EQ(tips->Tips()[1]->TextComponent()->GetText(), "获得 金币x2");
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(first->Node().LocalScale.X, 1.0f);
    // With the 0.35 seconds above, 3.35 have passed since the pickup: the three-second stay and
    // the shrink are both over.
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(first->Node().LocalScale.X, 0.0f);

    // A battle that ends takes its tips along, even one still popping in.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnPickupShowTipEventId, std::string("获得 金币x6"));
    Seconds(0.1f);
    UITipForm::HideItemTips();
    // Waiting longer than the pop-in takes shows that its tween was stopped; one left running
    // would bring the scale back up.
    Seconds(0.5f);
    for (BattleItemTip* tip : tips->Tips()) EXPECT_FLOAT_EQ(tip->Node().LocalScale.X, 0.0f);

    // Closed, the form no longer hears pickups.
    UIExtension::CloseUIForm(Ui(), UIFormId::UITipForm);
    // The battle is still set, so only the closed form can explain why this message is not shown.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnPickupShowTipEventId, std::string("获得 钻石x1"));
    EXPECT_EQ(first->TextComponent()->GetText(), "获得 金币x5");
    IGame::Instance = nullptr;
}

TEST_F(CommonFormsTest, TheLoadingBarFollowsProgressAndNeverMovesBack) {
    ASSERT_TRUE(UIExtension::OpenUIForm(Ui(), UIFormId::UICrossForm));
    Frames(1);
    auto* cross = Form<UICrossForm>(UIFormId::UICrossForm);
    ASSERT_NE(cross, nullptr);
    std::string tip = UIDriver::GetText("UICrossForm/m_TipTxt");
    // Either hint may appear, so both are accepted, and the actual text is printed on failure.
    EXPECT_TRUE(tip == "人物的装扮也会提供属性" || tip == "副本扫荡次数0点后重置，千万别忘了") << tip;

    auto send = [](int v) { Platform::EventBus::Instance().Send(Constant::GameEvent::CrossProgressEventId, v); };
    send(40);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(cross->ProgressSlider()->Value(), 40.0f);
    EXPECT_EQ(UIDriver::GetText("UICrossForm/m_SliderValueTxt"), "加载中... 40%");
    send(35);  // behind the bar: ignored
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(cross->ProgressSlider()->Value(), 40.0f);
    send(100);
    // Three frames land partway through the move from 40 to 100, where the value is fractional and
    // has two digits before the point. Text such as 43.7% would fail the pattern below.
    Frames(3);
    EXPECT_GT(cross->ProgressSlider()->Value(), 40.0f);
    EXPECT_LT(cross->ProgressSlider()->Value(), 100.0f);
    // Inside the tween the text still shows a whole percent.
    EXPECT_TRUE(std::regex_match(UIDriver::GetText("UICrossForm/m_SliderValueTxt"), std::regex("加载中\\.\\.\\. [0-9]{2}%")))
        << UIDriver::GetText("UICrossForm/m_SliderValueTxt");
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(cross->ProgressSlider()->Value(), 100.0f);

    UIExtension::CloseUIForm(Ui(), UIFormId::UICrossForm);
    // A closed form must take its listener off the global bus, which outlives it.
    EXPECT_EQ(Platform::EventBus::Instance().ListenerCount(Constant::GameEvent::CrossProgressEventId), 0u);
}

TEST_F(CommonFormsTest, ScreenshotOfTheConfirmDialogOverAPageWithTheMask) {
    // A lit backdrop under everything, so the mask's dimming shows.
    AddBackdrop(Platform::Color{0.35f, 0.55f, 0.75f, 1.0f});
    OpenPause();
    OpenConfirm("确定要分解选中的装备吗？");
    // Lets the page and mask fades finish, so the picture shows their final look.
    Seconds(0.7f);
    EXPECT_TRUE(UIDriver::IsVisible("UIConfirmForm/Panel/m_ConfirmBtn"));
    EXPECT_EQ(UIDriver::GetText("UIConfirmForm/Panel/m_ConfirmBtn"), "确定");
    EXPECT_EQ(UIDriver::GetText("UIConfirmForm/Panel/m_CancelBtn"), "取消");
    std::filesystem::path file = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "screenshots" / "confirm_over_page.png";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(UIDriver::Screenshot(file));
    // Only rules out an empty or stub image; the pixels are not compared with anything.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
}  // namespace GameLogic::FormTest

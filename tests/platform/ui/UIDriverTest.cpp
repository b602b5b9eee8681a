/*
 * Plays a sample form the way a player would and checks what comes back: clicks, typing, holds,
 * drags, the wheel, scripted steps, scaling, a covering message box and a screenshot. Driver calls
 * name nodes by the end of their path and work on the UIRoot, Input and FrameLoop singletons,
 * which the fixture resets around each test. A script goes through Parse, which fills the commands
 * or an error, then Run, whose task RunToEnd drives to its result. The last test needs no form: it
 * builds the layout files in content/ui.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIMessageBox.h"
#include "platform/ui/UIRecycled.h"
#include "tests/platform/ui/UIFixture.h"

namespace Platform {
namespace {

// Puts the sample form under the UI root with a list of 20 rows, more than fit in view, so that
// scrolling and row reuse can be seen.
class DriverTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        UILayoutAsset layout = UILayout::Load("UISampleForm");
        ASSERT_NE(layout.Root, nullptr);
        EXPECT_EQ(layout.Logic, "SampleForm");
        // The root takes over the tree here; m_Form is a plain pointer into it and owns nothing.
        m_Form = UIRoot::Instance().Root().Adopt(std::move(layout.Root));
        auto* list = m_Form->Find("Panel/m_RoleList")->GetComponent<RecycledList>();
        list->InitListView(20, [](RecycledList& l, int index) {
            UINode* row = l.NewListViewItem("RoleItem");
            // The index counts from 0 and the label from 1, so the rows read 1 to 20. The text is
            // set on each call because a reused row still carries that of its former index.
            row->Find("m_Level")->GetComponent<Text>()->SetText("<color=#F4D487>等级 " + std::to_string(index + 1) + "</color> 弓箭手");
            return row;
        });
    }
    UINode* m_Form = nullptr;
};

TEST_F(DriverTest, ClicksAButtonAndReadsTheSampleForm) {
    int clicks = 0;
    m_Form->Find("Panel/m_StartBtn")->GetComponent<Button>()->OnClick.AddListener([&] {
        ++clicks;
        m_Form->Find("Panel/m_TitleTxt")->GetComponent<Text>()->SetText("<color=red>开始</color>");
    });
    EXPECT_TRUE(UIDriver::Click("UISampleForm/Panel/m_StartBtn"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(UIDriver::GetText("m_TitleTxt"), "开始");
    EXPECT_EQ(UIDriver::GetText("m_StartBtn"), "开始游戏");
    EXPECT_TRUE(UIDriver::IsInteractable("m_StartBtn"));
    EXPECT_TRUE(UIDriver::IsVisible("m_MusicToggle/Check"));
    EXPECT_TRUE(UIDriver::Click("m_MusicToggle"));
    // The toggle starts on, so one click switches it off and hides its check mark.
    EXPECT_FALSE(UIDriver::IsVisible("m_MusicToggle/Check"));
    EXPECT_FALSE(UIDriver::Click("NoSuchButton"));
    // Typing: one change per character, then the end of the edit.
    auto* field = m_Form->Find("Panel/m_CodeInput")->GetComponent<InputField>();
    std::vector<std::string> changes, ends;
    field->OnValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->OnEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    EXPECT_TRUE(UIDriver::IsVisible("m_CodeInput/Placeholder"));
    EXPECT_TRUE(UIDriver::Type("m_CodeInput", "VIP666"));
    EXPECT_EQ(UIDriver::GetText("m_CodeInput"), "VIP666");
    EXPECT_EQ(changes.size(), 6u);
    EXPECT_EQ(ends, (std::vector<std::string>{"VIP666"}));
    EXPECT_FALSE(UIDriver::IsVisible("m_CodeInput/Placeholder"));
    EXPECT_FALSE(UIDriver::Type("m_StartBtn", "x"));  // not an input field
    // Holding reports the press while it lasts.
    auto* start = m_Form->Find("Panel/m_StartBtn")->GetComponent<Button>();
    float held = 0.0f;
    // The time is read inside OnUp, at the release itself; once the button is up there is no press
    // left to measure.
    start->OnUp.AddListener([&] { held = start->PressedSeconds(); });
    EXPECT_TRUE(UIDriver::Hold("m_StartBtn", 0.5f));
    EXPECT_GE(held, 0.5f);
    // Hold releases over the button, so it counts as a click as well: one from Click and one from
    // here make 2.
    EXPECT_EQ(clicks, 2);
    // A drag on the list scrolls it; rows are reused.
    EXPECT_TRUE(UIDriver::Drag("m_RoleList", {0, 200}));
    auto* list = m_Form->Find("Panel/m_RoleList")->GetComponent<RecycledList>();
    EXPECT_GT(list->ShownItems().front().first, 0);
    EXPECT_LT(list->CreatedItemCount(), 8);
}

TEST_F(DriverTest, ScriptRunsItsStepsAndStopsAtAFailingOne) {
    std::vector<UIScript::Command> commands;
    std::string error;
    // The '#' line is a comment, and a text argument runs to the end of its line, space included:
    // "礼包 A1" is typed and read back whole.
    ASSERT_TRUE(UIScript::Parse("# sample\nclick m_MusicToggle\nframes 2\nexpect-visible m_MusicToggle/Check false\n"
                                "expect-text m_MusicToggle/Label 背景音乐\nhold m_StartBtn 0.2\nseconds 0.5\n"
                                "type m_CodeInput 礼包 A1\nexpect-text m_CodeInput 礼包 A1\n"
                                "expect-interactable m_StartBtn true\n",
                                commands, error))
        << error;
    Task<bool> run = UIScript::Run(commands);
    EXPECT_TRUE(UIDriver::RunToEnd(run));
    ASSERT_TRUE(UIScript::Parse("expect-text m_TitleTxt 别的\n", commands, error));
    LogCapture log;
    Task<bool> failing = UIScript::Run(commands);
    EXPECT_FALSE(UIDriver::RunToEnd(failing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI script line 1"));
    // Parse itself refuses a missing argument or an unknown command, before a step has run, and
    // names the line in its error.
    EXPECT_FALSE(UIScript::Parse("click\n", commands, error));
    EXPECT_EQ(error, "line 1: click needs a path");
    EXPECT_FALSE(UIScript::Parse("jump x\n", commands, error));

    // Keys: a tap is one key-down the game sees; a held key stays down for its seconds.
    ASSERT_TRUE(UIScript::Parse("key Escape\nkey D 0.5\n", commands, error)) << error;
    int escapes = 0;
    float heldD = 0.0f;
    auto hook = FrameLoop::Instance().AddUpdate([&] {
        // GetKeyDown holds for the frame of the press only, so a tap adds 1, while GetKey holds
        // for as long as the key is down and adds 1/60 s a frame: 30 frames make 0.5.
        if (Input::Instance().GetKeyDown(KeyCode::Escape)) ++escapes;
        if (Input::Instance().GetKey(KeyCode::D)) heldD += Dt;
    });
    Task<bool> keys = UIScript::Run(commands);
    EXPECT_TRUE(UIDriver::RunToEnd(keys));
    // The hook refers to locals of this test, so it must be gone before they are.
    FrameLoop::Instance().Remove(hook);
    EXPECT_EQ(escapes, 1);
    EXPECT_NEAR(heldD, 0.5f, 0.1f);
    EXPECT_FALSE(Input::Instance().GetKey(KeyCode::D));
    EXPECT_FALSE(UIScript::Parse("key Nope\n", commands, error));
}

// A script holds keyboard keys as a player does: the key is down for the time given, then up.
TEST_F(DriverTest, ScriptHoldsKeysForTheirTime) {
    std::vector<UIScript::Command> commands;
    std::string error;
    ASSERT_TRUE(UIScript::Parse("key W 0.5\nkey Escape\n", commands, error)) << error;
    int framesHeld = 0;
    bool escapeSeen = false;
    const FrameLoop::HookId watch = FrameLoop::Instance().AddUpdate([&] {
        if (Input::Instance().GetKey(KeyCode::W)) ++framesHeld;
        if (Input::Instance().GetKeyDown(KeyCode::Escape)) escapeSeen = true;
    });
    Task<bool> run = UIScript::Run(commands);
    EXPECT_TRUE(UIDriver::RunToEnd(run));
    FrameLoop::Instance().Remove(watch);
    EXPECT_NEAR(framesHeld, 0.5f / UIDriver::FrameTime, 3.0f);  // about 30 frames at 60 a second
    EXPECT_TRUE(escapeSeen);
    EXPECT_FALSE(Input::Instance().GetKey(KeyCode::W));
    for (const char* bad : {"key\n", "key Nope 1\n", "key W -1\n"}) EXPECT_FALSE(UIScript::Parse(bad, commands, error)) << bad;
}

TEST_F(DriverTest, TheMouseWheelScrollsTheViewUnderTheMouseOnly) {
    auto* list = m_Form->Find("Panel/m_RoleList")->GetComponent<RecycledList>();
    ScrollRect* scroll = list->Scroll();
    ASSERT_NE(scroll, nullptr);
    ASSERT_GT(scroll->ScrollRange().Y, 0.0f);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    // Towards the player: down the list, rows reused as on a drag.
    EXPECT_TRUE(UIDriver::Scroll("m_RoleList", -3.0f));
    // Wheel and content run in opposite senses: -3 notches move the content up by three steps, to
    // a positive Y.
    EXPECT_FLOAT_EQ(scroll->Content->AnchoredPosition.Y, 3.0f * ScrollRect::WheelStep);
    EXPECT_GT(list->ShownItems().front().first, 0);
    // Far past either end it stops there.
    EXPECT_TRUE(UIDriver::Scroll("m_RoleList", -1000.0f));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_TRUE(UIDriver::Scroll("m_RoleList", 1000.0f));
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(list->ShownItems().front().first, 0);
    // Over another control the wheel moves no list.
    EXPECT_TRUE(UIDriver::Scroll("m_StartBtn", -3.0f));
    // The list stands at its top, and -3 is the direction in which it could still move, so an
    // unchanged 1 shows the wheel did not reach it.
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
}

// A path names a node by the end of its path: the first shown node, depth first, or else the first
// node at all; a destroyed one never.
TEST_F(UIFixture, FindPrefersTheFirstShownNodeThatEndsThePath) {
    UINode& root = UIRoot::Instance().Root();
    UINode* hidden = root.AddChild("A")->AddChild("Panel")->AddChild("m_Btn");
    UINode* gone = root.AddChild("B")->AddChild("Panel")->AddChild("m_Btn");
    UINode* shown = root.AddChild("C")->AddChild("Panel")->AddChild("m_Btn");
    UINode* later = root.AddChild("D")->AddChild("Panel")->AddChild("m_Btn");
    root.AddChild("E")->AddChild("Other")->AddChild("m_Btn");
    // The parent is switched off, not the button: a node counts as shown only if its ancestors are
    // active too.
    hidden->Parent()->SetActive(false);
    // No frame runs between this and the searches, so Find has to pass over a destroyed node
    // without waiting for a frame to clear it away.
    gone->Destroy();
    EXPECT_EQ(UIDriver::Find("Panel/m_Btn"), shown);
    EXPECT_EQ(UIDriver::Find("C/Panel/m_Btn"), shown);
    shown->SetActive(false);
    EXPECT_EQ(UIDriver::Find("Panel/m_Btn"), later);
    later->SetActive(false);
    EXPECT_EQ(UIDriver::Find("Panel/m_Btn"), hidden) << "none is shown: the first that is not destroyed";
    EXPECT_EQ(UIDriver::Find("Missing/m_Btn"), nullptr);
}

// ScaleFor takes the smaller of width / 1280 and height / 720, so the whole reference area stays
// on screen. For 800x600 that is the smaller of 0.625 and 0.833, for 3840x720 of 3 and 1. A 0x0
// screen gives 1 instead of 0, so sizes do not collapse.
TEST(UIScale, KeepsTheReferenceAspectAndFitsTheSmallerSide) {
    struct Case {
        int Width, Height;
        float Scale;
    };
    const Vector2 reference{1280.0f, 720.0f};
    for (const Case& c : {Case{1280, 720, 1.0f}, Case{2560, 1440, 2.0f}, Case{640, 360, 0.5f}, Case{1920, 1080, 1.5f},
                          Case{1280, 1024, 1.0f}, Case{3840, 720, 1.0f}, Case{800, 600, 0.625f}, Case{0, 0, 1.0f}}) {
        EXPECT_FLOAT_EQ(UIRoot::ScaleFor(reference, c.Width, c.Height), c.Scale) << c.Width << "x" << c.Height;
    }
    EXPECT_FLOAT_EQ(UIRoot::ScaleFor({}, 2560, 1440), 1.0f) << "no reference: pixels";
}

TEST_F(DriverTest, AScaledUIIsDrawnAndClickedAtItsScaledPlace) {
    int clicks = 0;
    m_Form->Find("Panel/m_StartBtn")->GetComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    UINode* button = m_Form->Find("Panel/m_StartBtn");
    // Measured at exactly the reference size, so that anchors resolve to the same layout in both
    // runs and the scale is the only difference. Rects taken at the fixture's 800x600 would not
    // differ by a plain factor of 2.
    Screen::SetSize(1280, 720);
    Frames(1);
    const UIRect unscaled = button->ScreenRect();
    // Twice the reference on each side: everything twice as large and twice as far from the origin.
    Screen::SetSize(2560, 1440);
    UIRoot::Instance().SetReferenceSize({1280.0f, 720.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(UIRoot::Instance().ScaleFactor(), 2.0f);
    const UIRect scaled = button->ScreenRect();
    EXPECT_FLOAT_EQ(scaled.X, unscaled.X * 2.0f);
    EXPECT_FLOAT_EQ(scaled.Y, unscaled.Y * 2.0f);
    EXPECT_FLOAT_EQ(scaled.Width, unscaled.Width * 2.0f);
    EXPECT_FLOAT_EQ(scaled.Height, unscaled.Height * 2.0f);
    EXPECT_FLOAT_EQ(UIRoot::Instance().Root().ScreenRect().Width, 2560.0f);
    EXPECT_FLOAT_EQ(UIRoot::Instance().Root().ScreenRect().Height, 1440.0f);
    const Vector2 c = button->ScreenCenter();
    EXPECT_TRUE(UIRoot::Instance().IsOverControl(c));
    ClickAt(c);
    EXPECT_EQ(clicks, 1);
    // Text grows with the UI.
    auto* title = m_Form->Find("Panel/m_TitleTxt")->GetComponent<Text>();
    RenderList list;
    UIRoot::Instance().AppendRecords(list);
    bool found = false;
    for (const RenderRecord& r : list.Records()) {
        // Rich text is drawn as one record for each run, so a record is matched as a part of the
        // title's shown text, not as the whole.
        if (r.Shape == RenderShape::Text && !r.Text.empty() && title->ShownText().find(r.Text) != std::string::npos) {
            EXPECT_FLOAT_EQ(r.FontSize, title->FontSize * 2.0f);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // The reference size belongs to the UIRoot singleton, not to the form, so it is set back to
    // none, which means plain pixels.
    UIRoot::Instance().SetReferenceSize({});
}

TEST_F(DriverTest, AMessageBoxCoversTheFormUntilItsButtonIsClicked) {
    int clicks = 0;
    m_Form->Find("Panel/m_StartBtn")->GetComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    // Taken before the box opens, so that the same point is clicked with the box over it and again
    // once it is gone.
    const Vector2 start = m_Form->Find("Panel/m_StartBtn")->ScreenCenter();
    UIMessageBox::Show("存档文件夹无法写入", "确定");
    Frames(1);
    EXPECT_EQ(UIDriver::GetText("UIMessageBox/Panel/m_Text"), "存档文件夹无法写入");
    ClickAt(start);
    EXPECT_EQ(clicks, 0) << "the form under the box takes no touch";
    EXPECT_TRUE(UIDriver::Click("UIMessageBox/Panel/m_OkBtn"));
    Frames(1);
    EXPECT_EQ(UIDriver::Find("UIMessageBox"), nullptr);
    ClickAt(start);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriverTest, HeadlessScreenshotShowsTheFormWithChineseText) {
    UIDriver::WaitFrames(1);
    std::filesystem::path file = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "ui_sample_form.png";
    ASSERT_TRUE(UIDriver::Screenshot(file));
    Image image = Screenshot::LoadPng(file);
    ASSERT_EQ(image.Width, 800);
    // The title line holds glyph pixels: bright text over the dark panel.
    UIRect title = m_Form->Find("Panel/m_TitleTxt")->ScreenRect();
    int bright = 0;
    // ScreenRect has y up from the bottom of the 600-pixel screen while image rows count from the
    // top, hence the flip: a rect at Y 500 with height 40 covers rows 60 to 99.
    for (int y = static_cast<int>(600 - title.Y - title.Height); y < static_cast<int>(600 - title.Y); ++y) {
        for (int x = static_cast<int>(title.X); x < static_cast<int>(title.X + title.Width); ++x) {
            Pixel p = image.At(x, y);
            if (p.R > 200 && p.G > 200 && p.B > 200) ++bright;
        }
    }
    EXPECT_GT(bright, 200);
}

}  // namespace
}  // namespace Platform

namespace Platform {
namespace {

using ShippedLayoutTest = UIFixture;

// Every layout the game ships builds without an error.
TEST_F(ShippedLayoutTest, EveryLayoutBuilds) {
    std::filesystem::path folder = std::filesystem::path(EMBERHOLD_SOURCE_DIR) / "content" / "ui";
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // A capture for each file, so an error is counted against the layout that caused it.
        LogCapture log;
        UILayoutAsset asset = UILayout::Load(entry.path().stem().string());
        EXPECT_NE(asset.Root, nullptr) << entry.path();
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << entry.path();
        ++layouts;
    }
    // A folder with no layouts would otherwise pass with nothing checked.
    EXPECT_GT(layouts, 0);
}

}  // namespace
}  // namespace Platform

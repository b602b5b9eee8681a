#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/Camera.h"

using namespace Platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        Input::Instance().Reset();
        Screen::SetSize(800, 600);
    }
    void TearDown() override {
        Input::Instance().Reset();
        FrameLoop::Instance().Reset();
    }
    static void Frame() { FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f); }
    Input& In = Input::Instance();
    Joystick& Stick = Joystick::Get("Movement");
};

TEST_F(InputTest, KeyDownHeldUpAcrossFramesAndATapWithinOneFrameIsNotLost) {
    In.PressKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(In.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(In.GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(In.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(In.GetKey(KeyCode::Space));
    In.ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(In.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(In.GetKey(KeyCode::Space));

    In.PressKey(KeyCode::Return);
    In.ReleaseKey(KeyCode::Return);
    Frame();
    EXPECT_TRUE(In.GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(In.GetKeyUp(KeyCode::Return));
    Frame();
    EXPECT_TRUE(In.GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(In.AnyKey());
}

// A script's F11 reaches the window once, as a press from the desktop would; headless, the few
// presses nobody takes do not pile up.
TEST_F(InputTest, AScriptedPressIsAPressAndTheWindowTakesItOnce) {
    In.PressScriptedKey(KeyCode::F11);
    Frame();
    EXPECT_TRUE(In.GetKeyDown(KeyCode::F11));
    EXPECT_TRUE(In.TakeScriptedPress(KeyCode::F11));
    EXPECT_FALSE(In.TakeScriptedPress(KeyCode::F11));
    In.PressKey(KeyCode::F11);  // the desktop's own press: the window reads it from its events
    EXPECT_FALSE(In.TakeScriptedPress(KeyCode::F11));
    for (int i = 0; i < 100; ++i) In.PressScriptedKey(KeyCode::W);
    In.PressScriptedKey(KeyCode::F11);
    EXPECT_TRUE(In.TakeScriptedPress(KeyCode::F11));
    int kept = 0;
    while (In.TakeScriptedPress(KeyCode::W)) ++kept;
    EXPECT_LE(kept, 8);
}

TEST_F(InputTest, MovementJoystickFollowsWasdAndArrows) {
    struct Case {
        std::initializer_list<KeyCode> Keys;
        Vector2 Expected;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{KeyCode::W}, {0.0f, 1.0f}},
        {{KeyCode::LeftArrow}, {-1.0f, 0.0f}},
        {{KeyCode::D, KeyCode::S}, {d, -d}},
        {{KeyCode::UpArrow, KeyCode::RightArrow}, {d, d}},
        {{KeyCode::A, KeyCode::D}, {0.0f, 0.0f}},
        {{KeyCode::W, KeyCode::DownArrow}, {0.0f, 0.0f}},
        {{}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.Keys) In.PressKey(k);
        Frame();
        EXPECT_NEAR(Stick.Horizontal(), c.Expected.X, 1e-5f) << ToText(*c.Keys.begin());
        EXPECT_NEAR(Stick.Vertical(), c.Expected.Y, 1e-5f);
        for (KeyCode k : c.Keys) In.ReleaseKey(k);
        Frame();
        EXPECT_EQ(Stick.Direction(), (Vector2{}));
    }

    In.PressKey(KeyCode::W);
    Stick.SetEnabled(false);
    Frame();
    EXPECT_EQ(Stick.Direction(), (Vector2{}));
    Stick.SetEnabled(true);
    Frame();
    EXPECT_EQ(Stick.Vertical(), 1.0f);
}

TEST_F(InputTest, TouchDragTiltsTheJoystickWithinItsAreaAndRadius) {
    Stick.SetRadius(100.0f);
    In.TouchDown(1, {100.0f, 100.0f});
    Frame();
    ASSERT_EQ(In.TouchCount(), 1);
    EXPECT_EQ(In.GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_TRUE(Stick.IsTouched());
    EXPECT_EQ(Stick.Direction(), (Vector2{}));

    In.TouchMove(1, {150.0f, 100.0f});
    Frame();
    EXPECT_EQ(In.GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(In.GetTouch(0).DeltaPosition, (Vector2{50.0f, 0.0f}));
    EXPECT_NEAR(Stick.Horizontal(), 0.5f, 1e-5f);

    In.TouchMove(1, {100.0f, -300.0f});  // beyond the radius: full tilt
    In.PressKey(KeyCode::W);              // the touch wins over the keys
    Frame();
    EXPECT_NEAR(Stick.Vertical(), -1.0f, 1e-5f);

    In.TouchUp(1, {100.0f, -300.0f});
    Frame();
    EXPECT_EQ(In.GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_FALSE(Stick.IsTouched());
    EXPECT_EQ(Stick.Vertical(), 1.0f);  // back to the keys
    In.ReleaseKey(KeyCode::W);
    Frame();
    EXPECT_EQ(In.TouchCount(), 0);

    // The right half of the screen and points the interface takes start nothing.
    In.TouchDown(2, {700.0f, 100.0f});
    Frame();
    EXPECT_FALSE(Stick.IsTouched());
    Stick.SetTouchFilter([](Vector2 p) { return p.Y > 500.0f; });
    In.TouchDown(3, {100.0f, 550.0f});
    Frame();
    EXPECT_FALSE(Stick.IsTouched());
    Stick.SetTouchFilter(nullptr);
}

TEST_F(InputTest, MouseIsTouchZeroAndScriptedEventsWaitForTheirFrame) {
    In.TouchDown(Input::MousePointer, {10.0f, 20.0f});
    In.TouchUp(Input::MousePointer, {12.0f, 20.0f});
    Frame();
    EXPECT_TRUE(In.GetMouseButtonDown(0));
    EXPECT_EQ(In.MousePosition(), (Vector2{10.0f, 20.0f}));
    Frame();
    EXPECT_TRUE(In.GetMouseButtonUp(0));
    EXPECT_FALSE(In.GetMouseButton(0));

    In.PushAt(5, {InputEvent::Kind::KeyDown, KeyCode::F1, 0, {}, false});
    Frame();  // frame 3
    EXPECT_FALSE(In.GetKey(KeyCode::F1));
    Frame();  // frame 4
    EXPECT_FALSE(In.GetKey(KeyCode::F1));
    Frame();  // frame 5
    EXPECT_TRUE(In.GetKeyDown(KeyCode::F1));
}

TEST_F(InputTest, GamepadStickDrivesTheJoystickPastTheDeadZone) {
    Stick.SetDeadZone(0.2f);
    In.SetGamepadStick({0.1f, 0.1f});
    Frame();
    EXPECT_TRUE(In.GamepadConnected());
    EXPECT_EQ(Stick.Direction(), (Vector2{}));
    In.SetGamepadStick({0.0f, 0.6f});
    Frame();
    EXPECT_NEAR(Stick.Vertical(), 0.6f, 1e-5f);
    In.Push({InputEvent::Kind::GamepadConnected, KeyCode::None, 0, {}, false});
    Frame();
    EXPECT_EQ(Stick.Direction(), (Vector2{}));
    Stick.SetDeadZone(0.0f);
}

TEST(KeyCodeTest, NamesRoundTrip) {
    for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
        EXPECT_EQ(KeyCodeFromName(ToText(static_cast<KeyCode>(k))), static_cast<KeyCode>(k));
    }
    EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
}

}  // namespace

namespace {

TEST_F(InputTest, ScriptsDriveFramesAndBadLinesAreNamed) {
    std::string error;
    ASSERT_TRUE(In.LoadScript("# walk right, then tap\n"
                              "2 press D\n"
                              "\n"
                              "4 release D   # stop\n"
                              "5 down 1 100 100\n"
                              "6 up 1 100 100\n",
                              &error))
        << error;
    Frame();  // 1
    EXPECT_EQ(Stick.Horizontal(), 0.0f);
    Frame();  // 2
    EXPECT_EQ(Stick.Horizontal(), 1.0f);
    Frame();  // 3
    Frame();  // 4
    EXPECT_EQ(Stick.Horizontal(), 0.0f);
    Frame();  // 5
    EXPECT_EQ(In.TouchCount(), 1);
    Frame();  // 6
    EXPECT_EQ(In.GetTouch(0).Phase, TouchPhase::Ended);

    const char* bad[] = {"1 press Hyper", "x press W", "3 jump", "4 down 1 2", "5 press W extra", "-1 press W"};
    for (const char* script : bad) {
        EXPECT_FALSE(In.LoadScript(std::string("0 press A\n") + script, &error)) << script;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
    Frame();
    EXPECT_FALSE(In.GetKey(KeyCode::A));  // a rejected script adds nothing
}

}  // namespace

#pragma once
// A clean UI for each test: a fresh frame loop, input and UI root on an 800x600 screen, the
// content folder as the asset root.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/tween/Tween.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprites.h"

namespace Platform {

class UIFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;
    void SetUp() override {
        FrameLoop::Instance().Reset();
        TaskScheduler::Instance().Reset();
        Time::Reset();
        Input::Instance().Reset();
        Screen::SetSize(800, 600);
        Assets::SetRoot(std::string(EMBERHOLD_SOURCE_DIR) + "/content");
        RenderSettings::SetFontPath("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        UISprites::Reload();
        UIRoot::Instance().Reset();
        UIRoot::Instance().Install();
    }
    void TearDown() override {
        UIRoot::Instance().Reset();
        Tweens::KillAll();
        Input::Instance().Reset();
        FrameLoop::Instance().Reset();
        TaskScheduler::Instance().Reset();
        Screen::SetSize(1280, 720);
    }
    void Frames(int n) { FrameLoop::Instance().RunFrames(n, Dt); }
    // A click by touch at a screen point (pixels, y up): down, a frame, up, a frame.
    void ClickAt(Vector2 p, int finger = 1) {
        Input::Instance().TouchDown(finger, p);
        Frames(1);
        Input::Instance().TouchUp(finger, p);
        Frames(1);
    }
    // A full-screen canvas with a raycaster under the root.
    UINode* AddCanvas(const char* name, int order) {
        UINode* n = UIRoot::Instance().Root().AddChild(name);
        n->StretchToParent();
        auto* c = n->AddComponent<Canvas>();
        c->OverrideSorting = true;
        c->SortingOrder = order;
        n->AddComponent<GraphicRaycaster>();
        return n;
    }
};

}  // namespace Platform

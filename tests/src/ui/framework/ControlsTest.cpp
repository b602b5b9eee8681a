/*
 * Checks small reusable controls and scene components one at a time, each on a node or object
 * built by the test. Some are driven by touches and frames, others by bus events, by showing and
 * hiding their object, or by calling their lifecycle methods directly. Components that act on
 * being shown need their fields filled in first, so the order of setup and activation matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/EventBus.h"
#include "platform/ui/UIDriver.h"
#include "src/runtime/Constant.h"
#include "src/ui/framework/ADButton.h"
#include "src/ui/framework/ButtonUpDown.h"
#include "src/ui/framework/SceneAutoAnim.h"
#include "src/ui/framework/SpringBase.h"
#include "src/ui/framework/ToggleView.h"
#include "tests/src/ui/framework/FormFixture.h"

namespace GameLogic::FormTest {
namespace {

using Platform::UINode;

class ControlsTest : public FormFixture {
protected:
    // A full-screen canvas under the UI root with one child control node.
    UINode* AddControl(const char* name) {
        UINode* canvas = Platform::UIRoot::Instance().Root().AddChild("Controls");
        canvas->StretchToParent();
        // The canvas sorts on its own and carries a raycaster, so touches can reach the control,
        // whose fixed size gives ScreenCenter a real area to hit.
        canvas->AddComponent<Platform::Canvas>()->OverrideSorting = true;
        canvas->AddComponent<Platform::GraphicRaycaster>();
        UINode* node = canvas->AddChild(name);
        node->SizeDelta = {200.0f, 80.0f};
        node->AddComponent<Platform::UIImage>();
        return node;
    }
};

TEST_F(ControlsTest, AButtonUpDownReportsBeingHeldOnlyWhileDown) {
    UINode* node = AddControl("m_AddBtn");
    node->AddComponent<Platform::Button>();
    // Replace swaps the component on the node, and a lookup for the base Button then finds the new
    // one. A pointer to the old button must not be used afterwards.
    ButtonUpDown* button = ButtonUpDown::Replace(*node);
    ASSERT_EQ(node->GetComponent<Platform::Button>(), button);  // the plain one is gone
    int held = 0;
    Platform::Input::Instance().TouchDown(1, node->ScreenCenter());
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        if (button->IsPress()) ++held;
    }
    // All ten frames count, so the press shows from the first frame after the touch and does not
    // lapse while the finger rests.
    EXPECT_EQ(held, 10);
    Platform::Input::Instance().TouchUp(1, node->ScreenCenter());
    Frames(1);
    EXPECT_FALSE(button->IsPress());

    // Hidden while held: no longer pressed.
    Platform::Input::Instance().TouchDown(1, node->ScreenCenter());
    Frames(1);
    ASSERT_TRUE(button->IsPress());
    // The touch is still down and no frame follows, so hiding the node must itself clear the
    // pressed state.
    node->SetActive(false);
    EXPECT_FALSE(button->IsPress());
}

TEST_F(ControlsTest, AToggleViewFollowsChangesButNotTheStartAndCallsTheCallerAfter) {
    UINode* node = AddControl("m_MusicToggle");
    auto* toggle = node->AddComponent<Platform::Toggle>();
    toggle->SetIsOnWithoutNotify(true);
    UINode* handle = node->AddChild("Handle");
    auto* view = node->AddComponent<ToggleView>();
    view->m_HandleImg = handle->AddComponent<Platform::UIImage>();
    view->m_BackImg = node->GetComponent<Platform::UIImage>();
    view->m_HandleImg->SetSprite("Authored");
    // Each set holds the handle's x position, the handle sprite and the back sprite for one state.
    // Switching off, for example, moves the handle to -30 and shows HandleOff over BackOff.
    view->m_OpenData = {30.0f, "HandleOn", "BackOn"};
    view->m_CloseData = {-30.0f, "HandleOff", "BackOff"};
    std::vector<bool> calls;
    // The toggle is already on, so asking for true changes nothing and neither the look nor the
    // callback is touched.
    view->InitToggle(true, [&](bool on) { calls.push_back(on); });
    // The same value as the toggle had: the authored look stays and the callback is not run.
    EXPECT_EQ(view->m_HandleImg->SpriteName(), "Authored");
    EXPECT_TRUE(calls.empty());
    toggle->SetIsOn(false);
    EXPECT_FLOAT_EQ(handle->AnchoredPosition.X, -30.0f);
    EXPECT_EQ(view->m_HandleImg->SpriteName(), "HandleOff");
    EXPECT_EQ(view->m_BackImg->SpriteName(), "BackOff");
    EXPECT_EQ(calls, (std::vector<bool>{false}));
}

TEST_F(ControlsTest, AnADButtonTakesInputOnlyWithAnAdAndTheOwnersLeave) {
    UINode* node = AddControl("m_ADBtn");
    auto* button = node->AddComponent<Platform::Button>();
    UINode* loading = node->AddChild("Loading");
    loading->AddComponent<Platform::Text>();
    UINode* infor = node->AddChild("Infor");
    bool haveAD = false;
    // A static hook shared by all ad buttons, here capturing a local by reference. It is cleared
    // at the end so that no later call reads a dead variable.
    ADButton::HaveAD = [&] { return haveAD; };
    // Hidden while the component is added and wired up, because showing the node triggers a
    // refresh that uses the button and both child objects.
    node->SetActive(false);
    auto* ad = node->AddComponent<ADButton>();
    ad->m_Button = button;
    ad->m_LoadingObj = loading;
    ad->m_InforObj = infor;
    node->SetActive(true);  // shown: refreshes
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_FALSE(infor->ActiveSelf());
    EXPECT_EQ(loading->GetComponent<Platform::Text>()->GetText(), "加载中");

    haveAD = true;
    // No frame runs after haveAD changes; the event is what makes the button ask the hook again.
    Platform::EventBus::Instance().Send(Constant::GameEvent::RewardADLoadCompleteEventId);
    EXPECT_TRUE(button->Interactable());
    EXPECT_TRUE(infor->ActiveSelf());
    EXPECT_FALSE(loading->ActiveSelf());

    // An ad is still available, so this shows that the owner's refusal wins even when a refresh
    // follows.
    ad->SetEnable(false);
    Platform::EventBus::Instance().Send(Constant::GameEvent::RewardADLoadCompleteEventId);
    EXPECT_FALSE(button->Interactable());

    // A fixed message outlasts refreshes until the owner enables the button again.
    ad->ShowTip("今日次数已用完");
    Platform::EventBus::Instance().Send(Constant::GameEvent::RewardADLoadCompleteEventId);
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(loading->GetComponent<Platform::Text>()->GetText(), "今日次数已用完");
    ad->SetEnable(true);
    Platform::EventBus::Instance().Send(Constant::GameEvent::RewardADLoadCompleteEventId);
    EXPECT_TRUE(button->Interactable());
    ADButton::HaveAD = nullptr;
}

TEST_F(ControlsTest, ASpringStartsHalfwayAndKeepsItsTimeOnlyWhenAsked) {
    Platform::GameObject* object = Platform::GameObject::Create("Dummy");
    auto* spring = object->AddComponent<SpringBase>();
    // The lifecycle methods are called by hand, so the time passed is exactly what each OnUpdate
    // is given.
    spring->OnInit();
    EXPECT_FLOAT_EQ(spring->Sin(), 0.5f);
    spring->Speed = 3.14159265f;
    spring->OnUpdate(0.5f);
    // The numbers fit a sine moved into the range 0 to 1: at time 0 it gives (0 + 1) / 2 = 0.5,
    // and half a second at speed pi reaches the peak, (1 + 1) / 2 = 1.
    EXPECT_NEAR(spring->Sin(), 1.0f, 1e-5f);
    // Without SaveState, showing rewinds Time to 0; with it, the 0.25 added below survives the
    // next OnShow.
    spring->OnShow();
    EXPECT_FLOAT_EQ(spring->Time, 0.0f);
    spring->SaveState = true;
    spring->OnUpdate(0.25f);
    spring->OnShow();
    EXPECT_FLOAT_EQ(spring->Time, 0.25f);
    spring->RandomPeriod = true;
    spring->OnInit();
    EXPECT_GE(spring->Period, 0.0f);
    EXPECT_LE(spring->Period, 359.0f);
    // The cast drops any fraction, so equality proves that the random period is a whole number.
    EXPECT_EQ(spring->Period, static_cast<float>(static_cast<int>(spring->Period)));
    Platform::GameObject::Destroy(object);
}

TEST_F(ControlsTest, ASceneAutoAnimPlaysItsClipEachTimeItsObjectIsShown) {
    Platform::GameObject* object = Platform::GameObject::Create("Altar");
    auto* player = object->AddComponent<Platform::AnimationPlayer>();
    auto* anim = object->AddComponent<SceneAutoAnim>();
    auto clip = std::make_shared<Platform::AnimationClip>();
    clip->Name = "Idle";
    object->SetActive(false);
    object->SetActive(true);  // no player or clip set yet: nothing
    EXPECT_EQ(player->GetLayer(0)->CurrentClip(), nullptr);
    anim->m_Component = player;
    anim->m_Clip = clip;
    // Setting the fields and hiding the object must not start the clip; only the next showing
    // does.
    object->SetActive(false);
    EXPECT_EQ(player->GetLayer(0)->CurrentClip(), nullptr);
    object->SetActive(true);
    EXPECT_EQ(player->GetLayer(0)->CurrentClip(), clip);
    Platform::GameObject::Destroy(object);
}

TEST_F(ControlsTest, FrameSteppedFadesReachTheirTargetExactly) {
    UINode* node = AddControl("Panel");
    auto* group = node->AddComponent<Platform::CanvasGroup>();
    auto* slider = node->AddComponent<Platform::Slider>();
    // Raises the upper limit so that the target of 80 lies inside the slider's range.
    slider->MaxValue = 100.0f;
    auto fade = UIExtension::FadeToAlpha(group, 0.0f, 0.5f);
    auto smooth = UIExtension::SmoothValue(slider, 80.0f, 0.5f);
    // At sixty frames a second, 15 frames are 0.25 seconds, half of each tween: alpha falls from 1
    // to about 0.5 and the slider climbs to about 40. The tolerances allow for roughly one frame's
    // step either way.
    Frames(15);
    EXPECT_NEAR(group->Alpha, 0.5f, 0.05f);
    EXPECT_NEAR(slider->Value(), 40.0f, 4.0f);
    // 35 frames make about 0.58 seconds, past the 0.5 asked for. The last step must stop at the
    // target; running on at the same rate would take the slider to about 93 instead of 80.
    Frames(20);
    EXPECT_TRUE(fade.IsCompleted());
    EXPECT_TRUE(smooth.IsCompleted());
    EXPECT_FLOAT_EQ(group->Alpha, 0.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 80.0f);
}

}  // namespace
}  // namespace GameLogic::FormTest

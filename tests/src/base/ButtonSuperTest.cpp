/*
 * Drives UIButtonSuper with hand-made pointer events and checks what it reports, on which frame,
 * and which sound files it plays. The fixture keeps the button on its own node, counts clicks,
 * double clicks and presses through listeners, and reads sounds from the history of a null audio
 * backend. Pointer calls change the held state at once, but clicks and long presses are reported
 * from Step, so a test must run Frames before it checks those counters. SoundManager is a
 * singleton shared by the tests, so it is reset before and after each one.
 */
#include "src/base/UIButtonSuper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/Audio.h"
#include "platform/framework/SoundManager.h"

namespace GameLogic {
namespace {

// A button on a bare node, its sounds on a recording device; frames are stepped by hand.
class ButtonSuperTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& sounds = Platform::SoundManager::Instance();
        sounds.Reset();
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // Taken before the move, since the local unique_ptr is empty afterwards. Device is a
        // borrowed pointer, valid only as long as the manager keeps this backend.
        Device = backend.get();
        sounds.SetBackend(std::move(backend));
        Button = Node.AddComponent<UIButtonSuper>();
        Button->OnClick.AddListener([this] { ++Clicks; });
        Button->onDoubleClick.AddListener([this] { ++DoubleClicks; });
        Button->onPress.AddListener([this] { ++Presses; });
    }
    void TearDown() override { Platform::SoundManager::Instance().Reset(); }
    Platform::PointerEventData Finger(int id) {
        Platform::PointerEventData e;
        e.PointerId = id;
        return e;
    }
    // Sends the full sequence of a finger lifted over the button. The up comes before the click,
    // so the button is no longer held when the click arrives.
    void Tap(int id = 0) {
        Button->OnPointerDown(Finger(id));
        Button->OnPointerUp(Finger(id));
        Button->OnPointerClick(Finger(id));
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) Button->Step(dt);
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : Device->History()) out.push_back(p.Asset);
        return out;
    }
    Platform::UINode Node{"Btn"};
    UIButtonSuper* Button = nullptr;
    Platform::NullAudioBackend* Device = nullptr;
    int Clicks = 0, DoubleClicks = 0, Presses = 0;
};

TEST_F(ButtonSuperTest, APlainButtonClicksOnTheNextFrameWithItsClickSound) {
    Tap();
    EXPECT_EQ(Clicks, 0);
    Frames(1);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Assets/GameMain/AssetsHotfix/Sound/UISound/ui_click_button.mp3"}));
    // The group is made on first use with five players.
    ASSERT_NE(Platform::SoundManager::Instance().GetSoundGroup("UISound"), nullptr);
}

TEST_F(ButtonSuperTest, ADoubleClickButtonWaitsForTheIntervalBeforeASingleClick) {
    Button->m_CanDoubleClick = true;
    Button->m_DoubleClickIntervalTime = 0.1f;
    const float dt = 0.03125f;  // exact in binary, so the interval is crossed on a known frame
    Tap();
    // 3 x 0.03125 = 0.09375 stays under the 0.1 interval; the fourth frame reaches 0.125 and lets
    // the single click out.
    Frames(3, dt);  // 0.094 s
    EXPECT_EQ(Clicks, 0);
    Frames(1, dt);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(DoubleClicks, 0);

    Tap();
    // Only 0.03125 s separates the two taps, so they join into one double click. The four frames
    // after the second tap last 0.125 s, long enough for a leftover single click to show up, yet
    // Clicks keeps its 1 from the first half.
    Frames(1, dt);
    Tap();
    Frames(4, dt);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(DoubleClicks, 1);
}

TEST_F(ButtonSuperTest, APendingClickWaitsWhileAFingerIsDown) {
    Button->m_CanLongPress = true;
    Button->m_LongPressDurationTime = 1.0f;
    Tap();
    Button->OnPointerDown(Finger(0));  // pressed again before the interval ran out
    // 20 frames of 0.02 s make 0.4 s, under the 1 s duration, so the held finger raises no press.
    Frames(20);
    EXPECT_EQ(Clicks, 0);
    // Released away from the button (no click of its own): the first tap is reported then.
    Button->OnPointerExit(Finger(0));
    Button->OnPointerUp(Finger(0));
    Frames(10);
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Presses, 0);
}

TEST_F(ButtonSuperTest, ALongPressRaisesOnPressAndItsClickIsSwallowed) {
    Button->m_CanLongPress = true;
    Button->m_LongPressDurationTime = 1.0f;
    Button->OnPointerDown(Finger(0));
    const float dt = 0.03125f;
    Frames(32, dt);  // exactly 1 s: not yet past the duration
    EXPECT_EQ(Presses, 0);
    Frames(1, dt);
    EXPECT_EQ(Presses, 1);
    Frames(2, dt);
    EXPECT_EQ(Presses, 3);  // every frame from then on
    Button->OnPointerUp(Finger(0));
    Button->OnPointerClick(Finger(0));
    Frames(10);
    EXPECT_EQ(Clicks, 0);
    EXPECT_FALSE(Button->isPress);

    // Once per press when asked.
    Button->m_ResponseOnceByPress = true;
    Button->OnPointerDown(Finger(0));
    // 60 x 0.02 = 1.2 s, so several frames run past the 1 s mark, but the total only goes from 3
    // to 4.
    Frames(60);
    EXPECT_EQ(Presses, 4);
}

TEST_F(ButtonSuperTest, OnlyTheHoldingFingerCountsAndSoundsFollowTheirCells) {
    // The asset type picks the AssetsNative or AssetsHotfix folder. Of the two Drag cells only the
    // first one is played.
    Button->m_ButtonUISounds = {
        {ButtonSoundAssetType::Native, ButtonSoundType::Down, "down"},
        {ButtonSoundAssetType::Hotfix, ButtonSoundType::Exit, "exit"},
        {ButtonSoundAssetType::Hotfix, ButtonSoundType::Drag, "drag"},
        {ButtonSoundAssetType::Hotfix, ButtonSoundType::Drag, "second_drag"},
    };
    Button->OnPointerDown(Finger(1));
    Button->OnPointerDown(Finger(2));  // a second finger changes nothing
    EXPECT_EQ(Button->fingerId, 1);
    Button->OnPointerUp(Finger(2));
    EXPECT_TRUE(Button->isDown);
    Button->OnPointerExit(Finger(1));
    EXPECT_TRUE(Button->isDown);
    EXPECT_TRUE(Button->isDownExit);
    Button->OnPointerUp(Finger(1));
    EXPECT_FALSE(Button->isDown);
    EXPECT_EQ(Button->fingerId, UIButtonSuper::NoFinger);
    Button->OnPointerDown(Finger(-2));  // below -1: ignored
    EXPECT_FALSE(Button->isDown);

    int dragged = 0;
    Button->onDrag = [&](const Platform::PointerEventData&) { ++dragged; };
    // No finger is held here, so the drag callback and its sound do not depend on isDown.
    Button->OnBeginDrag(Finger(1));  // no callback set: nothing
    Button->OnDrag(Finger(1));
    EXPECT_EQ(dragged, 1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Assets/GameMain/AssetsNative/Sound/UISound/down.mp3",
                                                  "Assets/GameMain/AssetsHotfix/Sound/UISound/exit.mp3",
                                                  "Assets/GameMain/AssetsHotfix/Sound/UISound/drag.mp3"}));
}

}  // namespace
}  // namespace GameLogic

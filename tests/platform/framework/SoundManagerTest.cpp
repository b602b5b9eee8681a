/*
 * Drives the shared sound manager frame by frame against a device that plays nothing but records
 * what it was asked to play. Tests start sounds, keep the returned id, then change groups, fades
 * or positions and read the outcome back through that id or from the device. Time moves only when
 * a test runs frames, so fades and tone ends fall at known points. The manager and the frame loop
 * are singletons that outlive a test, so the fixture resets both before and after it and installs
 * a new device with the default groups in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Clock.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/SoundManager.h"

using namespace Platform;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        Sounds.Reset();
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move below, which leaves `backend` empty.
        Device = backend.get();
        Sounds.SetBackend(std::move(backend));
        Sounds.AddDefaultGroups();
    }
    void TearDown() override {
        Sounds.Reset();
        FrameLoop::Instance().Reset();
    }
    // At the default step ten frames make one second, which the fade and tone checks count on.
    static void Frames(int n, float dt = 0.1f) { FrameLoop::Instance().RunFrames(n, dt); }

    SoundManager& Sounds = SoundManager::Instance();
    // Not owned: the pointer handed to SetBackend holds the device.
    NullAudioBackend* Device = nullptr;
};

TEST_F(SoundManagerTest, PlaysByAssetWithParamsAndSerialIds) {
    PlaySoundParams params;
    params.Priority = 5;
    params.VolumeInSoundGroup = 0.5f;
    params.Pitch = 1.5f;
    params.Loop = true;
    int a = Sounds.PlaySound("Sound_Hit", "Sound", 30, params);
    int b = Sounds.PlaySound("UISound_Click", "UISound", 30);
    EXPECT_GT(a, 0);
    // Ids count up by one for each started sound, also across groups.
    EXPECT_EQ(b, a + 1);
    ASSERT_EQ(Device->History().size(), 2u);
    EXPECT_EQ(Device->History()[0].Asset, "Sound_Hit");
    EXPECT_EQ(Device->History()[0].Volume, 0.5f);
    EXPECT_EQ(Device->History()[0].Pitch, 1.5f);
    EXPECT_TRUE(Device->History()[0].Loop);
    auto info = Sounds.GetSoundInfo(a);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Group, "Sound");
    EXPECT_EQ(info->Priority, 5);

    // A short tone ends by itself; the looping one plays on.
    Frames(10);
    EXPECT_TRUE(Sounds.IsPlaying(a));
    EXPECT_FALSE(Sounds.IsPlaying(b));

    // A refused request returns 0, which is why a started sound's id must be above 0.
    EXPECT_EQ(Sounds.PlaySound("Sound_Hit", "NoSuchGroup"), 0);
    EXPECT_EQ(Sounds.PlaySound("", "Sound"), 0);
    EXPECT_FALSE(Sounds.StopSound(12345));
}

TEST_F(SoundManagerTest, GroupMuteAndVolumeReachTheDevice) {
    PlaySoundParams params;
    params.Loop = true;
    params.VolumeInSoundGroup = 0.8f;
    int id = Sounds.PlaySound("Music_Menu", "Music", 20, params);
    SoundGroup* music = Sounds.GetSoundGroup("Music");
    ASSERT_NE(music, nullptr);
    music->SetVolume(0.5f);
    Frames(1);
    // The group's volume changed after the sound had started; one frame later its voice holds 0.8
    // * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Device->VoiceVolume(1), 0.4f);  // the device got it: its first voice
    music->SetMute(true);
    Frames(1);
    EXPECT_TRUE(Sounds.IsPlaying(id));  // muted sounds play on, silently
    // The reported volume is the one heard, with the group's mute applied, not the 0.8 asked for.
    EXPECT_EQ(Sounds.GetSoundInfo(id)->Volume, 0.0f);
    // A sound started in a muted group starts silent.
    Sounds.PlaySound("Music_Other", "Music", 20, params);
    EXPECT_EQ(Device->History().back().Volume, 0.0f);
    music->SetMute(false);
    music->SetVolume(2.0f);
    // Volumes above 1 are clamped, so 2.0 is stored as 1.0.
    EXPECT_EQ(music->Volume(), 1.0f);
    EXPECT_EQ(Sounds.GetAllSoundGroups().size(), 3u);
    // Group names are unique: adding a second "Music" fails.
    EXPECT_FALSE(Sounds.AddSoundGroup("Music", 1));
}

TEST_F(SoundManagerTest, FadeInAndStopWithFadeOutInRealTime) {
    PlaySoundParams params;
    params.Loop = true;
    params.FadeInSeconds = 1.0f;
    int id = Sounds.PlaySound("Music_Battle", "Music", 20, params);
    // The device is asked to start at 0, so no loud first moment comes before the fade.
    EXPECT_EQ(Device->History().back().Volume, 0.0f);
    Time::SetTimeScale(0.0f);  // fades follow real time
    Frames(5);
    // Five frames of 0.1 s are half of the one-second fade.
    EXPECT_NEAR(Sounds.GetSoundInfo(id)->Volume, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(Sounds.GetSoundInfo(id)->Volume, 1.0f, 1e-4f);

    // True means the stop was accepted; the sound keeps its id and plays until the fade has run
    // out.
    EXPECT_TRUE(Sounds.StopSound(id, 1.0f));
    Frames(5);
    EXPECT_TRUE(Sounds.IsPlaying(id));
    EXPECT_NEAR(Sounds.GetSoundInfo(id)->Volume, 0.5f, 1e-4f);
    Frames(5);
    EXPECT_FALSE(Sounds.IsPlaying(id));
    EXPECT_EQ(Device->PlayingCount(), 0u);
    Time::SetTimeScale(1.0f);
}

TEST_F(SoundManagerTest, BusyGroupReplacesLowerPriorityOnly) {
    // Two places, and `true` keeps a newcomer from replacing a sound of its own priority: C at 1
    // meets B at 1 and gets 0.
    ASSERT_TRUE(Sounds.AddSoundGroup("Tiny", 2, true));
    PlaySoundParams low, mid, high;
    low.Loop = mid.Loop = high.Loop = true;
    low.Priority = 1;
    mid.Priority = 5;
    high.Priority = 9;
    int a = Sounds.PlaySound("A", "Tiny", 0, mid);
    int b = Sounds.PlaySound("B", "Tiny", 0, low);
    EXPECT_EQ(Sounds.PlaySound("C", "Tiny", 0, low), 0);  // same priority, avoided
    int d = Sounds.PlaySound("D", "Tiny", 0, high);       // replaces the lowest (B)
    EXPECT_GT(d, 0);
    // A started first yet stays: the place is taken from the lowest priority, not from the oldest
    // sound.
    EXPECT_TRUE(Sounds.IsPlaying(a));
    EXPECT_FALSE(Sounds.IsPlaying(b));
    EXPECT_EQ(Sounds.GetSoundGroup("Tiny")->PlayingCount(), 2);
    EXPECT_EQ(Device->PlayingCount(), 2u);

    Sounds.StopAllLoadedSounds();
    EXPECT_FALSE(Sounds.IsPlaying(a));
    EXPECT_EQ(Device->PlayingCount(), 0u);
}

TEST_F(SoundManagerTest, SpatialSoundsFadeWithDistanceFromTheListener) {
    Vector3 source{30.0f, 0.0f, 0.0f};
    // Only its address matters: it is the key by which Unbind finds the sound.
    int owner = 0;
    Sounds.SetListener([] { return std::optional<Vector3>(Vector3{0.0f, 0.0f, 0.0f}); });
    SoundBinding binding{&owner, [&source] { return std::optional<Vector3>(source); }};
    PlaySoundParams params;
    params.Loop = true;
    params.SpatialBlend = 1.0f;
    params.MaxDistance = 100.0f;
    int id = Sounds.PlaySound("Sound_Step", "Sound", 30, params, &binding);
    // Volume falls in a straight line to MaxDistance: 1 - 30/100 = 0.7, and at 60 it is 0.4. No
    // frame runs in between, so the new position counts at once.
    EXPECT_NEAR(Sounds.GetSoundInfo(id)->Volume, 0.7f, 1e-5f);
    source = {60.0f, 0.0f, 0.0f};
    EXPECT_NEAR(Sounds.GetSoundInfo(id)->Volume, 0.4f, 1e-5f);
    Sounds.Unbind(&owner);  // stays where it was last heard
    // At the listener's own place a bound sound would be at full volume; 0.4 shows that the source
    // is no longer asked.
    source = {0.0f, 0.0f, 0.0f};
    EXPECT_NEAR(Sounds.GetSoundInfo(id)->Volume, 0.4f, 1e-5f);
    EXPECT_EQ(Sounds.GetSoundInfo(id)->BoundOwner, nullptr);
}

TEST(ToneTest, AssetNamesGiveStableTones) {
    ToneDesc a = ToneForAsset("Sound_Hit");
    ToneDesc b = ToneForAsset("Sound_Hit");
    EXPECT_EQ(a.Frequency, b.Frequency);
    EXPECT_EQ(a.Length, b.Length);
    // The range is half open: 220 may occur, 880 may not.
    EXPECT_GE(a.Frequency, 220.0f);
    EXPECT_LT(a.Frequency, 880.0f);
    EXPECT_EQ(ToneForAsset("Music_Menu").Length, 2.0f);
}

// The null device also serves a window without sound for hours: what it remembers must not grow
// with the number of sounds played, and ended voices must go.
TEST_F(SoundManagerTest, DeviceHistoryStaysBoundedOverLongPlay) {
    const size_t cap = NullAudioBackend::HistoryCapacity;
    for (size_t i = 0; i < cap * 40; ++i) {
        Sounds.PlaySound(i % 2 ? "Sound_Hit" : "Sound_Other", "Sound", 30);
        // Frames run only once in 50 requests, so many sounds start between two updates.
        if (i % 50 == 0) Frames(1);
    }
    Sounds.PlaySound("Sound_Last", "Sound", 30);
    EXPECT_EQ(Device->History().size(), cap);
    EXPECT_EQ(Device->History().back().Asset, "Sound_Last");
    // The counter takes in every request while the history keeps the newest `cap`: with a cap of
    // 100 it would be 4001 requests and 100 entries.
    EXPECT_EQ(Device->PlayRequests(), cap * 40 + 1);
    Frames(30);
    EXPECT_EQ(Device->PlayingCount(), 0u);
}

}  // namespace

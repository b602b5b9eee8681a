/*
 * Plays sounds through SoundExtension into the shared SoundManager with a null audio backend, then
 * reads the outcome from GetSoundInfo, the backend's history and captured log lines. The play
 * calls have three results that the tests keep apart: a positive serial id for a started sound, 0
 * for a suppressed one, and an empty optional when the table has no such row. The tables are built
 * in memory, the settings live in a file under the fixture's folder, and time passes only when a
 * test runs frames. The manager, store, frame loop and music id are shared by the whole process,
 * so the fixture resets them around each test.
 */
#include "src/runtime/SoundExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/Settings.h"
#include "platform/framework/SoundManager.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "tests/src/config/ConfigFixtures.h"
#include "tests/platform/engine/EngineTestAssets.h"
#include "tests/src/runtime/setting/SettingFixture.h"

using namespace GameLogic;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SettingStore;
using Platform::SoundManager;

namespace {

// Writes the rows out as table bytes and reads them back through ConfigReader, so a test table is
// built by the same constructor that reads a table file. T must offer a TableName and a
// constructor taking the reader.
template <class T>
std::unique_ptr<T> MakeTable(const std::vector<Testing::Json>& rows) {
    ConfigReader reader(Testing::TableBytes(T::TableName, rows), Testing::FileOf(T::TableName));
    return std::make_unique<T>(reader);
}

class SoundExtensionTest : public SettingTest::SettingFixture {
protected:
    // The base class goes first and StartStore last, because the store's file path is built from
    // Folder().
    void SetUp() override {
        SettingFixture::SetUp();
        Platform::FrameLoop::Instance().Reset();
        Sounds.Reset();
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves the local unique_ptr
        // empty. The manager owns the backend from then on.
        Device = backend.get();
        Sounds.SetBackend(std::move(backend));
        Sounds.AddDefaultGroups();
        // This id is static and would otherwise carry over from an earlier test, where it names a
        // sound the reset manager no longer has.
        SoundExtension::s_MusicSerialId.reset();

        using Testing::Row;
        Tables& tables = Singleton<ConfigSystem>::Instance().Tables();
        // The two volumes differ, so a fade read at the wrong sound or scaled by the wrong row
        // gives a different number.
        tables.SetDRMusicTable(MakeTable<DRMusicTable>({
            Row("DRMusicTable", {{"Id", 1000}, {"AssetName", "Music_Menu"}, {"Volume", 0.8}}),
            Row("DRMusicTable", {{"Id", 1004}, {"AssetName", "Music_Boss"}, {"Volume", 0.5}}),
        }));
        // Volume 0.6, full spatial blend and a reach of 12 are the numbers behind the distance
        // checks: at distance 6 half of 0.6 is left.
        tables.SetDRSoundTable(MakeTable<DRSoundTable>({
            Row("DRSoundTable", {{"Id", 7}, {"AssetName", "Hit"}, {"Priority", 3}, {"Loop", false}, {"Volume", 0.6},
                                 {"SpatialBlend", 1.0}, {"MaxDistance", 12.0}}),
        }));
        // Id 1000 is also a music id. Each kind of sound looks in its own table, so the two do not
        // clash.
        tables.SetDRUISoundTable(MakeTable<DRUISoundTable>({
            Row("DRUISoundTable", {{"Id", 1000}, {"AssetName", "Click"}, {"Priority", 2}, {"Volume", 0.9}}),
        }));
        StartStore();
    }
    // The store is stopped before the base class tears down, since its helper works on a file
    // under Folder().
    void TearDown() override {
        SettingStore::Instance().Stop();
        Sounds.Reset();
        Platform::EntityManager::Instance().Reset();
        Platform::Scene::Instance().Clear();
        Platform::FrameLoop::Instance().Reset();
        SettingFixture::TearDown();
    }

    // The settings file in the temp data folder, loaded anew.
    void StartStore() {
        // Stopping first lets a test call this a second time to imitate a restart of the game with
        // the same file.
        SettingStore::Instance().Stop();
        SettingStore::Instance().Start(std::make_unique<DefaultSettingHelper>(Folder() / "EmberholdSettings.dat"));
    }
    // Gives -1 for a sound the manager no longer knows, so a sound that is gone cannot pass for
    // one that plays at volume 0.
    float VolumeOf(int serialId) const {
        auto info = Sounds.GetSoundInfo(serialId);
        return info ? info->Volume : -1.0f;
    }
    // A frame lasts a quarter of a second, so four frames cover the one-second fade and two frames
    // stop half way.
    static void Frames(int n) { Platform::FrameLoop::Instance().RunFrames(n, 0.25f); }

    SoundManager& Sounds = SoundManager::Instance();
    // Not owned: the backend belongs to the manager. Its History() shows what reached the device,
    // which suppressed sounds must not.
    Platform::NullAudioBackend* Device = nullptr;
};

// Follows the stored music id through a start, a change, a repeat and a failed start. The old and
// the new music overlap for one second at each change, so both ids have to be kept to check them.
TEST_F(SoundExtensionTest, MusicReplacesMusicWithAOneSecondFade) {
    std::optional<int> menu = SoundExtension::PlayMusic(1000);
    ASSERT_TRUE(menu && *menu > 0);
    EXPECT_EQ(SoundExtension::s_MusicSerialId, menu);
    auto info = Sounds.GetSoundInfo(*menu);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Group, "Music");
    EXPECT_EQ(info->Asset, "Music_Menu");
    EXPECT_EQ(info->Priority, 64);
    EXPECT_TRUE(info->Loop);
    EXPECT_EQ(info->Volume, 0.0f);  // fading in
    // Two frames make 0.5 s, half of the fade, so the volume is 0.8 x 0.5 = 0.4.
    Frames(2);
    EXPECT_FLOAT_EQ(VolumeOf(*menu), 0.4f);
    Frames(2);
    EXPECT_FLOAT_EQ(VolumeOf(*menu), 0.8f);

    std::optional<int> boss = SoundExtension::PlayMusic(1004);
    ASSERT_TRUE(boss && *boss > 0);
    EXPECT_NE(*boss, *menu);
    EXPECT_EQ(SoundExtension::s_MusicSerialId, boss);
    Frames(2);  // half way: one fades out while the other fades in
    // The menu music is down to 0.8 x 0.5 = 0.4 while the boss music has risen to 0.5 x 0.5 =
    // 0.25.
    EXPECT_FLOAT_EQ(VolumeOf(*menu), 0.4f);
    EXPECT_FLOAT_EQ(VolumeOf(*boss), 0.25f);
    Frames(2);
    // A music that has faded out is ended, not left running at volume 0.
    EXPECT_FALSE(Sounds.IsPlaying(*menu));
    EXPECT_FLOAT_EQ(VolumeOf(*boss), 0.5f);

    // The same music again restarts it: a new sound fading in, the old one fading out.
    std::optional<int> again = SoundExtension::PlayMusic(1004);
    ASSERT_TRUE(again && *again > 0);
    EXPECT_NE(*again, *boss);
    EXPECT_EQ(VolumeOf(*again), 0.0f);
    Frames(4);
    EXPECT_FALSE(Sounds.IsPlaying(*boss));
    EXPECT_FLOAT_EQ(VolumeOf(*again), 0.5f);

    // A music id without a row leaves silence, the old music stopped.
    LogCapture capture;
    EXPECT_EQ(SoundExtension::PlayMusic(999), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Can not load music '999' from data table."));
    // The id is cleared at once although the old music still needs its second to fade, which is
    // why IsPlaying is asked only after four more frames.
    EXPECT_FALSE(SoundExtension::s_MusicSerialId);
    Frames(4);
    EXPECT_FALSE(Sounds.IsPlaying(*again));
}

// Each case changes one condition from the defaults. The group's mute flag, the group's volume and
// the stored setting can each suppress the sound alone.
TEST_F(SoundExtensionTest, PlaySoundIsSuppressedByTheMuteAndVolumeTests) {
    struct Case {
        const char* Name;
        bool GroupMuted;
        float GroupVolume;
        // Empty means that the key is absent, which does not suppress. Only a stored 0 does; 0.01
        // still plays.
        std::optional<float> SoundVolumeSetting;
        bool Plays;
    };
    const Case cases[] = {
        {"defaults", false, 1.0f, std::nullopt, true},
        {"group muted", true, 1.0f, std::nullopt, false},
        {"group silent", false, 0.0f, std::nullopt, false},
        {"setting exactly 0", false, 1.0f, 0.0f, false},
        {"setting low", false, 1.0f, 0.01f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Platform::SoundGroup* group = Sounds.GetSoundGroup("Sound");
        // The group lives on between cases, so both values are set on each pass, and the stored
        // setting is removed for the same reason.
        group->SetMute(c.GroupMuted);
        group->SetVolume(c.GroupVolume);
        SettingStore::Instance().RemoveSetting("Setting.SoundVolume");
        if (c.SoundVolumeSetting) SettingStore::Instance().SetFloat("Setting.SoundVolume", *c.SoundVolumeSetting);

        // The history keeps growing over the cases, so the check compares its size before and
        // after the call.
        const size_t before = Device->History().size();
        std::optional<int> id = SoundExtension::PlaySound(7);
        ASSERT_TRUE(id);
        // A suppressed sound still returns a filled optional holding 0, so the assertion above
        // passes in both kinds of case and the sign tells them apart.
        EXPECT_EQ(*id > 0, c.Plays);
        EXPECT_EQ(Device->History().size(), before + (c.Plays ? 1 : 0));
        // A suppressed sound does not reach the table: a missing row gives 0 without a warning.
        LogCapture capture;
        std::optional<int> missing = SoundExtension::PlaySound(404);
        // The explicit optional around 0 gives both branches a common type, which std::nullopt and
        // a plain int do not have.
        EXPECT_EQ(missing, c.Plays ? std::nullopt : std::optional<int>(0));
        EXPECT_EQ(capture.Contains(LogLevel::Warning, "Can not load sound '404' from data table."), c.Plays);
    }
}

TEST_F(SoundExtensionTest, SoundsCarryTheirRowAndPitchedSoundsSkipTheMuteTest) {
    std::optional<int> id = SoundExtension::PlaySound(7);
    ASSERT_TRUE(id && *id > 0);
    auto info = Sounds.GetSoundInfo(*id);
    EXPECT_EQ(info->Asset, "Hit");
    EXPECT_EQ(info->Group, "Sound");
    EXPECT_EQ(info->Priority, 3);
    EXPECT_EQ(info->SpatialBlend, 1.0f);
    // The device gets the row's volume unscaled: the group is at its starting volume and this test
    // sets no listener to measure a distance from.
    EXPECT_EQ(Device->History().back().Volume, 0.6f);

    // The mute stays on for the rest of the test. PlaySound would now return 0, while the pitch
    // variants below still return a positive id.
    Sounds.GetSoundGroup("Sound")->SetMute(true);
    std::optional<int> pitched = SoundExtension::PlaySoundPitch(7, 1.5f);
    ASSERT_TRUE(pitched && *pitched > 0);  // plays, silently
    EXPECT_EQ(Device->History().back().Pitch, 1.5f);
    EXPECT_EQ(Device->History().back().Volume, 0.0f);

    std::optional<int> random = SoundExtension::PlaySoundRandomPitch(7, 0.8f, 1.2f);
    ASSERT_TRUE(random && *random > 0);
    // The pitch is drawn at random, so only its bounds can be checked.
    EXPECT_GE(Device->History().back().Pitch, 0.8f);
    EXPECT_LE(Device->History().back().Pitch, 1.2f);

    // The group variant plays "Sound_<asset>" in the named group.
    std::optional<int> grouped = SoundExtension::PlaySoundRandomPitch(7, 1.0f, 1.0f, "UISound", nullptr, nullptr);
    ASSERT_TRUE(grouped && *grouped > 0);
    // The row's asset is "Hit". This variant adds the "Sound_" prefix, while plain PlaySound asks
    // for "Hit" itself.
    EXPECT_EQ(Sounds.GetSoundInfo(*grouped)->Asset, "Sound_Hit");
    EXPECT_EQ(Sounds.GetSoundInfo(*grouped)->Group, "UISound");
}

// Adds nothing to EntityLogic. ShowEntity needs a concrete logic type to create, and this is the
// smallest one.
struct BoundLogic : Platform::EntityLogic {};

// No frames are run between moving the entity and reading the volume, so the volume has to follow
// the position at the moment it is asked for.
TEST_F(SoundExtensionTest, ABoundSoundFollowsItsEntityWhileItIsShown) {
    Platform::Testing::TestAssetFolder assets("sound-extension");
    // The asset must be on disk before ShowEntity asks for "Enemy" below.
    assets.Write("entities/Enemy.json", R"({ "Root": { "Components": [] } })");
    Platform::EntityManager& entities = Platform::EntityManager::Instance();
    Platform::EntityLogic* enemy = entities.ShowEntity(entities.GenerateSerialId(),
                                                       Platform::EntityLogicType::Of<BoundLogic>("Test.BoundLogic"),
                                                       "Enemy", "Enemy", nullptr);
    ASSERT_NE(enemy, nullptr);
    enemy->CachedTransform().SetPosition({6.0f, 0.0f, 0.0f});
    // With the listener at the origin, the entity's X coordinate is its distance.
    Sounds.SetListener([] { return std::optional<Platform::Vector3>(Platform::Vector3{0.0f, 0.0f, 0.0f}); });

    std::optional<int> id = SoundExtension::PlaySound(7, enemy);
    ASSERT_TRUE(id && *id > 0);
    EXPECT_EQ(Sounds.GetSoundInfo(*id)->BoundOwner, enemy);
    // 0.6 x (1 - 6 / 12) = 0.3, and at 3 m below 0.6 x (1 - 3 / 12) = 0.45.
    EXPECT_FLOAT_EQ(VolumeOf(*id), 0.3f);  // half way to the row's 12 m
    enemy->CachedTransform().SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(VolumeOf(*id), 0.45f);
    // Once hidden, the sound stays where it was last heard, whatever the pooled object does.
    entities.HideEntity(*enemy);
    // At 12 m the falloff would give 0, so an unchanged 0.45 shows that the sound no longer reads
    // the entity's position.
    enemy->CachedTransform().SetPosition({12.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(VolumeOf(*id), 0.45f);
}

// An interface sound is suppressed by the mute flag of the "Sound" group, not by that of its own
// group "UISound", which only makes it silent.
TEST_F(SoundExtensionTest, InterfaceSoundsFollowTheSoundGroupSwitch) {
    SettingStore::Instance().SetFloat("Setting.SoundVolume", 0.0f);  // not consulted for interface sounds
    std::optional<int> click = SoundExtension::PlayUISound(1000);
    ASSERT_TRUE(click && *click > 0);
    auto info = Sounds.GetSoundInfo(*click);
    EXPECT_EQ(info->Asset, "UISound_Click");
    EXPECT_EQ(info->Group, "UISound");
    EXPECT_EQ(info->Priority, 2);
    EXPECT_FALSE(info->Loop);
    EXPECT_FLOAT_EQ(info->Volume, 0.9f);

    // "UISound" muted alone: still played, silently.
    Sounds.GetSoundGroup("UISound")->SetMute(true);
    std::optional<int> silent = SoundExtension::PlayUISound(1000);
    ASSERT_TRUE(silent && *silent > 0);
    EXPECT_EQ(VolumeOf(*silent), 0.0f);

    // "Sound" muted: nothing, not even a look at the table.
    Sounds.GetSoundGroup("UISound")->SetMute(false);
    Sounds.GetSoundGroup("Sound")->SetMute(true);
    LogCapture capture;
    // Id 1000 has a row and id 5 has none, yet both give 0: the mute test comes before the lookup.
    EXPECT_EQ(SoundExtension::PlayUISound(1000), std::optional<int>(0));
    EXPECT_EQ(SoundExtension::PlayUISound(5), std::optional<int>(0));
    // Has to stand before the last call for id 5, which logs this very text into the same capture.
    EXPECT_FALSE(capture.Contains("Can not load UI sound"));
    // The pitched variant has no test.
    std::optional<int> pitched = SoundExtension::PlayUISoundPitch(1000, 2.0f);
    ASSERT_TRUE(pitched && *pitched > 0);
    EXPECT_EQ(Device->History().back().Pitch, 2.0f);

    Sounds.GetSoundGroup("Sound")->SetMute(false);
    EXPECT_EQ(SoundExtension::PlayUISound(5), std::nullopt);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Can not load UI sound '5' from data table."));
}

// Mute and SetVolume act on the groups whose name contains the given text: "Sound" reaches "Sound"
// and "UISound" but not "Music". The setting is written under the given text alone.
TEST_F(SoundExtensionTest, MuteByNameContainmentStoresOnlyTheGivenName) {
    SoundExtension::Mute("Sound", true);
    EXPECT_TRUE(SoundExtension::IsMuted("Sound"));
    EXPECT_TRUE(SoundExtension::IsMuted("UISound"));
    EXPECT_FALSE(SoundExtension::IsMuted("Music"));
    SettingStore& store = SettingStore::Instance();
    EXPECT_TRUE(store.GetBool("Setting.SoundMuted", false));
    EXPECT_FALSE(store.HasSetting("Setting.UISoundMuted"));

    // The containment works one way only: "Sound" does not contain "UISound", so it stays muted.
    SoundExtension::Mute("UISound", false);
    EXPECT_TRUE(SoundExtension::IsMuted("Sound"));
    EXPECT_FALSE(SoundExtension::IsMuted("UISound"));
    // The default passed here is true, so false can only come from a stored value.
    EXPECT_FALSE(store.GetBool("Setting.UISoundMuted", true));

    SoundExtension::SetVolume("Sound", 0.25f);
    EXPECT_EQ(SoundExtension::GetVolume("Sound"), 0.25f);
    EXPECT_EQ(SoundExtension::GetVolume("UISound"), 0.25f);
    EXPECT_EQ(SoundExtension::GetVolume("Music"), 1.0f);
    EXPECT_EQ(store.GetFloat("Setting.SoundVolume", 1.0f), 0.25f);

    LogCapture capture;
    SoundExtension::Mute("", true);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sound group is invalid."));
    SoundExtension::Mute("Voice", true);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Sound group 'Voice' is invalid."));
    EXPECT_FALSE(store.HasSetting("Setting.VoiceMuted"));
    // A name that matches no group reads as muted, so a true result does not prove that such a
    // group exists.
    EXPECT_TRUE(SoundExtension::IsMuted("Voice"));
    EXPECT_EQ(SoundExtension::GetVolume(""), 0.0f);
    EXPECT_FALSE(SoundExtension::IsMuted("Music"));  // the refused calls changed nothing
}

// Mute has to reach the settings file, not just the groups, because both the store and the groups
// are made anew before the checks.
TEST_F(SoundExtensionTest, AMutedGroupStaysMutedAfterARestart) {
    SoundExtension::Mute("Music", true);
    SoundExtension::Mute("Sound", true);

    // Restart: the settings file read anew, the groups made anew and their flags restored from it.
    StartStore();
    Sounds.Reset();
    Sounds.AddDefaultGroups();
    SettingStore& store = SettingStore::Instance();
    // Only "Music" and "Sound" have stored flags. "UISound" falls back to false and is restored
    // unmuted, yet its sounds stay suppressed because PlayUISound asks the "Sound" group.
    for (Platform::SoundGroup* group : Sounds.GetAllSoundGroups())
        group->SetMute(store.GetBool("Setting." + group->Name() + "Muted", false));

    EXPECT_TRUE(SoundExtension::IsMuted("Music"));
    EXPECT_TRUE(SoundExtension::IsMuted("Sound"));
    EXPECT_EQ(SoundExtension::PlaySound(7), std::optional<int>(0));
    EXPECT_EQ(SoundExtension::PlayUISound(1000), std::optional<int>(0));
    std::optional<int> music = SoundExtension::PlayMusic(1000);
    ASSERT_TRUE(music && *music > 0);
    // A full fade is run, so the 0 below comes from the muted group and not from the start of the
    // fade.
    Frames(4);
    EXPECT_EQ(VolumeOf(*music), 0.0f);
}

}  // namespace

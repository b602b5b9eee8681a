// The launcher in this process, headless, on the build's assets: its settings steps, its screens
// and the whole chain up to the hand-over to the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/framework/SoundManager.h"
#include "platform/framework/StringId.h"
#include "platform/ui/UIRoot.h"
#include "src/launcher/Procedures.h"
#include "src/launcher/SoundExtension.h"
#include "src/launcher/UILoad.h"
#include "src/runtime/GameApp.h"
#include "src/runtime/GameModule.h"
#include "src/runtime/ProcedureMenu.h"
#include "src/runtime/setting/DefaultSettingHelper.h"

namespace {

namespace fs = std::filesystem;
using namespace GameMain;
// A fixed step of a sixtieth of a second, so the timings below count simulated frames and do not
// depend on the machine's speed.
constexpr float Dt = 1.0f / 60.0f;

// The settings in a temp file, counting the saves.
class CountingSettings : public GameLogic::DefaultSettingHelper {
public:
    // The counter is borrowed, not owned, and has to outlive this object.
    CountingSettings(const fs::path& file, int* saves) : DefaultSettingHelper(file), m_Saves(saves) {}
    bool Save() override {
        // Counted before the base class writes, so an attempt that fails counts too.
        ++*m_Saves;
        return DefaultSettingHelper::Save();
    }

private:
    int* m_Saves;
};

// Set up once before all tests and torn down after them, so the engine, its sound groups and the
// data folder are shared by every test here.
class LauncherEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The process id keeps runs that go on at the same time out of each other's folders.
        Folder() = fs::temp_directory_path() / ("emberhold-launcher-" + std::to_string(getpid()));
        std::error_code ec;
        // With an error code, a folder that cannot be removed does not throw. The creation below
        // has none, so a failure there does throw.
        fs::remove_all(Folder(), ec);
        fs::create_directories(Folder());
        // The paths are set before the engine starts, so it finds the temp folder and the built
        // assets from its first step.
        Platform::Paths::SetDataFolder(Folder());
        Platform::Paths::SetAssetRoot(fs::path(EMBERHOLD_BINARY_DIR) / "assets");
        Platform::SetLogLevel(Platform::LogLevel::Warning);
        Platform::EngineOptions options;
        options.Headless = true;
        // A fixed seed makes random choices repeat from run to run.
        options.Seed = 3;
        options.AssetFolder = fs::path(EMBERHOLD_BINARY_DIR) / "assets";
        ASSERT_TRUE(Platform::Engine::Start(options));
        Platform::SoundManager::Instance().AddDefaultGroups();
    }
    void TearDown() override {
        // The frame loop and the settings stop before the folder goes, since the settings files
        // lie in it.
        Platform::FrameLoop::Instance().Shutdown();
        Platform::SettingStore::Instance().Stop();
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
    // The path is a local static, made on first use, and is returned by reference so that SetUp
    // can assign it.
    static fs::path& Folder() {
        static fs::path folder;
        return folder;
    }
};

// Runs before main, which is early enough for googletest to pick it up. The framework owns the
// object and deletes it, so nothing here may.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new LauncherEnvironment());

// The half rounds to the nearest whole frame: 0.1 seconds are 6 frames even if the division gives
// 5.999, and Frames(Dt) is exactly one.
void Frames(float seconds) { Platform::FrameLoop::Instance().RunFrames(static_cast<int>(seconds / Dt + 0.5f), Dt); }

// A fresh store on its own file for one test.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running number gives each test its own file, so no settings leak from one test to
        // the next.
        fs::path file = LauncherEnvironment::Folder() / ("settings-" + std::to_string(++s_Files) + ".dat");
        Platform::SettingStore::Instance().Start(std::make_unique<CountingSettings>(file, &m_Saves));
        // Cleared after the start, so a save made while starting does not count.
        m_Saves = 0;
    }
    // The store's helper writes to m_Saves, so it has to stop while the fixture still exists. The
    // language is process-wide and is reset for the next test.
    void TearDown() override {
        Platform::SettingStore::Instance().Stop();
        Platform::Localization::Instance().Reset();
    }
    Platform::SettingStore& Store() { return Platform::SettingStore::Instance(); }
    int m_Saves = 0;
    // Static, because googletest makes a new fixture object for each test; a plain member would
    // give the same number every time.
    static inline int s_Files = 0;
};

TEST_F(SettingsTest, LanguageComesFromTheDeviceOrTheSettingAndFallsBackToEnglish) {
    using L = Platform::Language;
    struct Case {
        L Device;
        const char* Stored;  // null: no setting
        L Expected;
        const char* StoredAfter;  // null: still no setting
        bool Saved;
        bool LogsError;
    };
    // A stored language beats the device's, as a name or as a number: "2" is read as
    // ChineseTraditional and stays "2". French can be read but is not offered, so English replaces
    // it and is saved. "xyz" cannot be read: it logs an error and the device's language decides,
    // so it stays on a Chinese device and becomes English on a German one.
    for (const Case& c : {
             Case{L::ChineseSimplified, nullptr, L::ChineseSimplified, nullptr, false, false},
             Case{L::French, nullptr, L::English, "English", true, false},
             Case{L::Unspecified, nullptr, L::English, "English", true, false},
             Case{L::ChineseSimplified, "Korean", L::Korean, "Korean", false, false},
             Case{L::ChineseSimplified, "2", L::ChineseTraditional, "2", false, false},
             Case{L::ChineseSimplified, "French", L::English, "English", true, false},
             Case{L::ChineseSimplified, "xyz", L::ChineseSimplified, "xyz", false, true},
             Case{L::German, "xyz", L::English, "English", true, true},
         }) {
        SCOPED_TRACE(std::string(c.Stored ? c.Stored : "(none)") + " on " + Platform::EnumToText(c.Device));
        // An earlier case may have written English, which would beat the device's language in this
        // one.
        Store().RemoveAllSettings();
        if (c.Stored) Store().SetString("Setting.Language", c.Stored);
        // The setup may save as well; only saves by the call under test should count.
        m_Saves = 0;
        Platform::Localization::Instance().SetLanguage(c.Device);
        Platform::LogCapture log;
        ProcedureLaunch::InitLanguageSettings();
        EXPECT_EQ(Platform::Localization::Instance().GetLanguage(), c.Expected);
        // Where no setting is expected, its absence is checked, so a supported device language is
        // used without being written down.
        if (c.StoredAfter) EXPECT_EQ(Store().GetString("Setting.Language"), c.StoredAfter);
        else EXPECT_FALSE(Store().HasSetting("Setting.Language"));
        EXPECT_EQ(m_Saves > 0, c.Saved);
        EXPECT_EQ(log.Contains(Platform::LogLevel::Error, "Init language error, reason"), c.LogsError);
        EXPECT_TRUE(log.Contains("Init language settings complete, current language is"));
    }
}

TEST_F(SettingsTest, SoundSettingsAreRestoredAndWrittenBack) {
    // The store is empty here, so this call has to write the defaults itself.
    ProcedureLaunch::InitSoundSettings();
    for (const char* group : {"Music", "Sound", "UISound"}) {
        // The fallbacks passed here, true and 0.0, are not the expected values, so false and 0.5
        // can only come from the store.
        EXPECT_FALSE(Store().GetBool(std::string("Setting.") + group + "Muted", true)) << group;
        EXPECT_FLOAT_EQ(Store().GetFloat(std::string("Setting.") + group + "Volume", 0.0f), 0.5f) << group;
        EXPECT_FALSE(SoundExtension::IsMuted(group));
    }
    Store().SetBool("Setting.SoundMuted", true);
    Store().SetFloat("Setting.MusicVolume", 0.25f);
    // A second call on changed settings stands for the next start: it must apply the stored values
    // and not write the defaults over them.
    ProcedureLaunch::InitSoundSettings();
    EXPECT_TRUE(SoundExtension::IsMuted("Sound"));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Music"), 0.25f);
    // The sound groups outlive this test's store, so the mute is undone for the tests that follow.
    SoundExtension::Mute("Sound", false);
}

TEST_F(SettingsTest, BadSoundGroupsChangeAndSaveNothing) {
    // A valid group first: it shows that a change is stored with one save, so the zero below means
    // something.
    SoundExtension::Mute("Music", true);
    EXPECT_TRUE(Store().GetBool("Setting.MusicMuted"));
    EXPECT_EQ(m_Saves, 1);
    SoundExtension::Mute("Music", false);
    m_Saves = 0;
    Platform::LogCapture log;
    SoundExtension::Mute("", true);
    SoundExtension::SetVolume("Voices", 0.9f);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Sound group is invalid."));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Sound group 'Voices' is invalid."));
    EXPECT_EQ(m_Saves, 0);
    // These are the keys that the pattern of "Setting.", group and "Muted" or "Volume" would give
    // for the two bad names.
    EXPECT_FALSE(Store().HasSetting("Setting.Muted"));
    EXPECT_FALSE(Store().HasSetting("Setting.VoicesVolume"));
    // A group that does not exist reads as silent: muted, with volume 0.
    EXPECT_TRUE(SoundExtension::IsMuted(""));
    EXPECT_FLOAT_EQ(SoundExtension::GetVolume("Voices"), 0.0f);
}

// The screens on the real layouts.
class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(UILoadMgr::Initialize()); }
    // The closed screens get six frames to finish before the manager is reset, so the next test
    // starts without them.
    void TearDown() override {
        UILoadMgr::HideAll();
        Frames(0.1f);
        UILoadMgr::Reset();
    }
    // Null when no box is open. It is asked anew after each press, since a press may close the
    // box.
    static UILoadTip* Box() { return UILoadMgr::GetActive<UILoadTip>(UIDefine::UILoadTip); }
    // The order is update, ignore, package, and the expected lists below follow it.
    static std::vector<bool> Shown(UILoadTip* box) {
        return {box->UpdateButton()->Node().ActiveSelf(), box->IgnoreButton()->Node().ActiveSelf(),
                box->PackageButton()->Node().ActiveSelf()};
    }
};

TEST_F(ScreensTest, LoadingBarMovesForwardOnlyWithWholePercents) {
    UILoadMgr::Show(UIDefine::UILoadUpdate);
    auto* screen = UILoadMgr::GetActive<UILoadUpdate>(UIDefine::UILoadUpdate);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->LoginButton()->ActiveSelf());
    EXPECT_FLOAT_EQ(screen->Bar()->Value(), 0.0f);
    // Half a second in, the bar must have moved but not arrived. The bounds are loose so that the
    // exact speed does not matter.
    Frames(0.5f);
    const float halfway = screen->Bar()->Value();
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 30.0f);
    // The texts never show fractions.
    EXPECT_EQ(screen->ProgressText()->GetText(), "加载中... " + std::to_string(static_cast<int>(halfway)) + "%");
    Frames(0.6f);
    // After 1.1 seconds in all, the bar has reached its first target of 30 and waits there for
    // events.
    EXPECT_FLOAT_EQ(screen->Bar()->Value(), 30.0f);
    EXPECT_EQ(screen->StatusText()->GetText(), "正在载入...30%");

    // The bus takes numbers, so the event's name is turned into its id first.
    const int id = Platform::StringId::Get(LoadUpdateEvent);
    // 20 is less than the 30 already shown and must be ignored. The 1.1 seconds that follow were
    // enough for the first 30, so a move back would show.
    Platform::EventBus::Instance().Send(id, 20);
    Frames(1.1f);
    EXPECT_FLOAT_EQ(screen->Bar()->Value(), 30.0f);
    Platform::EventBus::Instance().Send(id, 100);
    // The bar glides to 100 and does not jump: it is still below after half a second and there
    // after 1.1.
    Frames(0.5f);
    EXPECT_LT(screen->Bar()->Value(), 100.0f);
    Frames(0.6f);
    EXPECT_FLOAT_EQ(screen->Bar()->Value(), 100.0f);
    EXPECT_EQ(screen->ProgressText()->GetText(), "加载中... 100%");

    // A text shown on it, and both versions.
    UILoadMgr::Show(UIDefine::UILoadUpdate, std::string("初始化资源中..."));
    // Read through the pointer taken at the start: showing an open screen again updates it and
    // does not build a new one.
    EXPECT_EQ(screen->StatusText()->GetText(), "初始化资源中...");
    const std::string all = screen->Node()->FindDeep("_label_appid")->GetComponent<Platform::Text>()->GetText() + "|" +
                            screen->Node()->FindDeep("_label_resid")->GetComponent<Platform::Text>()->GetText();
    EXPECT_EQ(all, "游戏版本号:1.0.0|资源版本号:" + PackageVersion());
}

TEST_F(ScreensTest, MessageBoxShowsTheButtonsOfItsType) {
    struct Case {
        MessageShowType Type;
        std::vector<bool> Buttons;
    };
    // The box stays open between the cases, so each type has to set the buttons over what the type
    // before it left.
    for (const Case& c : {Case{MessageShowType::None, {false, false, false}}, Case{MessageShowType::OneButton, {true, false, false}},
                          Case{MessageShowType::TwoButton, {true, true, false}},
                          Case{MessageShowType::ThreeButton, {true, true, true}}}) {
        UILoadTip::ShowMessageBox("text", c.Type, StyleEnum::Style_Default, [] {}, [] {});
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Shown(Box()), c.Buttons) << static_cast<int>(c.Type);
    }
    // Calls Box each time, so it reads whichever box is open at that moment.
    auto label = [](const char* name) { return Box()->Node()->FindDeep(name)->GetComponent<Platform::Text>()->GetText(); };
    EXPECT_EQ(label("_label_update"), "确定");
    EXPECT_EQ(label("_label_ignore"), "取消");
    EXPECT_EQ(label("_label_package"), "更新");
}

TEST_F(ScreensTest, SecondBoxReplacesTheFirstAndButtonsRunTheirActions) {
    // first must stay at 0: it would rise if an action of the replaced box were still attached to
    // a button.
    int first = 0, ok = 0, cancel = 0;
    UILoadTip::ShowMessageBox("one", MessageShowType::TwoButton, StyleEnum::Style_Default, [&] { ++first; }, [&] { ++first; });
    UILoadTip* box = Box();
    UILoadTip::ShowMessageBox("two", MessageShowType::TwoButton, StyleEnum::Style_Default, [&] { ++ok; }, [&] { ++cancel; });
    // The same object is used again with new text and actions, so two boxes never lie on top of
    // each other.
    EXPECT_EQ(Box(), box);
    EXPECT_EQ(box->Text()->GetText(), "two");
    box->IgnoreButton()->Press();
    EXPECT_EQ(cancel, 1);
    // A press runs the action and then leaves no box open.
    EXPECT_EQ(Box(), nullptr);
    // With one button, only the update action can be reached, so the second one may be empty.
    UILoadTip::ShowMessageBox("three", MessageShowType::OneButton, StyleEnum::Style_Default, [&] { ++ok; }, {});
    Box()->UpdateButton()->Press();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Box(), nullptr);
}

TEST_F(ScreensTest, AnActionThatOpensABoxKeepsIt) {
    int retried = 0;
    UILoadTip::ShowMessageBox(
        "failed", MessageShowType::TwoButton, StyleEnum::Style_Retry,
        [&] {
            UILoadTip::ShowMessageBox("failed again", MessageShowType::OneButton, StyleEnum::Style_Default, [&] { ++retried; }, {});
        },
        {});
    // The action opens the second box while the first one's press is still being handled. Closing
    // after the action must not take the new box with it.
    Box()->UpdateButton()->Press();
    // A few frames, so that a close that comes late would show up too.
    Frames(0.1f);
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text()->GetText(), "failed again");
    // One button, as the second box asked, and not the two of the first.
    EXPECT_EQ(Shown(Box()), (std::vector<bool>{true, false, false}));
    Box()->UpdateButton()->Press();
    EXPECT_EQ(retried, 1);
}

TEST_F(ScreensTest, AButtonWithoutActionSaysSoAndStays) {
    // The ignore button is visible, but its action is empty.
    UILoadTip::ShowMessageBox("text", MessageShowType::TwoButton, StyleEnum::Style_Default, [] {}, {});
    Box()->IgnoreButton()->Press();
    // The box stays open and puts the message in place of its text, so the player is not left with
    // a button that does nothing.
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text()->GetText(), "<color=#BA3026>该按钮不应该存在</color>");
}

TEST_F(ScreensTest, StylesWithoutATableLogAndChangeNothing) {
    Platform::LogCapture log;
    UILoadTip::ShowMessageBox("text", MessageShowType::TwoButton, StyleEnum::Style_Retry, [] {}, [] {});
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "LoadConfig is null"));
    // Only the styling is skipped; the buttons still follow the message type.
    EXPECT_EQ(Shown(Box()), (std::vector<bool>{true, true, false}));
}

TEST_F(ScreensTest, UnknownScreensAreRefused) {
    Platform::LogCapture log;
    // Neither an unknown nor an empty name may open anything; the unknown one is named in the
    // error.
    UILoadMgr::Show("UINoSuchScreen");
    UILoadMgr::Show("");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "not define ui:UINoSuchScreen"));
    EXPECT_EQ(UILoadMgr::GetActiveUI("UINoSuchScreen"), nullptr);
}

// The whole chain once: it ends in the game's menu procedure with the launcher gone. Last, since
// the hand-over happens once per process.
TEST(LauncherChain, RunsToTheHandOverAndClosesItsScreensASecondLater) {
    int handedOver = 0, failed = 0;
    Platform::LogCapture log;
    // The game is linked into this test: the chain finds its module in the process.
    ProcedureLoadAssembly::CodeSettings().Enable = false;
    (void)GameLogic::GameModule();
    // The two callbacks report the end of the chain, by hand-over or by failure, and the loop
    // below waits for either.
    ASSERT_TRUE(Launcher::Start([&] { ++handedOver; }, [&] { ++failed; }));
    // Proves that the launcher's machine is running. The game destroys it later, so the pointer is
    // not used again; the name is looked up instead.
    auto* machine = Platform::FsmManager::Instance().Get(Launcher::MachineName);
    ASSERT_NE(machine, nullptr);
    float seconds = 0.0f;
    // Ten simulated seconds are the limit, so a chain that hangs fails at the check below and does
    // not run for ever.
    while (handedOver == 0 && failed == 0 && seconds < 10.0f) {
        // One frame at a time, so the loop stops in the very frame of the hand-over and the
        // measured time is exact to a sixtieth of a second.
        Frames(Dt);
        seconds += Dt;
    }
    ASSERT_EQ(handedOver, 1);
    EXPECT_EQ(failed, 0);
    // The loading screen stays over the game's first screen for a second; the road to it is short.
    EXPECT_GT(seconds, 1.0f);
    // In frames, the hand-over comes after more than 60 and fewer than 90: the one-second wait
    // plus less than half a second for all the steps before it.
    EXPECT_LT(seconds, 1.5f);
    EXPECT_TRUE(log.Contains("登录成功"));
    EXPECT_TRUE(log.Contains("Package resource mode detected."));
    EXPECT_TRUE(log.Contains("Entrance GameApp"));
    EXPECT_FALSE(Platform::FsmManager::Instance().Has(Launcher::MachineName)) << "the game destroys the launcher at the hand-over";
    EXPECT_EQ(UILoadMgr::GetActiveUI(UIDefine::UILoadUpdate), nullptr);
    // The cast gives null for a procedure of another type and also when none is running, so this
    // proves that the menu has really been entered.
    EXPECT_NE(dynamic_cast<GameLogic::ProcedureMenu*>(Platform::ProcedureManager::Instance().CurrentProcedure()), nullptr);
    EXPECT_EQ(GameLogic::GameApp::HotfixModules().size(), 1u);
    EXPECT_EQ(handedOver, 1);
}

}  // namespace

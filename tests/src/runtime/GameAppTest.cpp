/*
 * Checks the application object as the frame loop's client. Entrance takes the module list,
 * registers the event wrappers and attaches the app to the loop; from then on the loop's callbacks
 * are passed to the logic systems in the order they were added. Recording systems write each call
 * to one shared list, which the tests compare with the expected order. The frame loop and the
 * event manager are singletons, so the fixture resets them before and after each test.
 */
#include "src/runtime/GameApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Settings.h"
#include "src/runtime/CodeTypes.h"
#include "src/runtime/EventInterface.h"
#include "src/runtime/GameModule.h"

namespace GameLogic {
namespace {

// One list for all systems, because the order between systems is what the tests compare. SetUp
// empties it.
std::vector<std::string> g_Calls;

// Writes "label.hook" for each hook it receives, such as "red.update". OnInit records nothing and
// only returns the result chosen at construction, so adding a system leaves the list untouched.
class RecordingSys : public ILogicSys {
public:
    explicit RecordingSys(std::string label, bool initResult = true) : m_Label(std::move(label)), m_InitResult(initResult) {}
    bool OnInit() override { return m_InitResult; }
    void OnShutdown() override { Record("shutdown"); }
    void OnStart() override { Record("start"); }
    void OnUpdate() override { Record("update"); }
    void OnLateUpdate() override { Record("late"); }
    void OnFixedUpdate() override { Record("fixed"); }
    void OnRoleLogout() override { Record("logout"); }
    void OnDebugDraw() override { Record("draw"); }
    void OnPause(bool pause) override { Record(pause ? "pause" : "resume"); }

private:
    void Record(const std::string& what) { g_Calls.push_back(m_Label + "." + what); }
    std::string m_Label;
    bool m_InitResult;
};

// A type of its own, since the app's log messages name the class of the system they refuse.
class FailingSys : public RecordingSys {
public:
    FailingSys() : RecordingSys("failing", false) {}
};

// Picks the calls that end in the given text and keeps their order. The size test comes first, so
// the start position cannot wrap around below zero: for "red.update" and ".update" the comparison
// starts at 10 - 7 = 3.
std::vector<std::string> CallsOf(const std::string& what) {
    std::vector<std::string> picked;
    for (const std::string& call : g_Calls) {
        if (call.size() > what.size() && call.compare(call.size() - what.size(), what.size(), what) == 0) picked.push_back(call);
    }
    return picked;
}

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::FrameLoop::Instance().Reset();
        EventManager::Instance().Reset();
        g_Calls.clear();
    }
    void TearDown() override {
        Platform::FrameLoop::Instance().Reset();
        EventManager::Instance().Reset();
    }
    // The arguments travel as a list of untyped values, with the module list expected in the first
    // place.
    bool Enter() { return app.Entrance({std::any(GameModuleList())}); }

    GameApp app;
};

TEST_F(GameAppTest, EntranceWithoutAModuleListStartsNothing) {
    // The cases are no argument, two wrong types, a pointer to one module instead of the list, and
    // an empty value before a proper list. The last shows that only the first place counts.
    const std::vector<std::vector<std::any>> bad = {
        {},
        {std::any(5)},
        {std::any(std::string("GameLogic"))},
        {std::any(&GameModule())},
        {std::any(), std::any(GameModuleList())},
    };
    for (size_t i = 0; i < bad.size(); ++i) {
        Platform::LogCapture capture;
        EXPECT_FALSE(app.Entrance(bad[i])) << "case " << i;
        // Exactly one error and no entry notice: the refusal comes before the app attaches itself
        // or registers a wrapper.
        EXPECT_EQ(capture.Count(Platform::LogLevel::Error), 1u) << "case " << i;
        EXPECT_FALSE(capture.Contains("Entrance GameApp")) << "case " << i;
        EXPECT_FALSE(app.HasListeners());
        EXPECT_EQ(EventManager::Instance().Count(), 0u);
    }
    // A refused call does not use up the one real entry.
    EXPECT_TRUE(Enter());
}

TEST_F(GameAppTest, EntranceLogsItsNoticesIndexesTheModulesAndRegistersTheWrappers) {
    // Created here so that its removal can be seen; without it the Has check below would hold
    // whatever Entrance did.
    Platform::FsmManager::Instance().Create(GameApp::LauncherProcedureMachine);
    Platform::LogCapture capture;
    ASSERT_TRUE(Enter());
    EXPECT_FALSE(Platform::FsmManager::Instance().Has(GameApp::LauncherProcedureMachine));
    std::vector<std::string> notes;
    for (const auto& record : capture.Records()) {
        // Other levels are left out so that they cannot shift the two positions compared below.
        // The size is asserted first, because a shorter list would be read past its end.
        if (record.Level == Platform::LogLevel::Info) notes.push_back(record.Message);
    }
    ASSERT_GE(notes.size(), 2u);
    EXPECT_EQ(notes[0], "======= 看到此条日志代表你成功运行了热更新代码 =======");
    EXPECT_EQ(notes[1], "======= Entrance GameApp =======");

    EXPECT_EQ(GameApp::HotfixModules(), GameModuleList());
    EXPECT_NE(CodeTypes::Instance().GetTypes().count("GameLogic.IActorLogicEvent_Gen"), 0u);
    EXPECT_TRUE(app.HasListeners());

    EventManager& events = EventManager::Instance();
    EXPECT_EQ(events.Count(), 2u);
    EXPECT_NE(dynamic_cast<IActorLogicEvent_Gen*>(events.GetWrapInterface("GameLogic.IActorLogicEvent")), nullptr);
    EXPECT_NE(dynamic_cast<ILoginUI_Gen*>(events.GetWrapInterface("GameLogic.ILoginUI")), nullptr);

    EXPECT_FALSE(Enter());  // once only
}

TEST_F(GameAppTest, LogicSystemsAreDrivenInRegistrationOrder) {
    ASSERT_TRUE(Enter());
    // The app keeps plain pointers to the systems, which stay owned by the test.
    RecordingSys red("red"), date("date");
    ASSERT_TRUE(app.AddLogicSys(&red));
    ASSERT_TRUE(app.AddLogicSys(&date));

    // Three frames with two systems give six updates, alternating within each frame and not
    // grouped by system.
    Platform::FrameLoop::Instance().RunFrames(3, 0.05f);
    EXPECT_EQ(CallsOf(".update"), (std::vector<std::string>{"red.update", "date.update", "red.update", "date.update",
                                                            "red.update", "date.update"}));
    EXPECT_EQ(CallsOf(".late").size(), 6u);
    const auto fixed = CallsOf(".fixed");
    // The number of physics steps depends on the fixed step length, so only a minimum is asked
    // for. Even positions must be red and odd ones date.
    ASSERT_GE(fixed.size(), 2u);
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(fixed[i], i % 2 == 0 ? "red.fixed" : "date.fixed");
    // Within a frame: physics steps, then the per-frame work, then the after-frame work.
    g_Calls.clear();
    Platform::FrameLoop::Instance().RunFrames(1, 0.05f);
    ASSERT_GE(g_Calls.size(), 6u);
    // The last four calls of a frame are red.update, date.update, red.late and date.late, so
    // counting from the end works however many physics steps came before.
    EXPECT_EQ(g_Calls[g_Calls.size() - 4], "red.update");
    EXPECT_EQ(g_Calls[g_Calls.size() - 2], "red.late");

    g_Calls.clear();
    // Each change reaches both systems before the next one is made, and shutdown runs in
    // registration order too, not in reverse.
    Platform::FrameLoop::Instance().SetPaused(true);
    Platform::FrameLoop::Instance().SetPaused(false);
    Platform::FrameLoop::Instance().Shutdown();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"red.pause", "date.pause", "red.resume", "date.resume", "red.shutdown",
                                                 "date.shutdown"}));
    // Nothing reaches the debug-drawing or role-logout hooks, and systems added late are not started.
    EXPECT_TRUE(CallsOf(".draw").empty());
    EXPECT_TRUE(CallsOf(".logout").empty());
    EXPECT_TRUE(CallsOf(".start").empty());
}

TEST_F(GameAppTest, AddLogicSysRefusesADuplicateAndAFailedInit) {
    RecordingSys red("red");
    FailingSys failing;
    // Systems can be added before Entrance; only the loop's callbacks need it.
    ASSERT_TRUE(app.AddLogicSys(&red));

    Platform::LogCapture capture;
    EXPECT_FALSE(app.AddLogicSys(&red));
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Fatal, "Repeat add logic system: RecordingSys"));
    EXPECT_FALSE(app.AddLogicSys(&failing));
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Fatal, "FailingSys Init failed"));
    // Neither refusal leaves a trace: red is listed once, and the system whose init failed is not
    // kept.
    EXPECT_EQ(app.LogicSystems(), (std::vector<ILogicSys*>{&red}));
}

TEST_F(GameAppTest, ShutdownRestartTakesTheListenersAwayAndQuitEndsTheLoop) {
    ASSERT_TRUE(Enter());
    RecordingSys red("red");
    app.AddLogicSys(&red);
    // None changes nothing: the frame that follows still reaches the system.
    app.Shutdown(ShutdownType::None);
    Platform::FrameLoop::Instance().RunFrames(1, 0.05f);
    EXPECT_FALSE(g_Calls.empty());

    app.Shutdown(ShutdownType::Restart);
    // Cleared after the restart call, so only calls that still come through the loop would show.
    // Frames and a pause must both stay silent, and a restart does not ask the loop to quit.
    g_Calls.clear();
    Platform::FrameLoop::Instance().RunFrames(2, 0.05f);
    Platform::FrameLoop::Instance().SetPaused(true);
    EXPECT_TRUE(g_Calls.empty());
    EXPECT_FALSE(Platform::FrameLoop::Instance().QuitRequested());

    // Works even though the listeners are already gone.
    app.Shutdown(ShutdownType::Quit);
    EXPECT_TRUE(Platform::FrameLoop::Instance().QuitRequested());
}

// A settings helper that only counts what the host asks of it.
class CountingHelper : public Platform::ISettingHelper {
public:
    // The count lives in the test, because the store takes ownership of the helper and the test
    // could not read a member afterwards.
    explicit CountingHelper(int* saves) : m_Saves(saves) {}
    bool Load() override { return true; }
    bool Save() override { ++*m_Saves; return true; }
    int Count() const override { return 0; }
    std::vector<std::string> GetAllSettingNames() const override { return {}; }
    void GetAllSettingNames(std::vector<std::string>* results) const override { results->clear(); }
    bool HasSetting(std::string_view) const override { return false; }
    bool RemoveSetting(std::string_view) override { return false; }
    void RemoveAllSettings() override {}
    bool GetBool(std::string_view) const override { return false; }
    // Behaves like an empty store: getters with a fallback return it, the plain ones return zero,
    // false or empty text, and writes are dropped.
    bool GetBool(std::string_view, bool d) const override { return d; }
    void SetBool(std::string_view, bool) override {}
    int GetInt(std::string_view) const override { return 0; }
    int GetInt(std::string_view, int d) const override { return d; }
    void SetInt(std::string_view, int) override {}
    float GetFloat(std::string_view) const override { return 0; }
    float GetFloat(std::string_view, float d) const override { return d; }
    void SetFloat(std::string_view, float) override {}
    std::string GetString(std::string_view) const override { return ""; }
    std::string GetString(std::string_view, std::string_view d) const override { return std::string(d); }
    void SetString(std::string_view, std::string_view) override {}

private:
    int* m_Saves;
};

TEST_F(GameAppTest, EntranceAsksTheSettingsStoreToSave) {
    int saves = 0;
    Platform::SettingStore& store = Platform::SettingStore::Instance();
    // Must be in place before Enter, since the save happens during the entry.
    store.Start(std::make_unique<CountingHelper>(&saves));
    const bool entered = Enter();
    // Stopped before the expectations, so the global store is done with the helper, and its
    // pointer to the local count, before the test ends. The count is read afterwards, so a save
    // made by Stop would show as well.
    store.Stop();
    EXPECT_TRUE(entered);
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace GameLogic

// The store start-up against a scripted store: logins, account rules, compliance results and the
// start-up version gate (on a local gift-code service).
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>

#include "platform/assets/PackageManager.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/http/Http.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "platform/sdk/StoreSdk.h"
#include "src/launcher/Procedures.h"
#include "src/launcher/UILoad.h"
#include "src/runtime/CDKTool.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "tests/support/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using namespace GameMain;
using Platform::StoreAccount;

// A login outcome: an account, or a cancel / failure.
struct LoginStep {
    std::string UnionId;
    bool Cancel = false;
    bool Fail = false;
};

// Plays back queued answers in place of a real store. Each asynchronous answer first awaits
// Delay(0), so a test has to run frames before it sees a result. The counters record which store
// calls the start-up made.
class ScriptedStore : public Platform::IStoreSdk {
public:
    // Used front to back, one step per Login call. An empty queue answers with a cancel, so a
    // login the test did not script binds no account.
    std::deque<LoginStep> Logins;
    std::optional<StoreAccount> Current;
    bool CurrentThrows = false;
    std::deque<int> Codes;  // one compliance result per check; 500 when none is left
    int LoginCalls = 0, Logouts = 0, ComplianceStarts = 0;
    // Must be registered before a compliance check reports, because the check's coroutine calls it
    // without testing it.
    ComplianceCallback Callback;

    void Init(const Platform::StoreOptions&) override {}
    void Init(const Platform::StoreOptions&, const Platform::ComplianceOptions&) override {}
    void RegisterComplianceCallback(ComplianceCallback callback) override { Callback = std::move(callback); }
    Platform::Task<std::optional<StoreAccount>> GetCurrentAccount() override {
        co_await Platform::Delay(0);
        // Thrown after the await, inside the coroutine, so the error reaches whoever awaits the
        // task.
        if (CurrentThrows) throw std::runtime_error("store unreachable");
        co_return Current;
    }
    Platform::Task<StoreAccount> Login(std::vector<std::string>) override {
        ++LoginCalls;
        co_await Platform::Delay(0);
        // The step is copied out before pop_front, which destroys the queue's own element. Both
        // lines test for an empty queue because front and pop_front are undefined on one.
        LoginStep step = Logins.empty() ? LoginStep{"", true} : Logins.front();
        if (!Logins.empty()) Logins.pop_front();
        if (step.Cancel) throw Platform::StoreLoginCanceled();
        if (step.Fail) throw std::runtime_error("network down");
        co_return StoreAccount{"", step.UnionId, "", "", ""};
    }
    void Logout() override { ++Logouts; }
    void SetUserId(const std::string&) override {}
    void ClearUserId() override {}
    void ComplianceStartup(const std::string&) override {
        ++ComplianceStarts;
        // The code is taken when the check starts, not when it reports. With Codes = {1001} the
        // first check reports 1001 and a later one 500.
        const int code = Codes.empty() ? 500 : Codes.front();
        if (!Codes.empty()) Codes.pop_front();
        // The lambda captures nothing and gets its state as parameters. Parameters are copied into
        // the coroutine frame, while captures would live in the closure, which is gone once this
        // method returns.
        auto run = [](ScriptedStore* self, int c) -> Platform::Task<> {
            co_await Platform::Delay(0);
            self->Callback(c, "");
        };
        Platform::Forget(run(this, code), "ScriptedStore");
    }
    void ComplianceExit() override {}
};

// Gives nullptr once the machine has moved on to another procedure, so the tests call AccountLogin
// through it only while the login is still pending.
ProcedureSDKInit* CurrentSDKInitFor(Platform::ProcedureManager* machine) {
    return dynamic_cast<ProcedureSDKInit*>(machine->CurrentProcedure());
}

class StoreStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the counter keeps the
        // set-ups within one process apart: the third SetUp uses a name ending in "-3". No test
        // therefore meets the saves of another.
        fs::path file = fs::temp_directory_path() / ("emberhold-store-" + std::to_string(getpid()) + "-" + std::to_string(++s_Files));
        Platform::SettingStore::Instance().Start(std::make_unique<GameLogic::DefaultSettingHelper>(file));
        // The settings store is a singleton, so an id left in memory by an earlier test has to be
        // cleared as well as the file being new.
        Platform::SettingStore::Instance().VorlixUnionId.clear();
        auto store = std::make_unique<ScriptedStore>();
        // The raw pointer is taken before the move, since Install receives the ownership. It may
        // be used until TearDown installs nullptr.
        Store = store.get();
        Platform::StoreSdk::Install(std::move(store));
        Quits = 0;
        Launcher::SetQuitHandler([this] { ++Quits; });
        ASSERT_TRUE(UILoadMgr::Initialize());
        UILoadMgr::Show(UIDefine::UILoadUpdate);
        Machine = std::make_unique<Platform::ProcedureManager>("StoreStartTest");
        // ProcedureInitPackage is registered as the place the start-up goes on to. PassedOn
        // recognises success by finding it current.
        ASSERT_TRUE(Machine->Initialize(Platform::MakeProcedures<ProcedureSDKInit, ProcedureInitPackage>(), false));
    }
    // Also called from inside test bodies, so it has to leave the singletons ready for another
    // SetUp. The machine goes first, while the screens, store and settings its procedures use are
    // still there.
    void TearDown() override {
        Machine->Destroy();
        UILoadMgr::HideAll();
        // A compliance report still waiting holds a raw pointer to the scripted store, so these
        // frames run before the store is replaced.
        Frames(5);
        UILoadMgr::Reset();
        Platform::StoreSdk::Install(nullptr);
        Launcher::SetQuitHandler(nullptr);
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().VorlixUnionId.clear();
        Platform::AppConfig::Instance().Reset();
    }
    void Start() { Machine->StartProcedure<ProcedureSDKInit>(); }
    // Tasks and screens advance first and the machine second, so a result delivered in a frame can
    // be acted on by the machine in the same pass. The machine test lets TearDown use this after
    // Destroy.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Platform::FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
            if (Machine && Machine->IsInitialized()) Machine->Update(1.0f / 60.0f, 1.0f / 60.0f);
        }
    }
    bool PassedOn() const { return dynamic_cast<ProcedureInitPackage*>(Machine->CurrentProcedure()) != nullptr; }
    // Also false when the loading screen itself is not active, so a hidden button and a missing
    // screen look the same here.
    static bool LoginButtonShown() {
        auto* screen = UILoadMgr::GetActive<UILoadUpdate>(UIDefine::UILoadUpdate);
        return screen && screen->LoginButton()->ActiveSelf();
    }
    static UILoadTip* Box() { return UILoadMgr::GetActive<UILoadTip>(UIDefine::UILoadTip); }
    Platform::SettingStore& Settings() { return Platform::SettingStore::Instance(); }

    ScriptedStore* Store = nullptr;
    std::unique_ptr<Platform::ProcedureManager> Machine;
    int Quits = 0;
    static inline int s_Files = 0;
};

// No current account is scripted, so the start-up has to call Login. No compliance code is
// scripted either, so the check reports 500, the result that lets it go on.
TEST_F(StoreStartTest, FirstLoginBindsTheSavesAndGoesOnWithoutLoggingTheId) {
    Store->Logins = {{"union-7f3a"}};
    // Has to exist before Start, or the records of the login would be missed.
    Platform::LogCapture log;
    Start();
    Frames(10);
    EXPECT_TRUE(PassedOn());
    EXPECT_EQ(Settings().VorlixUnionId, "union-7f3a");
    EXPECT_EQ(Settings().GetString("Vorlix_Account"), "union-7f3a");
    EXPECT_EQ(Store->ComplianceStarts, 1);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "登录成功"));
    // Looks through the captured records of whatever level, since the id must not slip out in a
    // warning or error either.
    for (const auto& record : log.Records()) EXPECT_EQ(record.Message.find("union-7f3a"), std::string::npos) << record.Message;
    EXPECT_EQ(Quits, 0);
}

// The stored binding and the store's current account agree, so no login is asked for.
TEST_F(StoreStartTest, TheBoundAccountComesBackThroughTheCurrentAccount) {
    Settings().SetString("Vorlix_Account", "union-7f3a");
    Store->Current = StoreAccount{"", "union-7f3a", "", "", ""};
    Start();
    Frames(10);
    EXPECT_TRUE(PassedOn());
    EXPECT_EQ(Store->LoginCalls, 0);
}

// The first case fails because the saves belong to another id. The second has no binding to
// conflict with, so there the id itself is what gets refused.
TEST_F(StoreStartTest, ForeignAndBlockedAccountsGetABoxBindNothingAndQuit) {
    struct Case {
        const char* Bound;  // "" : a device without saves
        const char* Login;
    };
    for (const Case& c : {Case{"union-first", "union-other"}, Case{"", "Bn2Mf9Ht6Lg3Pv8Dq4Wj1C=="}}) {
        SCOPED_TRACE(c.Login);
        // The framework has already run SetUp once, so each pass tears that down and builds a
        // fresh one. Quits and the store's counters start from zero again, and the last set-up is
        // left for the framework to tear down.
        TearDown();
        SetUp();
        if (*c.Bound) Settings().SetString("Vorlix_Account", c.Bound);
        Store->Logins = {{c.Login}};
        Start();
        Frames(10);
        ASSERT_NE(Box(), nullptr);
        // With the ignore button hidden, the box offers no way past the refusal.
        EXPECT_FALSE(Box()->IgnoreButton()->Node().ActiveSelf());
        // Showing the box does not quit by itself; the handler runs on the press.
        EXPECT_EQ(Quits, 0);
        Box()->UpdateButton()->Press();
        EXPECT_EQ(Quits, 1);
        EXPECT_FALSE(PassedOn());
        EXPECT_TRUE(Settings().VorlixUnionId.empty());
        // The default "" stands for a missing key, so the same comparison covers both cases: the
        // old binding is kept, or none is written.
        EXPECT_EQ(Settings().GetString("Vorlix_Account", ""), c.Bound);
        EXPECT_EQ(Store->ComplianceStarts, 0);
    }
}

// The steps are used up in order: Start meets the cancel, the first press the network failure, and
// the second press the working account. That makes the three login calls expected below.
TEST_F(StoreStartTest, CancelledOrFailedLoginsWaitForTheButton) {
    Store->Logins = {{"", true}, {"", false, true}, {"union-7f3a"}};
    Start();
    Frames(5);
    EXPECT_TRUE(LoginButtonShown());
    EXPECT_FALSE(PassedOn());
    for (int press = 0; press < 2; ++press) {
        CurrentSDKInitFor(Machine.get())->AccountLogin();
        Frames(5);
    }
    EXPECT_EQ(Store->LoginCalls, 3);
    EXPECT_FALSE(LoginButtonShown());
    Frames(5);
    EXPECT_TRUE(PassedOn());
}

// A failed query does not fall through to an automatic login. The one scripted login is left for
// the button press, and the warning carries the exception's text.
TEST_F(StoreStartTest, AFailingAccountQueryOffersTheLoginButton) {
    Store->CurrentThrows = true;
    Store->Logins = {{"union-7f3a"}};
    Platform::LogCapture log;
    Start();
    Frames(5);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "获取用户信息失败 store unreachable"));
    EXPECT_TRUE(LoginButtonShown());
    CurrentSDKInitFor(Machine.get())->AccountLogin();
    Frames(10);
    EXPECT_TRUE(PassedOn());
}

TEST_F(StoreStartTest, ComplianceResultsLogInAgainWaitOrGoOn) {
    // Switching account logs in again; the new account still meets the binding.
    Store->Logins = {{"union-a"}, {"union-b"}};
    // Only the first check gets 1001. By then union-a is already bound, so the second login, as
    // union-b, ends at the box for a foreign account.
    Store->Codes = {1001};
    Start();
    Frames(10);
    EXPECT_EQ(Store->Logouts, 1);
    EXPECT_EQ(Store->LoginCalls, 2);
    ASSERT_NE(Box(), nullptr) << "union-b is not the account the saves belong to";
    EXPECT_FALSE(PassedOn());

    for (int code : {1030, 1050, 1100, 1200}) {
        TearDown();
        SetUp();
        Store->Logins = {{"union-a"}};
        Store->Codes = {code};
        // Made anew for each code, otherwise the text logged for 1030 would still be found when
        // 1100 is checked.
        Platform::LogCapture log;
        Start();
        Frames(10);
        EXPECT_FALSE(PassedOn()) << code;
        // All four codes hold the start-up back, but only 1030 and 1050 are expected to log this
        // line.
        EXPECT_EQ(log.Contains("其他可选回调"), code == 1030 || code == 1050) << code;
    }
}

// Here the version gate talks to a real HTTP server on this machine. A reply takes no fixed number
// of frames, so these tests wait on a condition with RunUntil.
class VersionGateTest : public StoreStartTest {
protected:
    static void SetUpTestSuite() {
        Local = new TestSupport::LocalHttpServer();
        // Records the gift code of the request, then sends the next scripted answer. With none
        // left it replies error 0, so a test scripts just the answers it cares about.
        Local->Server.Post(GameLogic::CDKTool::ApiPath, [](const httplib::Request& req, httplib::Response& res) {
            Codes().push_back(nlohmann::json::parse(req.body).value("gift_code", ""));
            if (Answers().empty()) return res.set_content(R"({"error":0})", "application/json");
            res.set_content(Answers().front(), "application/json");
            // Popped only after set_content has copied the text, because front() refers to the
            // element being removed.
            Answers().pop_front();
        });
        Local->Start();
    }
    static void TearDownTestSuite() { delete Local; }
    // The base set-up comes first because it creates the Store used below. The answers and codes
    // are shared by the whole suite, so they are emptied for each test.
    void SetUp() override {
        StoreStartTest::SetUp();
        Platform::HttpClient::Instance().SetDefaultTimeouts(2000, 3000);
        Platform::AppConfig::Instance().LoadText(R"({"GiftCode":{"Host":")" + Local->Url("") + R"("}})");
        Answers().clear();
        Codes().clear();
        Store->Logins = {{"union-7f3a"}};
    }
    // The machine is updated inside the condition, so it advances once per check, before done()
    // looks at the result.
    bool RunUntil(const std::function<bool()>& done) {
        return TestSupport::RunFramesUntil([&] {
            Machine->Update(1.0f / 60.0f, 1.0f / 60.0f);
            return done();
        });
    }
    static std::deque<std::string>& Answers() {
        static std::deque<std::string> a;
        return a;
    }
    static std::deque<std::string>& Codes() {
        static std::deque<std::string> c;
        return c;
    }
    static inline TestSupport::LocalHttpServer* Local = nullptr;
};

TEST_F(VersionGateTest, AnOutdatedVersionShowsTheUpdateWindowAndStops) {
    Answers() = {R"({"error":100009,"message":"版本过低"})"};
    Start();
    ASSERT_TRUE(RunUntil([] { return UILoadMgr::GetActiveUI(UIDefine::UIUpdateTip) != nullptr; }));
    // Further frames after the window appears show that the start-up stays stopped and was not
    // merely slow to go on.
    Frames(10);
    EXPECT_FALSE(PassedOn());
    EXPECT_EQ(Codes().front(), "EMBH100V");
}

// The service rejects the gift code itself here, yet the gate lets the start-up continue without
// the update window.
TEST_F(VersionGateTest, AnyOtherErrorNumberPasses) {
    Answers() = {R"({"error":100002,"message":"礼包码无效"})"};
    Start();
    EXPECT_TRUE(RunUntil([this] { return PassedOn(); }));
    EXPECT_EQ(UILoadMgr::GetActiveUI(UIDefine::UIUpdateTip), nullptr);
}

// The first answer is not JSON, and the second is JSON without an error number. Both lead to the
// box.
TEST_F(VersionGateTest, AnUnusableAnswerAsksToRetryOrGoOn) {
    Answers() = {"<html>502</html>", R"({"message":"维护中"})"};
    Start();
    ASSERT_TRUE(RunUntil([] { return Box() != nullptr; }));
    Box()->UpdateButton()->Press();  // retry: the service now says it is under maintenance
    // Waits for the new text, not just for a box, since the box of the first answer would satisfy
    // that alone.
    ASSERT_TRUE(RunUntil([] { return Box() != nullptr && Box()->Text()->GetText().find("维护中") != std::string::npos; }));
    EXPECT_EQ(Codes().size(), 2u);
    Box()->IgnoreButton()->Press();  // go on
    EXPECT_TRUE(RunUntil([this] { return PassedOn(); }));
}

}  // namespace

namespace {

// A game module that cannot be found or loaded shows a box instead of a loading screen that never
// ends.
class LoadAssemblyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UILoadMgr::Initialize());
        Launcher::SetQuitHandler([this] { ++Quits; });
        // CodeSettings() gives access to shared settings, so a copy is kept before the changes and
        // TearDown writes it back.
        Saved = ProcedureLoadAssembly::CodeSettings();
        ProcedureLoadAssembly::CodeSettings().MainLogicAssemblyName = "Missing.so";
        ProcedureLoadAssembly::CodeSettings().Enable = false;
    }
    // Separate from SetUp so that a test can first change the code settings or the unattended
    // flag, which matter as soon as the procedure runs.
    void Start() {
        Machine = std::make_unique<Platform::ProcedureManager>("LoadAssemblyTest");
        ASSERT_TRUE(Machine->Initialize(Platform::MakeProcedures<ProcedureLoadAssembly, ProcedureStartGame, ProcedureInitPackage>(), false));
        Machine->StartProcedure<ProcedureLoadAssembly>();
        Machine->Update(0.0f, 0.0f);
    }
    // Uses Machine without a check, so each test of this fixture has to call Start.
    void TearDown() override {
        Launcher::SetUnattended(false);
        ProcedureLoadAssembly::CodeSettings() = Saved;
        Machine->Destroy();
        UILoadMgr::HideAll();
        Platform::FrameLoop::Instance().RunFrames(3, 1.0f / 60.0f);
        UILoadMgr::Reset();
        Launcher::SetQuitHandler(nullptr);
    }
    static UILoadTip* Box() { return UILoadMgr::GetActive<UILoadTip>(UIDefine::UILoadTip); }
    ProcedureLoadAssembly::Settings Saved;
    std::unique_ptr<Platform::ProcedureManager> Machine;
    int Quits = 0;
};

TEST_F(LoadAssemblyTest, OkLoadsThePackageAgainAndCancelQuits) {
    Start();
    ASSERT_NE(Box(), nullptr);
    EXPECT_NE(Box()->Text()->GetText().find("Main logic assembly missing."), std::string::npos);
    // The box outlives the loading screen's one-second close.
    Platform::FrameLoop::Instance().RunFrames(90, 1.0f / 60.0f);
    // The 90 frames of 1/60 s make 1.5 s, well past the close.
    ASSERT_NE(Box(), nullptr);
    Box()->UpdateButton()->Press();
    // No Update is needed in between: the press itself changes the procedure.
    EXPECT_NE(dynamic_cast<ProcedureInitPackage*>(Machine->CurrentProcedure()), nullptr);
    EXPECT_EQ(Quits, 0);

    // Enters the procedure again to get a second box, on which the other button can be tried.
    Machine->ChangeProcedure<ProcedureLoadAssembly>();
    Machine->Update(0.0f, 0.0f);
    ASSERT_NE(Box(), nullptr);
    Box()->IgnoreButton()->Press();
    EXPECT_EQ(Quits, 1);
}

TEST_F(LoadAssemblyTest, AModuleThatDoesNotLoadFromThePackageSaysWhy) {
    // Code loading on, and no package in play: nothing is loaded, and the box names the module.
    Platform::PackageManager::Instance().Reset();
    ProcedureLoadAssembly::CodeSettings().Enable = true;
    ProcedureLoadAssembly::CodeSettings().MainLogicAssemblyName = "GameLogic.so";
    Platform::LogCapture log;
    Start();
    ASSERT_NE(Box(), nullptr);
    EXPECT_NE(Box()->Text()->GetText().find("Load Assembly failed: GameLogic.so"), std::string::npos) << Box()->Text()->GetText();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Load Assembly failed."));
    EXPECT_EQ(Launcher::GameModule(), nullptr);
}

// Nobody is there to press a button, so no box opens, and the quit handler is not called either.
TEST_F(LoadAssemblyTest, UnattendedRunsGetNoBoxToWaitOn) {
    Launcher::SetUnattended(true);
    Start();
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(Quits, 0);
}

}  // namespace

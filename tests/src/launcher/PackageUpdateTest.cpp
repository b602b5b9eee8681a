// The package road of the launcher against a patch server on 127.0.0.1: offline without a server,
// a newer package offered, downloaded with bar and speed, installed and played (also after a
// restart without the server), damage repaired, refusals of tampered or older packages with the
// old one kept, a silent server's time-out, no network, and the boxes' buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/assets/PackageManager.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/StringId.h"
#include "platform/ui/UIDriver.h"
#include "src/config/ConfigError.h"
#include "src/config/ConfigSystem.h"
#include "src/launcher/Procedures.h"
#include "src/launcher/TextMode.h"
#include "src/launcher/UILoad.h"
#include "tests/support/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using namespace GameMain;
using Platform::PackageManager;

// A file that is absent or can't be opened gives an empty string and no error, so a missing file
// shows up in a test as a difference in content.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Missing parent folders are made and an older file is replaced. The stream is a temporary that
// closes at the end of its statement, so the bytes are written out before the caller goes on.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The patch server: files by URL path, a switch that makes it silent, a request count.
struct PatchServer {
    PatchServer() {
        // The handler runs on the server's side while the test's own thread publishes, tampers and
        // reads counts; that is why the flags are atomic and the lookup in Files takes the mutex.
        Local.Server.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            // Counted before anything else, so a request that is answered late, by Custom or with
            // 404 counts too, and a count of 0 means that the server was not asked at all.
            ++Requests;
            // 1500 ms is longer than the 1 s version and manifest time-outs that Configure sets,
            // so the launcher gives up first. The sleep comes before the lock, so Publish and Set
            // are not held up by a silent request.
            if (Silent) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            // Custom runs without the mutex. When it returns false the request goes on to Files as
            // usual, so a test can also use it just to count or to change a single path.
            if (Custom && Custom(req, res)) return;
            std::lock_guard<std::mutex> lock(Mutex);
            auto it = Files.find(req.path);
            if (it == Files.end()) {
                res.status = 404;
                res.set_content("<html>404</html>", "text/html");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        Local.Start();
    }
    // A package folder published as version `version` (and announced, unless told otherwise).
    void Publish(const fs::path& folder, const std::string& version, bool announce = true) {
        // The lock is held for the whole folder, so a request finds either the state before this
        // publish or the complete one, never a version announced with half its files in place.
        std::lock_guard<std::mutex> lock(Mutex);
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            // The manifest and signature go along with the tables: DRB.bytes in folder v1.1.0
            // becomes "/1.1.0/DRB.bytes". Entries are added or overwritten but not removed, so
            // publishing the same folder again restores a file that a test has erased or tampered
            // with.
            Files["/" + version + "/" + entry.path().lexically_relative(folder).generic_string()] = ReadFile(entry.path());
        }
        // This announcement ends in a newline while the tests' own Set("/version", ...) calls have
        // none, so the launcher has to read both forms.
        if (announce) Files["/version"] = version + "\n";
    }
    void Set(const std::string& path, const std::string& bytes) {
        std::lock_guard<std::mutex> lock(Mutex);
        Files[path] = bytes;
    }
    std::string Url() const { return Local.Url(""); }

    std::mutex Mutex;
    std::map<std::string, std::string> Files;
    std::atomic<int> Requests{0};
    std::atomic<bool> Silent{false};
    // Answers a request itself when it returns true (set before the requests start).
    std::function<bool(const httplib::Request&, httplib::Response&)> Custom;
    // Last, so that it is destroyed first: its thread may still be answering a silent request
    // after the test, and it reads the members above.
    TestSupport::LocalHttpServer Local;
};

// Each test gets its own folder, key pair and server, but the package manager, settings, event bus
// and windows belong to the whole process. Whatever SetUp or a test changes there has to be put
// back in TearDown, or it leaks into the next test.
class PackageUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart, and the counter does the
        // same for tests within one process.
        Root = fs::temp_directory_path() / ("emberhold-update-" + std::to_string(getpid()) + "-" + std::to_string(++s_Runs));
        fs::remove_all(Root);
        // The private half signs the packages built here and Configure hands the public half to
        // the launcher, so a package signed in one test would not pass in another.
        Keys = Platform::Ed25519Generate();
        Shipped = Root / "shipped";
        WriteFile(Shipped / "DRA.bytes", "table a 1");
        WriteFile(Shipped / "DRB.bytes", "table b 1");
        // Comes after both tables are written, since the package is built from what the folder
        // holds at that moment.
        Platform::BuildPackage(Shipped, "1.0.0", Keys.PrivateKey);
        // The data folder lies under Root, so a test starts without an installed package and
        // TearDown removes what was downloaded along with the rest.
        Platform::Paths::SetDataFolder(Root / "data");
        PackageManager::Instance().Reset();
        PackageManager::Instance().SetShippedFolder(Shipped);
        // The server has to run before Configure, which needs its address.
        Server = std::make_unique<PatchServer>();
        Configure(Server->Url());
        // A copy taken before the two changes below; TearDown writes it back.
        Saved = ProcedureLoadAssembly::CodeSettings();
        // The road ends at the module load; no hand-over here (one per process), and no module is
        // loaded from the package, so no start is counted as one that failed.
        ProcedureLoadAssembly::CodeSettings().MainLogicAssemblyName = "Missing.so";
        ProcedureLoadAssembly::CodeSettings().Enable = false;
        Launcher::SetQuitHandler([this] { ++Quits; });
        ASSERT_TRUE(UILoadMgr::Initialize());
        UILoadMgr::Show(UIDefine::UILoadUpdate);
        Platform::EventBus::Instance().Subscribe(Platform::StringId::Get(LoadUpdateEvent), this, &PackageUpdateTest::OnBar);
    }
    void TearDown() override {
        // Taken off first, with the same object and method as in SetUp, so that events sent while
        // the windows close no longer reach Bars.
        Platform::EventBus::Instance().Unsubscribe(Platform::StringId::Get(LoadUpdateEvent), this, &PackageUpdateTest::OnBar);
        // Null if the test never called Start. Several tests end with their own Destroy, so this
        // can be the second call on the same machine.
        if (Machine) Machine->Destroy();
        UILoadMgr::HideAll();
        Platform::FrameLoop::Instance().RunFrames(3, 1.0f / 60.0f);
        UILoadMgr::Reset();
        // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
        Launcher::SetQuitHandler(nullptr);
        Launcher::SetUnattended(false);
        ProcedureLoadAssembly::CodeSettings() = Saved;
        // Stops the server before the folders go. The pointer may already be empty, as after the
        // no-network tests, and reset does nothing then.
        Server.reset();
        PackageManager::Instance().Reset();
        PackageManager::Instance().SetShippedFolder({});
        Platform::AppConfig::Instance().Reset();
        Platform::Paths::Reset();
        fs::remove_all(Root);
    }
    // Keeps the percentages in the order they arrive, so a test can check that the bar never runs
    // backwards.
    void OnBar(int percent) { Bars.push_back(percent); }
    // An empty server stands for no server at all. stallSeconds goes into the text without quotes,
    // so it must be a valid JSON number: "1" or "1e12", but not "1 s". The other two time-outs are
    // fixed at 1 s so that the tests of a silent server stay short.
    void Configure(const std::string& server, const std::string& stallSeconds = "1") {
        Platform::AppConfig::Instance().LoadText(R"({"Package":{"Server":")" + server + R"(","PublicKey":")" +
                                                 Platform::ToHex(Keys.PublicKey) +
                                                 R"(","VersionTimeoutSeconds":1,"ManifestTimeoutSeconds":1,"StallTimeoutSeconds":)" +
                                                 stallSeconds + "}}");
    }
    // A new version: the shipped files with DRB changed (and any extra files).
    fs::path MakeVersion(const std::string& version, const std::string& b, const fs::path& key = {}) {
        const fs::path folder = Root / ("v" + version);
        // The same bytes as in the shipped package. Only DRB differs then, which is why the offers
        // for these versions say "Total count 1".
        WriteFile(folder / "DRA.bytes", "table a 1");
        WriteFile(folder / "DRB.bytes", b);
        // The package is built after the files are written, with the fixture's own key unless a
        // key file is named; that file holds the key as hex text.
        Platform::BuildPackage(folder, version, key.empty() ? Keys.PrivateKey : Platform::FromHex(ReadFile(key)));
        return folder;
    }
    // Acts as a fresh start of the program: Reset drops what the package manager holds in memory
    // while the data folder stays as it is. Call Destroy on the former machine first. A failed
    // assertion here only leaves this helper, and the calling test goes on.
    void Start() {
        PackageManager::Instance().Reset();
        Machine = std::make_unique<Platform::ProcedureManager>("PackageUpdateTest");
        ASSERT_TRUE(Machine->Initialize(Platform::MakeProcedures<ProcedureInitPackage, ProcedureUpdateVersion, ProcedureUpdateManifest,
                                                                 ProcedureCreateDownloader, ProcedureDownloadFile, ProcedureDownloadOver,
                                                                 ProcedureInitResources, ProcedurePreload, ProcedureLoadAssembly,
                                                                 ProcedureStartGame>(),
                                        false));
        Machine->StartProcedure<ProcedureInitPackage>();
    }
    // Runs frames until done() holds or the time is up, and tells which. The default of 8 s leaves
    // room for several of the 1 s time-outs in one wait.
    template <class F>
    bool RunUntil(F done, double seconds = 8.0) {
        return TestSupport::RunFramesUntil(
            [&] {
                // The machine is stepped by hand, 1/60 s a frame, and done() is asked after the
                // step, so a box or procedure that appears in this frame is seen at once.
                if (Machine && Machine->IsInitialized()) Machine->Update(1.0f / 60.0f, 1.0f / 60.0f);
                return done();
            },
            seconds);
    }
    // Both procedures count as the end of the road, because SetUp names a module that does not
    // exist and the machine may stay at the load step. Needs a Start before it; without a current
    // procedure the casts give null and the answer is false.
    bool Arrived() {
        return dynamic_cast<ProcedureStartGame*>(Machine->CurrentProcedure()) != nullptr ||
               dynamic_cast<ProcedureLoadAssembly*>(Machine->CurrentProcedure()) != nullptr;
    }
    // Null while no box is open. A test must wait with BoxSays before it presses a button, because
    // the button calls go through this pointer unchecked.
    static UILoadTip* Box() { return UILoadMgr::GetActive<UILoadTip>(UIDefine::UILoadTip); }
    static std::string BoxText() { return Box() ? Box()->Text()->GetText() : std::string(); }
    // Waits for a part of the text, not the whole. BoxText is empty without a box, so the wait
    // simply goes on until one opens.
    bool BoxSays(const std::string& text) {
        return RunUntil([&] { return BoxText().find(text) != std::string::npos; });
    }
    // Offers a version and installs it through the boxes, as a player would.
    void InstallThroughTheRoad(const std::string& version, const std::string& b) {
        Server->Publish(MakeVersion(version, b), version);
        Start();
        ASSERT_TRUE(BoxSays("Total count 1"));
        Box()->UpdateButton()->Press();
        ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
        ASSERT_EQ(PackageManager::Instance().CurrentVersion(), version);
        // Leaves the installed files on disk and no machine running, so the caller can change the
        // data folder or the package manager's marks before the next Start.
        Machine->Destroy();
    }
    // Reads through ConfigSystem from the folder the package manager has picked, so it shows which
    // package is really in play. A table that can't be read gives an empty string, which matches
    // none of the expected contents.
    std::string TableB() {
        auto reader = GameLogic::ConfigSystem::ReadFile(PackageManager::Instance().CurrentFolder().string(), "DRB.bytes");
        return reader ? std::string(reader->begin(), reader->end()) : std::string();
    }

    fs::path Root, Shipped;
    Platform::Ed25519Keys Keys;
    std::unique_ptr<PatchServer> Server;
    std::unique_ptr<Platform::ProcedureManager> Machine;
    ProcedureLoadAssembly::Settings Saved;
    std::vector<int> Bars;
    int Quits = 0;
    static inline int s_Runs = 0;
};

TEST_F(PackageUpdateTest, WithoutAServerTheInstalledPackagePlaysAndNothingIsAsked) {
    // Replaces the address set in SetUp while the server keeps running, so the request count of 0
    // below has a meaning.
    Configure("");
    Platform::LogCapture log;
    Start();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(Server->Requests, 0);
    EXPECT_TRUE(log.Contains("Package.Server is not set"));
    EXPECT_TRUE(log.Contains("Package resource mode detected."));
    EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
    EXPECT_EQ(PackageVersion(), "1.0.0");
    EXPECT_EQ(TableB(), "table b 1");
}

TEST_F(PackageUpdateTest, ANewerPackageIsDownloadedInstalledAndPlayedAlsoAfterAnOfflineRestart) {
    // 300000 bytes are 0.286 MB at 1048576 bytes each, announced as 0.3MB. DRA is not counted
    // because the shipped package already has the same bytes.
    Server->Publish(MakeVersion("1.1.0", std::string(300000, 'n')), "1.1.0");
    Start();
    ASSERT_TRUE(BoxSays("Found update patch files, Total count 1 Total size 0.3MB"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(Quits, 0);
    EXPECT_EQ(PackageManager::Instance().CurrentFolder(), PackageManager::InstalledFolder());
    EXPECT_EQ(PackageManager::Instance().CurrentVersion(), "1.1.0");
    EXPECT_EQ(PackageVersion(), "1.1.0");
    EXPECT_EQ(TableB(), std::string(300000, 'n'));
    // The folder for incoming files is gone once the package is installed.
    EXPECT_FALSE(fs::exists(PackageManager::IncomingFolder()));
    EXPECT_FALSE(Bars.empty());
    EXPECT_EQ(Bars.back(), 100);
    // Equal neighbours pass this check; only a step back fails it.
    EXPECT_TRUE(std::is_sorted(Bars.begin(), Bars.end()));

    // A restart without the server plays what was installed.
    Machine->Destroy();
    Configure("");
    Start();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(PackageManager::Instance().CurrentVersion(), "1.1.0");
    EXPECT_EQ(TableB(), std::string(300000, 'n'));
}

TEST_F(PackageUpdateTest, ADamagedInstalledFileIsFetchedAgain) {
    Server->Publish(MakeVersion("1.1.0", "table b 2"), "1.1.0");
    Start();
    ASSERT_TRUE(BoxSays("Total count 1"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    Machine->Destroy();

    // DRA is the table that no version changes, so the damage is in the installed copy alone. The
    // new text has 7 bytes against 9 in "table a 1".
    WriteFile(PackageManager::InstalledFolder() / "DRA.bytes", "damaged");
    Platform::LogCapture log;
    Start();
    // The damaged package is not played; the shipped one runs while the differing file comes.
    ASSERT_TRUE(BoxSays("Total count 1"));
    EXPECT_TRUE(log.Contains("The installed package is not used"));
    EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(ReadFile(PackageManager::InstalledFolder() / "DRA.bytes"), "table a 1");
    EXPECT_EQ(TableB(), "table b 2");
}

TEST_F(PackageUpdateTest, TamperedOrOlderPackagesAreRefusedWithTheirReasonAndTheOldOneKept) {
    // Tamper runs after the good package is published, and Reason is a part of the text the box
    // must show.
    struct Case {
        const char* Name;
        std::function<void(PatchServer&, const fs::path&)> Tamper;
        const char* Reason;
    };
    // The tampered table has 18 bytes instead of 9. The extra space leaves the manifest valid JSON
    // but changes the signed bytes. The 64 x's have the length of an Ed25519 signature with the
    // wrong content, the HTML page not even the length. Version 0.9.0 is refused by its number,
    // with nothing published under it.
    const std::vector<Case> cases = {
        {"file", [](PatchServer& s, const fs::path&) { s.Set("/1.1.0/DRB.bytes", "table b 3 tampered"); }, "does not match its size"},
        {"manifest",
         [](PatchServer& s, const fs::path& v) { s.Set("/1.1.0/manifest.json", ReadFile(v / "manifest.json") + " "); },
         "signature does not match"},
        {"signature", [](PatchServer& s, const fs::path&) { s.Set("/1.1.0/manifest.sig", std::string(64, 'x')); }, "signature does not match"},
        {"html signature", [](PatchServer& s, const fs::path&) { s.Set("/1.1.0/manifest.sig", "<html>oops</html>"); }, "signature does not match"},
        {"older", [](PatchServer& s, const fs::path&) { s.Set("/version", "0.9.0"); }, "older than the installed 1.0.0"},
        {"mislabelled", [](PatchServer& s, const fs::path&) { s.Set("/version", "1.2.0"); }, "not 1.2.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Publish only adds and overwrites, so the former case's tampered files and extra versions
        // have to be cleared here.
        Server->Files.clear();
        const fs::path v = MakeVersion("1.1.0", "table b 3");
        Server->Publish(v, "1.1.0");
        // The same folder is served under both paths, so 1.2.0 can be fetched and is correctly
        // signed, but its manifest says 1.1.0. The branch depends on the case's name: change both
        // together.
        if (std::string(c.Name) == "mislabelled") Server->Publish(v, "1.2.0");
        c.Tamper(*Server, v);
        Start();
        // Most cases are refused before anything is offered, but the tampered table is only
        // noticed once it is downloaded. So the first box is either the refusal or the offer, and
        // an offer is accepted to get to the refusal.
        if (BoxText().empty()) RunUntil([] { return Box() != nullptr; });
        if (BoxText().find("Found update patch files") != std::string::npos) Box()->UpdateButton()->Press();
        ASSERT_TRUE(BoxSays("更新包校验失败"));
        EXPECT_NE(BoxText().find(c.Reason), std::string::npos) << BoxText();
        EXPECT_FALSE(fs::exists(PackageManager::InstalledFolder()));
        EXPECT_FALSE(fs::exists(PackageManager::IncomingFolder()));
        // Cancel plays on the installed package.
        Box()->IgnoreButton()->Press();
        ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
        EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
        EXPECT_EQ(TableB(), "table b 1");
        EXPECT_EQ(Quits, 0);
        Machine->Destroy();
    }
}

TEST_F(PackageUpdateTest, ARefusalsOkAsksAgainAndTakesTheMendedPackage) {
    Server->Publish(MakeVersion("1.1.0", "table b 4"), "1.1.0");
    // Has to follow Publish, which has just announced 1.1.0.
    Server->Set("/version", "0.9.0");
    Start();
    ASSERT_TRUE(BoxSays("older than the installed"));
    Server->Set("/version", "1.1.0");
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(BoxSays("Total count 1"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(TableB(), "table b 4");
}

TEST_F(PackageUpdateTest, ASilentServerTimesOutWithItsBoxAndARetrySucceedsOnceItAnswers) {
    Server->Publish(MakeVersion("1.1.0", "table b 5"), "1.1.0");
    Server->Silent = true;
    Start();
    ASSERT_TRUE(BoxSays("用户尝试更新静态版本失败！点击确认重试"));
    // The flag is read when a request arrives, so it must be cleared before the retry is pressed.
    Server->Silent = false;
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(BoxSays("Total count 1"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(TableB(), "table b 5");

    // The same box's Cancel quits.
    Machine->Destroy();
    Server->Silent = true;
    Start();
    ASSERT_TRUE(BoxSays("用户尝试更新静态版本失败"));
    Box()->IgnoreButton()->Press();
    // Checked without running another frame: the press itself calls the quit handler.
    EXPECT_EQ(Quits, 1);
    Server->Silent = false;
}

TEST_F(PackageUpdateTest, NoNetworkAsksAndCancelPlaysWhatIsInstalled) {
    // The address is kept before the server goes, so the launcher is sent to a port that was valid
    // a moment ago and reports the network, not a missing setting.
    const std::string url = Server->Url();
    Server.reset();  // nothing listens on the port
    Configure(url);
    Start();
    ASSERT_TRUE(BoxSays(LoadText::Instance().Label_Net_UnReachable));
    Box()->IgnoreButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
    EXPECT_EQ(Quits, 0);
}

TEST_F(PackageUpdateTest, ADownloadThatStallsFailsAfterTheStallTimeOut) {
    static const std::string big(1u << 20, 's');
    Server->Publish(MakeVersion("1.1.0", big), "1.1.0");
    // A tenth of the file, then nothing more for longer than the 1 s stall time-out.
    Server->Custom = [](const httplib::Request& req, httplib::Response& res) {
        if (req.path != "/1.1.0/DRB.bytes") return false;
        // The first call has offset 0 and sends 104857 of the 1048576 bytes. The second has offset
        // 104857, sleeps 2.5 s and returns false, which breaks the transfer off from the server's
        // side.
        res.set_content_provider(big.size(), "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2500));
                return false;
            }
            sink.write(big.data(), big.size() / 10);
            return true;
        });
        return true;
    };
    Start();
    ASSERT_TRUE(BoxSays("Total count 1"));
    Box()->UpdateButton()->Press();
    Platform::LogCapture log;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(BoxSays("Failed to download file : DRB.bytes"));
    // The server breaks off after 2500 ms at the earliest, so a failure within 2400 ms can only
    // come from the launcher's own 1 s limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2400)) << "ended by the stall, not the server";
    EXPECT_TRUE(log.Contains("No data received for 1000 ms"));
    // The only file of this download failed, so nothing that passed its check is left to keep for
    // a retry.
    EXPECT_FALSE(fs::exists(PackageManager::IncomingFolder()));
    EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
}

TEST_F(PackageUpdateTest, AFailedFileOffersARetryAndDecliningTheDownloadQuits) {
    const fs::path v = MakeVersion("1.1.0", "table b 6");
    Server->Publish(v, "1.1.0");
    // The manifest still lists the table, so the offer comes as usual and only the download meets
    // a 404.
    Server->Files.erase("/1.1.0/DRB.bytes");
    Start();
    ASSERT_TRUE(BoxSays("Total count 1"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(BoxSays("Failed to download file : DRB.bytes"));
    Server->Publish(v, "1.1.0");
    Box()->UpdateButton()->Press();  // back to the downloader, which asks again
    ASSERT_TRUE(BoxSays("Total count 1"));
    // Cancel on an offer quits, whereas Cancel on a refused package plays the installed one.
    Box()->IgnoreButton()->Press();
    EXPECT_EQ(Quits, 1);
    EXPECT_FALSE(fs::exists(PackageManager::InstalledFolder()));
}

// Headless screenshots for the eye: the loading screen while a slow file comes in, then a refusal.
TEST_F(PackageUpdateTest, ScreenshotsOfADownloadAndARefusal) {
    // Static: the server's thread may still read them while the fixture stops it.
    static const std::string big(2u << 20, 'z');
    static std::atomic<bool> rest;
    // A static keeps its value when the test is repeated in one process, so it is set anew each
    // time.
    rest = false;
    const fs::path v = MakeVersion("1.1.0", big);
    Server->Publish(v, "1.1.0");
    // The first eighth of the file, then the rest once the shot is taken.
    Server->Custom = [](const httplib::Request& req, httplib::Response& res) {
        if (req.path != "/1.1.0/DRB.bytes") return false;
        res.set_content_provider(big.size(), "application/octet-stream", [](size_t offset, size_t length, httplib::DataSink& sink) {
            // An eighth of 2097152 bytes is 262144. The call at offset 0 sends that much at once;
            // the later ones wait for rest, each for at most 500 times 10 ms, so a failed test
            // does not hold the server's thread for good. The 1 s stall time-out still applies, so
            // the shot must be taken within it.
            if (offset >= big.size() / 8) {
                for (int i = 0; i < 500 && !rest; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            sink.write(big.data() + offset, std::min<size_t>(length, big.size() / 8));
            return true;
        });
        return true;
    };
    Start();
    ASSERT_TRUE(BoxSays("Total count 1 Total size 2.0MB"));
    Box()->UpdateButton()->Press();
    // The bar's own loading text and the download's line take turns (the bar's tween writes its
    // percentage); below the bar's 30 % start the line stays.
    auto* screen = UILoadMgr::GetActive<UILoadUpdate>(UIDefine::UILoadUpdate);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunUntil([&] {
        // The downloader is null until the download has begun, so it is checked before its
        // progress is read.
        auto* d = PackageManager::Instance().CurrentDownloader();
        return d && d->Progress() > 0.0f && screen->StatusText()->GetText().find("正在更新，已更新0，总更新1") != std::string::npos;
    })) << screen->StatusText()->GetText();
    EXPECT_NE(screen->StatusText()->GetText().find("当前网速"), std::string::npos) << screen->StatusText()->GetText();
    EXPECT_TRUE(Platform::UIDriver::Screenshot(std::string(EMBERHOLD_BINARY_DIR) + "/launcher_download.png"));
    rest = true;
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }, 20.0));
    Machine->Destroy();

    Server->Set("/version", "1.2.0");
    // The Custom answer above is still set, but it only takes the path of 1.1.0, so this version
    // is served from Files. The signature must be spoiled after Publish, which would overwrite it.
    Server->Publish(MakeVersion("1.2.0", "table b 7"), "1.2.0");
    Server->Set("/1.2.0/manifest.sig", std::string(64, 'x'));
    Start();
    ASSERT_TRUE(BoxSays("更新包校验失败"));
    EXPECT_TRUE(Platform::UIDriver::Screenshot(std::string(EMBERHOLD_BINARY_DIR) + "/launcher_refusal.png"));
}

TEST_F(PackageUpdateTest, ARetryKeepsTheCheckedFilesAndAsksOnlyForWhatIsMissing) {
    static std::atomic<int> bRequests;
    bRequests = 0;
    // Built by hand because MakeVersion writes two tables only. DRB is changed and DRC is new
    // against the shipped package, which makes the count of 2.
    const fs::path v = Root / "v1.1.0";
    WriteFile(v / "DRA.bytes", "table a 1");
    WriteFile(v / "DRB.bytes", "table b 8");
    WriteFile(v / "DRC.bytes", "table c 8");
    Platform::BuildPackage(v, "1.1.0", Keys.PrivateKey);
    Server->Publish(v, "1.1.0");
    Server->Files.erase("/1.1.0/DRC.bytes");
    Server->Custom = [](const httplib::Request& req, httplib::Response&) {
        if (req.path == "/1.1.0/DRB.bytes") ++bRequests;
        // False lets the request be answered from Files; this function only counts.
        return false;
    };
    Start();
    ASSERT_TRUE(BoxSays("Total count 2"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(BoxSays("Failed to download file : DRC.bytes"));
    EXPECT_EQ(ReadFile(PackageManager::IncomingFolder() / "DRB.bytes"), "table b 8") << "the checked file stays";
    EXPECT_FALSE(fs::exists(PackageManager::IncomingFolder() / "DRC.bytes")) << "the failed one does not";

    // The retry, and a later start, ask only for the file still missing.
    Server->Publish(v, "1.1.0");
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(BoxSays("Total count 1"));
    // The box is closed without pressing either button, so neither choice is carried out.
    UILoadMgr::Hide(UIDefine::UILoadTip);  // the player quits here
    Machine->Destroy();
    // The package manager's memory is reset here, so the count of 1 afterwards shows that DRB is
    // recognised from the files on disk.
    Start();
    ASSERT_TRUE(BoxSays("Total count 1"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    // One request over the first try, the retry and the new start together.
    EXPECT_EQ(bRequests, 1);
    EXPECT_EQ(PackageManager::Instance().CurrentVersion(), "1.1.0");
    EXPECT_EQ(TableB(), "table b 8");
    EXPECT_FALSE(fs::exists(PackageManager::IncomingFolder()));
}

// Once a version has run the game in a data folder, an older one found there is not played,
// though it is signed and newer than the shipped one; nor does the server get to install it.
TEST_F(PackageUpdateTest, AnInstalledPackageOlderThanOneAlreadyPlayedHereIsRefused) {
    InstallThroughTheRoad("1.2.0", "table b 12");
    // The two calls stand for a game that was really reached, and this is what records 1.2.0 as
    // played in the data folder.
    PackageManager::Instance().StartingGame();
    PackageManager::Instance().GameStarted();

    // Emptied first so that no file of 1.2.0 stays behind. The copy is signed with the right key
    // and its files are whole, so its age is the only ground for refusing it.
    fs::remove_all(PackageManager::InstalledFolder());
    fs::copy(MakeVersion("1.1.0", "table b 11"), PackageManager::InstalledFolder());
    Configure("");
    Platform::LogCapture log;
    Start();
    ASSERT_TRUE(BoxSays("已安装的更新包未被使用"));
    EXPECT_NE(BoxText().find("older than 1.2.0, already played in this data folder"), std::string::npos) << BoxText();
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
    EXPECT_EQ(TableB(), "table b 1");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "The installed package 1.1.0 is older than 1.2.0"));
    Machine->Destroy();

    Configure(Server->Url());
    // 1.1.0 is above the shipped 1.0.0 but below the played 1.2.0, so it is the played version
    // that decides. The old copy is still in the installed folder, so its box comes first and the
    // server's refusal second.
    Server->Publish(MakeVersion("1.1.0", "table b 11"), "1.1.0");
    Start();
    ASSERT_TRUE(BoxSays("已安装的更新包未被使用"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(BoxSays("更新包校验失败"));
    EXPECT_NE(BoxText().find("older than 1.2.0, already played in this data folder"), std::string::npos) << BoxText();
}

// A start that loaded the installed package's code and never reached the game: the next start
// sets that package aside, plays the shipped one, says so, and asks for the next update as usual.
TEST_F(PackageUpdateTest, APackageWhoseStartNeverReachedTheGameIsSetAside) {
    InstallThroughTheRoad("1.1.0", "table b 13");
    // Without GameStarted after it, the next start finds a launch that was begun and not
    // completed.
    PackageManager::Instance().StartingGame();  // and the process ends there
    Platform::LogCapture log;
    Start();
    ASSERT_TRUE(BoxSays("did not start last time"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "The installed package 1.1.0 did not start last time; it is set aside and the shipped package 1.0.0 plays."));
    Box()->UpdateButton()->Press();
    // The server still offers the version that did not start: it is not taken again.
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_TRUE(log.Contains("which did not start here and was set aside"));
    EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
    EXPECT_EQ(TableB(), "table b 1");
    EXPECT_TRUE(fs::exists(PackageManager::AsideFolder() / "DRB.bytes"));
    EXPECT_FALSE(fs::exists(PackageManager::InstalledFolder()));
    Machine->Destroy();

    // The next version comes as any update does, and a start that reaches the game keeps it.
    Server->Publish(MakeVersion("1.2.0", "table b 14"), "1.2.0");
    Start();
    ASSERT_TRUE(BoxSays("Total count 1"));
    EXPECT_EQ(BoxText().find("did not start"), std::string::npos);
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    PackageManager::Instance().StartingGame();
    // Completes the mark made by StartingGame, so the next start keeps 1.2.0 instead of setting it
    // aside.
    PackageManager::Instance().GameStarted();
    Machine->Destroy();
    Configure("");
    Start();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_EQ(TableB(), "table b 14");
    // The capture has been running since before the first start of this test, so it covers the
    // last one too.
    EXPECT_FALSE(log.Contains("The installed package 1.2.0 did not start"));
}

// The tables the game reads are the bytes checked when the package was picked: a file changed on
// disk afterwards is never read.
TEST_F(PackageUpdateTest, TheGameReadsTheCheckedBytesNotTheDiskAgain) {
    Configure("");
    Start();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    WriteFile(Shipped / "DRB.bytes", "table b swapped");
    // The swapped text has 15 bytes and the checked one 9, so the size alone tells them apart.
    EXPECT_EQ(GameLogic::ConfigSystem::LoadByteBuf("DRB.bytes").Size(), std::string("table b 1").size());
    // A table that the package does not have is an error, not an empty buffer.
    EXPECT_THROW(GameLogic::ConfigSystem::LoadByteBuf("DRZ.bytes"), GameLogic::ConfigError);
}

// Without anyone to answer, every box takes its safe choice at once: the installed package plays.
TEST_F(PackageUpdateTest, AnUnattendedStartAnswersEveryUpdateBoxAndPlaysWhatIsInstalled) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
    };
    const std::vector<Case> cases = {
        {"update found", [this] { Server->Publish(MakeVersion("1.1.0", "table b 15"), "1.1.0"); }},
        {"refused",
         [this] {
             Server->Publish(MakeVersion("1.1.0", "table b 16"), "1.1.0");
             Server->Set("/1.1.0/manifest.sig", std::string(64, 'x'));
         }},
        {"bad reply", [this] { Server->Set("/version", "<html>busy</html>"); }},
        {"no network",
         [this] {
             const std::string url = Server->Url();
             Server.reset();
             Configure(url);
         }},
    };
    Launcher::SetUnattended(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The no-network case destroys the server, so a new one is made for whichever case
        // follows.
        if (!Server) Server = std::make_unique<PatchServer>();
        Server->Files.clear();
        // Set for each case because a new server can have another port. It comes before Arrange,
        // since the no-network case configures the address itself.
        Configure(Server->Url());
        c.Arrange();
        // A new capture for each case, so the safe-choice line must come from this start and not
        // from an earlier one.
        Platform::LogCapture log;
        Start();
        ASSERT_TRUE(RunUntil([&] { return Arrived(); }, 4.0));
        EXPECT_EQ(Box(), nullptr);
        EXPECT_TRUE(log.Contains("answered with its safe choice"));
        EXPECT_EQ(PackageManager::Instance().CurrentFolder(), Shipped);
        EXPECT_EQ(TableB(), "table b 1");
        EXPECT_EQ(Quits, 0);
        Machine->Destroy();
    }
}

TEST_F(PackageUpdateTest, AStallTimeOutAboveAnHourIsKeptToAnHourBeforeItIsConverted) {
    // The value is written as 1e12 and reported in full as 1000000000000. The download must still
    // work with the limit of 3600 s in its place.
    Configure(Server->Url(), "1e12");
    Server->Publish(MakeVersion("1.1.0", "table b 17"), "1.1.0");
    Platform::LogCapture log;
    Start();
    ASSERT_TRUE(BoxSays("Total count 1"));
    Box()->UpdateButton()->Press();
    ASSERT_TRUE(RunUntil([&] { return Arrived(); }));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Package.StallTimeoutSeconds = 1000000000000 is above 3600 s"));
    EXPECT_EQ(TableB(), "table b 17");
}

TEST(PackageSizes, AnnouncedInMegabytesAtLeastOneTenthAndShownWithUnits) {
    // 20000 bytes are about 0.02 MB and would round to 0.0, so the lower limit of 0.1 applies, as
    // it does for 0 bytes.
    EXPECT_EQ(ProcedureCreateDownloader::SizeText(20000), "0.1");
    EXPECT_EQ(ProcedureCreateDownloader::SizeText(0), "0.1");
    EXPECT_EQ(ProcedureCreateDownloader::SizeText(64ull << 20), "64.0");
    // 5 times 2^40 divided by 2^20 is 5242880: this text stays in megabytes whatever the size,
    // while FormatByteSize moves up to TB for the same number. The ull is needed because the shift
    // does not fit an int.
    EXPECT_EQ(ProcedureCreateDownloader::SizeText(5ull << 40), "5242880.0");
    EXPECT_EQ(FormatByteSize(512), "512 B");
    EXPECT_EQ(FormatByteSize(1536), "1.50 KB");
    EXPECT_EQ(FormatByteSize(5ull << 40), "5.00 TB");
}

}  // namespace

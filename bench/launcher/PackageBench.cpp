// The package road's costs: the offline road from package init through the load of the game
// module (its 0.1 s wait, the verification of the shipped package and the module's checked load
// included, frames run on real time), and a 64 MiB download from a loopback patch server with
// frames at 60 a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/assets/PackageManager.h"
#include "platform/core/AppConfig.h"
#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/Procedure.h"
#include "src/launcher/Procedures.h"
#include "src/launcher/UILoad.h"
#include "tests/support/LocalHttpServer.h"

namespace {

namespace fs = std::filesystem;
using namespace GameMain;
using Platform::PackageManager;
using Clock = std::chrono::steady_clock;

// A scratch folder named after the process id, so that runs side by side do not share one, and a
// fresh key pair to sign with. The data folder is moved inside it, so installed packages go there
// and vanish with it.
struct Package {
    fs::path Root = fs::temp_directory_path() / ("emberhold-package-bench-" + std::to_string(getpid()));
    Platform::Ed25519Keys Keys = Platform::Ed25519Generate();
    Package() {
        fs::remove_all(Root);
        fs::create_directories(Root);
        Platform::SetLogLevel(Platform::LogLevel::Error);
        Platform::Paths::SetDataFolder(Root / "data");
    }
    ~Package() { fs::remove_all(Root); }
    // Gives the game the public half of Keys; packages must be built with the private half of the
    // same pair. The server text is pasted into the JSON as it is, so it must need no escaping. An
    // empty one stands for the offline road.
    void Configure(const std::string& server) {
        Platform::AppConfig::Instance().LoadText(R"({"Package":{"Server":")" + server + R"(","PublicKey":")" +
                                                 Platform::ToHex(Keys.PublicKey) + R"("}})");
    }
};

void OfflineRoad(benchmark::State& state) {
    Package package;
    package.Configure("");
    // The shipped tables of this build, signed with the bench's key.
    const fs::path shipped = package.Root / "shipped";
    // Works on a copy, because BuildPackage writes its manifest and signature into the folder it
    // is given.
    fs::copy(fs::path(EMBERHOLD_BINARY_DIR) / "assets" / "tables", shipped, fs::copy_options::recursive);
    Platform::BuildPackage(shipped, "1.0.0", package.Keys.PrivateKey);
    PackageManager::Instance().SetShippedFolder(shipped);
    // The module is loaded (hashed, checked, linked), but this process has its own game linked in and
    // hands over to nothing: a main module of another name stops the road at the hand-over.
    ProcedureLoadAssembly::CodeSettings().Enable = true;
    ProcedureLoadAssembly::CodeSettings().MainLogicAssemblyName = "Missing.so";
    Launcher::SetQuitHandler([] {});
    UILoadMgr::Initialize();
    for (auto _ : state) {
        // Every pass begins from a reset manager and a new procedure machine, so package init and
        // verification are paid each time.
        PackageManager::Instance().Reset();
        Platform::ProcedureManager machine("PackageBench");
        machine.Initialize(Platform::MakeProcedures<ProcedureInitPackage, ProcedureUpdateVersion, ProcedureInitResources, ProcedurePreload,
                                                    ProcedureLoadAssembly, ProcedureStartGame>(),
                           false);
        const auto start = Clock::now();
        auto last = start;
        machine.StartProcedure<ProcedureInitPackage>();
        while (dynamic_cast<ProcedureStartGame*>(machine.CurrentProcedure()) == nullptr) {
            // Each frame is given the real time since the one before, so waits inside the
            // procedures last as long as they would in play. There is no sleep between frames: the
            // loop spins until ProcedureStartGame is current.
            const auto now = Clock::now();
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            Platform::FrameLoop::Instance().RunFrames(1, dt);
            machine.Update(dt, dt);
        }
        // Taken before the teardown, so destroying the machine, hiding the UI and the two closing
        // frames are not counted.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        machine.Destroy();
        UILoadMgr::HideAll();
        Platform::FrameLoop::Instance().RunFrames(2, 1.0f / 60.0f);
    }
    // Read before the reset below, while the manifest is still loaded.
    state.counters["files"] = static_cast<double>(PackageManager::Instance().CurrentManifest().Files.size());
    PackageManager::Instance().Reset();
    // The shipped folder lies under the scratch folder, which is deleted on return, so the manager
    // must stop pointing at it.
    PackageManager::Instance().SetShippedFolder({});
}
BENCHMARK(OfflineRoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void Download64MiB(benchmark::State& state) {
    Package package;
    const fs::path shipped = package.Root / "shipped";
    fs::create_directories(shipped);
    // The shipped version holds one byte in a file that the next version lacks, so big.bytes is
    // the only content file the update has to fetch.
    std::ofstream(shipped / "a.bytes") << "a";
    Platform::BuildPackage(shipped, "1.0.0", package.Keys.PrivateKey);
    const fs::path next = package.Root / "next";
    fs::create_directories(next);
    std::string big(64u << 20, '\0');
    // A fixed formula, so every run serves the same bytes, and they vary instead of being 64 MiB
    // of zeros: index 0 gives 0 and index 1 gives 187.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
    std::ofstream(next / "big.bytes", std::ios::binary) << big;
    Platform::BuildPackage(next, "1.0.1", package.Keys.PrivateKey);
    // Reads in binary and whole, because the signature covers the exact bytes of the manifest.
    auto read = [](const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    TestSupport::LocalHttpServer server;
    const std::string manifest = read(next / "manifest.json"), signature = read(next / "manifest.sig");
    // The version answered here is also the folder in the three paths below, so they must change
    // together.
    server.Server.Get("/version", [](const httplib::Request&, httplib::Response& res) { res.set_content("1.0.1", "text/plain"); });
    server.Server.Get("/1.0.1/manifest.json", [&](const httplib::Request&, httplib::Response& res) { res.set_content(manifest, "application/json"); });
    server.Server.Get("/1.0.1/manifest.sig", [&](const httplib::Request&, httplib::Response& res) { res.set_content(signature, "application/octet-stream"); });
    server.Server.Get("/1.0.1/big.bytes", [&](const httplib::Request&, httplib::Response& res) { res.set_content(big, "application/octet-stream"); });
    server.Start();
    package.Configure(server.Url(""));
    PackageManager::Instance().SetShippedFolder(shipped);
    auto runFrames = [](auto done) {
        // Frames at 60 a second of real time.
        auto next = Clock::now();
        // Deadlines advance by a fixed step, so a frame's own work does not lengthen the interval
        // and a late frame is followed by one without sleep. Completion is noticed only between
        // frames, so a measured time can be up to about 17 ms too long.
        while (!done()) {
            Platform::FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
    };
    for (auto _ : state) {
        // Without this the second pass would find the file from the first already installed and
        // have nothing to download.
        fs::remove_all(PackageManager::InstalledFolder());
        PackageManager& manager = PackageManager::Instance();
        manager.Reset();
        manager.Initialize();
        bool ready = false;
        // The coroutine reaches its captures through this lambda object, so the lambda is a named
        // local that lives until the frames have seen the flag set.
        auto prepare = [&]() -> Platform::Task<void> {
            auto version = co_await manager.RequestPackageVersion(60);
            co_await manager.UpdatePackageManifest(version.Version, 60);
            ready = true;
        };
        Platform::Forget(prepare(), "bench");
        runFrames([&] { return ready; });
        Platform::PackageDownloader& downloader = manager.CreateResourceDownloader();
        bool done = false;
        auto download = [&]() -> Platform::Task<void> {
            co_await downloader.BeginDownload();
            done = true;
        };
        // The clock starts here, so the version and manifest requests are left out and only the
        // download is timed.
        const auto start = Clock::now();
        Platform::Forget(download(), "bench");
        runFrames([&] { return done; });
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        // The flag says only that the coroutine ended; the status tells whether the files arrived.
        if (downloader.Status() != Platform::PackageOperationStatus::Succeed) state.SkipWithError("the download failed");
        // Half a second would give 128. The counter is overwritten in each pass, so the last one
        // is reported.
        state.counters["MiB_per_s"] = 64.0 / seconds;
    }
    PackageManager::Instance().Reset();
    PackageManager::Instance().SetShippedFolder({});
}
BENCHMARK(Download64MiB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

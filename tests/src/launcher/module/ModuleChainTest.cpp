// The launcher as the game runs it: this program holds the platform and the launcher but no game;
// the chain loads the built game module from the build's signed package and hands over to it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/emberhold/Requests.h"
#include "platform/assets/PackageManager.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/Fsm.h"
#include "platform/framework/Procedure.h"
#include "platform/framework/Settings.h"
#include "src/launcher/Procedures.h"

namespace {

namespace fs = std::filesystem;
using namespace GameMain;
constexpr float Dt = 1.0f / 60.0f;

TEST(ModuleChain, LoadsTheVerifiedModuleFromThePackageAndHandsOver) {
    const fs::path data = fs::temp_directory_path() / ("emberhold-module-chain-" + std::to_string(getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    Platform::Paths::SetDataFolder(data);
    Platform::Paths::SetAssetRoot(fs::path(EMBERHOLD_BINARY_DIR) / "assets");
    Platform::SetLogLevel(Platform::LogLevel::Warning);
    Platform::EngineOptions options;
    options.Headless = true;
    options.Seed = 3;
    options.AssetFolder = fs::path(EMBERHOLD_BINARY_DIR) / "assets";
    ASSERT_TRUE(Platform::Engine::Start(options));
    ASSERT_TRUE(Platform::LoadedCodeModules::All().empty()) << "no game is linked into this program";

    Platform::LogCapture log;
    int handedOver = 0, failed = 0;
    ASSERT_TRUE(Launcher::Start([&] { ++handedOver; }, [&] { ++failed; }));
    for (float seconds = 0.0f; handedOver == 0 && failed == 0 && seconds < 20.0f; seconds += Dt) {
        Platform::FrameLoop::Instance().RunFrames(1, Dt);
    }
    ASSERT_EQ(handedOver, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(log.Contains("Code module GameLogic loaded from the verified GameLogic.so"));
    EXPECT_TRUE(log.Contains("Entrance GameApp"));
    EXPECT_FALSE(Platform::FsmManager::Instance().Has(Launcher::MachineName));

    // The module came from the package in play, which lists it.
    const Platform::PackageManager& packages = Platform::PackageManager::Instance();
    ASSERT_NE(packages.CurrentManifest().Find("GameLogic.so"), nullptr);
    ASSERT_NE(Launcher::GameModule(), nullptr);
    EXPECT_EQ(Launcher::GameModule()->Name, "GameLogic");
    ASSERT_EQ(Platform::LoadedCodeModules::All().size(), 1u);
    // It is mapped from its sealed in-memory copy, never from the package folder, and the package
    // no longer holds a copy of its own.
    std::ifstream maps("/proc/self/maps");
    const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    EXPECT_NE(mapped.find("memfd:GameLogic.so"), std::string::npos);
    EXPECT_EQ(mapped.find("tables/GameLogic.so"), std::string::npos);
    EXPECT_FALSE(packages.File("GameLogic.so").has_value());

    // The game runs on this program's one frame loop and procedure machine: role select is up.
    Platform::FrameLoop::Instance().RunFrames(30, Dt);
    const Platform::ProcedureBase* current = Platform::ProcedureManager::Instance().CurrentProcedure();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Platform::TypeFullName(typeid(*current)), "GameLogic.ProcedureMenu");
    EXPECT_TRUE(Platform::SettingStore::Instance().IsStarted());

    // The harness entry points answer through the class table; a wrong argument is refused.
    int code = -1;
    EXPECT_TRUE(Launcher::InvokeGame(HarnessEntry::Battle, HarnessEntry::ExitCode, {std::any(&code)}));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(Launcher::InvokeGame(HarnessEntry::Battle, HarnessEntry::Start, {std::any(7)}));
    EXPECT_FALSE(Launcher::InvokeGame("NoSuchType", "Start"));

    Platform::FrameLoop::Instance().Shutdown();
    Platform::SettingStore::Instance().Stop();
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace

// Saving and loading a settings file of 1,000 entries (no fsync: the figure is the game's own work).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/AppConfig.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/DefaultSettingHelper.h"
#include "src/runtime/setting/SettingFile.h"

namespace {

namespace fs = std::filesystem;

// Declared ahead of the settings helper in both benchmarks, so it is built first and destroyed
// last: the folder and key are there before the helper is made, and the files go only after it is
// gone.
struct BenchFolder {
    fs::path Path;
    BenchFolder() {
        // The process id keeps two runs at the same time out of each other's folder.
        Path = fs::temp_directory_path() / ("emberhold-settings-bench-" + std::to_string(getpid()));
        fs::create_directories(Path);
        // The final 1 replaces a key already in the environment, and Reset comes after it so that
        // it runs with this key in place.
        setenv(Platform::AppConfig::CipherKeyVariable, "0123456789abcdefghijklmnopqrstuv", 1);
        GameLogic::CipherManager::Reset();
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(Path, ec);
    }
};

void Fill(GameLogic::DefaultSettingHelper& helper) {
    for (int i = 0; i < 1000; ++i) {
        helper.SetString("Setting.Entry" + std::to_string(i), "{\"Value\":" + std::to_string(i * 31) + ",\"Name\":\"条目\"}");
    }
}

void SettingsSave1000(benchmark::State& state) {
    BenchFolder folder;
    bool sync = state.range(0) != 0;
    GameLogic::SettingFile::Options().SyncToDisk = sync;
    GameLogic::DefaultSettingHelper helper(folder.Path / "Settings.dat");
    Fill(helper);
    for (auto _ : state) {
        if (!helper.Save()) state.SkipWithError("save failed");
    }
    // The options are static and outlive this run, so the Arg(0) case must not leave syncing off
    // for whatever runs next.
    GameLogic::SettingFile::Options().SyncToDisk = true;
}
BENCHMARK(SettingsSave1000)->Arg(0)->Arg(1)->ArgName("fsync")->Unit(benchmark::kMillisecond);

void SettingsLoad1000(benchmark::State& state) {
    BenchFolder folder;
    GameLogic::SettingFile::Options().SyncToDisk = false;
    {
        // The block destroys the writer before the reader opens the same path. Fill is not called
        // on the reader.
        GameLogic::DefaultSettingHelper writer(folder.Path / "Settings.dat");
        Fill(writer);
        writer.Save();
    }
    GameLogic::SettingFile::Options().SyncToDisk = true;
    GameLogic::DefaultSettingHelper helper(folder.Path / "Settings.dat");
    for (auto _ : state) {
        if (!helper.Load()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(helper.Count());
    }
}
BENCHMARK(SettingsLoad1000)->Unit(benchmark::kMillisecond);

}  // namespace

// Whole battles through the game executable's battle harness (release build): how many simulated
// seconds level 1 runs per wall-clock second, and the frame time while 200 enemies stay alive.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

nlohmann::json RunHarness(const std::string& args, const std::string& tag) {
    fs::path dir = fs::path(EMBERHOLD_BINARY_DIR) / "bench-harness" / tag;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fs::path report = dir / "report.json";
    std::string command = (fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold").string() + " --headless --assets " +
                          (fs::path(EMBERHOLD_BINARY_DIR) / "assets").string() + " --data-dir " +
                          (dir / "data").string() + " " + args + " --report " + report.string() + " >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return nullptr;
    std::ifstream in(report);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

void BM_HarnessLevel1SimulatedSpeed(benchmark::State& state) {
    double sim = 0.0, wall = 0.0;
    for (auto _ : state) {
        auto report = RunHarness("--battle Warrior:classical:1 --seed 1", "level1");
        if (!report.is_object()) {
            state.SkipWithError("the harness run failed");
            return;
        }
        sim += report["simulatedSeconds"].get<double>();
        wall += report["wallClockMs"].get<double>() / 1000.0;
    }
    state.counters["sim_per_wall"] = wall > 0.0 ? sim / wall : 0.0;
    state.counters["sim_seconds"] = sim / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HarnessLevel1SimulatedSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HarnessStress200FrameTime(benchmark::State& state) {
    double mean = 0.0, worst = 0.0;
    for (auto _ : state) {
        auto report = RunHarness("--battle Warrior:classical:1 --seed 1 --stress 200", "stress");
        if (!report.is_object() || !report.contains("stressFrameMsMean")) {
            state.SkipWithError("the harness run failed");
            return;
        }
        mean += report["stressFrameMsMean"].get<double>();
        worst = std::max(worst, report["stressFrameMsMax"].get<double>());
    }
    state.counters["frame_ms_mean"] = mean / static_cast<double>(state.iterations());
    state.counters["frame_ms_max"] = worst;
}
BENCHMARK(BM_HarnessStress200FrameTime)->Unit(benchmark::kMillisecond)->Iterations(1);

// The tower at level 30 with the Thunder altar and a level-50 warrior in Mythic items: the median
// frame time while the largest wave runs.
void BM_HarnessTowerLargestWaveThunder(benchmark::State& state) {
    fs::path build = fs::path(EMBERHOLD_BINARY_DIR) / "bench-harness" / "tower-build.json";
    fs::create_directories(build.parent_path());
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({10000 + 100 * slot + 6, "Mythic", 50});
    std::ofstream(build) << nlohmann::json{{"items", items}}.dump();
    double median = 0.0;
    for (auto _ : state) {
        auto report = RunHarness("--battle Warrior:tower:30 --seed 1 --altar Thunder --role-level 50 --build " +
                                     build.string(),
                                 "tower");
        if (!report.is_object() || !report.contains("largestWaveFrameMsMedian")) {
            state.SkipWithError("the harness run failed or never reached the largest wave");
            return;
        }
        median += report["largestWaveFrameMsMedian"].get<double>();
        state.counters["frames"] = report["largestWaveFrames"].get<double>();
    }
    state.counters["frame_ms_median"] = median / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HarnessTowerLargestWaveThunder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

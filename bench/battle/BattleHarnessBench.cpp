// Whole battles through the game executable's battle harness (release build): how many simulated
// seconds level 1 runs per wall-clock second and how long the whole process takes, the frame
// time while 200 enemies (with and without 500 live projectiles) or 800 enemies stay alive, and
// the frame time of the tower's largest wave.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>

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

// User and system time of the waited-for child processes so far, in milliseconds.
double ChildrenCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// process_ms is the wall time of the whole process (through the shell that starts it), process_cpu_ms
// its processor time, all threads (a figure a loaded machine inflates far less).
void BM_HarnessLevel1SimulatedSpeed(benchmark::State& state) {
    double sim = 0.0, wall = 0.0, process = 0.0, cpu = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ChildrenCpuMs();
        auto report = RunHarness("--battle Warrior:classical:1 --seed 1", "level1");
        process += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        cpu += ChildrenCpuMs() - cpuStart;
        if (!report.is_object()) {
            state.SkipWithError("the harness run failed");
            return;
        }
        sim += report["simulatedSeconds"].get<double>();
        wall += report["wallClockMs"].get<double>() / 1000.0;
    }
    state.counters["sim_per_wall"] = wall > 0.0 ? sim / wall : 0.0;
    state.counters["sim_seconds"] = sim / static_cast<double>(state.iterations());
    state.counters["process_ms"] = process / static_cast<double>(state.iterations());
    state.counters["process_cpu_ms"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HarnessLevel1SimulatedSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

// One stress minute; the counters are the harness's own frame-time figures and the counts it held.
void StressRun(benchmark::State& state, const std::string& args, const std::string& tag,
               const std::string& battle = "--battle Warrior:classical:1 --seed 1") {
    nlohmann::json report;
    for (auto _ : state) {
        report = RunHarness(battle + " " + args, tag);
        if (!report.is_object() || !report.contains("stressFrameMsMedian")) {
            state.SkipWithError("the harness run failed");
            return;
        }
    }
    for (const char* key : {"stressFrameMsMean", "stressFrameMsMedian", "stressFrameMsP99", "stressFrameMsMax",
                            "stressLiveEnemiesMin", "stressLiveProjectilesMean", "stressLiveProjectilesMin"})
        state.counters[std::string(key).substr(6)] = report[key].get<double>();
}

void BM_HarnessStress200Projectiles500(benchmark::State& state) {
    StressRun(state, "--stress 200 --projectiles 500", "stress200x500");
}
BENCHMARK(BM_HarnessStress200Projectiles500)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HarnessStress200(benchmark::State& state) { StressRun(state, "--stress 200", "stress200"); }
BENCHMARK(BM_HarnessStress200)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every enemy an elite: each hit reaches every slow-on-hit listener.
void BM_HarnessStress200Elite(benchmark::State& state) { StressRun(state, "--stress 200 --elite", "stress200elite"); }
BENCHMARK(BM_HarnessStress200Elite)->Unit(benchmark::kMillisecond)->Iterations(1);
// The same with a level-25 warrior build: its skill handles listen to every hit and cast.
void BM_HarnessStress200WarriorBuild(benchmark::State& state) {
    const std::string build = std::string(EMBERHOLD_SOURCE_DIR) + "/tests/e2e/builds/Warrior_25.json";
    StressRun(state, "--stress 200 --role-level 25 --build " + build, "stress200warrior");
}
BENCHMARK(BM_HarnessStress200WarriorBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HarnessStress800(benchmark::State& state) { StressRun(state, "--stress 800", "stress800"); }
BENCHMARK(BM_HarnessStress800)->Unit(benchmark::kMillisecond)->Iterations(1);

// How the crowd's frame grows with its size: 200, 800 and 1,600 enemies one after the other in one
// run, their medians and the ratios of each step (a crowd that costs more than linear shows here).
void BM_HarnessCrowdScaling(benchmark::State& state) {
    double ms[3] = {};
    const int sizes[3] = {200, 800, 1600};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(sizes[i]);
            auto report = RunHarness("--battle Warrior:classical:1 --seed 1 --stress " + n, "crowd" + n);
            if (!report.is_object() || !report.contains("stressFrameMsMedian")) {
                state.SkipWithError("the harness run failed");
                return;
            }
            ms[i] = report["stressFrameMsMedian"].get<double>();
        }
    }
    state.counters["median200"] = ms[0];
    state.counters["median800"] = ms[1];
    state.counters["median1600"] = ms[2];
    state.counters["ratio800to200"] = ms[0] > 0.0 ? ms[1] / ms[0] : 0.0;
    state.counters["ratio1600to800"] = ms[1] > 0.0 ? ms[2] / ms[1] : 0.0;
}
BENCHMARK(BM_HarnessCrowdScaling)->Unit(benchmark::kMillisecond)->Iterations(1);

// 200 enemies around a level-25 two-sword whose automatic volley, whirl zones and sword zones keep
// many projectiles and zones alive.
void BM_HarnessStress200TwoSwordSkills(benchmark::State& state) {
    fs::path build = fs::path(EMBERHOLD_BINARY_DIR) / "bench-harness" / "twosword-build.json";
    fs::create_directories(build.parent_path());
    std::ofstream(build) << R"({"skills": [[4000, 3], [4009, 3], [4013, 1], [4014, 1], [4015, 1], [4004, 2],
        [4094, 1], [4016, 3], [4020, 1], [4021, 1], [4097, 2], [4042, 2], [4043, 1], [4053, 1], [4054, 2]]})";
    StressRun(state, "--stress 200 --role-level 25 --build " + build.string(), "stress200twosword",
              "--battle TwoSword:classical:1 --seed 1");
}
BENCHMARK(BM_HarnessStress200TwoSwordSkills)->Unit(benchmark::kMillisecond)->Iterations(1);

// The tower with the Thunder altar and a level-50 warrior in Mythic items: the median frame time
// while the largest wave runs with enemies alive. At level 30 that build kills each enemy as it
// appears; at level 120 it fights through the wave for about 40 s, the wave's enemies coming one
// spawn marker at a time, so the counters also give the enemies alive over the measured frames.
void BM_HarnessTowerLargestWaveThunder(benchmark::State& state) {
    fs::path build = fs::path(EMBERHOLD_BINARY_DIR) / "bench-harness" / "tower-build.json";
    fs::create_directories(build.parent_path());
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({10000 + 100 * slot + 6, "Mythic", 50});
    std::ofstream(build) << nlohmann::json{{"items", items}}.dump();
    double median = 0.0;
    for (auto _ : state) {
        auto report = RunHarness("--battle Warrior:tower:120 --seed 1 --altar Thunder --role-level 50 --build " +
                                     build.string(),
                                 "tower");
        if (!report.is_object() || !report.contains("largestWaveFrameMsMedian")) {
            state.SkipWithError("the harness run failed or never reached the largest wave");
            return;
        }
        median += report["largestWaveFrameMsMedian"].get<double>();
        state.counters["frames"] = report["largestWaveFrames"].get<double>();
        state.counters["live_mean"] = report["largestWaveLiveMean"].get<double>();
        state.counters["live_most"] = report["largestWaveLiveMost"].get<double>();
    }
    state.counters["frame_ms_median"] = median / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HarnessTowerLargestWaveThunder)->Unit(benchmark::kMillisecond)->Iterations(3);

// A level-25 sword-and-shield role whose whirl strikes 200 stress enemies (a 100-slot query each
// strike), with its thrown shield and energy buff: the harness's frame-time figures.
void BM_HarnessStress200SwordShieldWhirl(benchmark::State& state) {
    fs::path build = fs::path(EMBERHOLD_BINARY_DIR) / "bench-harness" / "swordshield-build.json";
    fs::create_directories(build.parent_path());
    std::ofstream(build) << nlohmann::json{{"skills", {{5000, 5}, {5009, 5}, {5013, 3}, {5027, 5}, {5031, 3}, {5025, 1},
                                                       {5045, 3}}}}
                                .dump();
    nlohmann::json report;
    for (auto _ : state) {
        report = RunHarness("--battle SwordShield:classical:1 --seed 1 --stress 200 --role-level 25 --build " +
                                build.string(),
                            "stress200-swordshield");
        if (!report.is_object() || !report.contains("stressFrameMsMedian")) {
            state.SkipWithError("the harness run failed");
            return;
        }
    }
    for (const char* key : {"stressFrameMsMean", "stressFrameMsMedian", "stressFrameMsP99", "stressFrameMsMax",
                            "stressLiveEnemiesMin"})
        state.counters[std::string(key).substr(6)] = report[key].get<double>();
    if (report.contains("skills") && report["skills"].contains("5009"))
        state.counters["whirl_casts"] = report["skills"]["5009"]["casts"].get<double>();
}
BENCHMARK(BM_HarnessStress200SwordShieldWhirl)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

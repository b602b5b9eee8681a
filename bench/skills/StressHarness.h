#pragma once
// One run of the battle harness's stress minute (200 enemies kept alive) for a skill bench: the
// build written to a fresh folder, the game run on it, the frame figures and the named skills' casts
// reported as counters. Returns the report (null when the run failed; the state then says why).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace StressHarness {

inline nlohmann::json Run(benchmark::State& state, const std::string& tag, const std::string& battle, int roleLevel,
                          const nlohmann::json& build, std::initializer_list<const char*> castsOf) {
    namespace fs = std::filesystem;
    nlohmann::json report;
    for (auto _ : state) {
        const fs::path dir = fs::path(EMBERHOLD_BINARY_DIR) / "bench-harness" / tag;
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        const fs::path file = dir / "build.json";
        std::ofstream(file) << build.dump();
        const fs::path out = dir / "report.json";
        const std::string command = (fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold").string() +
                                    " --headless --assets " + (fs::path(EMBERHOLD_BINARY_DIR) / "assets").string() +
                                    " --data-dir " + (dir / "data").string() + " --battle " + battle +
                                    " --seed 1 --stress 200 --role-level " + std::to_string(roleLevel) + " --build " +
                                    file.string() + " --report " + out.string() + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the harness run failed");
            return nullptr;
        }
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        report = nlohmann::json::parse(text.str(), nullptr, false);
    }
    if (!report.is_object() || !report.contains("stressFrameMsMedian")) {
        state.SkipWithError("no stress figures in the report");
        return nullptr;
    }
    for (const char* key : {"stressFrameMsMean", "stressFrameMsMedian", "stressFrameMsP99", "stressFrameMsMax"})
        state.counters[key] = report[key].get<double>();
    for (const char* id : castsOf)
        if (report["skills"].contains(id)) state.counters[std::string("casts_") + id] = report["skills"][id]["casts"];
    return report;
}

}  // namespace StressHarness

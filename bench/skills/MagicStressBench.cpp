// A magic role under the harness's stress minute (200 enemies kept alive): with a build whose storm
// keeps pulsing and whose marks keep detonating, beside the same role with its basic attack only.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

fs::path Folder(const std::string& tag) {
    fs::path dir = fs::path(EMBERHOLD_BINARY_DIR) / "bench-harness" / tag;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

// Level-25 Epic items in every slot; with skills, the storm, the marks and the strikes.
fs::path WriteBuild(const fs::path& dir, bool skills) {
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({30000 + 100 * slot + 3, "Epic", 25});
    nlohmann::json build{{"items", items}};
    if (skills)
        build["skills"] = nlohmann::json::array({{3000, 1}, {3001, 3}, {3006, 1}, {3002, 1}, {3007, 3}, {3010, 2},
                                                 {3027, 3}, {3028, 1}, {3024, 3}, {3087, 2}, {3037, 3}, {3076, 2}});
    fs::path file = dir / "build.json";
    std::ofstream(file) << build.dump();
    return file;
}

void MagicStress(benchmark::State& state, bool skills, const std::string& tag) {
    nlohmann::json report;
    for (auto _ : state) {
        const fs::path dir = Folder(tag);
        const fs::path out = dir / "report.json";
        const std::string command = (fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold").string() +
                                    " --headless --assets " + (fs::path(EMBERHOLD_BINARY_DIR) / "assets").string() +
                                    " --data-dir " + (dir / "data").string() +
                                    " --battle Magic:classical:15 --seed 1 --stress 200 --role-level 25 --build " +
                                    WriteBuild(dir, skills).string() + " --report " + out.string() + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("the harness run failed");
            return;
        }
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        report = nlohmann::json::parse(text.str(), nullptr, false);
    }
    if (!report.is_object() || !report.contains("stressFrameMsMedian")) {
        state.SkipWithError("no stress figures in the report");
        return;
    }
    for (const char* key : {"stressFrameMsMean", "stressFrameMsMedian", "stressFrameMsP99", "stressFrameMsMax"})
        state.counters[key] = report[key].get<double>();
    for (const char* id : {"3027", "3024"})
        if (report["skills"].contains(id)) state.counters[std::string("casts_") + id] = report["skills"][id]["casts"];
}

void BM_MagicStress200Skills(benchmark::State& state) { MagicStress(state, true, "magic_skills"); }
BENCHMARK(BM_MagicStress200Skills)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MagicStress200BasicOnly(benchmark::State& state) { MagicStress(state, false, "magic_basic"); }
BENCHMARK(BM_MagicStress200BasicOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

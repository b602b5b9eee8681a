// A summoner under the harness's stress minute (200 enemies kept alive) with a build that holds as
// many creatures as a build can: shades from the basic attack, skeletons at their raised cap, the
// strike skill's creatures and the knights.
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

// Level-50 Mythic items in every slot (creatures inherit enough to live among 200 enemies), and the
// creature skills of a level-50 role: shades, skeletons at their raised cap, the strike skill's
// creatures, knights, and the nova that pushes the crowd off them.
fs::path WriteBuild(const fs::path& dir) {
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({70000 + 100 * slot + 6, "Mythic", 50});
    nlohmann::json build{{"items", items}};
    build["skills"] = nlohmann::json::array({{6000, 5}, {6001, 3}, {6005, 5}, {6006, 3}, {6007, 3}, {6023, 5},
                                             {6026, 3}, {6027, 3}, {6050, 5}, {6051, 3}, {6038, 3}});
    fs::path file = dir / "build.json";
    std::ofstream(file) << build.dump();
    return file;
}

void SummonStress(benchmark::State& state, const std::string& tag) {
    nlohmann::json report;
    for (auto _ : state) {
        const fs::path dir = Folder(tag);
        const fs::path out = dir / "report.json";
        const std::string command = (fs::path(EMBERHOLD_BINARY_DIR) / "bin" / "emberhold").string() +
                                    " --headless --assets " + (fs::path(EMBERHOLD_BINARY_DIR) / "assets").string() +
                                    " --data-dir " + (dir / "data").string() +
                                    " --battle Summon:classical:15 --seed 1 --stress 200 --role-level 50 --build " +
                                    WriteBuild(dir).string() + " --report " + out.string() + " >/dev/null 2>&1";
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
    for (const char* id : {"6005", "6023", "6050"})
        if (report["skills"].contains(id)) state.counters[std::string("casts_") + id] = report["skills"][id]["casts"];
    if (report.contains("stressLiveCreaturesMean")) state.counters["creaturesMean"] = report["stressLiveCreaturesMean"].get<double>();
}

void BM_SummonStress200Creatures(benchmark::State& state) { SummonStress(state, "summon_creatures"); }
BENCHMARK(BM_SummonStress200Creatures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

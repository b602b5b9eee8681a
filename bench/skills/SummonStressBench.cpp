// A summoner under the harness's stress minute (200 enemies kept alive) with a build that holds as
// many creatures as a build can: shades from the basic attack, skeletons at their raised cap, the
// strike skill's creatures and the knights.
#include "bench/skills/StressHarness.h"

namespace {

// Level-50 Mythic items in every slot (creatures inherit enough to live among 200 enemies), and the
// creature skills of a level-50 role: shades, skeletons at their raised cap, the strike skill's
// creatures, knights, and the nova that pushes the crowd off them.
nlohmann::json Build() {
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({70000 + 100 * slot + 6, "Mythic", 50});
    return {{"items", items},
            {"skills", nlohmann::json::array({{6000, 5}, {6001, 3}, {6005, 5}, {6006, 3}, {6007, 3}, {6023, 5},
                                              {6026, 3}, {6027, 3}, {6050, 5}, {6051, 3}, {6038, 3}})}};
}

void BM_SummonStress200Creatures(benchmark::State& state) {
    const nlohmann::json report =
        StressHarness::Run(state, "summon_creatures", "Summon:classical:15", 50, Build(), {"6005", "6023", "6050"});
    if (report.is_object() && report.contains("stressLiveCreaturesMean"))
        state.counters["creaturesMean"] = report["stressLiveCreaturesMean"].get<double>();
}
BENCHMARK(BM_SummonStress200Creatures)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

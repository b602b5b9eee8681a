// A magic role under the harness's stress minute (200 enemies kept alive): with a build whose storm
// keeps pulsing and whose marks keep detonating, beside the same role with its basic attack only.
#include "bench/skills/StressHarness.h"

namespace {

// Level-25 Epic items in every slot; with skills, the storm, the marks and the strikes.
nlohmann::json Build(bool skills) {
    nlohmann::json items = nlohmann::json::array();
    for (int slot = 0; slot < 10; ++slot) items.push_back({30000 + 100 * slot + 3, "Epic", 25});
    nlohmann::json build{{"items", items}};
    if (skills)
        build["skills"] = nlohmann::json::array({{3000, 1}, {3001, 3}, {3006, 1}, {3002, 1}, {3007, 3}, {3010, 2},
                                                 {3027, 3}, {3028, 1}, {3024, 3}, {3087, 2}, {3037, 3}, {3076, 2}});
    return build;
}

void MagicStress(benchmark::State& state, bool skills, const std::string& tag) {
    StressHarness::Run(state, tag, "Magic:classical:15", 25, Build(skills), {"3027", "3024"});
}

void BM_MagicStress200Skills(benchmark::State& state) { MagicStress(state, true, "magic_skills"); }
BENCHMARK(BM_MagicStress200Skills)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MagicStress200BasicOnly(benchmark::State& state) { MagicStress(state, false, "magic_basic"); }
BENCHMARK(BM_MagicStress200BasicOnly)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

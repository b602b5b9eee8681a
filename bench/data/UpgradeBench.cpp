// One enhance step of the role in play with its save (the enhance screen repeats it while its
// button is held), on a role with a full backpack and ten worn slots.
#include <benchmark/benchmark.h>

#include "bench/data/RoleBench.h"
#include "src/data/PlayerData.h"

namespace {

using namespace GameLogic;

void EnhanceLevelUpStep(benchmark::State& state) {
    BenchSupport::RoleBench bench;
    PlayerData::RoleData = bench.Role;
    RoleData& role = *bench.Role;
    role.PropData.insert_or_assign(PropType::Gold, int64_t{1} << 60);
    role.PropData.insert_or_assign(PropType::CommonMat, int64_t{1} << 60);
    int steps = 0;
    for (auto _ : state) {
        int32_t& level = role.EnhanceData->EquipEnhanceData[EquipType::Weapon];
        if (level >= EnhanceData::MaxEnhanceLevel) level = 0;
        if (role.EnhanceData->EnhanceLevelUp(EquipType::Weapon, PropType::CommonMat) != 2) state.SkipWithError("step refused");
        ++steps;
    }
    PlayerData::RoleData.reset();
    state.counters["steps"] = steps;
}
BENCHMARK(EnhanceLevelUpStep)->Unit(benchmark::kMillisecond);

}  // namespace

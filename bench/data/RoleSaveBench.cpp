// Saving and loading a role whose backpack is full (110 items) and whose ten slots are worn; no
// fsync, so the figure is the game's own work (JSON, cipher, file write).
#include <benchmark/benchmark.h>

#include "bench/data/RoleBench.h"
#include "src/data/SettingExtension.h"

namespace {

using BenchSupport::RoleBench;
using namespace GameLogic;

void RoleSaveFullBackpack(benchmark::State& state) {
    RoleBench bench;
    for (auto _ : state) {
        if (!bench.Role->ResaveData(true, false)) state.SkipWithError("save failed");
    }
}
BENCHMARK(RoleSaveFullBackpack)->Unit(benchmark::kMillisecond);

void RoleLoadFullBackpack(benchmark::State& state) {
    RoleBench bench;
    for (auto _ : state) {
        // A new start each time, so the role file is read, deciphered and parsed.
        bench.Start();
        auto roles = SettingExtension::GetRolesData(Platform::SettingStore::Instance());
        if (roles.size() != 1 || roles[0]->EquipData->BackpackItems.size() != 110) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(roles);
    }
}
BENCHMARK(RoleLoadFullBackpack)->Unit(benchmark::kMillisecond);

}  // namespace

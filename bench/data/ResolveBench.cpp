// Resolving every marked item of a full backpack (110 items) with its one save of the role file;
// no fsync, so the figure is the game's own work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/AppConfig.h"
#include "platform/framework/Settings.h"
#include "bench/data/BenchSaveFolder.h"
#include "src/config/ConfigSystem.h"
#include "src/config/TableCodec.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"

namespace {

namespace fs = std::filesystem;
using namespace GameLogic;

// Owns the save folder through its base, and keeps the marked items apart from the role so that
// the backpack can be refilled for each pass.
struct ResolveBenchSetup : BenchData::BenchSaveFolder {
    std::shared_ptr<RoleData> Role;
    std::vector<EquipData::ItemPtr> Items;

    ResolveBenchSetup() : BenchSaveFolder("resolve-bench") {
        auto equipBytes = BenchData::EquipRows(0);
        nlohmann::ordered_json props = nlohmann::ordered_json::array();
        for (int type : {1, 2, 3, 4, 27}) {
            nlohmann::ordered_json row = FindTableCodec("DRPropDataTable")->DefaultRow();
            row["Type"] = type;
            row["Name"] = "材料";
            props.push_back(row);
        }
        auto propBytes = CompileRowsOrThrow("DRPropDataTable", props);
        // Captures copies of both byte vectors, because the source is still installed after this
        // constructor returns. Other tables are answered with nullopt.
        ConfigSystem::SetFileSource([=](const std::string& file) -> std::optional<std::vector<uint8_t>> {
            if (file == FindTableCodec("DREquipTable")->FileName) return equipBytes;
            if (file == FindTableCodec("DRPropDataTable")->FileName) return propBytes;
            return std::nullopt;
        });
        ConfigSystem::Instance().Load();
        Start();
        Role = RoleData::CreateRole(RoleCareer::Warrior, Platform::DateTime::Now());
        PlayerData::RoleData = Role;
        PlayerData::PropertyManager = std::make_shared<RolePropertyManager>();
        // Ids cycle through 100 to 109 and qualities through 1 to 6, so the backpack is a mix:
        // item 13 gets id 103, quality 2 and Attack 133. Each one is marked, so a single
        // ResolveEquips call has to empty the backpack.
        for (int i = 0; i < EquipData::BackpackCapacity; ++i) {
            auto item = std::make_shared<EquipData::EquipItemData>();
            item->EquipId = 100 + i % 10;
            item->Quality = static_cast<EquipQuality>(1 + i % 6);
            item->EquipLevel = 40;
            item->PropertyValues.insert_or_assign(PropertyType::Attack, 120.0f + static_cast<float>(i));
            item->PropertyValues.insert_or_assign(PropertyType::Critical, 3.5f);
            item->PropertyValues.insert_or_assign(PropertyType::Health, 410.0f);
            item->PropertyValues.insert_or_assign(PropertyType::Dodge, 2.5f);
            item->CanResolve(true);
            Items.push_back(item);
        }
    }
    // PlayerData's static pointers would otherwise keep the role and manager alive into the next
    // benchmark. This body runs before the base's destructor.
    ~ResolveBenchSetup() {
        PlayerData::RoleData.reset();
        PlayerData::PropertyManager.reset();
    }
};

void ResolveMarkedFullBackpack(benchmark::State& state) {
    ResolveBenchSetup bench;
    for (auto _ : state) {
        state.PauseTiming();
        // Copies the pointers, so Items stays complete while resolving empties the backpack. The
        // same item objects return in every pass, and the refill is kept out of the time.
        bench.Role->EquipData->BackpackItems = bench.Items;
        state.ResumeTiming();
        bench.Role->ResolveEquips();
        // A pass that left items behind did less work than the figure claims, so it is reported as
        // an error.
        if (!bench.Role->EquipData->BackpackItems.empty()) state.SkipWithError("items left");
    }
}
BENCHMARK(ResolveMarkedFullBackpack)->Unit(benchmark::kMillisecond);

}  // namespace

// Saving and loading a role whose backpack is full (110 items) and whose ten slots are worn; no
// fsync, so the figure is the game's own work (JSON, cipher, file write).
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
#include "src/data/RoleData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"

namespace {

namespace fs = std::filesystem;
using namespace GameLogic;

struct RoleBench : BenchData::BenchSaveFolder {
    std::shared_ptr<RoleData> Role;

    RoleBench() : BenchSaveFolder("role-bench") {
        auto equipBytes = BenchData::EquipRows(3);
        auto skillBytes = CompileRowsOrThrow("DRSkillTable", nlohmann::ordered_json::array());
        ConfigSystem::SetFileSource([=](const std::string& file) -> std::optional<std::vector<uint8_t>> {
            if (file == "drequiptable") return equipBytes;
            if (file == "drskilltable") return skillBytes;
            return std::nullopt;
        });
        ConfigSystem::Instance().Load();
        Start();
        Role = RoleData::CreateRole(RoleCareer::Warrior, Platform::DateTime::Now());
        for (int i = 0; i < EquipData::BackpackCapacity + 10; ++i) {
            auto item = std::make_shared<EquipData::EquipItemData>();
            item->EquipId = 100 + i % 10;
            item->Quality = static_cast<EquipQuality>(1 + i % 6);
            item->EquipLevel = 40;
            item->PropertyValues.insert_or_assign(PropertyType::Attack, 120.0f + static_cast<float>(i));
            item->PropertyValues.insert_or_assign(PropertyType::Critical, 3.5f);
            item->PropertyValues.insert_or_assign(PropertyType::Health, 410.0f);
            item->PropertyValues.insert_or_assign(PropertyType::FireDamage, 7.5f);
            item->PropertyValues.insert_or_assign(PropertyType::Dodge, 2.5f);
            item->MainPropertyValue = 120 + i;
            item->OwerPage = {0};
            if (i % 7 == 0) item->ImmortalTypes = std::vector<PropertyType>{PropertyType::Health, PropertyType::Dodge};
            if (i < EquipData::BackpackCapacity) {
                Role->EquipData->BackpackItems.push_back(item);
            } else {
                item->IsEquiped = true;
                Role->EquipData->EquipedData.insert_or_assign(EquipData::SlotOrder[i - EquipData::BackpackCapacity], item);
            }
        }
        Role->ResaveData(true, false);
    }
};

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

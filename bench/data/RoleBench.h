/*
 * Builds the role that the save, load and enhance benchmarks work on, all in the constructor of
 * one struct. The tables are compiled, served from memory and loaded, then the save folder is
 * started, and only then is the role created, filled and saved. A benchmark makes its own
 * instance, so changes to the role do not carry over to another one.
 */
#pragma once
// A role with a full backpack (110 items) and ten worn slots, saved once into a temp data folder
// with the settings store started on it; no fsync, so figures are the game's own work.
#include <memory>

#include "bench/data/BenchSaveFolder.h"
#include "src/data/RoleData.h"

namespace BenchSupport {

using namespace GameLogic;

struct RoleBench : BenchData::BenchSaveFolder {
    std::shared_ptr<RoleData> Role;

    RoleBench() : BenchSaveFolder("role-bench") {
        auto equipBytes = BenchData::EquipRows(3);
        // Compiled without rows, so the skill table is present but empty.
        auto skillBytes = CompileRowsOrThrow("DRSkillTable", nlohmann::ordered_json::array());
        ConfigSystem::SetFileSource([=](const std::string& file) -> std::optional<std::vector<uint8_t>> {
            if (file == "drequiptable") return equipBytes;
            if (file == "drskilltable") return skillBytes;
            return std::nullopt;
        });
        ConfigSystem::Instance().Load();
        Start();
        Role = RoleData::CreateRole(RoleCareer::Warrior, Platform::DateTime::Now());
        // One loop makes both groups: with a capacity of 110, items 0 to 109 go to the backpack
        // and 110 to 119 to SlotOrder[0] to SlotOrder[9].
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
        // Saved last, so the file holds the complete role; the load benchmark expects one role
        // with 110 items from it.
        Role->ResaveData(true, false);
    }
};

}  // namespace BenchSupport

#pragma once
// A role with a full backpack (110 items) and ten worn slots, saved once into a temp data folder
// with the settings store started on it; no fsync, so figures are the game's own work.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/AppConfig.h"
#include "platform/framework/Settings.h"
#include "src/config/ConfigSystem.h"
#include "src/config/TableCodec.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/RoleData.h"
#include "src/data/SettingExtension.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"

namespace BenchSupport {

using namespace GameLogic;
namespace fs = std::filesystem;
using namespace GameLogic;

struct RoleBench {
    fs::path Folder;
    std::shared_ptr<RoleData> Role;

    RoleBench() {
        Folder = fs::temp_directory_path() / ("emberhold-role-bench-" + std::to_string(getpid()));
        fs::create_directories(Folder);
        setenv(Platform::AppConfig::CipherKeyVariable, "0123456789abcdefghijklmnopqrstuv", 1);
        CipherManager::Reset();
        SettingFile::Options().SyncToDisk = false;
        nlohmann::ordered_json equips = nlohmann::ordered_json::array();
        for (int i = 0; i < 10; ++i) {
            nlohmann::ordered_json row = FindTableCodec("DREquipTable")->DefaultRow();
            row["Id"] = 100 + i;
            row["EquipType"] = i;
            row["Suit"] = i % 3 == 0 ? 4 : 0;
            row["Career"] = nlohmann::ordered_json::array({0});
            equips.push_back(row);
        }
        auto equipBytes = CompileRowsOrThrow("DREquipTable", equips);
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
    ~RoleBench() {
        Platform::SettingStore::Instance().Stop();
        ConfigSystem::SetFileSource(nullptr);
        ConfigSystem::Instance().Load();
        SettingFile::Options().SyncToDisk = true;
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }
    void Start() {
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().Start(std::make_unique<CustomSettingHelper>(Folder / "Settings.dat"));
    }
};

}  // namespace BenchSupport

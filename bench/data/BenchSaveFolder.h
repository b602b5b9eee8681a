#pragma once
// What the save benchmarks share: a temp save folder with the settings store started on it, a fixed
// cipher key and no fsync (so a figure is the game's own work), and ten equipment rows 100..109,
// one per slot, that fit every career.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AppConfig.h"
#include "platform/framework/Settings.h"
#include "src/config/ConfigSystem.h"
#include "src/config/TableCodec.h"
#include "src/data/CustomSettingHelper.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/SettingFile.h"

namespace BenchData {

struct BenchSaveFolder {
    std::filesystem::path Folder;

    explicit BenchSaveFolder(const std::string& name) {
        Folder = std::filesystem::temp_directory_path() / ("emberhold-" + name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(Folder);
        setenv(Platform::AppConfig::CipherKeyVariable, "0123456789abcdefghijklmnopqrstuv", 1);
        GameLogic::CipherManager::Reset();
        GameLogic::SettingFile::Options().SyncToDisk = false;
    }
    ~BenchSaveFolder() {
        Platform::SettingStore::Instance().Stop();
        GameLogic::ConfigSystem::SetFileSource(nullptr);
        GameLogic::ConfigSystem::Instance().Load();
        GameLogic::SettingFile::Options().SyncToDisk = true;
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    // A new start of the store on the folder's files.
    void Start() {
        Platform::SettingStore::Instance().Stop();
        Platform::SettingStore::Instance().Start(std::make_unique<GameLogic::CustomSettingHelper>(Folder / "Settings.dat"));
    }
};

// The equipment rows; every `suitEvery`-th one (from the first) a piece of set 4, none for 0.
inline std::vector<uint8_t> EquipRows(int suitEvery) {
    nlohmann::ordered_json equips = nlohmann::ordered_json::array();
    for (int i = 0; i < 10; ++i) {
        nlohmann::ordered_json row = GameLogic::FindTableCodec("DREquipTable")->DefaultRow();
        row["Id"] = 100 + i;
        row["EquipType"] = i;
        row["Suit"] = suitEvery > 0 && i % suitEvery == 0 ? 4 : 0;
        row["Career"] = nlohmann::ordered_json::array({0});
        equips.push_back(row);
    }
    return GameLogic::CompileRowsOrThrow("DREquipTable", equips);
}

}  // namespace BenchData

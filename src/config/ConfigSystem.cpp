/*
 * Builds the table container on demand and hands it a loader that turns a file name into a reader
 * over that file's bytes. The loader takes the bytes from one of three places, and a failure there
 * surfaces as ConfigError.
 */
#include "src/config/ConfigSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <type_traits>

#include "platform/assets/PackageManager.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "src/config/ConfigTables.h"

namespace GameLogic {

namespace {

// A function-local static is built on the first call, so a source can be set before any
// ConfigSystem exists.
ConfigSystem::FileSource& FileSourceSetting() {
    static ConfigSystem::FileSource source;
    return source;
}

}  // namespace

GameLogic::Tables& ConfigSystem::Tables() {
    if (!m_Init) Load();
    return *m_Tables;
}

void ConfigSystem::Load() {
    m_Tables = std::make_unique<GameLogic::Tables>(&ConfigSystem::LoadByteBuf);
    // Set last: if building the container throws, the flag stays false and the next Tables() call
    // tries again.
    m_Init = true;
}

void ConfigSystem::CheckRequiredTables() {
    GameLogic::Tables& tables = Tables();
    // Generic because each table is its own type; decay_t strips the const and reference so the
    // static TableName can be reached.
    auto require = [](const auto& table) {
        using Table = std::decay_t<decltype(table)>;
        // A file whose row count is 0 has bytes and parses without error, so LoadByteBuf lets it
        // through and only this test stops it.
        if (table.DataList().empty()) {
            throw ConfigError(ConfigErrorKind::EmptyTable, Table::TableName,
                              Platform::Format("The config table {0} (\"{1}\") has no rows; the game cannot start without them.",
                                               Table::TableName, Table::FileName()));
        }
    };
    require(tables.DRUIFormTable());
    require(tables.DRGameEntityTable());
    require(tables.DRCareerTable());
    require(tables.DRBattleLevelTable());
    require(tables.DREnemyTable());
    require(tables.DRPropDataTable());
    require(tables.DRSkillTable());
    require(tables.DREquipTable());
}

void ConfigSystem::SetFileSource(FileSource source) { FileSourceSetting() = std::move(source); }

std::optional<std::vector<uint8_t>> ConfigSystem::ReadFile(const std::string& folder, const std::string& file) {
    std::ifstream in(std::filesystem::path(folder) / file, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

ConfigReader ConfigSystem::LoadByteBuf(const std::string& file) {
    std::optional<std::vector<uint8_t>> bytes;
    const Platform::PackageManager& packages = Platform::PackageManager::Instance();
    // A set source is final: when it returns nullopt, neither the package nor the disk is tried.
    if (FileSourceSetting()) {
        bytes = FileSourceSetting()(file);
    } else if (packages.IsInitialized()) {
        // The bytes checked when the package was picked, never the disk again.
        if (const std::optional<std::string_view> checked = packages.File(file)) bytes.emplace(checked->begin(), checked->end());
        else Platform::Log::Error("The package in play has no table file {0}.", file);
    } else {
        bytes = ReadFile(packages.CurrentFolder().string(), file);
    }
    // All three branches meet here, so an absent file and a zero-byte one fail alike.
    if (!bytes || bytes->empty()) {
        std::string message = "LoadByteBuf failed: " + file;
        Platform::Log::Error(message);
        throw ConfigError(ConfigErrorKind::MissingFile, file, message);
    }
    return ConfigReader(std::move(*bytes), file);
}

}  // namespace GameLogic

#include "src/config/ConfigSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace GameLogic {

namespace {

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
    m_Init = true;
}

void ConfigSystem::SetFileSource(FileSource source) { FileSourceSetting() = std::move(source); }

std::optional<std::vector<uint8_t>> ConfigSystem::ReadFile(const std::string& folder, const std::string& file) {
    std::ifstream in(std::filesystem::path(folder) / file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

ConfigReader ConfigSystem::LoadByteBuf(const std::string& file) {
    std::optional<std::vector<uint8_t>> bytes;
    if (FileSourceSetting()) bytes = FileSourceSetting()(file);
    else bytes = ReadFile((Platform::Paths::AssetRoot() / "tables").string(), file);
    if (!bytes || bytes->empty()) {
        std::string message = "LoadByteBuf failed: " + file;
        Platform::Log::Error(message);
        throw ConfigError(ConfigErrorKind::MissingFile, file, message);
    }
    return ConfigReader(std::move(*bytes), file);
}

}  // namespace GameLogic

#pragma once
// Fixtures of the config tests: rows in the source form (defaults plus the fields a test cares
// about), their table files, and a loader over in-memory files that records what was asked for.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/config/ConfigError.h"
#include "src/config/ConfigSystem.h"
#include "src/config/TableCodec.h"
#include "src/config/Tables.h"

namespace GameLogic::Testing {

using Json = nlohmann::ordered_json;

// A row of the table with every field at its default, then the given fields.
inline Json Row(std::string_view tableClass, const Json& fields) {
    const TableCodecInfo* codec = FindTableCodec(tableClass);
    if (!codec) throw std::runtime_error("no table " + std::string(tableClass));
    Json row = codec->DefaultRow();
    for (auto it = fields.begin(); it != fields.end(); ++it) row[it.key()] = it.value();
    return row;
}

inline std::vector<uint8_t> TableBytes(std::string_view tableClass, const std::vector<Json>& rows) {
    Json array = Json::array();
    for (const auto& row : rows) array.push_back(row);
    return CompileRowsOrThrow(tableClass, array);
}

inline std::string FileOf(std::string_view tableClass) { return FindTableCodec(tableClass)->FileName; }

// A config file source over in-memory files (a file not in the map is not found). The map must
// outlive the source.
inline ConfigSystem::FileSource ServeFiles(const std::map<std::string, std::vector<uint8_t>>& files) {
    return [&files](const std::string& file) -> std::optional<std::vector<uint8_t>> {
        auto it = files.find(file);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
}

struct FakeFiles {
    std::map<std::string, std::vector<uint8_t>> Files;
    std::vector<std::string> Calls;

    void Put(std::string_view tableClass, const std::vector<Json>& rows) {
        Files[FileOf(tableClass)] = TableBytes(tableClass, rows);
    }
    Tables::Loader Loader() {
        return [this](const std::string& file) {
            Calls.push_back(file);
            auto it = Files.find(file);
            if (it == Files.end() || it->second.empty())
                throw ConfigError(ConfigErrorKind::MissingFile, file, "LoadByteBuf failed: " + file);
            return ConfigReader(it->second, file);
        };
    }
};

}  // namespace GameLogic::Testing

#pragma once
// The owner of the config tables: makes Tables on first use with the table-file loader. Reached as
// Singleton<ConfigSystem>::Instance().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/base/Singleton.h"
#include "src/config/ConfigReader.h"
#include "src/config/Tables.h"

namespace GameLogic {

class ConfigSystem : public Singleton<ConfigSystem> {
public:
    // The bytes of a table file by name, or nullopt when there is no such file.
    using FileSource = std::function<std::optional<std::vector<uint8_t>>(const std::string& file)>;

    // The container, created on the first call.
    GameLogic::Tables& Tables();
    // Creates the container with LoadByteBuf as its loader.
    void Load();
    // Loads the tables that the game cannot start or fight without and throws ConfigError when one
    // cannot be read or has no rows (EmptyTable), naming the table: a damaged table fails the start
    // instead of giving a battle without enemies.
    void CheckRequiredTables();

    // The table-file loader: the bytes of the named file from the current file source; a missing or
    // empty file throws ConfigError (MissingFile) "LoadByteBuf failed: " + file.
    static ConfigReader LoadByteBuf(const std::string& file);

    // Table files are the package in play's checked copies in memory (Platform::PackageManager;
    // read from <asset root>/tables until the launcher picks one) unless a file source replaces
    // that (tests).
    static void SetFileSource(FileSource source);  // nullptr: back to the asset root
    // Reads <folder>/<file>; nullopt when it cannot be opened.
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& folder, const std::string& file);

private:
    friend class Singleton<ConfigSystem>;
    ConfigSystem() = default;

    bool m_Init = false;
    std::unique_ptr<GameLogic::Tables> m_Tables;
};

}  // namespace GameLogic

#pragma once
// Key-value preferences of the device: ints, floats and texts by key, kept in a small JSON file in
// the data folder ("preferences.json"), read on first use. Changes are written by Save, and also
// when the application pauses or shuts down. The file is replaced atomically (temp file, flush,
// rename) and a temp file left by a crash is removed on first use; a damaged file is kept aside as
// "<name>.damaged-<time>" (never over an earlier copy) and reported, and the preferences start
// empty. Main thread only.
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";

    static bool HasKey(std::string_view key);
    // A key that is missing, or holds another kind of value, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file when something changed; false (logged) when it could not be written.
    static bool Save();

    // The values of a preferences file's text; nullopt when it is not a JSON object (a damaged file).
    static std::optional<nlohmann::json> Parse(std::string_view text);

    // Another file (tests); the next use reads it. Empty: back to the data folder's file.
    static void SetFile(std::filesystem::path file);
    static std::filesystem::path File();
    // Flush each save to disk (on by default; tests turn it off).
    static inline bool SyncToDisk = true;
};

}  // namespace Platform

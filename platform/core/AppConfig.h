#pragma once
// The app's own settings: the shipped config file (<asset root>/config/emberhold.json), read once on
// first use, with typed getters that fall back to a default. Keys are member names; a dotted key
// ("Http.TimeoutSeconds") walks into nested objects. Secrets read from here are never logged.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

class AppConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppConfig {
public:
    // Relative to the asset root.
    static constexpr std::string_view FileName = "config/emberhold.json";
    // Overrides the config's cipher key when set and not empty (tools and tests use it).
    static constexpr const char* CipherKeyVariable = "EMBERHOLD_CIPHER_KEY";
    static constexpr std::string_view CipherKeyName = "CipherKey";

    // The process-wide config. It reads <asset root>/config/emberhold.json when first asked for a
    // value, unless LoadFile or LoadText came first.
    static AppConfig& Instance();

    AppConfig();
    ~AppConfig();
    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;

    // Replaces what is loaded. A missing or malformed file is logged as an error, leaves the config
    // empty and returns false.
    bool LoadFile(const std::filesystem::path& file);
    // Replaces what is loaded; throws AppConfigError when the text is not a JSON object.
    void LoadText(std::string_view json);
    // Forgets what is loaded; the next read loads the default file again (tests).
    void Reset();

    bool Has(std::string_view key) const;
    // A value of another kind than asked is logged as a warning and gives the default.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
    double GetDouble(std::string_view key, double defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    // The 32-byte cipher key of the save files: EMBERHOLD_CIPHER_KEY when set, else "CipherKey".
    // Throws AppConfigError when there is none or it is not 32 bytes of UTF-8 text; the message
    // names the source, never the key.
    std::string CipherKey() const;

private:
    struct Data;
    void EnsureLoaded() const;
    std::unique_ptr<Data> m_Data;
};

}  // namespace Platform

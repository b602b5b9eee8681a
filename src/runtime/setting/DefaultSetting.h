#pragma once
// One settings container: names to value texts in ordinal order of the names. The main settings
// file and every role save file each hold one. Values are text: bool "1"/"0", int and float as
// decimal text in the "C" locale, records as JSON. Names and values are UTF-8: an invalid sequence
// is kept (and looked up) as U+FFFD, as a store of UTF-16 text would hold it. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "src/runtime/setting/SettingStream.h"
#include "src/runtime/setting/SettingText.h"

namespace GameLogic {

class DefaultSetting {
public:
    using SettingMap = std::map<std::string, std::string, OrdinalLess>;

    int Count() const { return static_cast<int>(m_Settings.size()); }
    std::vector<std::string> GetAllSettingNames() const;
    // Clears the list first; a null list throws Platform::SettingError("Results is invalid.").
    void GetAllSettingNames(std::vector<std::string>* results) const;
    bool HasSetting(std::string_view name) const;
    bool RemoveSetting(std::string_view name);
    void RemoveAllSettings() { m_Settings.clear(); }

    // Getters without a default log "Setting '{0}' is not exist." for an absent name and give
    // false, 0, 0 or "". A present value that is not a number, read as bool, int or float, throws
    // Platform::SettingError and changes nothing. Bool is read as an int that is not 0.
    bool GetBool(std::string_view name) const;
    bool GetBool(std::string_view name, bool defaultValue) const;
    void SetBool(std::string_view name, bool value) { Set(name, value ? "1" : "0"); }
    int GetInt(std::string_view name) const;
    int GetInt(std::string_view name, int defaultValue) const;
    void SetInt(std::string_view name, int value);
    float GetFloat(std::string_view name) const;
    float GetFloat(std::string_view name, float defaultValue) const;
    void SetFloat(std::string_view name, float value);
    std::string GetString(std::string_view name) const;
    std::string GetString(std::string_view name, std::string_view defaultValue) const;
    void SetString(std::string_view name, std::string_view value) { Set(name, value); }

    const SettingMap& Settings() const { return m_Settings; }

    // The container's part of the file: the count, then each enciphered name and value.
    void Serialize(SettingWriter& writer) const;
    // Empties the container, then adds each entry as it is read. A failure (a damaged entry, a name
    // that occurs twice, the end of the bytes) throws and keeps the entries read before it.
    void Deserialize(SettingReader& reader);
    // Reads the entries in file order without keeping them (the save inspector); same failures.
    static void ReadEntries(SettingReader& reader, const std::function<void(std::string name, std::string value)>& onEntry);

private:
    void Set(std::string_view name, std::string_view value);
    const std::string* Find(std::string_view name) const;
    const std::string* FindOrWarn(std::string_view name) const;

    SettingMap m_Settings;
};

}  // namespace GameLogic

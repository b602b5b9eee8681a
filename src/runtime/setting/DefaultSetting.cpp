/*
 * Keeps settings as text in an ordered map and converts at the edges: setters format a value and
 * pass it to Set, while typed getters find the text and parse it on each read. Names are made
 * valid UTF-8 both when stored and when looked up, so a malformed name still finds the entry it
 * was stored under. Serialize writes a count and then enciphered pairs; Deserialize and
 * ReadEntries read that same layout back.
 */
#include "src/runtime/setting/DefaultSetting.h"

#include <unordered_set>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/framework/Settings.h"
#include "src/runtime/setting/CipherManager.h"

namespace GameLogic {

namespace {

// Being noreturn, it lets ReadInt and ReadFloat dereference their optional right after the check.
[[noreturn]] void NotANumber(std::string_view name, const char* kind) {
    throw Platform::SettingError(Platform::Format("Setting '{0}' is not a valid {1}: input string was not in a correct format.", name, kind));
}

// Names and values are kept as valid UTF-8, so two names never become one in the file.
class ValidText {
public:
    // Valid text is viewed in place without a copy, so the caller's text must outlive this object.
    // After a repair the view points into m_Copy, so use the object where it is made: a copy of it
    // would still view the original's m_Copy.
    explicit ValidText(std::string_view text) : m_View(text) {
        if (!IsValidUtf8(text)) {
            m_Copy = ToValidUtf8(text);
            m_View = m_Copy;
        }
    }
    std::string_view View() const { return m_View; }

private:
    std::string_view m_View;
    std::string m_Copy;
};

int ReadInt(std::string_view name, const std::string& text) {
    std::optional<int> value = ParseIntText(text);
    if (!value) NotANumber(name, "int");
    return *value;
}

float ReadFloat(std::string_view name, const std::string& text) {
    std::optional<float> value = ParseFloatText(text);
    if (!value) NotANumber(name, "float");
    return *value;
}

}  // namespace

std::vector<std::string> DefaultSetting::GetAllSettingNames() const {
    std::vector<std::string> names;
    GetAllSettingNames(&names);
    return names;
}

void DefaultSetting::GetAllSettingNames(std::vector<std::string>* results) const {
    if (!results) throw Platform::SettingError("Results is invalid.");
    results->clear();
    results->reserve(m_Settings.size());
    for (const auto& entry : m_Settings) results->push_back(entry.first);
}

bool DefaultSetting::RemoveSetting(std::string_view name) {
    // The temporary ValidText lives until the end of this statement, long enough for the lookup;
    // the iterator does not depend on it.
    auto it = m_Settings.find(ValidText(name).View());
    if (it == m_Settings.end()) return false;
    m_Settings.erase(it);
    return true;
}

bool DefaultSetting::HasSetting(std::string_view name) const { return Find(name) != nullptr; }

// The pointer leads into the map. It survives the insertion of other names, but not the removal of
// this entry or a clear.
const std::string* DefaultSetting::Find(std::string_view name) const {
    auto it = m_Settings.find(ValidText(name).View());
    return it == m_Settings.end() ? nullptr : &it->second;
}

const std::string* DefaultSetting::FindOrWarn(std::string_view name) const {
    const std::string* value = Find(name);
    if (!value) Platform::Log::Warning("Setting '{0}' is not exist.", name);
    return value;
}

void DefaultSetting::Set(std::string_view name, std::string_view value) {
    ValidText validName(name);
    ValidText validValue(value);
    auto it = m_Settings.find(validName.View());
    // An existing entry is overwritten in place, so key and value strings are built only for a new
    // name.
    if (it != m_Settings.end()) {
        it->second.assign(validValue.View());
    } else {
        m_Settings.emplace(std::string(validName.View()), std::string(validValue.View()));
    }
}

bool DefaultSetting::GetBool(std::string_view name) const {
    const std::string* value = FindOrWarn(name);
    // Any non-zero number counts as true: "2" gives true and "0" gives false. Text that is not a
    // number throws instead of giving false.
    return value ? ReadInt(name, *value) != 0 : false;
}

bool DefaultSetting::GetBool(std::string_view name, bool defaultValue) const {
    const std::string* value = Find(name);
    // The default stands in for an absent name only; a present value that cannot be parsed still
    // throws.
    return value ? ReadInt(name, *value) != 0 : defaultValue;
}

int DefaultSetting::GetInt(std::string_view name) const {
    const std::string* value = FindOrWarn(name);
    return value ? ReadInt(name, *value) : 0;
}

int DefaultSetting::GetInt(std::string_view name, int defaultValue) const {
    const std::string* value = Find(name);
    return value ? ReadInt(name, *value) : defaultValue;
}

void DefaultSetting::SetInt(std::string_view name, int value) { Set(name, std::to_string(value)); }

float DefaultSetting::GetFloat(std::string_view name) const {
    const std::string* value = FindOrWarn(name);
    return value ? ReadFloat(name, *value) : 0.0f;
}

float DefaultSetting::GetFloat(std::string_view name, float defaultValue) const {
    const std::string* value = Find(name);
    return value ? ReadFloat(name, *value) : defaultValue;
}

void DefaultSetting::SetFloat(std::string_view name, float value) { Set(name, Platform::FloatToText(value)); }

std::string DefaultSetting::GetString(std::string_view name) const {
    const std::string* value = FindOrWarn(name);
    return value ? *value : std::string();
}

std::string DefaultSetting::GetString(std::string_view name, std::string_view defaultValue) const {
    const std::string* value = Find(name);
    return value ? *value : std::string(defaultValue);
}

void DefaultSetting::Serialize(SettingWriter& writer) const {
    // The count comes first because nothing marks the end of the entries: two settings give the
    // count 2 and then four strings, name before value. Both readers depend on this order.
    writer.Write7BitEncodedInt(static_cast<uint32_t>(m_Settings.size()));
    for (const auto& [name, value] : m_Settings) {
        writer.WriteString(CipherManager::Encrypt(name));
        writer.WriteString(CipherManager::Encrypt(value));
    }
}

void DefaultSetting::ReadEntries(SettingReader& reader, const std::function<void(std::string, std::string)>& onEntry) {
    uint32_t count = reader.Read7BitEncodedInt();
    std::unordered_set<std::string> seen;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name = CipherManager::Decrypt(reader.ReadString());
        std::string value = CipherManager::Decrypt(reader.ReadString());
        // The check comes before the callback, so a repeated name is not reported twice, though
        // entries already passed on stay with the caller. The set takes a copy of the name, which
        // leaves the original free to be moved into the callback.
        if (!seen.insert(name).second) {
            throw Platform::SettingError(Platform::Format("An item with the same key has already been added. Key: {0}", name));
        }
        onEntry(std::move(name), std::move(value));
    }
}

void DefaultSetting::Deserialize(SettingReader& reader) {
    m_Settings.clear();
    // Exactly this many pairs are read; bytes after the last pair are left in the reader.
    uint32_t count = reader.Read7BitEncodedInt();
    for (uint32_t i = 0; i < count; ++i) {
        std::string name = CipherManager::Decrypt(reader.ReadString());
        std::string value = CipherManager::Decrypt(reader.ReadString());
        // emplace may have moved from the name even when it adds nothing, so the message below
        // takes the key from the entry already in the map. That entry keeps its first value.
        auto [it, added] = m_Settings.emplace(std::move(name), std::move(value));
        if (!added) {
            throw Platform::SettingError(Platform::Format("An item with the same key has already been added. Key: {0}", it->first));
        }
    }
}

}  // namespace GameLogic

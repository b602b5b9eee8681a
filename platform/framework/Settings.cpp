#include "platform/framework/Settings.h"

#include "platform/core/Log.h"

namespace Platform {

SettingStore& SettingStore::Instance() {
    static SettingStore store;
    return store;
}

void SettingStore::Start(std::unique_ptr<ISettingHelper> helper) {
    if (!helper) throw SettingError("Setting helper is invalid.");
    m_Helper = std::move(helper);
    if (!m_Helper->Load()) Log::Error("Load settings failure.");
}

ISettingHelper& SettingStore::Helper() const {
    if (!m_Helper) throw SettingError("The settings store has not started.");
    return *m_Helper;
}

void SettingStore::CheckName(std::string_view name) {
    if (name.empty()) throw SettingError("Setting name is invalid.");
}

void SettingStore::ThrowAbsent(std::string_view name) { throw SettingError(Format("Setting '{0}' is not exist.", name)); }

bool SettingStore::Save() { return Helper().Save(); }
int SettingStore::Count() const { return Helper().Count(); }
std::vector<std::string> SettingStore::GetAllSettingNames() const { return Helper().GetAllSettingNames(); }
void SettingStore::GetAllSettingNames(std::vector<std::string>* results) const { Helper().GetAllSettingNames(results); }

bool SettingStore::HasSetting(std::string_view name) const {
    CheckName(name);
    return Helper().HasSetting(name);
}

bool SettingStore::RemoveSetting(std::string_view name) {
    CheckName(name);
    return Helper().RemoveSetting(name);
}

void SettingStore::RemoveAllSettings() { Helper().RemoveAllSettings(); }

bool SettingStore::GetBool(std::string_view name) const {
    CheckName(name);
    return Helper().GetBool(name);
}
bool SettingStore::GetBool(std::string_view name, bool defaultValue) const {
    CheckName(name);
    return Helper().GetBool(name, defaultValue);
}
void SettingStore::SetBool(std::string_view name, bool value) {
    CheckName(name);
    Helper().SetBool(name, value);
}

int SettingStore::GetInt(std::string_view name) const {
    CheckName(name);
    return Helper().GetInt(name);
}
int SettingStore::GetInt(std::string_view name, int defaultValue) const {
    CheckName(name);
    return Helper().GetInt(name, defaultValue);
}
void SettingStore::SetInt(std::string_view name, int value) {
    CheckName(name);
    Helper().SetInt(name, value);
}

float SettingStore::GetFloat(std::string_view name) const {
    CheckName(name);
    return Helper().GetFloat(name);
}
float SettingStore::GetFloat(std::string_view name, float defaultValue) const {
    CheckName(name);
    return Helper().GetFloat(name, defaultValue);
}
void SettingStore::SetFloat(std::string_view name, float value) {
    CheckName(name);
    Helper().SetFloat(name, value);
}

std::string SettingStore::GetString(std::string_view name) const {
    CheckName(name);
    return Helper().GetString(name);
}
std::string SettingStore::GetString(std::string_view name, std::string_view defaultValue) const {
    CheckName(name);
    return Helper().GetString(name, defaultValue);
}
void SettingStore::SetString(std::string_view name, std::string_view value) {
    CheckName(name);
    Helper().SetString(name, value);
}

}  // namespace Platform

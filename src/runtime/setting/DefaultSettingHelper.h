#pragma once
// The settings store's default helper: owns the main settings container and its file in the data
// folder, and forwards the store's accessors to the container. The game's own helper derives from
// it and decides when the main file is written. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/framework/Settings.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "src/runtime/setting/DefaultSettingSerializer.h"

namespace GameLogic {

class DefaultSettingHelper : public Platform::ISettingHelper {
public:
    static constexpr std::string_view FileName = "EmberholdSettings.dat";

    // The main file in the data folder (Platform::Paths::DataFolder()).
    DefaultSettingHelper();
    explicit DefaultSettingHelper(const std::filesystem::path& filePath);

    const std::string& FilePath() const { return m_FilePath; }
    DefaultSetting& Settings() { return m_Settings; }
    const DefaultSetting& Settings() const { return m_Settings; }

    // A missing file loads as nothing (true). A damaged one logs "Load settings failure with
    // exception '{0}'.", is kept aside, and the container keeps what was read (false).
    bool Load() override;
    // Writes the whole container atomically; a failure logs "Save settings failure with exception
    // '{0}'." and returns false, the old file whole.
    bool Save() override;

    int Count() const override { return m_Settings.Count(); }
    std::vector<std::string> GetAllSettingNames() const override { return m_Settings.GetAllSettingNames(); }
    void GetAllSettingNames(std::vector<std::string>* results) const override { m_Settings.GetAllSettingNames(results); }
    bool HasSetting(std::string_view name) const override { return m_Settings.HasSetting(name); }
    bool RemoveSetting(std::string_view name) override { return m_Settings.RemoveSetting(name); }
    void RemoveAllSettings() override { m_Settings.RemoveAllSettings(); }

    bool GetBool(std::string_view name) const override { return m_Settings.GetBool(name); }
    bool GetBool(std::string_view name, bool defaultValue) const override { return m_Settings.GetBool(name, defaultValue); }
    void SetBool(std::string_view name, bool value) override { m_Settings.SetBool(name, value); }
    int GetInt(std::string_view name) const override { return m_Settings.GetInt(name); }
    int GetInt(std::string_view name, int defaultValue) const override { return m_Settings.GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) override { m_Settings.SetInt(name, value); }
    float GetFloat(std::string_view name) const override { return m_Settings.GetFloat(name); }
    float GetFloat(std::string_view name, float defaultValue) const override { return m_Settings.GetFloat(name, defaultValue); }
    void SetFloat(std::string_view name, float value) override { m_Settings.SetFloat(name, value); }
    std::string GetString(std::string_view name) const override { return m_Settings.GetString(name); }
    std::string GetString(std::string_view name, std::string_view defaultValue) const override {
        return m_Settings.GetString(name, defaultValue);
    }
    void SetString(std::string_view name, std::string_view value) override { m_Settings.SetString(name, value); }

protected:
    std::string m_FilePath;
    DefaultSetting m_Settings;
    DefaultSettingSerializer m_Serializer;
};

}  // namespace GameLogic

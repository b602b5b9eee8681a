/*
 * Decides when the main settings file may be written, clears leftover temp files before loading,
 * and manages the list of role containers with the current position in it.
 */
#include "src/data/CustomSettingHelper.h"

#include <system_error>

#include "platform/core/EnumNames.h"
#include "platform/core/Format.h"
#include "platform/core/SafeFile.h"
#include "src/data/LocalAccount.h"

namespace GameLogic {

CustomSettingHelper::CustomSettingHelper() : m_RoleFolder(std::filesystem::path(FilePath()).parent_path()) {}

CustomSettingHelper::CustomSettingHelper(const std::filesystem::path& filePath)
    : DefaultSettingHelper(filePath), m_RoleFolder(std::filesystem::path(FilePath()).parent_path()) {}

bool CustomSettingHelper::Save() {
    std::error_code ec;
    if (!HasSetting(RoleDataListKey) && !std::filesystem::exists(FilePath(), ec)) return false;
    return DefaultSettingHelper::Save();
}

bool CustomSettingHelper::Load() {
    const std::string mainName = std::filesystem::path(FilePath()).filename().string();
    // The filter limits the removal to temp files of this helper's own files:
    // "RoleData_Warrior_1.dat.prev" loses its 5-character suffix and then matches the role file
    // pattern.
    Platform::SafeFile::RemoveTempFiles(m_RoleFolder, [&](std::string_view name) {
        // A previous generation's temp file stands for its file.
        if (name.ends_with(".prev")) name.remove_suffix(5);
        return name == mainName || name == LocalAccount::FileName || (name.starts_with("RoleData_") && name.ends_with(".dat"));
    });
    return DefaultSettingHelper::Load();
}

std::filesystem::path CustomSettingHelper::RoleFilePath(RoleCareer career, int id) const {
    return m_RoleFolder / Platform::Format("RoleData_{0}_{1}.dat", Platform::EnumToText(career), id);
}

DefaultSetting& CustomSettingHelper::AddRoleSetting() {
    // The list holds pointers, so references handed out earlier stay valid when it grows.
    m_RoleSettings.push_back(std::make_unique<DefaultSetting>());
    return *m_RoleSettings.back();
}

void CustomSettingHelper::RemoveRoleSetting(int index) {
    if (index < 0 || index >= RoleSettingCount()) return;
    m_RoleSettings.erase(m_RoleSettings.begin() + index);
    // Keeps the current position inside the shortened list: with three roles and position 2
    // current, removing the last gives 1. Removing the only role gives -1, meaning none.
    if (m_CurrentRoleIndex >= RoleSettingCount()) m_CurrentRoleIndex = RoleSettingCount() - 1;
}

void CustomSettingHelper::ClearRoleSettings() {
    m_RoleSettings.clear();
    m_CurrentRoleIndex = -1;
}

}  // namespace GameLogic

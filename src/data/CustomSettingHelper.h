#pragma once
// The game's settings helper: the main settings container of the default helper, plus one
// in-memory container per role (in id order) for the role save files "RoleData_{0}_{1}.dat" in the
// same folder. The main file is first written once the role list "RoleDataList_Key" exists.
// Owns its containers for the life of the app. Main thread only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "src/config/ConfigEnums.h"
#include "src/runtime/setting/DefaultSettingHelper.h"

namespace GameLogic {

class CustomSettingHelper : public DefaultSettingHelper {
public:
    static constexpr const char* RoleDataListKey = "RoleDataList_Key";
    static constexpr const char* RoleDataKey = "RoleData_Key";

    // The main file in the data folder (Platform::Paths::DataFolder()).
    CustomSettingHelper();
    explicit CustomSettingHelper(const std::filesystem::path& filePath);

    // Writes the main file once the role list exists (or the file was written before, so that the
    // removal of the last role reaches it too); otherwise writes nothing and returns false.
    bool Save() override;
    // Removes the temp files that an interrupted save of the main file or of a role file left in
    // the folder, then loads the main file.
    bool Load() override;

    // The folder of the role save files (that of the main file).
    const std::filesystem::path& RoleFolder() const { return m_RoleFolder; }
    // "RoleData_Warrior_1.dat" in the role folder.
    std::filesystem::path RoleFilePath(RoleCareer career, int id) const;

    // Role containers, by 0-based position (role id - 1).
    int RoleSettingCount() const { return static_cast<int>(m_RoleSettings.size()); }
    DefaultSetting& RoleSetting(int index) { return *m_RoleSettings.at(static_cast<size_t>(index)); }
    DefaultSetting& AddRoleSetting();
    void RemoveRoleSetting(int index);
    void ClearRoleSettings();
    int CurrentRoleIndex() const { return m_CurrentRoleIndex; }
    void SetCurrentRoleIndex(int index) { m_CurrentRoleIndex = index; }

private:
    std::filesystem::path m_RoleFolder;
    std::vector<std::unique_ptr<DefaultSetting>> m_RoleSettings;
    int m_CurrentRoleIndex = -1;
};

}  // namespace GameLogic

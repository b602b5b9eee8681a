#include "src/data/SettingExtension.h"

#include <exception>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleTempData.h"
#include "src/runtime/setting/SettingFile.h"

namespace GameLogic {

namespace fs = std::filesystem;

CustomSettingHelper* SettingExtension::Helper(Platform::SettingStore& setting) {
    if (!setting.IsStarted()) {
        Platform::Log::Error("The settings store is not started; role saves are not available.");
        return nullptr;
    }
    auto* helper = dynamic_cast<CustomSettingHelper*>(&setting.Helper());
    if (!helper) Platform::Log::Error("The settings store has no role save files: its helper is not the game's.");
    return helper;
}

bool SettingExtension::TryGetRoleList(Platform::SettingStore& setting, std::vector<RoleCareer>& careers) {
    careers.clear();
    if (!setting.IsStarted() || !setting.HasSetting(CustomSettingHelper::RoleDataListKey)) return true;
    try {
        careers = setting.GetObject<std::vector<RoleCareer>>(CustomSettingHelper::RoleDataListKey);
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Error("The role list cannot be read: {0}", e.what());
        careers.clear();
        return false;
    }
}

std::vector<RoleCareer> SettingExtension::GetRoleList(Platform::SettingStore& setting) {
    std::vector<RoleCareer> careers;
    TryGetRoleList(setting, careers);
    return careers;
}

std::vector<std::shared_ptr<RoleData>> SettingExtension::GetRolesData(Platform::SettingStore& setting) {
    std::vector<std::shared_ptr<RoleData>> result;
    CustomSettingHelper* helper = Helper(setting);
    if (!helper || !setting.HasSetting(CustomSettingHelper::RoleDataListKey)) return result;
    const std::vector<RoleCareer> careers = GetRoleList(setting);
    const int count = static_cast<int>(careers.size());

    if (helper->RoleSettingCount() != count) {
        helper->ClearRoleSettings();
        for (int i = 0; i < count; ++i) {
            DefaultSetting& container = helper->AddRoleSetting();
            helper->SetCurrentRoleIndex(i);
            const fs::path file = helper->RoleFilePath(careers[static_cast<size_t>(i)], i + 1);
            std::error_code ec;
            if (!fs::exists(file, ec)) {
                Platform::Log::Warning("The save file '{0}' of role {1} is missing; the role is left out.", file.string(), i + 1);
                continue;
            }
            if (!SettingFile::Load(file, container)) {
                // Whatever was read before the damage is not a role.
                container.RemoveAllSettings();
                Platform::Log::Warning("The save file '{0}' of role {1} cannot be read; the role is left out.", file.string(), i + 1);
            }
        }
    }

    for (int i = 0; i < helper->RoleSettingCount() && i < count; ++i) {
        DefaultSetting& container = helper->RoleSetting(i);
        if (!container.HasSetting(CustomSettingHelper::RoleDataKey)) continue;
        const fs::path file = helper->RoleFilePath(careers[static_cast<size_t>(i)], i + 1);
        RoleTempData temp;
        try {
            temp = Platform::Json::Deserialize<RoleTempData>(container.GetString(CustomSettingHelper::RoleDataKey));
        } catch (const std::exception& e) {
            Platform::Log::Warning("The save file '{0}' holds no readable role ({1}); the role is left out.", file.string(), e.what());
            continue;
        }
        if (!temp.UnionId.empty() && temp.UnionId != setting.VorlixUnionId) {
            Platform::Log::Warning("The save file '{0}' belongs to another store account; the role is left out.", file.string());
            continue;
        }
        if (temp.ID != i + 1 || temp.Career != careers[static_cast<size_t>(i)]) {
            Platform::Log::Warning("The save file '{0}' holds another role ({1} {2}); the role is left out.", file.string(),
                                   temp.Career, temp.ID);
            continue;
        }
        result.push_back(temp.ToRoleDate());
    }
    return result;
}

bool SettingExtension::SaveRoleData(Platform::SettingStore& setting, const RoleData& role) {
    CustomSettingHelper* helper = Helper(setting);
    if (!helper) return false;
    if (role.IsDeleted()) {
        Platform::Log::Warning("Role {0} {1} was deleted; its save file is not written again.", role.Career, role.ID);
        return false;
    }
    if (!setting.HasSetting(CustomSettingHelper::RoleDataListKey)) {
        Platform::Log::Warning("There is no role list yet; the save file of role {0} is not written.", role.ID);
        return false;
    }
    const int count = helper->RoleSettingCount();
    if (role.ID < 1 || role.ID > count + 1) {
        Platform::Log::Error("Role id {0} lies outside 1..{1}; its save file is not written.", role.ID, count + 1);
        return false;
    }
    if (role.ID == count + 1) helper->AddRoleSetting();
    helper->SetCurrentRoleIndex(role.ID - 1);
    DefaultSetting& container = helper->RoleSetting(role.ID - 1);
    try {
        container.SetString(CustomSettingHelper::RoleDataKey, Platform::Json::Serialize(RoleTempData::ToRoleTempData(role)));
    } catch (const std::exception& e) {
        Platform::Log::Warning("Save settings failure with exception '{0}'.", e.what());
        return false;
    }
    return SettingFile::Save(helper->RoleFilePath(role.Career, role.ID), container);
}

void SettingExtension::DeleteRolesData(Platform::SettingStore& setting, int32_t id) {
    CustomSettingHelper* helper = Helper(setting);
    if (!helper || id <= 0 || id > helper->RoleSettingCount()) return;
    helper->RemoveRoleSetting(id - 1);
}

bool SettingExtension::DeleteRole(Platform::SettingStore& setting, int32_t id) {
    CustomSettingHelper* helper = Helper(setting);
    if (!helper) return false;
    std::vector<RoleCareer> oldCareers;
    if (!TryGetRoleList(setting, oldCareers)) return false;
    const int count = static_cast<int>(oldCareers.size());
    if (id < 1 || id > count) {
        Platform::Log::Error("There is no role {0} to delete (the list holds {1}).", id, count);
        return false;
    }
    // The containers must stand for the list before they move.
    if (helper->RoleSettingCount() != count) GetRolesData(setting);

    DeleteRolesData(setting, id);
    std::vector<RoleCareer> careers = oldCareers;
    careers.erase(careers.begin() + (id - 1));

    // Each role behind the deleted one takes the id one lower, in its container and its file. Going
    // forward, a new file name is always that of the deleted role or of a role already moved.
    std::set<fs::path> written;
    for (int pos = id - 1; pos < helper->RoleSettingCount() && pos < static_cast<int>(careers.size()); ++pos) {
        DefaultSetting& container = helper->RoleSetting(pos);
        if (!container.HasSetting(CustomSettingHelper::RoleDataKey)) continue;
        try {
            RoleTempData temp = Platform::Json::Deserialize<RoleTempData>(container.GetString(CustomSettingHelper::RoleDataKey));
            temp.ID = pos + 1;
            container.SetString(CustomSettingHelper::RoleDataKey, Platform::Json::Serialize(temp));
        } catch (const std::exception& e) {
            Platform::Log::Warning("Role {0} cannot be renumbered ({1}); its entry moves unchanged.", pos + 2, e.what());
        }
        const fs::path file = helper->RoleFilePath(careers[static_cast<size_t>(pos)], pos + 1);
        if (SettingFile::Save(file, container)) written.insert(file);
    }

    if (careers.empty()) setting.RemoveSetting(CustomSettingHelper::RoleDataListKey);
    else setting.SetObject(CustomSettingHelper::RoleDataListKey, careers);
    setting.Save();

    // The deleted role's file and the former names of the moved roles go, unless just rewritten.
    for (int pos = id - 1; pos < count; ++pos) {
        const fs::path old = helper->RoleFilePath(oldCareers[static_cast<size_t>(pos)], pos + 1);
        if (written.count(old)) continue;
        std::error_code ec;
        fs::remove(old, ec);
        if (ec) Platform::Log::Error("The old save file '{0}' cannot be removed: {1}", old.string(), ec.message());
    }

    if (const std::shared_ptr<RoleData>& inPlay = PlayerData::RoleData) {
        if (inPlay->ID == id && inPlay->Career == oldCareers[static_cast<size_t>(id - 1)]) inPlay->MarkDeleted();
        else if (inPlay->ID > id) --inPlay->ID;
    }
    return true;
}

int32_t SettingExtension::GetLastRoleID(Platform::SettingStore& setting) {
    if (!setting.IsStarted()) return 1;
    return setting.GetInt(LastPlayIdKey, 1);
}

void SettingExtension::SetLastRoleID(Platform::SettingStore& setting, int32_t id) {
    if (!setting.IsStarted()) return;
    if (setting.HasSetting(LastPlayIdKey) && setting.GetInt(LastPlayIdKey, 1) == id) return;
    setting.SetInt(LastPlayIdKey, id);
    setting.Save();
}

}  // namespace GameLogic

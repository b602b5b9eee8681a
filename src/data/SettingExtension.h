#pragma once
// Roles in the settings store: the role list "RoleDataList_Key", the role save files and the id of
// the role played last. The store's helper must be a CustomSettingHelper; with another helper every
// call logs an error and does nothing. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/Settings.h"
#include "src/config/ConfigEnums.h"

namespace GameLogic {

class CustomSettingHelper;
class RoleData;

class SettingExtension {
public:
    static constexpr const char* LastPlayIdKey = "Role_LastPlay_ID";

    // The game's helper behind the store, or null (logged) when the store has another or none.
    static CustomSettingHelper* Helper(Platform::SettingStore& setting);

    // The careers of the role list in creation order; empty when absent or unreadable (logged).
    static std::vector<RoleCareer> GetRoleList(Platform::SettingStore& setting);
    // The same, telling whether a present list could be read (an absent one reads as empty).
    static bool TryGetRoleList(Platform::SettingStore& setting, std::vector<RoleCareer>& careers);

    // All loadable roles in id order, new objects on every call. Role files are read when the
    // number of role containers differs from the list. A role whose file is missing, damaged (kept
    // aside), not this role's, or bound to another store account is left out with a warning naming
    // the file; the others load.
    static std::vector<std::shared_ptr<RoleData>> GetRolesData(Platform::SettingStore& setting);
    // Writes one role's save file atomically; false (logged) when nothing was written.
    static bool SaveRoleData(Platform::SettingStore& setting, const RoleData& role);
    // Forgets the in-memory container of role id (1-based; other ids ignored); the ones behind move
    // down. Touches no file.
    static void DeleteRolesData(Platform::SettingStore& setting, int32_t id);
    // Deletes a role with its save file: its container and career go, the settings are saved, and
    // the roles behind it get the ids one lower together with their files, so that no file of a
    // deleted role or of a former id stays behind. The role in play follows its new id, or is marked
    // deleted when it is the deleted role. False (logged) for an id that is not in the list.
    static bool DeleteRole(Platform::SettingStore& setting, int32_t id);

    // Makes the role list agree with the role save files on disk, once at start and before the
    // store account is chosen. Save files at the ids after the list (role by role from the first id
    // after it) are taken back into the list: after a damaged or missing main file that is the whole
    // list, and the store account bound to the roles comes back with them when the settings lost
    // it. A listed role without a save file is dropped from the list (the roles behind it move down
    // with their files). Each change is logged as a warning naming the files; the settings are saved
    // when the list changed. Returns whether it changed anything.
    static bool ReconcileRoles(Platform::SettingStore& setting);
    // Frees a new role's id: any save file of that id on disk (of whatever career) is moved aside,
    // so that the new role never writes over another role's file. False (logged) when one could
    // not be moved.
    static bool FreeRoleId(Platform::SettingStore& setting, int32_t id);

    static int32_t GetLastRoleID(Platform::SettingStore& setting);
    static void SetLastRoleID(Platform::SettingStore& setting, int32_t id);
};

}  // namespace GameLogic

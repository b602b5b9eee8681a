#include "src/data/SettingExtension.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <set>
#include <system_error>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/LocalAccount.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleTempData.h"
#include "src/runtime/setting/SettingFile.h"

namespace GameLogic {

namespace fs = std::filesystem;

namespace {

// A file of the role folder named "RoleData_<Career>_<id>.dat".
struct RoleFileName {
    fs::path Path;
    RoleCareer Career = RoleCareer::None;
    int32_t ID = 0;
};

std::optional<RoleFileName> ParseRoleFileName(const fs::path& path) {
    const std::string name = path.filename().string();
    constexpr std::string_view prefix = "RoleData_";
    constexpr std::string_view suffix = ".dat";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix)) return std::nullopt;
    const std::string_view middle = std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const size_t sep = middle.rfind('_');
    if (sep == std::string_view::npos) return std::nullopt;
    RoleFileName out;
    out.Path = path;
    if (!Platform::EnumFromText(middle.substr(0, sep), out.Career) || out.Career == RoleCareer::None) return std::nullopt;
    const std::string_view digits = middle.substr(sep + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out.ID);
    if (ec != std::errc() || end != digits.data() + digits.size() || out.ID < 1) return std::nullopt;
    // Only the form the game writes itself ("1", never "01").
    if (std::to_string(out.ID) != digits) return std::nullopt;
    return out;
}

std::vector<RoleFileName> RoleFilesOnDisk(const fs::path& folder) {
    std::vector<RoleFileName> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (auto parsed = ParseRoleFileName(it->path())) files.push_back(*parsed);
    }
    std::sort(files.begin(), files.end(), [](const RoleFileName& a, const RoleFileName& b) {
        return a.ID != b.ID ? a.ID < b.ID : a.Path < b.Path;
    });
    return files;
}

// The role a save file holds when it is whole and is the role its name says; read without moving
// anything aside (a damaged file is left where it is for the role list to deal with).
std::optional<RoleTempData> ReadRoleFileAt(const RoleFileName& file, const fs::path& path, std::string* problem) {
    try {
        DefaultSetting container;
        SettingFile::Read(path, container);
        if (!container.HasSetting(CustomSettingHelper::RoleDataKey)) throw std::runtime_error("it holds no role");
        RoleTempData temp = Platform::Json::Deserialize<RoleTempData>(container.GetString(CustomSettingHelper::RoleDataKey));
        if (temp.ID != file.ID || temp.Career != file.Career) throw std::runtime_error("it holds another role");
        return temp;
    } catch (const std::exception& e) {
        if (problem) *problem = e.what();
        return std::nullopt;
    }
}

// The same, falling back to the file's previous generation.
std::optional<RoleTempData> ReadRoleFile(const RoleFileName& file, std::string* problem = nullptr) {
    if (std::optional<RoleTempData> temp = ReadRoleFileAt(file, file.Path, problem)) return temp;
    std::error_code ec;
    const fs::path previous = Platform::SafeFile::PreviousPath(file.Path);
    if (!fs::exists(previous, ec)) return std::nullopt;
    return ReadRoleFileAt(file, previous, nullptr);
}

// A role file is there when the file or its previous generation is.
bool RoleFileExists(const fs::path& file, std::error_code& ec) {
    if (fs::exists(file, ec) || ec) return true;
    return fs::exists(Platform::SafeFile::PreviousPath(file), ec) || ec;
}

// Removes a role file with its previous generation.
void RemoveRoleFile(const fs::path& file) {
    for (const fs::path& path : {file, Platform::SafeFile::PreviousPath(file)}) {
        std::error_code ec;
        fs::remove(path, ec);
        if (ec) Platform::Log::Error("The old save file '{0}' cannot be removed: {1}", path.string(), ec.message());
    }
}

fs::file_time_type WriteTime(const fs::path& file) {
    std::error_code ec;
    fs::file_time_type time = fs::last_write_time(file, ec);
    return ec ? fs::file_time_type::min() : time;
}

}  // namespace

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
            if (!RoleFileExists(file, ec)) {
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
        // Every local account of the device is the same player: a role of one is the others' too.
        const bool local = LocalAccount::IsLocal(temp.UnionId) && LocalAccount::IsLocal(setting.VorlixUnionId);
        if (!temp.UnionId.empty() && temp.UnionId != setting.VorlixUnionId && !local) {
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
    // The device's account reaches its own file before any role file is bound to it.
    LocalAccount::Remember(setting, role.UnionId.empty() ? setting.VorlixUnionId : role.UnionId);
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
    // Files are read, moved and removed here: no waiting save may land after that.
    SettingFile::FlushAll();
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
        if (SettingFile::Save(file, container)) {
            written.insert(file);
            // The generation before is another role's: it must never stand in for this one.
            std::error_code ec;
            fs::remove(Platform::SafeFile::PreviousPath(file), ec);
        }
    }

    if (careers.empty()) setting.RemoveSetting(CustomSettingHelper::RoleDataListKey);
    else setting.SetObject(CustomSettingHelper::RoleDataListKey, careers);
    setting.Save();

    // The deleted role's file and the former names of the moved roles go, unless just rewritten.
    for (int pos = id - 1; pos < count; ++pos) {
        const fs::path old = helper->RoleFilePath(oldCareers[static_cast<size_t>(pos)], pos + 1);
        if (written.count(old)) continue;
        RemoveRoleFile(old);
    }

    if (const std::shared_ptr<RoleData>& inPlay = PlayerData::RoleData) {
        if (inPlay->ID == id && inPlay->Career == oldCareers[static_cast<size_t>(id - 1)]) inPlay->MarkDeleted();
        else if (inPlay->ID > id) --inPlay->ID;
    }
    return true;
}

bool SettingExtension::ReconcileRoles(Platform::SettingStore& setting) {
    CustomSettingHelper* helper = Helper(setting);
    if (!helper) return false;
    // Files are read, moved and removed here: no waiting save may land after that.
    SettingFile::FlushAll();
    std::vector<RoleCareer> careers;
    const bool listBroken = !TryGetRoleList(setting, careers);
    if (listBroken) {
        // The list is there but unreadable: the files on disk are all that is left of it.
        Platform::Log::Warning("The role list cannot be read; it is rebuilt from the role save files.");
        careers.clear();
    }
    const std::vector<RoleFileName> files = RoleFilesOnDisk(helper->RoleFolder());
    bool changed = false;

    // Take back the roles whose files follow the list, id by id; of two files with one id the one
    // written last wins.
    std::vector<std::string> takenBack;
    for (int32_t id = static_cast<int32_t>(careers.size()) + 1;; ++id) {
        std::optional<RoleTempData> best;
        fs::file_time_type bestTime = fs::file_time_type::min();
        std::string bestName;
        for (const RoleFileName& file : files) {
            if (file.ID != id) continue;
            std::string problem;
            std::optional<RoleTempData> temp = ReadRoleFile(file, &problem);
            if (!temp) {
                Platform::Log::Warning("The save file '{0}' cannot be taken back into the role list: {1}", file.Path.string(), problem);
                continue;
            }
            const fs::file_time_type time = WriteTime(file.Path);
            if (!best || time > bestTime) {
                best = std::move(temp);
                bestTime = time;
                bestName = file.Path.filename().string();
            }
        }
        if (!best) break;
        careers.push_back(best->Career);
        takenBack.push_back(bestName);
    }
    if (!takenBack.empty() || listBroken) {
        changed = true;
        std::string names;
        for (const std::string& name : takenBack) names += (names.empty() ? "" : ", ") + name;
        if (!takenBack.empty())
            Platform::Log::Warning("The role list lacked {0} role(s) whose save files are on disk; taken back: {1}.", takenBack.size(), names);
        if (careers.empty()) setting.RemoveSetting(CustomSettingHelper::RoleDataListKey);
        else setting.SetObject(CustomSettingHelper::RoleDataListKey, careers);
        helper->ClearRoleSettings();
        setting.Save();
    }

    // Drop listed roles that have no file, from the last, so that each drop moves only the roles
    // behind it.
    for (int32_t id = static_cast<int32_t>(careers.size()); id >= 1; --id) {
        const fs::path file = helper->RoleFilePath(careers[static_cast<size_t>(id - 1)], id);
        std::error_code ec;
        if (RoleFileExists(file, ec)) continue;
        Platform::Log::Warning("The role list names role {0} ({1}) but its save file '{2}' is missing; the role is dropped from the list.",
                               id, careers[static_cast<size_t>(id - 1)], file.string());
        if (DeleteRole(setting, id)) changed = true;
        TryGetRoleList(setting, careers);
    }

    // The settings lost the store account the roles belong to: bind them to it again, so that no
    // role is refused as another account's. The account of most roles wins, then the newest file.
    if (setting.VorlixUnionId.empty() && setting.GetString(LocalAccount::AccountKey, "").empty() && !careers.empty()) {
        std::map<std::string, std::pair<int, fs::file_time_type>> votes;
        for (int32_t id = 1; id <= static_cast<int32_t>(careers.size()); ++id) {
            const RoleFileName file{helper->RoleFilePath(careers[static_cast<size_t>(id - 1)], id), careers[static_cast<size_t>(id - 1)], id};
            std::optional<RoleTempData> temp = ReadRoleFile(file);
            if (!temp || temp->UnionId.empty()) continue;
            auto& vote = votes[temp->UnionId];
            ++vote.first;
            vote.second = std::max(vote.second, WriteTime(file.Path));
        }
        if (!votes.empty()) {
            auto chosen = std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
            setting.SetString(LocalAccount::AccountKey, chosen->first);
            Platform::Log::Warning("The store account of the saves was lost with the settings; it was recovered from the role save files.");
            setting.Save();
            changed = true;
        }
    }
    return changed;
}

bool SettingExtension::FreeRoleId(Platform::SettingStore& setting, int32_t id) {
    CustomSettingHelper* helper = Helper(setting);
    if (!helper) return false;
    // Files are read, moved and removed here: no waiting save may land after that.
    SettingFile::FlushAll();
    bool freed = true;
    for (const RoleFileName& file : RoleFilesOnDisk(helper->RoleFolder())) {
        if (file.ID != id) continue;
        // Its previous generation goes with it: it must never stand in for the new role.
        std::error_code ec;
        const fs::path previous = Platform::SafeFile::PreviousPath(file.Path);
        if (fs::exists(previous, ec)) SettingFile::KeepAside(previous, "unlisted");
        if (std::optional<fs::path> aside = SettingFile::KeepAside(file.Path, "unlisted")) {
            Platform::Log::Warning("The save file '{0}' is not in the role list and a new role takes its id; it was kept as '{1}'.",
                                   file.Path.string(), aside->string());
        } else {
            freed = false;
        }
    }
    return freed;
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

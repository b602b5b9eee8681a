/*
 * Finds one stable local union id for a data folder by trying its sources in a fixed order and
 * stopping at the first that gives one. Login fills the store's account and falls back to
 * DeviceAccount, which does the search and hands a found id to Remember to be written down. A
 * newly made id is not written during that search: it lives in a process-wide cache, so later
 * calls for the same folder agree until Remember or a settings save keeps it.
 */
#include "src/data/LocalAccount.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SafeFile.h"
#include "src/data/CustomSettingHelper.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "src/runtime/setting/SettingFile.h"

namespace GameLogic {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LocalPrefix = "local-";

// A store that is not started, or that uses another kind of helper, falls back to the general data
// folder.
fs::path Folder(Platform::SettingStore& setting) {
    if (setting.IsStarted()) {
        if (auto* helper = dynamic_cast<CustomSettingHelper*>(&setting.Helper())) return helper->RoleFolder();
    }
    return Platform::Paths::DataFolder();
}

// The account made in this process for a folder that has none yet.
struct Known {
    fs::path Folder;
    std::string Made;
};

// Holds a single folder: asking for another one drops the id made for the first. The returned
// reference points into the static, so DeviceAccount can fill in Made through it.
Known& Cache(const fs::path& folder) {
    static Known known;
    if (known.Folder != folder) known = Known{folder, {}};
    return known;
}

// Missing, malformed and overlong content (above 64 characters) all come back as an empty string,
// which callers take as "no account". Trailing carriage returns and spaces are cut first, so
// "local-ab \r" still reads as "local-ab".
std::string ReadAccountFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return LocalAccount::IsLocal(line) && line.size() <= 64 ? line : std::string();
}

// The union id a role file is bound to, from the file or else its previous generation.
std::string RoleFileAccount(const fs::path& file) {
    // The previous generation is tried only when the current file throws or has no role entry.
    // Once a role entry is found its answer is final, even when it names no account.
    for (const fs::path& candidate : {file, Platform::SafeFile::PreviousPath(file)}) {
        try {
            DefaultSetting container;
            SettingFile::Read(candidate, container);
            if (!container.HasSetting(CustomSettingHelper::RoleDataKey)) continue;
            // With exceptions off, broken JSON gives a discarded value that fails is_object, so it
            // ends in the empty result and not in the catch.
            const nlohmann::json role = nlohmann::json::parse(container.GetString(CustomSettingHelper::RoleDataKey), nullptr, false);
            if (role.is_object() && role.contains("UnionId") && role["UnionId"].is_string()) return role["UnionId"].get<std::string>();
            return {};
        } catch (const std::exception&) {
        }
    }
    return {};
}

// The local account most role files of the folder are bound to, the newest file breaking a tie.
std::string AccountOfRoleFiles(const fs::path& folder) {
    std::map<std::string, std::pair<int, fs::file_time_type>> votes;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with("RoleData_") || !name.ends_with(".dat")) continue;
        // A separate error code, so that a failure on one entry does not end the loop, which stops
        // on ec.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string account = RoleFileAccount(it->path());
        if (!LocalAccount::IsLocal(account)) continue;
        auto& vote = votes[account];
        ++vote.first;
        std::error_code timeError;
        const fs::file_time_type time = fs::last_write_time(it->path(), timeError);
        if (!timeError) vote.second = std::max(vote.second, time);
    }
    if (votes.empty()) return {};
    // Pairs compare by the count first: an account with 3 files beats one with 2, however new
    // those are.
    return std::max_element(votes.begin(), votes.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
}

}  // namespace

bool LocalAccount::IsLocal(std::string_view unionId) {
    // The bare prefix is refused; at least one character must follow "local-".
    return unionId.size() > LocalPrefix.size() && unionId.starts_with(LocalPrefix);
}

std::string LocalAccount::DeviceAccount(Platform::SettingStore& setting) {
    const fs::path folder = Folder(setting);
    Known& known = Cache(folder);
    std::string account = ReadAccountFile(folder / FileName);
    if (!account.empty()) return account;
    if (setting.IsStarted()) {
        // Only a local id is taken from the settings; any other saved id is passed over and the
        // search goes on.
        const std::string bound = setting.GetString(AccountKey, "");
        if (IsLocal(bound)) account = bound;
    }
    if (account.empty()) {
        account = AccountOfRoleFiles(folder);
        if (!account.empty()) Platform::Log::Warning("The device's local account was recovered from the role save files.");
    }
    // Writing the found id back lets the next start stop at the account file.
    if (!account.empty()) {
        Remember(setting, account);
        return account;
    }
    if (known.Made.empty()) {
        std::random_device device;
        char text[40];
        // Two draws of eight hex digits after the prefix make 22 characters, which fit the buffer
        // with the terminator.
        std::snprintf(text, sizeof text, "local-%08x%08x", device(), device());
        known.Made = text;
        Platform::Log::Info("A local account was made for this device's saves.");
    }
    return known.Made;
}

void LocalAccount::Remember(Platform::SettingStore& setting, const std::string& unionId) {
    if (!IsLocal(unionId)) return;
    // Read each time (a few bytes): the file may have gone since, and must come back first.
    const fs::path file = Folder(setting) / FileName;
    // Skips the write when the file already holds this id.
    if (ReadAccountFile(file) == unionId) return;
    try {
        Platform::SafeFile::Write(file, unionId + "\n", {SettingFile::Options().SyncToDisk, nullptr, false});
    } catch (const std::exception& e) {
        // A failed write is only logged; the caller goes on with the id it has.
        Platform::Log::Warning("The device's local account cannot be written to '{0}': {1}", file.string(), e.what());
    }
}

std::string LocalAccount::Login(Platform::SettingStore& setting) {
    if (!setting.VorlixUnionId.empty()) return setting.VorlixUnionId;
    if (!setting.IsStarted()) {
        Platform::Log::Error("The settings store is not started; there is no local account.");
        return {};
    }
    // Any saved id is used as it is, local or not; DeviceAccount is asked only when none is saved.
    std::string unionId = setting.GetString(AccountKey, "");
    if (unionId.empty()) {
        unionId = DeviceAccount(setting);
        // Reaches the file with the next save of the settings (once the first role exists).
        setting.SetString(AccountKey, unionId);
    }
    setting.VorlixUnionId = unionId;
    return unionId;
}

}  // namespace GameLogic

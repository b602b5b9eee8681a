#pragma once
// The device's own store account, for the desktop's local store: union ids "local-<hex>". The
// account is the same for every start on one data folder whatever happens to the main settings
// file: it is kept in a small file of its own ("LocalAccount.txt", written before the first role
// file), and when that is missing it comes from the main file or from the role files. Main thread
// only.
#include <string>
#include <string_view>

#include "platform/framework/Settings.h"

namespace GameLogic {

class LocalAccount {
public:
    static constexpr const char* AccountKey = "Vorlix_Account";
    static constexpr const char* FileName = "LocalAccount.txt";

    // Whether the union id is a local account's (a real store's ids are Base64, without a '-').
    static bool IsLocal(std::string_view unionId);

    // The device's local account of the store's data folder: the account file, else the main file's
    // "Vorlix_Account", else the local account of most role files (then the newest), else a new one
    // (the same for the rest of the process). A found account is written to the account file.
    static std::string DeviceAccount(Platform::SettingStore& setting);
    // Writes the account file unless it already holds the local account (no-op for others).
    static void Remember(Platform::SettingStore& setting, const std::string& unionId);

    // Sets the store's VorlixUnionId to the saves' account ("Vorlix_Account", else the device's
    // local account, then stored there) and returns it. A store that already knows its account
    // (VorlixUnionId set by a login) is left alone.
    static std::string Login(Platform::SettingStore& setting);
};

}  // namespace GameLogic

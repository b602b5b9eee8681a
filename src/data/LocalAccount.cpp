#include "src/data/LocalAccount.h"

#include <cstdio>
#include <random>

#include "platform/core/Log.h"

namespace GameLogic {

std::string LocalAccount::Login(Platform::SettingStore& setting) {
    if (!setting.VorlixUnionId.empty()) return setting.VorlixUnionId;
    if (!setting.IsStarted()) {
        Platform::Log::Error("The settings store is not started; there is no local account.");
        return {};
    }
    std::string unionId = setting.GetString(AccountKey, "");
    if (unionId.empty()) {
        std::random_device device;
        char text[40];
        std::snprintf(text, sizeof text, "local-%08x%08x", device(), device());
        unionId = text;
        // Reaches the file with the next save of the settings (once the first role exists).
        setting.SetString(AccountKey, unionId);
        Platform::Log::Info("A local account was made for this device's saves.");
    }
    setting.VorlixUnionId = unionId;
    return unionId;
}

}  // namespace GameLogic

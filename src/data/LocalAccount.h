#pragma once
// The stand-in for the store login until the store start-up exists: the device's own account.
// Its union id is the one bound to the saves under "Vorlix_Account", or a new one made (and stored
// there) on a device without saves. Main thread only.
#include <string>

#include "platform/framework/Settings.h"

namespace GameLogic {

class LocalAccount {
public:
    static constexpr const char* AccountKey = "Vorlix_Account";

    // Sets the store's VorlixUnionId to the local account's union id and returns it. A store that
    // already knows its account (VorlixUnionId set by a real login) is left alone.
    static std::string Login(Platform::SettingStore& setting);
};

}  // namespace GameLogic

// Arbitrary bytes as a settings file or a role save file, as read from disk: header, version,
// 7-bit counts, length-prefixed enciphered texts. Every outcome is a container or an exception,
// and a role entry that reads goes on through the role JSON.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/RoleTempData.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "src/runtime/setting/DefaultSettingSerializer.h"
#include "src/runtime/setting/SettingStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameLogic::DefaultSetting setting;
    try {
        GameLogic::SettingReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
        GameLogic::DefaultSettingSerializer::Standard().Deserialize(reader, setting);
    } catch (const std::exception&) {
    }
    if (setting.HasSetting(GameLogic::CustomSettingHelper::RoleDataKey)) {
        try {
            auto temp = Platform::Json::Deserialize<GameLogic::RoleTempData>(setting.GetString(GameLogic::CustomSettingHelper::RoleDataKey));
            (void)temp.ToRoleDate();
        } catch (const std::exception&) {
        }
    }
    // What was read writes back.
    std::string out;
    try {
        GameLogic::DefaultSettingSerializer::Standard().Serialize(out, setting);
    } catch (const std::exception&) {
        __builtin_trap();
    }
    return 0;
}

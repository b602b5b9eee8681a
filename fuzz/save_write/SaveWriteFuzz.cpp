// Arbitrary bytes as the standard input of `emberhold-save write`: read into a settings container,
// then written in the settings-file layout and read back. What was accepted writes, and reads back
// entry for entry.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "src/runtime/setting/DefaultSettingSerializer.h"
#include "src/runtime/setting/SettingStream.h"
#include "tools/emberhold-save/WriteInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameLogic::DefaultSetting setting;
    std::string error;
    if (!EmberholdSave::ReadWriteInput(text, setting, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    std::string bytes;
    GameLogic::DefaultSetting reread;
    try {
        if (!GameLogic::DefaultSettingSerializer::Standard().Serialize(bytes, setting)) __builtin_trap();
        GameLogic::SettingReader reader(bytes);
        GameLogic::DefaultSettingSerializer::Standard().Deserialize(reader, reread);
    } catch (const std::exception&) {
        __builtin_trap();
    }
    if (reread.Count() != setting.Count()) __builtin_trap();
    for (const std::string& name : setting.GetAllSettingNames()) {
        if (!reread.HasSetting(name) || reread.GetString(name) != setting.GetString(name)) __builtin_trap();
    }
    return 0;
}

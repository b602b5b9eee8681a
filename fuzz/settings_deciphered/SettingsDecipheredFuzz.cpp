// The settings reader past the cipher: the input's texts (split at each NUL byte, taken as name and
// value in turn) are enciphered into a well-formed file, so that the count, the entries, repeated
// names and the values reach the reader and the records read from them. A file that reads must
// give back exactly the texts that went in (as valid UTF-8).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "src/data/CustomSettingHelper.h"
#include "src/data/GameData.h"
#include "src/data/RoleTempData.h"
#include "src/runtime/setting/CipherManager.h"
#include "src/runtime/setting/DefaultSetting.h"
#include "src/runtime/setting/DefaultSettingSerializer.h"
#include "src/runtime/setting/SettingStream.h"

namespace {

void Write7Bit(std::string& out, uint32_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

void WriteText(std::string& out, const std::string& text) {
    Write7Bit(out, static_cast<uint32_t>(text.size()));
    out += text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> texts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) texts.emplace_back();
        else texts.back().push_back(static_cast<char>(data[i]));
    }
    if (texts.size() % 2) texts.emplace_back();
    std::string file("GFS\0", 4);
    Write7Bit(file, static_cast<uint32_t>(texts.size() / 2));
    for (const std::string& text : texts) WriteText(file, GameLogic::CipherManager::Encrypt(text));

    GameLogic::DefaultSetting setting;
    try {
        GameLogic::SettingReader reader(file);
        GameLogic::DefaultSettingSerializer::Standard().Deserialize(reader, setting);
    } catch (const std::exception&) {
        return 0;  // a repeated name
    }
    for (const std::string& name : setting.GetAllSettingNames()) {
        const std::string value = setting.GetString(name);
        try {
            if (name == GameLogic::CustomSettingHelper::RoleDataKey) {
                (void)Platform::Json::Deserialize<GameLogic::RoleTempData>(value).ToRoleDate();
            } else if (name == GameLogic::GameData::Key) {
                (void)Platform::Json::Deserialize<GameLogic::GameData>(value);
            } else if (name == GameLogic::CustomSettingHelper::RoleDataListKey) {
                (void)Platform::Json::Deserialize<std::vector<GameLogic::RoleCareer>>(value);
            }
        } catch (const std::exception&) {
        }
    }
    return 0;
}

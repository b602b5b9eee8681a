// Arbitrary text as the JSON of the saved records: a role (then made a role and written back, as a
// load and the next save do), the account record and the role list. Every outcome is a record or
// a JsonError-like exception; a role that reads writes back to text that reads again.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "src/data/GameData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleTempData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string written;
    try {
        auto role = Platform::Json::Deserialize<GameLogic::RoleTempData>(text).ToRoleDate();
        written = Platform::Json::Serialize(GameLogic::RoleTempData::ToRoleTempData(*role));
    } catch (const std::exception&) {
    }
    if (!written.empty()) {
        try {
            (void)Platform::Json::Deserialize<GameLogic::RoleTempData>(written);
        } catch (const std::exception&) {
            __builtin_trap();  // a role the game wrote must read back
        }
    }
    try {
        auto record = Platform::Json::Deserialize<GameLogic::GameData>(text);
        (void)Platform::Json::Serialize(record);
    } catch (const std::exception&) {
    }
    try {
        (void)Platform::Json::Deserialize<std::vector<GameLogic::RoleCareer>>(text);
    } catch (const std::exception&) {
    }
    return 0;
}

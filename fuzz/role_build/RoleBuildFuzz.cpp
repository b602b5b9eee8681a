// Arbitrary bytes as a `--build` file: read as the battle harness reads it, then checked against the
// compiled tables for every career at a low, a usual and a high role level. Every outcome is a
// refusal that says why, or a build that checks or names the rule it breaks; nothing throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/emberhold/RoleBuild.h"
#include "fuzz/FuzzSupport.h"
#include "src/config/ConfigSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::UseBuiltAssets();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto build = GameMain::RoleBuild::Parse(text, error);
    if (!build) return 0;
    if (!error.empty()) __builtin_trap();  // a build that reads carries no refusal
    GameLogic::Tables& tables = GameLogic::ConfigSystem::Instance().Tables();
    for (int career = 1; career <= 7; ++career) {
        for (int level : {1, 25, 1000}) (void)build->Check(tables, static_cast<GameLogic::RoleCareer>(career), level);
    }
    return 0;
}

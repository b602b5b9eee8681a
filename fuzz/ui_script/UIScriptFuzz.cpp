// Arbitrary bytes as a `--script` UI script. A script that parses is a list of known commands, in
// line order, each with its line; a refusal names its line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/ui/UIDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    std::vector<Platform::UIScript::Command> commands;
    std::string error;
    if (!Platform::UIScript::Parse(script, commands, error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    int line = 0;
    for (const auto& command : commands) {
        if (command.Verb.empty() || command.Line <= line) __builtin_trap();
        line = command.Line;
    }
    return 0;
}

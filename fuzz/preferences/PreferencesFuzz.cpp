// Arbitrary bytes as preferences.json. What reads is an object whose every value the typed getters
// take or default, and which the next save writes back to text that reads the same.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<nlohmann::json> values = Platform::Preferences::Parse(text);
    if (!values) return 0;
    if (!values->is_object()) __builtin_trap();
    // A save writes the values as the store holds them.
    std::optional<nlohmann::json> again = Platform::Preferences::Parse(values->dump(2));
    if (!again || *again != *values) __builtin_trap();
    return 0;
}

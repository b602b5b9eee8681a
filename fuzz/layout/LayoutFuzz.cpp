// Arbitrary text as a UI layout asset: every outcome is a tree or an error naming the file and
// node, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/ui/UILayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json json = FuzzSupport::ParseJson(data, size);
    if (json.is_discarded()) return 0;
    (void)Platform::UILayout::Build(json, "fuzz.json");
    return 0;
}

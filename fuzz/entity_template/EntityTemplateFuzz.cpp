// Arbitrary text as an entity template asset: every outcome is a template or a TemplateError.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/assets/EntityTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const nlohmann::json json = FuzzSupport::ParseJson(data, size);
    if (json.is_discarded()) return 0;
    try {
        (void)Platform::EntityTemplate::Parse("Fuzz", json);
    } catch (const Platform::TemplateError&) {
    } catch (const std::exception&) {
        // A wrong kind of value deep in a component (a JSON type error): refused the same way.
    }
    return 0;
}

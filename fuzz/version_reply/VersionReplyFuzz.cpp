// Arbitrary bytes as the patch server's version file. A reply that reads is a valid version, no
// longer than the reply, and compares with the installed one both ways alike.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/assets/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::optional<std::string> version = Platform::ReadVersionReply(body);
    if (!version) return 0;
    if (!Platform::IsValidPackageVersion(*version) || version->size() > size) __builtin_trap();
    for (std::string_view installed : {"1.0.0", "0", "999999999.999999999.999999999.999999999"}) {
        if (Platform::ComparePackageVersions(*version, installed) != -Platform::ComparePackageVersions(installed, *version))
            __builtin_trap();
    }
    if (Platform::ComparePackageVersions(*version, *version) != 0) __builtin_trap();
    return 0;
}

// Arbitrary bytes as a package manifest, and as a signed manifest (the first 64 bytes the
// signature). A manifest that parses is sound throughout and writes back to text that parses to the
// same entries; no input verifies under a key nobody holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/assets/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto manifest = Platform::PackageManifest::Parse(text, error);
    if (manifest) {
        for (const Platform::PackageFile& file : manifest->Files) {
            if (!Platform::IsSafePackagePath(file.Path) || file.Size > Platform::PackageManifest::MaxFileSize || file.Sha256.size() != 64)
                __builtin_trap();
        }
        std::string again;
        auto reread = Platform::PackageManifest::Parse(manifest->ToJson(), again);
        if (!reread || reread->Version != manifest->Version || reread->Files.size() != manifest->Files.size()) __builtin_trap();
        (void)Platform::ComparePackageVersions(manifest->Version, "1.0.0");
    } else if (error.empty()) {
        __builtin_trap();  // a refusal always says why
    }
    if (size >= 64) {
        // The all-zero key is no key: nothing may verify under it.
        const std::string key(64, '0');
        auto signed_ = Platform::VerifySignedManifest(text.substr(64), std::span<const uint8_t>(data, 64), key, error);
        if (signed_) __builtin_trap();
    }
    return 0;
}

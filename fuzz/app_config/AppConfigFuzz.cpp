// Arbitrary text as the app config file, then every kind of read the game makes of it, the cipher
// key included: every outcome is a value, a default or an AppConfigError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/core/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    unsetenv(Platform::AppConfig::CipherKeyVariable);  // the key comes from the fuzzed config
    Platform::AppConfig config;
    try {
        config.LoadText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Platform::AppConfigError&) {
        return 0;
    }
    for (const char* key : {"CipherKey", "NetTime.Url", "Http.TimeoutSeconds", "Http.ConnectTimeoutSeconds", "Render.FontPath",
                            "Physics.IgnoredLayerPairs", "a.b.c", ""}) {
        (void)config.Has(key);
        (void)config.GetString(key, "x");
        (void)config.GetInt(key, 1);
        (void)config.GetDouble(key, 1.0);
        (void)config.GetBool(key, true);
    }
    try {
        (void)config.CipherKey();
    } catch (const Platform::AppConfigError&) {
    }
    return 0;
}

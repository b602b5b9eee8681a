#pragma once
// What every fuzz target shares: a fixed cipher key for the settings files and a quiet log (the
// parsers log each refusal, which would slow the runs to a crawl).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace FuzzSupport {

inline constexpr const char* CipherKey = "0123456789abcdefghijklmnopqrstuv";

inline void Quiet() {
    setenv(Platform::AppConfig::CipherKeyVariable, CipherKey, 1);
    Platform::SetLogLevel(Platform::LogLevel::Fatal);
}

// A folder of this process for files a target reads back, in memory where it can be; removed when
// the process exits.
inline std::filesystem::path ScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    struct Made {
        std::vector<fs::path> Folders;
        ~Made() {
            std::error_code ec;
            for (const fs::path& f : Folders) fs::remove_all(f, ec);
        }
    };
    static Made made;
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path folder = base / ("emberhold-fuzz-" + name + "-" + std::to_string(getpid()));
    fs::create_directories(folder);
    made.Folders.push_back(folder);
    return folder;
}

#ifdef EMBERHOLD_FUZZ_ASSET_DIR
// The compiled tables of this build folder, set once per process.
inline void UseBuiltAssets() {
    static const bool rooted = [] {
        Platform::Paths::SetAssetRoot(EMBERHOLD_FUZZ_ASSET_DIR);
        return true;
    }();
    (void)rooted;
}
#endif

// The input as JSON, or a discarded value when it is not JSON.
inline nlohmann::json ParseJson(const uint8_t* data, size_t size) { return nlohmann::json::parse(data, data + size, nullptr, false); }

}  // namespace FuzzSupport

// Each target is one source file that includes this header once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

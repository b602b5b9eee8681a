#pragma once
// What every fuzz target shares: a fixed cipher key for the settings files and a quiet log (the
// parsers log each refusal, which would slow the runs to a crawl).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"

namespace FuzzSupport {

inline constexpr const char* CipherKey = "0123456789abcdefghijklmnopqrstuv";

inline void Quiet() {
    setenv(Platform::AppConfig::CipherKeyVariable, CipherKey, 1);
    Platform::SetLogLevel(Platform::LogLevel::Fatal);
}

// The input as JSON, or a discarded value when it is not JSON.
inline nlohmann::json ParseJson(const uint8_t* data, size_t size) { return nlohmann::json::parse(data, data + size, nullptr, false); }

}  // namespace FuzzSupport

// Each target is one source file that includes this header once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::Quiet();
    return 0;
}

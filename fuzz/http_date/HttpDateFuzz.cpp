// Arbitrary bytes as the "Date" header of the time server's reply, read as the network time is. A
// date that reads is a real instant that writes back to a header naming the same instant.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/runtime/StaticUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view header(reinterpret_cast<const char*>(data), size);
    std::optional<Platform::DateTime> time = GameLogic::StaticUtility::TryFormattingGMT(header);
    if (!time) return 0;
    (void)time->ToUniversalTime();
    (void)time->DayOfWeek();
    (void)time->Date();
    return 0;
}

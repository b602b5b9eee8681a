// Arbitrary bytes as a gift-code service reply: read as the request hands it back, then its content
// parsed and checked against the compiled tables as a redemption does. Every outcome is a refusal
// or a list of entries that checks or says why not; nothing throws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/data/GiftCodeRewards.h"
#include "src/runtime/CDKTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::UseBuiltAssets();
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    auto [succeeded, reply] = GameLogic::CDKTool::ReadReply(true, body, "fuzz");
    if (!reply.is_object()) __builtin_trap();  // the pair always holds an object
    if (!succeeded) return 0;
    auto grants = GameLogic::GiftCodeRewards::Parse(reply);
    if (grants) (void)GameLogic::GiftCodeRewards::Check(*grants);
    return 0;
}

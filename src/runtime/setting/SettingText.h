#pragma once
// Text rules of the settings container: the ordinal order of names, UTF-8 checks and the
// "C"-locale number texts of int and float values.
#include <optional>
#include <string>
#include <string_view>

namespace GameLogic {

// Ordinal order of UTF-8 names compared as UTF-16 code units, the order the file format keeps its
// entries in (characters past U+FFFF sort before U+E000..U+FFFF, unlike in byte order).
struct OrdinalLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

bool IsValidUtf8(std::string_view text);
// Each invalid sequence becomes U+FFFD, as a UTF-8 encoder of UTF-16 text would write it.
std::string ToValidUtf8(std::string_view text);

// Decimal int text: optional surrounding white space and sign; nothing else. Out of int range
// gives nothing too.
std::optional<int> ParseIntText(std::string_view text);
// Decimal float text in the "C" locale, with exponent, "Infinity", "-Infinity" and "NaN".
std::optional<float> ParseFloatText(std::string_view text);

}  // namespace GameLogic

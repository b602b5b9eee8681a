#include "src/runtime/setting/SettingText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace GameLogic {

namespace {

// Decodes one well-formed sequence at text[i]; returns its length, or 0 when it is not well formed.
size_t DecodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) { length = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { length = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { length = 4; cp = c & 0x07; }
    else return 0;
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        auto cc = static_cast<unsigned char>(text[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
    if (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
    return length;
}

// The first UTF-16 code unit of the character starting at text[i] (lead surrogate past U+FFFF), or
// the raw byte for a malformed sequence (it then orders by byte; such names are never written).
uint32_t FirstUnit(std::string_view text, size_t i, uint32_t& cp, size_t& length) {
    length = DecodeUtf8(text, i, cp);
    if (length == 0) {
        cp = static_cast<unsigned char>(text[i]);
        length = 1;
        return cp;
    }
    return cp >= 0x10000 ? 0xD800 + ((cp - 0x10000) >> 10) : cp;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool OrdinalLess::operator()(std::string_view a, std::string_view b) const {
    size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n) return a.size() < b.size();
    // Only bytes at or after a multi-byte lead can differ in order from UTF-16; step back to the
    // start of the character that holds the first difference.
    size_t start = i;
    while (start > 0 && (static_cast<unsigned char>(a[start]) & 0xC0) == 0x80) --start;
    uint32_t cpA = 0, cpB = 0;
    size_t lenA = 0, lenB = 0;
    uint32_t unitA = FirstUnit(a, start, cpA, lenA);
    uint32_t unitB = FirstUnit(b, start, cpB, lenB);
    if (unitA != unitB) return unitA < unitB;
    // Same lead unit: both past U+FFFF in the same block, so code point order is unit order.
    if (cpA != cpB) return cpA < cpB;
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
}

bool IsValidUtf8(std::string_view text) {
    uint32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    uint32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::optional<int> ParseIntText(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> ParseFloatText(std::string_view text) {
    text = Trim(text);
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan" spellings that the writer never uses.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity and too small as zero, as a "C"-locale float parser reads them.
        size_t e = text.find_first_of("eE");
        std::string_view whole = text.substr(0, std::min(e, text.find('.')));
        bool tiny = e != std::string_view::npos ? (e + 1 < text.size() && text[e + 1] == '-')
                                                : whole.find_first_not_of('0') == std::string_view::npos;
        value = tiny ? 0.0f : std::numeric_limits<float>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace GameLogic

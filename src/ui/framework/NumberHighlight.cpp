/*
 * Copies a text while wrapping its numbers in a format. Apply walks it once from left to right:
 * tags and other characters are copied as they are, and each run of digits is extended to a full
 * number and passed to Wrap.
 */
#include "src/ui/framework/NumberHighlight.h"

#include <algorithm>

namespace GameLogic {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF7) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

std::string Wrap(std::string_view number, std::string_view format) {
    std::string out;
    const size_t at = format.find("{0}");
    // A format without the placeholder leaves the number plain; with several, just the first is
    // replaced.
    if (at == std::string_view::npos) return std::string(number);
    out.append(format.substr(0, at));
    out.append(number);
    out.append(format.substr(at + 3));
    return out;
}

}  // namespace

std::string NumberHighlight::Apply(std::string_view text) { return Apply(text, DefaultFormat); }

std::string NumberHighlight::Apply(std::string_view text, std::string_view format) {
    std::string out;
    out.reserve(text.size() + 16);
    size_t i = 0;
    bool inTag = false;
    while (i < text.size()) {
        const char c = text[i];
        // Numbers inside rich-text tags ("<size=35>", "<color=#F75826>") are markup, not text.
        if (c == '<') inTag = true;
        // A "<" that is never closed makes the rest of the text count as markup, copied unchanged.
        if (inTag) {
            if (c == '>') inTag = false;
            out.push_back(c);
            ++i;
            continue;
        }
        if (!IsDigit(c)) {
            // The min keeps a sequence cut off at the end of the text within bounds.
            const size_t n = std::min(SequenceLength(static_cast<unsigned char>(c)), text.size() - i);
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        size_t end = i;
        while (end < text.size() && IsDigit(text[end])) ++end;
        // The point joins only when a digit follows: "3." wraps just "3", while "1.2.3" gives
        // "1.2" and "3".
        if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
            end += 1;
            while (end < text.size() && IsDigit(text[end])) ++end;
        }
        if (end < text.size() && text[end] == '%') ++end;
        out += Wrap(text.substr(i, end - i), format);
        i = end;
    }
    return out;
}

}  // namespace GameLogic

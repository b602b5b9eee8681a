/*
 * Converts between UTF-8 and code points, reads colours, and turns tagged text into runs of one
 * colour and size. Parsing and stripping both check the whole text first and honour its tags only
 * if every one reads and nests properly; otherwise the tags stay in the text as plain characters.
 * The check, the parser and the stripper share one tag reader, so they agree on what a tag is and
 * how long it is. Apart from constant tables there is no shared state.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace Platform {

namespace Utf8 {

// The lead byte gives the number of continuation bytes and the top bits; each continuation byte
// adds six more. For E9 87 91 the value goes 9, 0x247, 0x91D1.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<size_t>(k) >= text.size()) {
                ok = false;
                break;
            }
            unsigned char n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is given up; the next byte is decoded afresh. So E9 41 gives
            // U+FFFD and then 'A', and a text cut off after E9 87 gives U+FFFD twice.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The reverse of Decode: the ranges pick one to four bytes, and the lead byte's high bits state
// how many. 0x91D1 is below 0x10000, so it becomes E9 87 91.
std::string Encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    for (char32_t cp : codePoints) out += Encode(cp);
    return out;
}

size_t Length(std::string_view text) { return Decode(text).size(); }

// The text is decoded and encoded again even when nothing is cut, so malformed bytes come back as
// an encoded U+FFFD.
std::string Left(std::string_view text, size_t count) {
    std::u32string cps = Decode(text);
    if (cps.size() > count) cps.resize(count);
    return Encode(cps);
}

}  // namespace Utf8

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* Name;
    Color Value;
};

// Names must be lower case here, because ParseColor lowers its input before comparing.
constexpr NamedColor NamedColors[] = {
    {"black", {0, 0, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}}, {"cyan", {0, 1, 1, 1}},
    {"aqua", {0, 1, 1, 1}},           {"darkblue", {0, 0, 0.627f, 1}},
    {"fuchsia", {1, 0, 1, 1}},        {"green", {0, 0.502f, 0, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}}, {"gray", {0.502f, 0.502f, 0.502f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}}, {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},        {"maroon", {0.502f, 0, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},      {"olive", {0.502f, 0.502f, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},    {"purple", {0.502f, 0, 0.502f, 1}},
    {"red", {1, 0, 0, 1}},            {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}}, {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.922f, 0.016f, 1}},
};

// One tag at `pos` (which holds '<'): its kind, value and length; nullopt when it is no tag we know.
struct Tag {
    enum Kind { OpenColor, CloseColor, OpenSize, CloseSize } Type;
    Color ColorValue;
    float SizeValue = 0.0f;
    // In bytes, with both angle brackets: 9 for "<size=20>".
    size_t Length = 0;
};

std::optional<Tag> ReadTag(std::string_view text, size_t pos) {
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = text.substr(pos + 1, end - pos - 1);
    Tag tag{};
    tag.Length = end - pos + 1;
    if (body == "/color") {
        tag.Type = Tag::CloseColor;
        return tag;
    }
    if (body == "/size") {
        tag.Type = Tag::CloseSize;
        return tag;
    }
    if (body.starts_with("color=")) {
        std::string_view v = body.substr(6);
        // The value may stand in matching single or double quotes; a lone or mismatched quote
        // stays and makes the colour unreadable.
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
        if (!ParseColor(v, tag.ColorValue)) return std::nullopt;
        tag.Type = Tag::OpenColor;
        return tag;
    }
    if (body.starts_with("size=")) {
        // Copied because strtof needs a terminated string, which a view into the text is not.
        std::string v(body.substr(5));
        if (v.empty()) return std::nullopt;
        char* stop = nullptr;
        float n = std::strtof(v.c_str(), &stop);
        // The number must fill the whole value, so "20px" is refused. Writing the test as !(n > 0)
        // also refuses NaN.
        if (stop == nullptr || *stop != '\0' || !(n > 0.0f) || n > 500.0f) return std::nullopt;
        tag.Type = Tag::OpenSize;
        tag.SizeValue = n;
        return tag;
    }
    return std::nullopt;
}

// Walks the text's tags; false when they do not balance or one cannot be read. Tags that look like
// ours ("<color", "<size", "</color", "</size") but fail to read make the text malformed; any other
// '<' is plain text.
bool LooksLikeTag(std::string_view text, size_t pos) {
    std::string_view rest = text.substr(pos);
    return rest.starts_with("<color") || rest.starts_with("<size") || rest.starts_with("</color") ||
           rest.starts_with("</size");
}

// The stack holds the kinds still open, and a closing tag must match the innermost one.
// "<color=red><size=20>x</color></size>" fails at </color>, because the size is on top. A tag left
// open at the end fails too.
bool CheckTags(std::string_view text) {
    std::vector<Tag::Kind> stack;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<' || !LooksLikeTag(text, i)) continue;
        auto tag = ReadTag(text, i);
        if (!tag) return false;
        switch (tag->Type) {
            case Tag::OpenColor:
            case Tag::OpenSize:
                stack.push_back(tag->Type);
                break;
            case Tag::CloseColor:
                if (stack.empty() || stack.back() != Tag::OpenColor) return false;
                stack.pop_back();
                break;
            case Tag::CloseSize:
                if (stack.empty() || stack.back() != Tag::OpenSize) return false;
                stack.pop_back();
                break;
        }
        // One less than the length, because the loop's own step then moves past the '>'.
        i += tag->Length - 1;
    }
    return stack.empty();
}

// The picture tag starting at `pos` ('['), or empty.
std::string_view PictureAt(std::string_view text, size_t pos) {
    for (const std::string& name : RichText::PictureTags()) {
        // The length test comes first and keeps the indexing below in bounds; the 2 is for the
        // brackets. The match is case-sensitive, and the result is a view into the text.
        if (text.substr(pos).size() >= name.size() + 2 && text[pos] == '[' &&
            text.substr(pos + 1, name.size()) == name && text[pos + 1 + name.size()] == ']') {
            return text.substr(pos + 1, name.size());
        }
    }
    return {};
}

}  // namespace

// Leaves out untouched on failure. Names match in any case, and hex digits may be of either case.
bool ParseColor(std::string_view text, Color& out) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
        // 255, then about 1, 0.5, 0, 1.
        int v[4] = {0, 0, 0, 255};
        for (size_t k = 0; k < hex.size() / 2; ++k) {
            int hi = HexDigit(hex[k * 2]), lo = HexDigit(hex[k * 2 + 1]);
            if (hi < 0 || lo < 0) return false;
            v[k] = hi * 16 + lo;
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const NamedColor& c : NamedColors) {
        if (lower == c.Name) {
            out = c.Value;
            return true;
        }
    }
    return false;
}

const std::vector<std::string>& RichText::PictureTags() {
    // A name added here is recognised by PictureAt at once. Order does not matter, since the
    // closing bracket must follow directly: "E" does not match "[Exit]".
    static const std::vector<std::string> tags = {"Gold", "Gem",  "Stone", "Dimaond", "Pass",  "Next",
                                                  "Star", "E",    "D",     "Low",     "Upper", "To"};
    return tags;
}

bool RichText::IsWellFormed(std::string_view text) { return CheckTags(text); }

std::vector<TextRun> RichText::Parse(std::string_view text, Color baseColor, float baseSize, bool richText,
                                     bool pictures) {
    std::vector<TextRun> runs;
    bool tags = richText && CheckTags(text);
    // The bottom entries are the base values and are never popped, so back() is valid throughout.
    // Open tags carry over line breaks.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    std::string current;
    // A run in the colour and size in force.
    auto push = [&](std::string runText, bool icon, bool lineBreak) {
        TextRun run;
        run.Text = std::move(runText);
        run.Tint = colors.back();
        run.Size = sizes.back();
        run.Icon = icon;
        run.LineBreak = lineBreak;
        runs.push_back(std::move(run));
    };
    auto flush = [&](bool lineBreak) {
        // An empty run is kept only for a line break: "a\n\nb" gives "a" with a break, an empty
        // run with a break, then "b". A text without content gives no runs.
        if (!current.empty() || lineBreak) push(std::move(current), false, lineBreak);
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            flush(true);
            continue;
        }
        // Dropped so that "\r\n" makes a single break.
        if (c == '\r') continue;
        if (tags && c == '<' && LooksLikeTag(text, i)) {
            auto tag = ReadTag(text, i);
            if (tag) {
                // Text collected so far must go out before the stacks change, or it would take the
                // new style. In "a<color=red>b</color>", "a" keeps the base colour and "b" is red.
                flush(false);
                switch (tag->Type) {
                    case Tag::OpenColor: colors.push_back(tag->ColorValue); break;
                    case Tag::CloseColor: if (colors.size() > 1) colors.pop_back(); break;
                    case Tag::OpenSize: sizes.push_back(tag->SizeValue); break;
                    case Tag::CloseSize: if (sizes.size() > 1) sizes.pop_back(); break;
                }
                i += tag->Length - 1;
                continue;
            }
        }
        if (pictures && c == '[') {
            std::string_view name = PictureAt(text, i);
            if (!name.empty()) {
                flush(false);
                push(std::string(name), true, false);
                // Skips the name and one bracket; the loop's step takes the other. For "[Gold]" at
                // 0, i becomes 5 and then 6.
                i += name.size() + 1;
                continue;
            }
        }
        // Working byte by byte is sound here: every character tested above is ASCII, and such
        // bytes do not occur inside a multi-byte UTF-8 sequence.
        current.push_back(c);
    }
    flush(false);
    return runs;
}

// Removes colour and size tags only: "a<size=20>b</size>" becomes "ab", while picture tags and
// line breaks stay.
std::string RichText::Strip(std::string_view text, bool richText) {
    if (!richText || !CheckTags(text)) return std::string(text);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && LooksLikeTag(text, i)) {
            if (auto tag = ReadTag(text, i)) {
                i += tag->Length - 1;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace Platform

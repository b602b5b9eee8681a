#pragma once
// UTF-8 text helpers and the rich-text parser of the UI. Everything that counts or matches
// characters works on code points, never on bytes.
//
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> and <size=N>, each closed by
// </color> or </size>, nested freely. A text whose tags do not balance or cannot be read is shown
// exactly as written. Picture tags ("[Gold]", "[Gem]"...) become inline icons when asked for.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace Platform {

namespace Utf8 {
// The code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);
// Number of code points.
size_t Length(std::string_view text);
// The first `count` code points (all of them when fewer).
std::string Left(std::string_view text, size_t count);
}  // namespace Utf8

// A colour from "#RRGGBB", "#RRGGBBAA" or a name ("red", "white", "grey"...); false when unknown.
bool ParseColor(std::string_view text, Color& out);

struct TextRun {
    std::string Text;    // UTF-8, no line breaks
    Color Tint;          // the run's colour (before the text component's alpha)
    float Size = 0.0f;   // pixel size of the run
    bool Icon = false;   // a picture: Text holds its tag name ("Gold")
    bool LineBreak = false;  // a line ends after this run
};

class RichText {
public:
    // The picture tags that a picture text draws as icons, without brackets.
    static const std::vector<std::string>& PictureTags();

    // Splits a text into runs of one colour and size; line breaks end runs (LineBreak on the run
    // before, an empty run when the line is empty). A malformed text is one run per line as written.
    static std::vector<TextRun> Parse(std::string_view text, Color baseColor, float baseSize, bool richText,
                                      bool pictures);
    // The text without its tags (as shown); a malformed text unchanged.
    static std::string Strip(std::string_view text, bool richText = true);
    // Whether the tags of a text balance and can be read.
    static bool IsWellFormed(std::string_view text);
};

}  // namespace Platform

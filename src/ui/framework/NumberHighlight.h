#pragma once
// The one number highlighter of the screens: every number of a text (digits, optionally a point and
// more digits, optionally a percent sign) is wrapped in a colour tag. The point is a literal point,
// so "1-2" and "3秒5" hold two numbers each; the text is walked by UTF-8 code points, so no
// multi-byte character is ever split.
#include <string>
#include <string_view>

namespace GameLogic {

class NumberHighlight {
public:
    static constexpr const char* DefaultFormat = "<color=#8CC740>{0}</color>";
    // Each number wrapped as "<color=#8CC740>n</color>".
    static std::string Apply(std::string_view text);
    // Each number put in place of "{0}" of the format.
    static std::string Apply(std::string_view text, std::string_view format);
};

}  // namespace GameLogic

#pragma once
// The size text takes when drawn with the game's font, for layouts (the UI) that must know it.
#include <string_view>

#include "platform/engine/physics/Vector2.h"

namespace Platform {

class TextMetrics {
public:
    // Width and height in pixels of one line of UTF-8 text at a pixel size. Without the font an
    // estimate: half the size per ASCII character, the full size per other character.
    static Vector2 Measure(std::string_view utf8, float pixelSize);
};

}  // namespace Platform

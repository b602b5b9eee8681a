#pragma once
// The UI's sprites by name. There is no art: a sprite is a shape, a colour and an optional label
// (a glyph drawn on it). They come from the catalogs <assets>/ui/sprites/*.json
//   {"Sprites": [{"Name": "Icon_Gold", "Shape": "Circle", "Color": "#F4C430", "Label": "金"}]}
// and from Register. A name found nowhere is drawn as a visible placeholder and logged once.
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/engine/render/RenderList.h"

namespace Platform {

struct UISprite {
    std::string Name;
    RenderShape Shape = RenderShape::Rect;  // Rect, Circle or Capsule
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::string Label;
    Color LabelColor{0.1f, 0.1f, 0.1f, 1.0f};
};

class UISprites {
public:
    // The sprite of that name, or null (and one warning per name) when there is none.
    static const UISprite* Find(std::string_view name);
    static bool Exists(std::string_view name);
    static void Register(UISprite sprite);
    // Reads the catalogs again on next use and forgets which names were logged (tests).
    static void Reload();
    // The look of a missing sprite.
    static const UISprite& Placeholder();
};

}  // namespace Platform

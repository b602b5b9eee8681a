#pragma once
// A sprite: a named shape with a size (world units at scale 1) and a colour, drawn by the game
// itself, or a cell of a sheet of the packaged art set. Drawn sprites come from the sprite catalogs
// of the asset folder, or are made for any other name with a colour derived from the name, so the
// same name always looks the same.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/render/RenderList.h"

namespace Platform {

// A cell of a sheet (see ArtSheets): where it lies and where its centre sits from the object.
struct SpriteCell {
    int Sheet = -1;
    float X = 0, Y = 0, W = 0, H = 0;  // pixels in the sheet
    Vector2 Pivot;                      // world units, as Sprite::Pivot
};

struct Sprite {
    std::string Name;
    RenderShape Shape = RenderShape::Rect;  // Rect, Circle, Capsule or Polygon
    Vector2 Size{1.0f, 1.0f};
    Vector2 Pivot{0.0f, 0.0f};  // offset of the shape's centre from the object, world units
    Color Tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<Vector2> Points;  // Polygon only
    bool Generated = false;       // made for a name no catalog holds
    // Sheet art (Shape is Image): the cell drawn, and the one drawn instead when the object is
    // mirrored (a creature facing the other way has its own drawing, not a mirror image).
    SpriteCell Cell;
    bool HasMirrored = false;
    SpriteCell Mirrored;
    bool IsSheetArt() const { return Cell.Sheet >= 0; }

    // A stable colour for a name (FNV-1a of the bytes to a bright hue).
    static Color ColorFromName(const std::string& name);
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace Platform

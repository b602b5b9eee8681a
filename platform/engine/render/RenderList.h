#pragma once
// The render list: the plain records one frame draws, filled by the scene's renderers and by the UI,
// drawn by a backend (sdl or null). Nothing here knows how to draw.
//
// Coordinates: World records are in world units, placed by their Transform (a 2D affine map from the
// shape's local space, the shape centred on its origin) and seen through the list's camera view.
// Screen records are in pixels with the origin at the top left, y down (the UI's space), and their
// Transform maps local pixels to screen pixels.
// Order: every World record before every Screen record; within a space by SortingLayer, then
// SortingOrder, then the order they were added.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/engine/physics/Vector2.h"

namespace Platform {

enum class RenderShape {
    Rect,      // Size: width, height
    Circle,    // Size: the ellipse's width and height (a circle when equal)
    Capsule,   // Size: width, height; the round ends on the longer side
    Polygon,   // Points (local), filled
    Line,      // Points[0] to Points[1], Widths[0] (world units or pixels)
    Polyline,  // Points with Widths and Colors per point (may be empty: Width / Fill)
    Text,      // Text (UTF-8), FontSize (world units or pixels of a line), Align
    Image,     // Size; a cell of a sheet (Sheet, Source; local +y is its top) tinted by Fill, or without
               // a sheet a coloured rect
};

enum class RenderSpace { World, Screen };
enum class TextAlign { Left, Center, Right };

// A 2D affine map: p' = Origin + AxisX * p.x + AxisY * p.y.
struct Affine2 {
    Vector2 Origin;
    Vector2 AxisX{1.0f, 0.0f};
    Vector2 AxisY{0.0f, 1.0f};

    Vector2 Apply(Vector2 p) const { return Origin + AxisX * p.X + AxisY * p.Y; }
    static Affine2 Translation(Vector2 at) { return {at, {1.0f, 0.0f}, {0.0f, 1.0f}}; }
};

struct ClipRect {
    bool Enabled = false;
    float X = 0, Y = 0, Width = 0, Height = 0;  // screen pixels, top left origin
};

struct RenderRecord {
    RenderShape Shape = RenderShape::Rect;
    RenderSpace Space = RenderSpace::World;
    int SortingLayer = 0;
    int SortingOrder = 0;
    Affine2 Transform;
    Vector2 Size{1.0f, 1.0f};
    Color Fill{1.0f, 1.0f, 1.0f, 1.0f};
    Color Outline{0.0f, 0.0f, 0.0f, 0.0f};  // drawn when alpha > 0
    float OutlineWidth = 0.0f;               // pixels
    float Width = 0.1f;                      // line width when Widths is empty
    std::vector<Vector2> Points;
    std::vector<float> Widths;
    std::vector<Color> Colors;
    std::string Text;  // Text: the text; Image: the image name
    float FontSize = 0.5f;
    TextAlign Align = TextAlign::Center;
    ClipRect Clip;
    int Sheet = -1;  // Image: the sheet (ArtSheets id) and the cell's rectangle in its pixels
    float SourceX = 0, SourceY = 0, SourceW = 0, SourceH = 0;
    uint32_t Sequence = 0;  // set by RenderList::Add
};

// What the world records are seen through: a camera's centre and orthographic half height.
struct CameraView {
    Vector2 Center;
    float OrthographicSize = 5.0f;  // half the visible height, world units
    Color Background{0.08f, 0.09f, 0.12f, 1.0f};
};

class RenderList {
public:
    RenderRecord& Add(RenderRecord record);
    void Clear();
    const std::vector<RenderRecord>& Records() const { return m_Records; }
    std::vector<RenderRecord>& Records() { return m_Records; }
    // The records in drawing order (stable).
    std::vector<const RenderRecord*> Sorted() const;

    CameraView View;
    int Width = 1280;  // target size in pixels
    int Height = 720;

    // World to screen pixels (top left origin) for this list's view and size, and back.
    Vector2 WorldToPixels(Vector2 world) const;
    Vector2 PixelsToWorld(Vector2 pixels) const;
    float PixelsPerUnit() const { return View.OrthographicSize > 0 ? Height / (2.0f * View.OrthographicSize) : 1.0f; }

private:
    std::vector<RenderRecord> m_Records;
    uint32_t m_NextSequence = 0;
};

}  // namespace Platform

#pragma once
// Draws render lists onto an SDL renderer (a window's or a software surface's): shapes as coloured
// triangles, lines and trails as quads, text through SDL_ttf from cached glyph textures, sheet art as
// textured quads (each sheet decoded once into one texture, cells drawn by their rectangles).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/render/RenderList.h"

namespace Platform {

class SdlCanvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);
    ~SdlCanvas();
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Clears to the view's background and draws every record in order.
    void Draw(const RenderList& list);

private:
    void DrawRecord(const RenderList& list, const RenderRecord& r);
    void FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color);
    void StrokePolyline(const std::vector<SDL_FPoint>& points, const std::vector<float>& widths,
                        const std::vector<SDL_Color>& colors, bool closed);
    void DrawText(const RenderRecord& r, SDL_FPoint at, float pixelHeight);
    // A cell of a sheet; false when the sheet cannot be drawn (it is then marked broken).
    bool DrawSheetCell(const RenderRecord& r, const std::vector<SDL_FPoint>& corners);
    SDL_Texture* SheetTexture(int sheet);
    // The surface of a composed sheet, its cells drawn from their sheets; null (logged) on failure.
    SDL_Surface* ComposeSurface(int sheet);
    TTF_Font* Font(int pixelSize);
    struct Glyph {
        SDL_Texture* Texture = nullptr;  // null for a glyph the font cannot draw
        int W = 0, H = 0, Advance = 0;
    };
    const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);

    SDL_Renderer* m_Renderer;
    std::map<int, TTF_Font*> m_Fonts;
    std::map<std::pair<uint32_t, int>, Glyph> m_Glyphs;
    bool m_FontFailed = false;
    std::vector<SDL_Texture*> m_Sheets;  // by sheet id, decoded on first draw
    std::vector<int> m_SheetVersions;    // by sheet id: the composition a texture was made from
    int m_SheetGeneration = -1;
};

}  // namespace Platform

#pragma once
// Draws render lists onto an SDL renderer (a window's or a software surface's): shapes as coloured
// triangles, lines and trails as quads, text through SDL_ttf with cached text textures.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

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
    TTF_Font* Font(int pixelSize);
    SDL_Texture* TextTexture(const std::string& text, int pixelSize, int& w, int& h);

    SDL_Renderer* m_Renderer;
    std::map<int, TTF_Font*> m_Fonts;
    struct CachedText { SDL_Texture* Texture; int W; int H; };
    std::map<std::pair<std::string, int>, CachedText> m_Texts;
    bool m_FontFailed = false;
};

}  // namespace Platform

/*
 * Turns a render list into SDL draw calls. Draw clears the target and passes the sorted records
 * one by one to DrawRecord, which places their local points in pixels and sends them on as filled
 * polygons, stroked lines, text or sheet cells. Sheet textures, fonts and glyph textures are made
 * on first use and cached in the canvas. A failed font turns text off for the canvas, while a
 * failed sheet is marked broken in ArtSheets, so neither is tried again for each frame. The
 * textures belong to the renderer, which the canvas uses but does not destroy.
 */
#include "platform/engine/sdl/SdlCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>


#include "platform/core/Log.h"
#include "platform/engine/render/ArtSheets.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/sdl/SdlExtras.h"

namespace Platform {

namespace {

constexpr float Pi = 3.14159265358979f;
// The same character at two pixel sizes counts as two glyphs.
constexpr size_t MaxCachedGlyphs = 4096;

// Clamps each part to 0 to 1 and rounds to the nearest byte, so 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
    auto u = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {u(c.r), u(c.g), u(c.b), u(c.a)};
}

// The outline of a shape in its local space (centred on the origin).
std::vector<Vector2> Outline(const RenderRecord& r) {
    std::vector<Vector2> pts;
    float w = r.Size.X * 0.5f;
    float h = r.Size.Y * 0.5f;
    switch (r.Shape) {
        case RenderShape::Rect:
        case RenderShape::Image:
            // DrawSheetCell relies on this corner order to match texture coordinates to corners.
            pts = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
            break;
        case RenderShape::Circle: {
            const int n = 28;
            for (int i = 0; i < n; ++i) {
                // The first point is not repeated at the end, because the closed stroke joins the
                // last point to the first itself.
                float a = 2.0f * Pi * static_cast<float>(i) / n;
                pts.push_back({std::cos(a) * w, std::sin(a) * h});
            }
            break;
        }
        case RenderShape::Capsule: {
            const int n = 12;
            bool horizontal = w > h;
            float rad = horizontal ? h : w;
            // The caps are half circles with the radius of the shorter side, and half is the
            // distance from the middle to each cap's centre. A size of 4 by 2 gives radius 1 and
            // centres at x = 1 and x = -1, so the total length stays 4. Equal sides give 0, which
            // is a circle.
            float half = (horizontal ? w : h) - rad;
            for (int end = 0; end < 2; ++end) {
                // Each cap sweeps half a turn from its base angle. A horizontal capsule runs from
                // -90 to 90 degrees on the right, then 90 to 270 on the left; an upright one takes
                // the +y end first. The straight sides arise where one cap's last point meets the
                // next cap's first.
                float base = horizontal ? (end == 0 ? -Pi * 0.5f : Pi * 0.5f) : (end == 0 ? 0.0f : Pi);
                float cx = horizontal ? (end == 0 ? half : -half) : 0.0f;
                float cy = horizontal ? 0.0f : (end == 0 ? half : -half);
                for (int i = 0; i <= n; ++i) {
                    float a = base + Pi * static_cast<float>(i) / n;
                    pts.push_back({cx + std::cos(a) * rad, cy + std::sin(a) * rad});
                }
            }
            break;
        }
        case RenderShape::Polygon:
            pts = r.Points;
            break;
        default:
            // Other shapes have no outline; the empty result is ignored by FillPolygon.
            break;
    }
    return pts;
}

}  // namespace

// The renderer must outlive the canvas. A missing font library is not fatal: only text is left
// out, and shapes and sheets are still drawn.
SdlCanvas::SdlCanvas(SDL_Renderer* renderer) : m_Renderer(renderer) {
    const SdlExtras::FontApi* ttf = SdlExtras::Font();
    if (ttf == nullptr) {
        Log::Warning("Text is not drawn: the font library does not load.");
        m_FontFailed = true;
    } else if (!ttf->WasInit() && ttf->Init() != 0) {
        Log::Warning("Text is not drawn: {0}", SdlExtras::LastError());
        m_FontFailed = true;
    }
    // Geometry without a texture uses the renderer's own blend mode, so translucent fills and
    // strokes depend on this.
    Sdl().SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_BLEND);
}

// Must run while the renderer still exists, since destroying an SDL renderer frees its textures
// too.
SdlCanvas::~SdlCanvas() {
    for (SDL_Texture* t : m_Sheets) {
        if (t) Sdl().DestroyTexture(t);
    }
    for (auto& [key, g] : m_Glyphs) {
        if (g.Texture) Sdl().DestroyTexture(g.Texture);
    }
    // An entry in m_Fonts means the font library did load, so Font() is not null inside this loop.
    for (auto& [size, f] : m_Fonts) SdlExtras::Font()->CloseFont(f);
}

void SdlCanvas::Draw(const RenderList& list) {
    SDL_Color bg = ToSdl(list.View.Background);
    Sdl().RenderSetClipRect(m_Renderer, nullptr);
    // The clear is opaque whatever alpha the background colour has.
    Sdl().SetRenderDrawColor(m_Renderer, bg.r, bg.g, bg.b, 255);
    Sdl().RenderClear(m_Renderer);
    for (const RenderRecord* r : list.Sorted()) DrawRecord(list, *r);
    // Keeps the last record's clip from affecting whatever is drawn on this renderer next.
    Sdl().RenderSetClipRect(m_Renderer, nullptr);
}

// Fills by a triangle fan from the first point, which suits convex outlines. A pentagon gives 3
// triangles and so 9 vertices.
void SdlCanvas::FillPolygon(const std::vector<SDL_FPoint>& points, SDL_Color color) {
    if (points.size() < 3 || color.a == 0) return;
    std::vector<SDL_Vertex> verts;
    verts.reserve((points.size() - 2) * 3);
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        for (const SDL_FPoint& p : {points[0], points[i], points[i + 1]}) verts.push_back({p, color, {0, 0}});
    }
    Sdl().RenderGeometry(m_Renderer, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

// Draws each segment as its own quad, without joints between them. widths and colors must have an
// entry for each point; both are blended along a segment, which lets a trail taper and fade.
void SdlCanvas::StrokePolyline(const std::vector<SDL_FPoint>& points, const std::vector<float>& widths,
                               const std::vector<SDL_Color>& colors, bool closed) {
    size_t n = points.size();
    if (n < 2) return;
    std::vector<SDL_Vertex> verts;
    // A closed line has one more segment, from the last point back to the first through the modulo
    // below.
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        size_t j = (i + 1) % n;
        SDL_FPoint a = points[i], b = points[j];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // Points that nearly coincide give no direction, and the division by the length below
        // would blow up.
        if (len < 1e-4f) continue;
        // The unit normal of the segment. From (0,0) to (10,0) it is (0,1), so a width of 4 puts
        // the corners at y = 2 and y = -2.
        float nx = -dy / len, ny = dx / len;
        // Lines thinner than a pixel are widened to one so that they do not vanish.
        float wa = std::max(1.0f, widths[i]) * 0.5f, wb = std::max(1.0f, widths[j]) * 0.5f;
        SDL_Vertex a0{{a.x + nx * wa, a.y + ny * wa}, colors[i], {0, 0}};
        SDL_Vertex a1{{a.x - nx * wa, a.y - ny * wa}, colors[i], {0, 0}};
        SDL_Vertex b0{{b.x + nx * wb, b.y + ny * wb}, colors[j], {0, 0}};
        SDL_Vertex b1{{b.x - nx * wb, b.y - ny * wb}, colors[j], {0, 0}};
        // Two triangles that share the diagonal from a1 to b0.
        verts.insert(verts.end(), {a0, a1, b0, b0, a1, b1});
    }
    if (!verts.empty()) {
        Sdl().RenderGeometry(m_Renderer, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
    }
}

void SdlCanvas::DrawRecord(const RenderList& list, const RenderRecord& r) {
    bool world = r.Space == RenderSpace::World;
    // Line widths and font sizes of world records are in world units and need scaling; those of
    // screen records are pixels already.
    float ppu = world ? list.PixelsPerUnit() : 1.0f;
    auto toPx = [&](Vector2 p) -> SDL_FPoint {
        if (world) {
            Vector2 s = list.WorldToPixels(p);
            return {s.X, s.Y};
        }
        return {p.X, p.Y};
    };
    // The clip is set anew for each record, so none inherits the previous one's. Its rectangle
    // goes to SDL as it is, in whole pixels, for world records too.
    if (r.Clip.Enabled) {
        SDL_Rect clip{static_cast<int>(r.Clip.X), static_cast<int>(r.Clip.Y), static_cast<int>(r.Clip.Width),
                      static_cast<int>(r.Clip.Height)};
        Sdl().RenderSetClipRect(m_Renderer, &clip);
    } else {
        Sdl().RenderSetClipRect(m_Renderer, nullptr);
    }
    switch (r.Shape) {
        case RenderShape::Line:
        case RenderShape::Polyline: {
            std::vector<SDL_FPoint> pts;
            std::vector<float> widths;
            std::vector<SDL_Color> colors;
            for (size_t i = 0; i < r.Points.size(); ++i) {
                pts.push_back(toPx(r.Transform.Apply(r.Points[i])));
                // Points beyond the end of Widths or Colors take the record's single Width or
                // Fill, so both lists may be empty or short.
                widths.push_back((i < r.Widths.size() ? r.Widths[i] : r.Width) * ppu);
                colors.push_back(ToSdl(i < r.Colors.size() ? r.Colors[i] : r.Fill));
            }
            StrokePolyline(pts, widths, colors, false);
            break;
        }
        case RenderShape::Text: {
            // Text keeps its size whatever the transform's scale; only the origin is placed.
            DrawText(r, toPx(r.Transform.Origin), r.FontSize * ppu);
            break;
        }
        default: {
            std::vector<SDL_FPoint> pts;
            for (Vector2 p : Outline(r)) pts.push_back(toPx(r.Transform.Apply(p)));
            // An image without a sheet falls through to a plain filled rectangle. One whose sheet
            // cannot be drawn leaves nothing on screen, as the result is not used.
            if (r.Shape == RenderShape::Image && r.Sheet >= 0) {
                DrawSheetCell(r, pts);
                break;
            }
            FillPolygon(pts, ToSdl(r.Fill));
            if (r.OutlineWidth > 0.0f && r.Outline.a > 0.0f && pts.size() >= 2) {
                std::vector<float> widths(pts.size(), r.OutlineWidth);
                std::vector<SDL_Color> colors(pts.size(), ToSdl(r.Outline));
                StrokePolyline(pts, widths, colors, true);
            }
            break;
        }
    }
}

// Returns the cached texture of a sheet, building it when it is absent or its composition has
// changed; null when the sheet is unknown or broken. The canvas keeps ownership of the texture.
SDL_Texture* SdlCanvas::SheetTexture(int sheet) {
    // The textures are found by sheet id alone, so when the generation changes they are all
    // dropped before any id is looked up.
    if (m_SheetGeneration != ArtSheets::Generation()) {
        for (SDL_Texture* t : m_Sheets) {
            if (t) Sdl().DestroyTexture(t);
        }
        m_Sheets.clear();
        m_SheetVersions.clear();
        m_SheetGeneration = ArtSheets::Generation();
    }
    const ArtSheet* info = ArtSheets::Get(sheet);
    if (!info || info->Broken) return nullptr;
    const size_t index = static_cast<size_t>(sheet);
    // Both vectors grow together, so an index valid in one is valid in the other.
    if (m_Sheets.size() <= index) {
        m_Sheets.resize(index + 1, nullptr);
        m_SheetVersions.resize(index + 1, 0);
    }
    if (m_Sheets[index] && m_SheetVersions[index] == ArtSheets::CompositionVersion(sheet)) return m_Sheets[index];
    if (m_Sheets[index]) {
        Sdl().DestroyTexture(m_Sheets[index]);
        // Cleared before the rebuild, so a failure further down leaves no pointer to the destroyed
        // texture.
        m_Sheets[index] = nullptr;
    }
    if (info->Composition) {
        SDL_Surface* composed = ComposeSurface(sheet);
        if (!composed) return nullptr;
        SDL_Texture* texture = Sdl().CreateTextureFromSurface(m_Renderer, composed);
        // The texture holds its own copy of the pixels, so the surface can go whether or not the
        // texture was made.
        Sdl().FreeSurface(composed);
        if (!texture) {
            ArtSheets::MarkBroken(sheet, "does not make a texture (" + SdlExtras::LastError() + ")");
            return nullptr;
        }
        // A picture on an opaque background covers what lies under it: copied without blending,
        // which is most of the cost of drawing a screenful of it.
        Sdl().SetTextureBlendMode(texture, info->Composition->Background.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        m_Sheets[index] = texture;
        // Records which composition this texture shows; a later change of version makes the check
        // above rebuild it.
        m_SheetVersions[index] = ArtSheets::CompositionVersion(sheet);
        return texture;
    }
    const SdlExtras::ImageApi* img = SdlExtras::Image();
    SDL_Surface* surface = img ? img->Load(info->Path.string().c_str()) : nullptr;
    if (!surface) {
        ArtSheets::MarkBroken(sheet, img ? "does not decode (" + SdlExtras::LastError() + ")"
                                         : std::string("is not decoded: the image library does not load"));
        return nullptr;
    }
    // Cells are addressed with the recorded width and height, so a picture of another size would
    // show the wrong parts of the sheet.
    if (surface->w != info->Width || surface->h != info->Height) {
        Sdl().FreeSurface(surface);
        ArtSheets::MarkBroken(sheet, "decodes to another size than its header gives");
        return nullptr;
    }
    SDL_Texture* texture = Sdl().CreateTextureFromSurface(m_Renderer, surface);
    Sdl().FreeSurface(surface);
    if (!texture) {
        ArtSheets::MarkBroken(sheet, "does not make a texture (" + SdlExtras::LastError() + ")");
        return nullptr;
    }
    Sdl().SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    m_Sheets[static_cast<size_t>(sheet)] = texture;
    return texture;
}

// Builds the picture in memory at the sheet's size and hands it to the caller, who must free it.
// Requires a sheet with a composition. A source that fails is left out and the rest is still
// drawn.
SDL_Surface* SdlCanvas::ComposeSurface(int sheet) {
    const ArtSheet* info = ArtSheets::Get(sheet);
    const SdlExtras::ImageApi* img = SdlExtras::Image();
    if (!img) {
        ArtSheets::MarkBroken(sheet, "is not drawn: the image library does not load");
        return nullptr;
    }
    SDL_Surface* target = Sdl().CreateRGBSurfaceWithFormat(0, info->Width, info->Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        ArtSheets::MarkBroken(sheet, "has no surface (" + SdlExtras::LastError() + ")");
        return nullptr;
    }
    const ArtComposition& composition = *info->Composition;
    SDL_Color bg = ToSdl(composition.Background);
    // The fill writes the colour with its alpha and does not blend, so a transparent background
    // stays transparent.
    Sdl().FillRect(target, nullptr, Sdl().MapRGBA(target->format, bg.r, bg.g, bg.b, bg.a));
    // Each source sheet is decoded once for the whole picture.
    std::map<int, SDL_Surface*> sources;
    for (const ArtBlit& b : composition.Blits) {
        auto it = sources.find(b.Sheet);
        if (it == sources.end()) {
            SDL_Surface* converted = nullptr;
            const ArtSheet* source = ArtSheets::Get(b.Sheet);
            // A source must be a plain picture. Composed sheets are not accepted as sources, so
            // compositions do not nest.
            if (source && !source->Broken && !source->Composition) {
                if (SDL_Surface* loaded = img->Load(source->Path.string().c_str())) {
                    converted = Sdl().ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
                    Sdl().FreeSurface(loaded);
                }
                if (!converted) ArtSheets::MarkBroken(b.Sheet, "does not decode (" + SdlExtras::LastError() + ")");
            }
            if (converted) Sdl().SetSurfaceBlendMode(converted, SDL_BLENDMODE_BLEND);
            // A null is stored as well, so a source that failed is not loaded again for its other
            // blits.
            it = sources.emplace(b.Sheet, converted).first;
        }
        SDL_Surface* from = it->second;
        if (!from) continue;
        SDL_Color tint = ToSdl(b.Tint);
        // The tint stays set on the shared source surface, so it is set again before each blit.
        Sdl().SetSurfaceColorMod(from, tint.r, tint.g, tint.b);
        Sdl().SetSurfaceAlphaMod(from, tint.a);
        SDL_Rect src{b.SourceX, b.SourceY, b.SourceW, b.SourceH};
        // The target has the source's size: cells are copied without scaling.
        SDL_Rect dst{b.X, b.Y, b.SourceW, b.SourceH};
        Sdl().UpperBlit(from, &src, target, &dst);
    }
    for (auto& [id, surface] : sources) {
        if (surface) Sdl().FreeSurface(surface);
    }
    return target;
}

// Expects the four corners in pixels, in the order Outline gives for an image. Upright cells are
// copied as rectangles; turned, mirrored or skewed ones are drawn as two triangles.
bool SdlCanvas::DrawSheetCell(const RenderRecord& r, const std::vector<SDL_FPoint>& corners) {
    SDL_Texture* texture = SheetTexture(r.Sheet);
    if (!texture || corners.size() != 4) return false;
    const ArtSheet* info = ArtSheets::Get(r.Sheet);
    float tw = static_cast<float>(info->Width), th = static_cast<float>(info->Height);
    // Texture coordinates run from 0 to 1 over the sheet: a cell 16 wide at x = 32 on a sheet 128
    // wide spans 0.25 to 0.375.
    float u0 = r.SourceX / tw, u1 = (r.SourceX + r.SourceW) / tw;
    float v0 = r.SourceY / th, v1 = (r.SourceY + r.SourceH) / th;
    // The corners run (-w,-h) (w,-h) (w,h) (-w,h) in local space, whose +y is the cell's top.
    SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    SDL_Color c = ToSdl(r.Fill);
    // An upright, unturned cell (the ground, most creatures) is a plain copy: renderers copy a
    // rectangle much faster than they fill two textured triangles (the software one above all).
    const SDL_FPoint& bl = corners[0];
    const SDL_FPoint& br = corners[1];
    const SDL_FPoint& tr = corners[2];
    const SDL_FPoint& tl = corners[3];
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    // Pixel y grows downwards, so the bottom corners must have the larger y. The last two tests
    // send mirrored and upside-down cells to the triangles, since a rectangle of negative size
    // cannot be copied.
    if (same(bl.y, br.y) && same(tl.y, tr.y) && same(bl.x, tl.x) && same(br.x, tr.x) && br.x > bl.x && bl.y > tl.y) {
        Sdl().SetTextureColorMod(texture, c.r, c.g, c.b);
        Sdl().SetTextureAlphaMod(texture, c.a);
        const SDL_Rect src{static_cast<int>(r.SourceX), static_cast<int>(r.SourceY), static_cast<int>(r.SourceW),
                           static_cast<int>(r.SourceH)};
        const SDL_FRect dst{tl.x, tl.y, br.x - bl.x, bl.y - tl.y};
        Sdl().RenderCopyF(m_Renderer, texture, &src, &dst);
        return true;
    }
    // The texture is shared by many cells and may still carry the tint of an earlier copy. Here
    // the vertex colours do the tinting, so it is reset to neutral.
    Sdl().SetTextureColorMod(texture, 255, 255, 255);
    Sdl().SetTextureAlphaMod(texture, 255);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[static_cast<size_t>(i)], c, uv[i]};
    // The two triangles share the diagonal from the bottom left to the top right corner.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    Sdl().RenderGeometry(m_Renderer, texture, v, 4, indices, 6);
    return true;
}

// Opens each pixel size once and keeps it until the canvas is destroyed. One failure switches off
// text of all sizes, so the warning appears once and not with each string.
TTF_Font* SdlCanvas::Font(int pixelSize) {
    if (m_FontFailed) return nullptr;
    auto it = m_Fonts.find(pixelSize);
    if (it != m_Fonts.end()) return it->second;
    std::string path = RenderSettings::FontPath();
    TTF_Font* font = SdlExtras::Font()->OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!font) {
        Log::Warning("Text is not drawn: the font '{0}' does not open ({1}).", path, SdlExtras::LastError());
        m_FontFailed = true;
        return nullptr;
    }
    m_Fonts[pixelSize] = font;
    return font;
}

namespace {
// The next code point of UTF-8 text; a malformed byte stands for U+FFFD and is skipped.
uint32_t NextCodepoint(const std::string& text, size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the number of bytes that follow. 0xC3 0xA9 has one: the lead
    // leaves 3, and 3 shifted by six bits plus 0x29 makes 0xE9. A stray continuation byte matches
    // no pattern and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Also catches a sequence cut off by the end of the text, before the loop below could read
    // past it.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1Fu) : extra == 2 ? (c & 0x0Fu) : (c & 0x07u);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        if ((n & 0xC0) != 0x80) {
            // Steps over the lead byte only, so the byte that broke the sequence is read next as a
            // possible start of its own.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}
}  // namespace

const SdlCanvas::Glyph& SdlCanvas::GetGlyph(uint32_t codepoint, int pixelSize) {
    auto key = std::make_pair(codepoint, pixelSize);
    auto it = m_Glyphs.find(key);
    if (it != m_Glyphs.end()) return it->second;
    if (m_Glyphs.size() >= MaxCachedGlyphs) {
        for (auto& [k, g] : m_Glyphs) {
            if (g.Texture) Sdl().DestroyTexture(g.Texture);
        }
        m_Glyphs.clear();
    }
    Glyph glyph;
    if (TTF_Font* font = Font(pixelSize)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // If the metrics are not available the advance stays 0 and the glyph takes no room in the
        // line.
        if (SdlExtras::Font()->GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) == 0) glyph.Advance = advance;
        // A space needs only its advance, so no texture is made for it.
        if (codepoint != ' ') {
            // Rendered in white so that one texture serves all text colours; DrawText tints it by
            // colour modulation.
            if (SDL_Surface* surface = SdlExtras::Font()->RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255})) {
                glyph.Texture = Sdl().CreateTextureFromSurface(m_Renderer, surface);
                glyph.W = surface->w;
                glyph.H = surface->h;
                Sdl().FreeSurface(surface);
            }
        }
        if (glyph.H == 0) glyph.H = SdlExtras::Font()->FontHeight(font);
    }
    return m_Glyphs.emplace(key, glyph).first->second;
}

void SdlCanvas::DrawText(const RenderRecord& r, SDL_FPoint at, float pixelHeight) {
    // Fonts and glyphs are cached by whole pixel size, so 17.6 is drawn at 18. The limits keep
    // extreme zoom from asking for unusable sizes.
    int size = std::clamp(static_cast<int>(std::lround(pixelHeight)), 4, 256);
    TTF_Font* font = Font(size);
    if (!font || r.Text.empty()) return;
    // Lay the line out from cached glyphs: the width first, for the alignment.
    std::vector<const Glyph*> glyphs;
    int width = 0;
    // The loop has no step of its own: NextCodepoint moves i past the bytes it used, by at least
    // one even on malformed text.
    for (size_t i = 0; i < r.Text.size();) {
        const Glyph& g = GetGlyph(NextCodepoint(r.Text, i), size);
        glyphs.push_back(&g);
        width += g.Advance;
    }
    int height = SdlExtras::Font()->FontHeight(font);
    SDL_Color c = ToSdl(r.Fill);
    float x = at.x;
    if (r.Align == TextAlign::Center) x -= width * 0.5f;
    if (r.Align == TextAlign::Right) x -= static_cast<float>(width);
    // World text is centred on its point vertically; screen text hangs from it (UI layout).
    float y = r.Space == RenderSpace::World ? at.y - height * 0.5f : at.y;
    for (const Glyph* g : glyphs) {
        if (g->Texture) {
            // Glyph textures are shared between strings, so the colour is set before each copy and
            // not assumed from the last one.
            Sdl().SetTextureColorMod(g->Texture, c.r, c.g, c.b);
            Sdl().SetTextureAlphaMod(g->Texture, c.a);
            SDL_FRect dst{x, y, static_cast<float>(g->W), static_cast<float>(g->H)};
            Sdl().RenderCopyF(m_Renderer, g->Texture, nullptr, &dst);
        }
        // Glyphs without a texture, such as spaces, still move the pen.
        x += static_cast<float>(g->Advance);
    }
}

}  // namespace Platform

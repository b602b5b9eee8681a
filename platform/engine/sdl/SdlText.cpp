/*
 * Measures text with the real font when it can and estimates from the byte count per character
 * when it can not, so callers get a size even in a run without SDL.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/engine/render/Screenshot.h"
#include "platform/engine/render/TextMetrics.h"
#include "platform/engine/sdl/SdlExtras.h"

namespace Platform {

namespace {
// The measuring fonts, one per pixel size, closed when the process ends.
struct MeasureFonts {
    std::map<int, TTF_Font*> Open;
    ~MeasureFonts() {
        const SdlExtras::FontApi* ttf = SdlExtras::Font();
        if (ttf == nullptr || !ttf->WasInit()) return;
        for (auto& [size, font] : Open) ttf->CloseFont(font);
    }
};

TTF_Font* MeasureFont(int size) {
    static MeasureFonts cache;
    std::map<int, TTF_Font*>& fonts = cache.Open;
    // One failure ends font use for every size, so later calls go straight to the estimate instead
    // of trying again.
    static bool failed = false;
    if (failed) return nullptr;
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    const SdlExtras::FontApi* ttf = SdlExtras::Font();
    if (ttf == nullptr || (!ttf->WasInit() && ttf->Init() != 0)) {
        failed = true;
        return nullptr;
    }
    TTF_Font* font = ttf->OpenFontIndex(RenderSettings::FontPath().c_str(), size, 0);
    if (!font) {
        failed = true;
        return nullptr;
    }
    fonts[size] = font;
    return font;
}
}  // namespace

Vector2 TextMetrics::Measure(std::string_view utf8, float pixelSize) {
    int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
    if (utf8.empty()) return {0.0f, static_cast<float>(size)};
    if (TTF_Font* font = MeasureFont(size)) {
        int w = 0, h = 0;
        // A string_view need not end in a zero byte, which SizeUTF8 needs.
        std::string text(utf8);
        if (SdlExtras::Font()->SizeUTF8(font, text.c_str(), &w, &h) == 0) return {static_cast<float>(w), static_cast<float>(h)};
    }
    // ASCII counts half the size, other characters the full size, and continuation bytes nothing:
    // "aé" at size 20 gives 10 + 20 = 30.
    float width = 0.0f;
    for (unsigned char c : utf8) {
        if (c < 0x80) {
            width += size * 0.5f;
        } else if ((c & 0xC0) != 0x80) {
            width += static_cast<float>(size);  // the lead byte of a wider character
        }
    }
    return {width, static_cast<float>(size)};
}

}  // namespace Platform

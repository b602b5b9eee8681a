
/*
 * Draws a render list without a window, into a surface in memory, and moves images between that
 * form and PNG files. Render() draws through an SdlCanvas on a software renderer and copies the
 * surface out with FromSurface(), which LoadPng() uses too. The font path chosen here also serves
 * text measuring, so measured and drawn text can agree on the font.
 */
#include <memory>
#include <string>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/sdl/SdlCanvas.h"
#include "platform/engine/sdl/SdlExtras.h"

namespace Platform {

namespace {
constexpr const char* DefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// While this is empty, the configuration decides, with DefaultFont as its fallback.
std::string s_FontOverride;

// Copies any surface into an Image and leaves the original to the caller to free. A failed
// conversion gives an empty Image. RGBA32 means the bytes R, G, B, A in that order on any machine,
// so p[0] to p[3] need no swapping.
Image FromSurface(SDL_Surface* surface) {
    Image image;
    SDL_Surface* rgba = Sdl().ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return image;
    image.Width = rgba->w;
    image.Height = rgba->h;
    image.Pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    Sdl().LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w, while Pixels has no gaps: at
        // width 3, the pixel x = 2, y = 1 lands at index 5.
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            image.Pixels[static_cast<size_t>(y) * rgba->w + x] = {p[0], p[1], p[2], p[3]};
        }
    }
    Sdl().UnlockSurface(rgba);
    Sdl().FreeSurface(rgba);
    return image;
}
}  // namespace

std::string RenderSettings::FontPath() {
    if (!s_FontOverride.empty()) return s_FontOverride;
    return AppConfig::Instance().GetString("Render.FontPath", DefaultFont);
}

void RenderSettings::SetFontPath(std::string path) { s_FontOverride = std::move(path); }

Image Screenshot::Render(const RenderList& list) {
    // One offscreen surface and canvas serve every render of the same size and font: the sheets and
    // glyphs decoded for one render are there for the next (a long autoplay takes dozens of shots).
    struct Offscreen {
        SDL_Surface* Surface = nullptr;
        SDL_Renderer* Renderer = nullptr;
        std::unique_ptr<SdlCanvas> Canvas;
        std::string Font;
        // Goes backwards through the creation order: the canvas uses the renderer, and the
        // renderer draws into the surface.
        ~Offscreen() {
            Canvas.reset();
            if (Renderer) Sdl().DestroyRenderer(Renderer);
            if (Surface) Sdl().FreeSurface(Surface);
        }
    };
    static std::unique_ptr<Offscreen>* kept = new std::unique_ptr<Offscreen>();  // never destroyed: no order at exit
    std::unique_ptr<Offscreen>& offscreen = *kept;
    const std::string font = RenderSettings::FontPath();
    if (!offscreen || offscreen->Surface->w != list.Width || offscreen->Surface->h != list.Height || offscreen->Font != font) {
        // Emptied first, so after a failure below nothing half-built is kept and the next call
        // tries again.
        offscreen.reset();
        if (SdlExtras::Core() == nullptr) return {};  // logged once, naming the library
        auto made = std::make_unique<Offscreen>();
        made->Font = font;
        made->Surface = Sdl().CreateRGBSurfaceWithFormat(0, list.Width, list.Height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!made->Surface) {
            Log::Error("Offscreen render failed: {0}", SdlExtras::LastError());
            return {};
        }
        made->Renderer = Sdl().CreateSoftwareRenderer(made->Surface);
        if (!made->Renderer) {
            Log::Error("Offscreen render failed: {0}", SdlExtras::LastError());
            return {};
        }
        made->Canvas = std::make_unique<SdlCanvas>(made->Renderer);
        // Stored only when surface, renderer and canvas all exist, which is why the size check
        // above can read Surface without a null test.
        offscreen = std::move(made);
    }
    offscreen->Canvas->Draw(list);
    // SDL may queue drawing commands; presenting carries them out, so the pixels are read only
    // after this.
    Sdl().RenderPresent(offscreen->Renderer);
    return FromSurface(offscreen->Surface);
}

bool Screenshot::SavePng(const Image& image, const std::filesystem::path& file) {
    if (image.Empty()) return false;
    // The surface borrows the image's pixels, so the image must outlive it, and FreeSurface()
    // leaves them alone. The row length Width * 4 relies on Pixel being four packed bytes.
    SDL_Surface* surface = Sdl().CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(image.Pixels.data()), image.Width, image.Height, 32, image.Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const SdlExtras::ImageApi* img = SdlExtras::Image();
    if (img == nullptr) {
        Sdl().FreeSurface(surface);
        Log::Error("Can not write the screenshot '{0}': the image library does not load.", file.string());
        return false;
    }
    std::error_code ec;
    // An error here is not reported by itself; the write below then fails and logs it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int rc = img->SavePNG(surface, file.string().c_str());
    Sdl().FreeSurface(surface);
    if (rc != 0) {
        Log::Error("Can not write the screenshot '{0}': {1}", file.string(), SdlExtras::LastError());
        return false;
    }
    return true;
}

bool Screenshot::SavePng(const RenderList& list, const std::filesystem::path& file) {
    return SavePng(Render(list), file);
}

Image Screenshot::LoadPng(const std::filesystem::path& file) {
    const SdlExtras::ImageApi* img = SdlExtras::Image();
    SDL_Surface* surface = img ? img->Load(file.string().c_str()) : nullptr;
    if (!surface) return {};
    Image image = FromSurface(surface);
    Sdl().FreeSurface(surface);
    return image;
}

}  // namespace Platform

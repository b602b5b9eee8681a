#include "platform/engine/sdl/SdlExtras.h"

#include <dlfcn.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace Platform::SdlExtras {

namespace {

using Slots = std::vector<std::pair<void**, const char*>>;  // where each function goes, and its name

template <class T>
void** Slot(T& function) {
    return reinterpret_cast<void**>(&function);
}

// Opens the first of the file names that loads and fills the api's functions from it; nothing
// (logged) when no file loads or a function is missing.
template <class Api, class SlotsOf>
std::optional<Api> Load(const char* what, std::initializer_list<const char*> names, SlotsOf slotsOf) {
    void* handle = nullptr;
    std::string reasons;
    for (const char* name : names) {
        if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        const char* error = dlerror();
        reasons += std::string(reasons.empty() ? "" : "; ") + (error ? error : name);
    }
    if (handle == nullptr) {
        Log::Error("The SDL {0} library does not load ({1}).", what, reasons);
        return std::nullopt;
    }
    Api api{};
    for (auto [slot, symbol] : slotsOf(api)) {
        *slot = dlsym(handle, symbol);
        if (*slot == nullptr) {
            Log::Error("The SDL {0} library has no function {1}.", what, symbol);
            return std::nullopt;
        }
    }
    return api;
}

}  // namespace

const ImageApi* Image() {
    static const std::optional<ImageApi> api =
        Load<ImageApi>("image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, [](ImageApi& a) {
            return Slots{{Slot(a.Load), "IMG_Load"}, {Slot(a.SavePNG), "IMG_SavePNG"}};
        });
    return api ? &*api : nullptr;
}

const FontApi* Font() {
    static const std::optional<FontApi> api =
        Load<FontApi>("font", {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, [](FontApi& a) {
            return Slots{{Slot(a.WasInit), "TTF_WasInit"},
                         {Slot(a.Init), "TTF_Init"},
                         {Slot(a.OpenFontIndex), "TTF_OpenFontIndex"},
                         {Slot(a.CloseFont), "TTF_CloseFont"},
                         {Slot(a.FontHeight), "TTF_FontHeight"},
                         {Slot(a.GlyphMetrics32), "TTF_GlyphMetrics32"},
                         {Slot(a.RenderGlyph32_Blended), "TTF_RenderGlyph32_Blended"},
                         {Slot(a.SizeUTF8), "TTF_SizeUTF8"}};
        });
    return api ? &*api : nullptr;
}

const MixerApi* Mixer() {
    static const std::optional<MixerApi> api =
        Load<MixerApi>("mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, [](MixerApi& a) {
            return Slots{{Slot(a.OpenAudio), "Mix_OpenAudio"},
                         {Slot(a.QuerySpec), "Mix_QuerySpec"},
                         {Slot(a.CloseAudio), "Mix_CloseAudio"},
                         {Slot(a.AllocateChannels), "Mix_AllocateChannels"},
                         {Slot(a.LoadWAV), "Mix_LoadWAV"},
                         {Slot(a.QuickLoad_RAW), "Mix_QuickLoad_RAW"},
                         {Slot(a.FreeChunk), "Mix_FreeChunk"},
                         {Slot(a.PlayChannel), "Mix_PlayChannel"},
                         {Slot(a.HaltChannel), "Mix_HaltChannel"},
                         {Slot(a.Playing), "Mix_Playing"},
                         {Slot(a.Volume), "Mix_Volume"}};
        });
    return api ? &*api : nullptr;
}

}  // namespace Platform::SdlExtras

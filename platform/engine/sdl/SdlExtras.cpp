#include "platform/engine/sdl/SdlExtras.h"

#include <optional>
#include <vector>

#include "platform/core/LateLibrary.h"

namespace Platform::SdlExtras {

namespace {

using Slots = std::vector<LateLibrary::Slot>;
using LateLibrary::Load;
using LateLibrary::SlotOf;

}  // namespace

const ImageApi* Image() {
    static const std::optional<ImageApi> api =
        Load<ImageApi>("SDL image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, [](ImageApi& a) {
            return Slots{{SlotOf(a.Load), "IMG_Load"}, {SlotOf(a.SavePNG), "IMG_SavePNG"}};
        });
    return api ? &*api : nullptr;
}

const FontApi* Font() {
    static const std::optional<FontApi> api =
        Load<FontApi>("SDL font", {"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, [](FontApi& a) {
            return Slots{{SlotOf(a.WasInit), "TTF_WasInit"},
                         {SlotOf(a.Init), "TTF_Init"},
                         {SlotOf(a.OpenFontIndex), "TTF_OpenFontIndex"},
                         {SlotOf(a.CloseFont), "TTF_CloseFont"},
                         {SlotOf(a.FontHeight), "TTF_FontHeight"},
                         {SlotOf(a.GlyphMetrics32), "TTF_GlyphMetrics32"},
                         {SlotOf(a.RenderGlyph32_Blended), "TTF_RenderGlyph32_Blended"},
                         {SlotOf(a.SizeUTF8), "TTF_SizeUTF8"}};
        });
    return api ? &*api : nullptr;
}

const MixerApi* Mixer() {
    static const std::optional<MixerApi> api =
        Load<MixerApi>("SDL mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, [](MixerApi& a) {
            return Slots{{SlotOf(a.OpenAudio), "Mix_OpenAudio"},
                         {SlotOf(a.QuerySpec), "Mix_QuerySpec"},
                         {SlotOf(a.CloseAudio), "Mix_CloseAudio"},
                         {SlotOf(a.AllocateChannels), "Mix_AllocateChannels"},
                         {SlotOf(a.LoadWAV), "Mix_LoadWAV"},
                         {SlotOf(a.QuickLoad_RAW), "Mix_QuickLoad_RAW"},
                         {SlotOf(a.FreeChunk), "Mix_FreeChunk"},
                         {SlotOf(a.PlayChannel), "Mix_PlayChannel"},
                         {SlotOf(a.HaltChannel), "Mix_HaltChannel"},
                         {SlotOf(a.Playing), "Mix_Playing"},
                         {SlotOf(a.Volume), "Mix_Volume"}};
        });
    return api ? &*api : nullptr;
}

}  // namespace Platform::SdlExtras

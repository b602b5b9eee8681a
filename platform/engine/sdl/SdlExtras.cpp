/*
 * Fills a table of function pointers for each SDL library by looking its functions up by name, and
 * hands callers a pointer to that table. Each getter keeps its result in a function-local static,
 * so the load is tried at the first call and the outcome, a table or null, stays the same for the
 * rest of the process. The getters do not call one another: a missing mixer library leaves drawing
 * and text as they were. A new function needs two edits that belong together, a member in the
 * header's struct and a pair in the list here.
 */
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

// Comes before any use of Platform::Sdl(), which dereferences this result without a test.
// SdlInput::Install() and Screenshot::Render() show the pattern: they compare it with null and
// return early.
const CoreApi* Core() {
    // The first name is the one the runtime library carries, the second the plain name that
    // development packages usually install.
    static const std::optional<CoreApi> api =
        Load<CoreApi>("SDL", {"libSDL2-2.0.so.0", "libSDL2.so"}, [](CoreApi& a) {
            // Nothing ties the text on the right to the member on the left: a pair with the wrong
            // name still compiles, and a call through that member then reaches another function
            // with the wrong arguments. One absent name costs the whole table, so an SDL without
            // SDL_RenderGeometry, for example, counts as no SDL at all.
            return Slots{{SlotOf(a.ConvertSurfaceFormat), "SDL_ConvertSurfaceFormat"},
                         {SlotOf(a.CreateRGBSurfaceWithFormat), "SDL_CreateRGBSurfaceWithFormat"},
                         {SlotOf(a.CreateRGBSurfaceWithFormatFrom), "SDL_CreateRGBSurfaceWithFormatFrom"},
                         {SlotOf(a.CreateRenderer), "SDL_CreateRenderer"},
                         {SlotOf(a.CreateSoftwareRenderer), "SDL_CreateSoftwareRenderer"},
                         {SlotOf(a.CreateTextureFromSurface), "SDL_CreateTextureFromSurface"},
                         {SlotOf(a.CreateWindow), "SDL_CreateWindow"},
                         {SlotOf(a.Delay), "SDL_Delay"},
                         {SlotOf(a.DestroyRenderer), "SDL_DestroyRenderer"},
                         {SlotOf(a.DestroyTexture), "SDL_DestroyTexture"},
                         {SlotOf(a.DestroyWindow), "SDL_DestroyWindow"},
                         {SlotOf(a.FillRect), "SDL_FillRect"},
                         {SlotOf(a.FreeSurface), "SDL_FreeSurface"},
                         {SlotOf(a.GameControllerClose), "SDL_GameControllerClose"},
                         {SlotOf(a.GameControllerGetJoystick), "SDL_GameControllerGetJoystick"},
                         {SlotOf(a.GameControllerName), "SDL_GameControllerName"},
                         {SlotOf(a.GameControllerOpen), "SDL_GameControllerOpen"},
                         {SlotOf(a.GetCurrentVideoDriver), "SDL_GetCurrentVideoDriver"},
                         {SlotOf(a.GetDesktopDisplayMode), "SDL_GetDesktopDisplayMode"},
                         {SlotOf(a.GetError), "SDL_GetError"},
                         {SlotOf(a.GetRendererInfo), "SDL_GetRendererInfo"},
                         {SlotOf(a.GetWindowDisplayIndex), "SDL_GetWindowDisplayIndex"},
                         {SlotOf(a.GetWindowFlags), "SDL_GetWindowFlags"},
                         {SlotOf(a.GetWindowFromID), "SDL_GetWindowFromID"},
                         {SlotOf(a.GetWindowSize), "SDL_GetWindowSize"},
                         {SlotOf(a.GetWindowWMInfo), "SDL_GetWindowWMInfo"},
                         {SlotOf(a.InitSubSystem), "SDL_InitSubSystem"},
                         {SlotOf(a.JoystickInstanceID), "SDL_JoystickInstanceID"},
                         {SlotOf(a.LockSurface), "SDL_LockSurface"},
                         {SlotOf(a.MapRGBA), "SDL_MapRGBA"},
                         {SlotOf(a.PollEvent), "SDL_PollEvent"},
                         {SlotOf(a.PushEvent), "SDL_PushEvent"},
                         {SlotOf(a.QuitSubSystem), "SDL_QuitSubSystem"},
                         {SlotOf(a.RenderClear), "SDL_RenderClear"},
                         {SlotOf(a.RenderCopyF), "SDL_RenderCopyF"},
                         {SlotOf(a.RenderGeometry), "SDL_RenderGeometry"},
                         {SlotOf(a.RenderPresent), "SDL_RenderPresent"},
                         {SlotOf(a.RenderSetClipRect), "SDL_RenderSetClipRect"},
                         {SlotOf(a.SetRenderDrawBlendMode), "SDL_SetRenderDrawBlendMode"},
                         {SlotOf(a.SetRenderDrawColor), "SDL_SetRenderDrawColor"},
                         {SlotOf(a.SetSurfaceAlphaMod), "SDL_SetSurfaceAlphaMod"},
                         {SlotOf(a.SetSurfaceBlendMode), "SDL_SetSurfaceBlendMode"},
                         {SlotOf(a.SetSurfaceColorMod), "SDL_SetSurfaceColorMod"},
                         {SlotOf(a.SetTextureAlphaMod), "SDL_SetTextureAlphaMod"},
                         {SlotOf(a.SetTextureBlendMode), "SDL_SetTextureBlendMode"},
                         {SlotOf(a.SetTextureColorMod), "SDL_SetTextureColorMod"},
                         {SlotOf(a.SetWindowFullscreen), "SDL_SetWindowFullscreen"},
                         {SlotOf(a.SetWindowMinimumSize), "SDL_SetWindowMinimumSize"},
                         {SlotOf(a.SetWindowSize), "SDL_SetWindowSize"},
                         {SlotOf(a.ShowSimpleMessageBox), "SDL_ShowSimpleMessageBox"},
                         {SlotOf(a.UnlockSurface), "SDL_UnlockSurface"},
                         {SlotOf(a.UpperBlit), "SDL_UpperBlit"}};
        });
    // Points into the static itself, so callers may keep the pointer but must not free it.
    return api ? &*api : nullptr;
}

// Null here costs only picture files: Screenshot::SavePng() logs and returns false, and LoadPng()
// returns an empty image.
const ImageApi* Image() {
    static const std::optional<ImageApi> api =
        Load<ImageApi>("SDL image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, [](ImageApi& a) {
            // a.Load is the table's member for IMG_Load; the unqualified Load above is the loader
            // from LateLibrary.
            return Slots{{SlotOf(a.Load), "IMG_Load"}, {SlotOf(a.SavePNG), "IMG_SavePNG"}};
        });
    return api ? &*api : nullptr;
}

// A table in hand does not mean that the font library is initialised. The caller still has to run
// Init() before opening a font, as MeasureFont() does after asking WasInit().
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

// Gives only the functions; no audio device is open until the caller uses OpenAudio.
const MixerApi* Mixer() {
    static const std::optional<MixerApi> api =
        Load<MixerApi>("SDL mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, [](MixerApi& a) {
            // Mix_LoadWAV has to be a real function, since the header takes its address: with
            // SDL_mixer headers that offer it only as a macro, the struct does not compile.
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

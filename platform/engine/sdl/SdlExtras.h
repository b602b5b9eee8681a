#pragma once
// SDL and its image, font and mixer libraries, loaded at their first use. A headless run never opens
// a window or an audio device, draws text, decodes a picture or opens the mixer; loading these (with
// the audio, display and message-bus libraries they pull in) was most of a short headless run's
// start-up. The program does not link SDL: every SDL call goes through these tables.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <string>

struct SDL_SysWMinfo;

namespace Platform::SdlExtras {

// The SDL functions this program calls (SDL_BlitSurface is SDL's macro for UpperBlit).
struct CoreApi {
    decltype(&::SDL_ConvertSurfaceFormat) ConvertSurfaceFormat;
    decltype(&::SDL_CreateRGBSurfaceWithFormat) CreateRGBSurfaceWithFormat;
    decltype(&::SDL_CreateRGBSurfaceWithFormatFrom) CreateRGBSurfaceWithFormatFrom;
    decltype(&::SDL_CreateRenderer) CreateRenderer;
    decltype(&::SDL_CreateSoftwareRenderer) CreateSoftwareRenderer;
    decltype(&::SDL_CreateTextureFromSurface) CreateTextureFromSurface;
    decltype(&::SDL_CreateWindow) CreateWindow;
    decltype(&::SDL_Delay) Delay;
    decltype(&::SDL_DestroyRenderer) DestroyRenderer;
    decltype(&::SDL_DestroyTexture) DestroyTexture;
    decltype(&::SDL_DestroyWindow) DestroyWindow;
    decltype(&::SDL_FillRect) FillRect;
    decltype(&::SDL_FreeSurface) FreeSurface;
    decltype(&::SDL_GameControllerClose) GameControllerClose;
    decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick;
    decltype(&::SDL_GameControllerName) GameControllerName;
    decltype(&::SDL_GameControllerOpen) GameControllerOpen;
    decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
    decltype(&::SDL_GetDesktopDisplayMode) GetDesktopDisplayMode;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_GetRendererInfo) GetRendererInfo;
    decltype(&::SDL_GetWindowDisplayIndex) GetWindowDisplayIndex;
    decltype(&::SDL_GetWindowFlags) GetWindowFlags;
    decltype(&::SDL_GetWindowFromID) GetWindowFromID;
    decltype(&::SDL_GetWindowSize) GetWindowSize;
    SDL_bool (*GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*);  // its header brings in the X11 headers
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_JoystickInstanceID) JoystickInstanceID;
    decltype(&::SDL_LockSurface) LockSurface;
    decltype(&::SDL_MapRGBA) MapRGBA;
    decltype(&::SDL_PollEvent) PollEvent;
    decltype(&::SDL_PushEvent) PushEvent;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_RenderClear) RenderClear;
    decltype(&::SDL_RenderCopyF) RenderCopyF;
    decltype(&::SDL_RenderGeometry) RenderGeometry;
    decltype(&::SDL_RenderPresent) RenderPresent;
    decltype(&::SDL_RenderSetClipRect) RenderSetClipRect;
    decltype(&::SDL_SetRenderDrawBlendMode) SetRenderDrawBlendMode;
    decltype(&::SDL_SetRenderDrawColor) SetRenderDrawColor;
    decltype(&::SDL_SetSurfaceAlphaMod) SetSurfaceAlphaMod;
    decltype(&::SDL_SetSurfaceBlendMode) SetSurfaceBlendMode;
    decltype(&::SDL_SetSurfaceColorMod) SetSurfaceColorMod;
    decltype(&::SDL_SetTextureAlphaMod) SetTextureAlphaMod;
    decltype(&::SDL_SetTextureBlendMode) SetTextureBlendMode;
    decltype(&::SDL_SetTextureColorMod) SetTextureColorMod;
    decltype(&::SDL_SetWindowFullscreen) SetWindowFullscreen;
    decltype(&::SDL_SetWindowMinimumSize) SetWindowMinimumSize;
    decltype(&::SDL_SetWindowSize) SetWindowSize;
    decltype(&::SDL_ShowSimpleMessageBox) ShowSimpleMessageBox;
    decltype(&::SDL_UnlockSurface) UnlockSurface;
    decltype(&::SDL_UpperBlit) UpperBlit;
};

struct ImageApi {
    decltype(&::IMG_Load) Load;
    decltype(&::IMG_SavePNG) SavePNG;
};

struct FontApi {
    decltype(&::TTF_WasInit) WasInit;
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_OpenFontIndex) OpenFontIndex;
    decltype(&::TTF_CloseFont) CloseFont;
    decltype(&::TTF_FontHeight) FontHeight;
    decltype(&::TTF_GlyphMetrics32) GlyphMetrics32;
    decltype(&::TTF_RenderGlyph32_Blended) RenderGlyph32_Blended;
    decltype(&::TTF_SizeUTF8) SizeUTF8;
};

struct MixerApi {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV) LoadWAV;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Volume) Volume;
};

// The library's functions, or null when it does not load or lacks one of them (logged once, with
// the reason). Main thread only.
const CoreApi* Core();
const ImageApi* Image();
const FontApi* Font();
const MixerApi* Mixer();

}  // namespace Platform::SdlExtras

namespace Platform {

// SDL's functions, for code that runs only once SdlExtras::Core() has given them: the window, the
// audio device, an offscreen canvas and what they hand on. Such code is never reached otherwise.
inline const SdlExtras::CoreApi& Sdl() { return *SdlExtras::Core(); }

namespace SdlExtras {

// SDL's message for the last failure (the image, font and mixer libraries report theirs there too).
inline std::string LastError() {
    const CoreApi* core = Core();
    return core ? std::string(core->GetError()) : std::string("the SDL library does not load");
}

}  // namespace SdlExtras

}  // namespace Platform

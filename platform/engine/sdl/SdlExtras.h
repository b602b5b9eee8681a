#pragma once
// SDL's image, font and mixer libraries, loaded at their first use. A headless run never draws text,
// decodes a picture or opens the mixer, and loading these three (with the sixty-odd libraries they
// pull in) was about half of a short headless run's start-up.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace Platform::SdlExtras {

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
const ImageApi* Image();
const FontApi* Font();
const MixerApi* Mixer();

}  // namespace Platform::SdlExtras

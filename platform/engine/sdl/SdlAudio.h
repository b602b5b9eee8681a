#pragma once
// The SDL_mixer audio device: plays each sound asset's packaged OGG file, or its synthesised tone.
#include <memory>

#include "platform/engine/audio/Audio.h"

namespace Platform {

// Opens the default audio device; null (logged at info) when there is none, e.g. on a build server.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend();

}  // namespace Platform

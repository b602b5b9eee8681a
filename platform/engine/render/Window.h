#pragma once
// The game's window: events in, frames out. The sdl backend makes it; there is none when no display
// can be opened (the engine then runs headless).
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/render/RenderBuilder.h"

namespace Platform {

class Window : public RenderBackend {
public:
    // A window of that size, or null (logged at info) when no display is available.
    static std::unique_ptr<Window> CreateSdl(const std::string& title, int width, int height);

    // Handles the pending events; false once the player closed the window.
    virtual bool PumpEvents() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace Platform

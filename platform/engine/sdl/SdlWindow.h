#pragma once
// The SDL window and its event pump. Other SDL backends (input) listen to the window's events here.
#include <SDL.h>

#include <functional>

namespace Platform {

class SdlEvents {
public:
    using Listener = std::function<void(const SDL_Event&)>;
    // Every event the window pumps is handed to the listeners, in the order added.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    static void Dispatch(const SDL_Event& event);
};

// The window's size as the desktop has it (the X server's, under X11); true when it was read
// there, false when only SDL's own record of the size could be given.
bool SdlRealWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace Platform

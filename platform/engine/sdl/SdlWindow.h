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

}  // namespace Platform

// The size a window really has on the desktop. Kept apart from the window code: Xlib's headers
// define macros (None, Bool, Status) that other headers must not see, so they come last.
#include <dlfcn.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/sdl/SdlExtras.h"
#include "platform/engine/sdl/SdlWindow.h"

#include <SDL_syswm.h>

namespace Platform {

bool SdlRealWindowSize(SDL_Window* window, int& width, int& height) {
    Sdl().GetWindowSize(window, &width, &height);
#if defined(SDL_VIDEO_DRIVER_X11)
    // SDL records the size it asked for at once, also where nothing on the desktop grants it (no
    // window manager): only the X server knows the size the window really has.
    // libX11 is opened by SDL's X11 driver already; it is looked up, not linked, like SDL does.
    using GetAttributes = decltype(&::XGetWindowAttributes);
    static const GetAttributes getAttributes = [] {
        void* handle = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) handle = dlopen("libX11.so", RTLD_NOW | RTLD_LOCAL);
        auto fn = handle != nullptr ? reinterpret_cast<GetAttributes>(dlsym(handle, "XGetWindowAttributes")) : nullptr;
        if (fn == nullptr) {
            const char* error = dlerror();
            Log::Warning("The X window's size cannot be read back: {0}", std::string(error ? error : "no libX11"));
        }
        return fn;
    }();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (getAttributes != nullptr && Sdl().GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        XWindowAttributes attributes{};
        if (getAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0) {
            width = attributes.width;
            height = attributes.height;
            return true;
        }
    }
#endif
    return false;
}

}  // namespace Platform

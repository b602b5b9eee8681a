/*
 * Shows an SDL error box with no parent window, testing for SDL's core before calling it.
 */
#include "platform/engine/StartupBox.h"

#include "platform/engine/sdl/SdlExtras.h"

namespace Platform {

bool ShowStartupBox(const std::string& title, const std::string& text) {
    if (SdlExtras::Core() == nullptr) return false;
    return Sdl().ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace Platform

// The desktop window where a display exists (xvfb-run gives one; elsewhere the test skips): F11
// switches between window and full screen, and the size and mode come back in the next run.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/Preferences.h"
#include "platform/engine/render/Window.h"

using namespace Platform;

namespace {

namespace fs = std::filesystem;

void PressF11(Window& window) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&e);
    }
    for (int i = 0; i < 20; ++i) {
        window.PumpEvents();
        SDL_Delay(10);
    }
}

TEST(SdlWindowTest, F11SwitchesToFullScreenAndTheNextWindowKeepsSizeAndMode) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display here (run under xvfb-run)";
    const fs::path prefs = fs::temp_directory_path() / ("emberhold-window-prefs-" + std::to_string(::getpid()) + ".json");
    fs::remove(prefs);
    Preferences::SetFile(prefs);
    Preferences::SetInt("Window.Width", 900);
    Preferences::SetInt("Window.Height", 500);
    {
        auto window = Window::CreateSdl("test", 1280, 720);
        if (!window) GTEST_SKIP() << "no window opens here";
        EXPECT_EQ(window->Width(), 900) << "the size of the last run";
        EXPECT_EQ(window->Height(), 500);
        PressF11(*window);
        EXPECT_EQ(Preferences::GetInt("Window.Fullscreen"), 1);
        PressF11(*window);
        EXPECT_EQ(Preferences::GetInt("Window.Fullscreen"), 0);
        PressF11(*window);
    }
    EXPECT_EQ(Preferences::GetInt("Window.Width"), 900) << "the full screen's size is not the window's";
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetFile(prefs);  // read again, as the next run does
    {
        auto window = Window::CreateSdl("test", 1280, 720);
        ASSERT_NE(window, nullptr);
        window->PumpEvents();
        SDL_DisplayMode mode{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
        EXPECT_EQ(window->Width(), mode.w) << "opened in full screen";
    }
    Preferences::SetFile({});
    fs::remove(prefs);
}

}  // namespace

// The desktop window where a display exists (xvfb-run gives one; elsewhere the test skips): F11
// switches between window and full screen, the layout takes the size the window really has (with
// or without a window manager to grant the full screen), and the size and mode come back in the
// next run.
#include <gtest/gtest.h>

#include "platform/engine/sdl/SdlExtras.h"
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/sdl/SdlWindow.h"

using namespace Platform;

namespace {

namespace fs = std::filesystem;

constexpr const char* StaysWindowed = "it stays a window";

// The one SDL window the test has open.
SDL_Window* OpenSdlWindow() {
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = Sdl().GetWindowFromID(id)) return w;
    return nullptr;
}

// Presses F11 and pumps until the switch has settled: the mode is written, or the switch was
// given up, or a few seconds went by.
void PressF11(Window& window, const LogCapture& log) {
    const int modeBefore = Preferences::GetInt("Window.Fullscreen", 0);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_F11;
        Sdl().PushEvent(&e);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
        window.PumpEvents();
        Sdl().Delay(10);
        if (Preferences::GetInt("Window.Fullscreen", 0) != modeBefore || log.Contains(LogLevel::Warning, StaysWindowed))
            break;
    }
    // Late size events of the desktop (a window manager's) settle too.
    for (int i = 0; i < 20; ++i) {
        window.PumpEvents();
        Sdl().Delay(10);
    }
}

// The window, the layout and the X server agree on the size; full screen only at the display's.
void ExpectTheLayoutHasTheRealSize(const Window& window) {
    int width = 0;
    int height = 0;
    ASSERT_TRUE(SdlRealWindowSize(OpenSdlWindow(), width, height)) << "read from the X server";
    EXPECT_EQ(window.Width(), width);
    EXPECT_EQ(window.Height(), height);
    EXPECT_EQ(Screen::Width(), width);
    EXPECT_EQ(Screen::Height(), height);
    SDL_DisplayMode mode{};
    ASSERT_EQ(Sdl().GetDesktopDisplayMode(0, &mode), 0);
    if (Preferences::GetInt("Window.Fullscreen", 0) != 0) {
        EXPECT_EQ(width, mode.w);
        EXPECT_EQ(height, mode.h);
    }
}

TEST(SdlWindowTest, F11SwitchesOnlyOnceTheWindowHasTheFullScreenAndTheNextRunKeepsSizeAndMode) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display here (run under xvfb-run)";
    const fs::path prefs = fs::temp_directory_path() / ("emberhold-window-prefs-" + std::to_string(::getpid()) + ".json");
    fs::remove(prefs);
    Preferences::SetFile(prefs);
    Preferences::SetInt("Window.Width", 900);
    Preferences::SetInt("Window.Height", 500);
    bool granted = false;  // whether the desktop grants full screen (a window manager runs)
    {
        auto window = Window::CreateSdl("test", 1280, 720);
        if (!window) GTEST_SKIP() << "no window opens here";
        window->PumpEvents();
        EXPECT_EQ(window->Width(), 900) << "the size of the last run";
        EXPECT_EQ(window->Height(), 500);
        {
            LogCapture log;
            PressF11(*window, log);
            granted = Preferences::GetInt("Window.Fullscreen") == 1;
            ExpectTheLayoutHasTheRealSize(*window);
            if (granted) {
                EXPECT_TRUE(log.Contains(LogLevel::Info, "switched to full screen"));
            } else {
                // Nothing made the window larger: it is given up, said so, and the window is kept.
                EXPECT_TRUE(log.Contains(LogLevel::Warning, StaysWindowed));
                EXPECT_FALSE(log.Contains("switched to full screen"));
                EXPECT_EQ(window->Width(), 900);
                EXPECT_EQ(window->Height(), 500);
                EXPECT_EQ(Sdl().GetWindowFlags(OpenSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
            }
        }
        LogCapture log;
        PressF11(*window, log);
        if (granted) {
            EXPECT_EQ(Preferences::GetInt("Window.Fullscreen"), 0);
            ExpectTheLayoutHasTheRealSize(*window);
            EXPECT_EQ(window->Width(), 900) << "back to the window's size";
        }
    }
    EXPECT_EQ(Preferences::GetInt("Window.Width"), 900) << "the full screen's size is not the window's";
    Preferences::SetInt("Window.Fullscreen", 1);  // as a run left in full screen leaves it
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetFile(prefs);  // read again, as the next run does
    {
        LogCapture log;
        auto window = Window::CreateSdl("test", 1280, 720);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 150 && !log.Contains(LogLevel::Warning, StaysWindowed) &&
                        !log.Contains("switched to full screen");
             ++i) {
            window->PumpEvents();
            Sdl().Delay(10);
        }
        ExpectTheLayoutHasTheRealSize(*window);
        EXPECT_EQ(Preferences::GetInt("Window.Fullscreen"), granted ? 1 : 0)
            << "opened in full screen where the desktop grants it, else in the window";
        if (!granted) EXPECT_EQ(window->Width(), 900);
    }
    Preferences::SetFile({});
    fs::remove(prefs);
}

}  // namespace

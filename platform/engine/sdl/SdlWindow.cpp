#include "platform/engine/sdl/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/sdl/SdlCanvas.h"
#include "platform/engine/sdl/SdlExtras.h"

namespace Platform {

namespace {

struct ListenerEntry {
    int Id;
    SdlEvents::Listener Fn;
};
std::vector<ListenerEntry>& Listeners() {
    static std::vector<ListenerEntry> listeners;
    return listeners;
}
int s_NextListener = 1;

// The window's size and mode between runs (device preferences).
constexpr std::string_view WidthKey = "Window.Width";
constexpr std::string_view HeightKey = "Window.Height";
constexpr std::string_view FullscreenKey = "Window.Fullscreen";
constexpr int MinWidth = 320;
constexpr int MinHeight = 180;
// How long a switch to full screen may take to reach the display's size before it is undone.
constexpr std::chrono::milliseconds FullscreenWait{1000};

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer, int windowedWidth, int windowedHeight)
        : m_Window(window), m_Renderer(renderer), m_Canvas(renderer), m_WindowedWidth(windowedWidth),
          m_WindowedHeight(windowedHeight) {
        SdlRealWindowSize(m_Window, m_Width, m_Height);
        m_LastPresent = std::chrono::steady_clock::now();
        // Opened in full screen (the last run's mode): the layout waits for that size like a switch.
        if (IsFullscreen()) AwaitFullscreen();
    }
    ~SdlWindow() override {
        Sdl().DestroyRenderer(m_Renderer);
        Sdl().DestroyWindow(m_Window);
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }

    const char* Name() const override { return "sdl"; }
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }

    bool PumpEvents() override {
        SDL_Event e;
        bool open = true;
        while (Sdl().PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            // The event carries the size SDL asked for; the layout takes the size the window has.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !m_Awaiting) {
                TakeRealSize();
                // The window's own size is kept for the next run, not that of the full screen.
                if (!IsFullscreen()) {
                    Preferences::SetInt(WidthKey, m_Width);
                    Preferences::SetInt(HeightKey, m_Height);
                }
            }
            if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
            SdlEvents::Dispatch(e);
        }
        if (Input::Instance().TakeScriptedPress(KeyCode::F11)) ToggleFullscreen();
        if (m_Awaiting) CheckFullscreen();
        return open;
    }

    void Draw(const RenderList& list) override {
        m_Canvas.Draw(list);
        Sdl().RenderPresent(m_Renderer);
        // Keep to about 60 frames a second where the display does not wait for vsync (Xvfb).
        auto due = m_LastPresent + std::chrono::microseconds(16000);
        auto now = std::chrono::steady_clock::now();
        if (now < due) std::this_thread::sleep_until(due);
        m_LastPresent = std::chrono::steady_clock::now();
    }

private:
    bool IsFullscreen() const { return (Sdl().GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

    void TakeRealSize() {
        SdlRealWindowSize(m_Window, m_Width, m_Height);
        Screen::SetSize(m_Width, m_Height);
    }

    void ToggleFullscreen() {
        if (m_Awaiting) return;  // the last switch is still waiting for its size
        const bool full = !IsFullscreen();
        // The window's size as it is now, to come back to: not every window manager restores it.
        if (full) {
            m_WindowedWidth = m_Width;
            m_WindowedHeight = m_Height;
            Preferences::SetInt(WidthKey, m_Width);
            Preferences::SetInt(HeightKey, m_Height);
        }
        if (Sdl().SetWindowFullscreen(m_Window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warning("The window could not switch to {0}: {1}", full ? "full screen" : "a window",
                         SdlExtras::LastError());
            return;
        }
        if (full) {
            AwaitFullscreen();
            return;
        }
        LeaveFullscreen();
        Log::Info("The window switched to a window ({0}x{1}).", m_Width, m_Height);
    }

    // The layout keeps the window's size until the window really has the display's.
    void AwaitFullscreen() {
        SDL_DisplayMode mode{};
        const int display = Sdl().GetWindowDisplayIndex(m_Window);
        if (Sdl().GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
            Log::Warning("The size of the display is unknown ({0}); the window stays a window.",
                         SdlExtras::LastError());
            Sdl().SetWindowFullscreen(m_Window, 0);
            LeaveFullscreen();
            return;
        }
        m_AwaitWidth = mode.w;
        m_AwaitHeight = mode.h;
        m_AwaitUntil = std::chrono::steady_clock::now() + FullscreenWait;
        m_Awaiting = true;
        CheckFullscreen();
    }

    void CheckFullscreen() {
        int width = 0;
        int height = 0;
        SdlRealWindowSize(m_Window, width, height);
        if (width == m_AwaitWidth && height == m_AwaitHeight) {
            m_Awaiting = false;
            TakeRealSize();
            Preferences::SetInt(FullscreenKey, 1);
            Log::Info("The window switched to full screen ({0}x{1}).", m_Width, m_Height);
            return;
        }
        if (std::chrono::steady_clock::now() < m_AwaitUntil) return;
        m_Awaiting = false;
        Log::Warning("The window did not reach the full screen's size {0}x{1} (it is {2}x{3}); it stays a window.",
                     m_AwaitWidth, m_AwaitHeight, width, height);
        Sdl().SetWindowFullscreen(m_Window, 0);
        LeaveFullscreen();
    }

    void LeaveFullscreen() {
        if (m_WindowedWidth > 0) Sdl().SetWindowSize(m_Window, m_WindowedWidth, m_WindowedHeight);
        Preferences::SetInt(FullscreenKey, 0);
        TakeRealSize();
    }

    SDL_Window* m_Window;
    SDL_Renderer* m_Renderer;
    SdlCanvas m_Canvas;
    int m_Width = 0;
    int m_Height = 0;
    int m_WindowedWidth = 0;
    int m_WindowedHeight = 0;
    bool m_Awaiting = false;
    int m_AwaitWidth = 0;
    int m_AwaitHeight = 0;
    std::chrono::steady_clock::time_point m_AwaitUntil;
    std::chrono::steady_clock::time_point m_LastPresent;
};

}  // namespace

int SdlEvents::AddListener(Listener listener) {
    int id = s_NextListener++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void SdlEvents::RemoveListener(int id) { std::erase_if(Listeners(), [id](const ListenerEntry& e) { return e.Id == id; }); }

void SdlEvents::Dispatch(const SDL_Event& event) {
    auto listeners = Listeners();
    for (auto& l : listeners) l.Fn(event);
}

std::unique_ptr<Window> Window::CreateSdl(const std::string& title, int width, int height) {
    // Read before SDL is loaded: a run told to draw nowhere does not load it.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
        Log::Info("No display (video driver '{0}'): running headless.", std::string(driver));
        return nullptr;
    }
    if (SdlExtras::Core() == nullptr) {
        Log::Info("No display: running headless (the SDL library does not load).");
        return nullptr;
    }
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info("No display: running headless ({0}).", SdlExtras::LastError());
        return nullptr;
    }
    // Drivers that draw nowhere a player could see are no display.
    std::string current = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
    if (current == "offscreen" || current == "dummy" || current == "evdev") {
        Log::Info("No display (video driver '{0}'): running headless.", current);
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The size and mode the player left the window in last time.
    width = std::max(MinWidth, Preferences::GetInt(WidthKey, width));
    height = std::max(MinHeight, Preferences::GetInt(HeightKey, height));
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (Preferences::GetInt(FullscreenKey, 0) != 0) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = Sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::Info("No window: running headless ({0}).", SdlExtras::LastError());
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = Sdl().CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = Sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Info("No renderer: running headless ({0}).", SdlExtras::LastError());
        Sdl().DestroyWindow(window);
        Sdl().QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Sdl().SetWindowMinimumSize(window, MinWidth, MinHeight);
    // The renderer decides what a frame costs (a software one pays for every pixel copied).
    SDL_RendererInfo info{};
    const std::string drawer = Sdl().GetRendererInfo(renderer, &info) == 0 && info.name ? info.name : "unknown";
    Log::Info("Window opened ({0} video driver, {1} renderer).", current, drawer);
    return std::make_unique<SdlWindow>(window, renderer, width, height);
}

}  // namespace Platform

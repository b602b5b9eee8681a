#pragma once
// The engine runner: picks the backends (a window when a display exists; the null backends with
// --headless or without a display), seeds the random source, points the assets at their folder and
// runs the main loop. Headless runs step a fixed frame time (1/60 s) as fast as they can and are
// deterministic for a seed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {

class AudioBackend;
class RenderBackend;

struct EngineOptions {
    bool Headless = false;
    std::optional<uint32_t> Seed;            // random seed; none: from the clock
    int Frames = -1;                         // frames to run; -1: until quit (600 when headless)
    std::filesystem::path ScreenshotFile;    // written after the last frame, offscreen
    std::filesystem::path AssetFolder;       // empty: Paths::AssetRoot()
    int Width = 1280;
    int Height = 720;
    float FixedFrameTime = 1.0f / 60.0f;     // headless frame time
    std::string Title = "Emberhold";
};

class Engine {
public:
    static constexpr int DefaultHeadlessFrames = 600;

    // Sets up backends and frame hooks (scene ticks) for these options; false when already running.
    static bool Start(const EngineOptions& options);
    // Runs the loop until the frame count, a quit request or the window closing; writes the
    // screenshot when asked; then runs the shutdown hooks. Returns the process exit code.
    static int Run();
    // Start, an optional set-up call once the engine runs, Run.
    static int Run(const EngineOptions& options, const std::function<void()>& setUp);

    // The audio device for these options: SDL_mixer with a window (when a device opens), else null.
    static std::unique_ptr<AudioBackend> CreateAudioBackend();

    static bool IsHeadless();
    static const EngineOptions& Options();
    static RenderBackend& Renderer();
    static int64_t FramesRun();
    // Renders the current scene offscreen to a PNG (the --screenshot path); false on failure.
    static bool SaveScreenshot(const std::filesystem::path& file);

    // Adds the engine's frame hooks to the frame loop (the scene tick after the per-frame step);
    // Start does it; tests that reset the loop call it again.
    static void InstallFrameHooks();
    // Drops backends and state (tests).
    static void Reset();
};

}  // namespace Platform

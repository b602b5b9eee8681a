/*
 * Sets up the engine once, runs the main loop and takes it down again, all on one process-wide
 * state. Start must come before the loop: it seeds the random source, loads the asset index, opens
 * the window or falls back to headless, and hooks the scene into FrameLoop. Run then steps
 * FrameLoop, whose hook updates the scene, and draws the result when there is a window. Reset
 * clears the state so that Start can work again.
 */
#include "platform/engine/Engine.h"

#include <chrono>
#include <memory>

#include "platform/core/AppConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/render/Screenshot.h"
#include "platform/engine/render/Window.h"
#include "platform/engine/null/NullRenderBackend.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sdl/SdlAudio.h"
#include "platform/engine/sdl/SdlInput.h"

namespace Platform {

namespace {
struct EngineState {
    bool Started = false;
    EngineOptions Options;
    std::unique_ptr<Window> Win;
    NullRenderBackend Null;
    RenderList List;
    int64_t Frames = 0;
};
EngineState& E() {
    static EngineState state;
    return state;
}
}  // namespace

bool Engine::Start(const EngineOptions& options) {
    EngineState& e = E();
    if (e.Started) return false;
    e.Started = true;
    e.Options = options;
    e.Frames = 0;
    // A clock seed keeps the low 32 bits of the tick count. The seed is logged below, so the run
    // can be repeated by passing it in.
    uint32_t seed = options.Seed.value_or(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    Random::InitState(seed);
    // The root has to be set before Preload, because setting it drops the index that Preload
    // builds.
    if (!options.AssetFolder.empty()) Assets::SetRoot(options.AssetFolder);
    Assets::Preload();
    if (!options.Headless) {
        e.Win = Window::CreateSdl(options.Title, options.Width, options.Height);
        // The stored options change, not the caller's, so IsHeadless, CreateAudioBackend and the
        // frame limit in Run follow the fallback. With Frames at -1 such a run ends after 600
        // frames instead of waiting for a quit.
        if (!e.Win) e.Options.Headless = true;
    }
    if (e.Win) {
        Screen::SetSize(e.Win->Width(), e.Win->Height());
        SdlInput::Install();
    } else {
        Screen::SetSize(options.Width, options.Height);
    }
    // The project's layer matrix (enemies pass through each other: a crowd of bodies pushing each
    // other costs more than the rest of the battle together).
    PhysicsWorld::Instance().IgnoreLayerPairs(AppConfig::Instance().GetString("Physics.IgnoredLayerPairs"));
    Log::Info("Engine started: {0} backend, seed {1}.", e.Win ? "sdl" : "null", seed);
    InstallFrameHooks();
    return true;
}

// Each call adds another hook, so calling it twice without resetting the loop updates the scene
// twice per frame.
void Engine::InstallFrameHooks() {
    FrameLoop::Instance().AddLateUpdate([] { Scene::Instance().Update(Time::DeltaTime()); });
}

int Engine::Run() {
    EngineState& e = E();
    if (!e.Started) Start(e.Options);
    int frames = e.Options.Frames;
    if (frames < 0 && e.Options.Headless) frames = DefaultHeadlessFrames;
    auto last = std::chrono::steady_clock::now();
    FrameLoop& loop = FrameLoop::Instance();
    // e.Frames counts from Start, not from this call: with Frames at 10, a second Run after those
    // 10 steps none. A limit of 0 runs no frame at all.
    while (!loop.QuitRequested() && (frames < 0 || e.Frames < frames)) {
        float dt = e.Options.FixedFrameTime;
        if (e.Win) {
            // A closed window leaves the loop before another step, but the screenshot and the
            // shutdown below still happen.
            if (!e.Win->PumpEvents()) break;
            auto now = std::chrono::steady_clock::now();
            // With a window, game time follows the measured time between frames; headless runs
            // keep FixedFrameTime, whatever the real speed.
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > 0.1f) dt = 0.1f;  // a stall (a dragged window) is not a leap in game time
        }
        loop.Step(dt);
        ++e.Frames;
        if (e.Win) {
            RenderBuilder::Build(e.List);
            e.Win->Draw(e.List);
        } else {
            // Nobody reads a headless frame's records; a screenshot builds its own list.
            e.Null.SkipFrame();
        }
    }
    int code = 0;
    // The screenshot draws the live scene, so it must come before the shutdown hooks and the
    // clearing of the scene. A failed one makes the exit code 1.
    if (!e.Options.ScreenshotFile.empty()) {
        if (SaveScreenshot(e.Options.ScreenshotFile)) {
            Log::Info("Screenshot written to '{0}'.", e.Options.ScreenshotFile.string());
        } else {
            code = 1;
        }
    }
    loop.Shutdown();
    // The scene goes while the services its components call (physics, audio) still exist.
    Scene::Instance().Clear();
    return code;
}

int Engine::Run(const EngineOptions& options, const std::function<void()>& setUp) {
    if (!Start(options)) return 1;
    if (setUp) setUp();
    return Run();
}

std::unique_ptr<AudioBackend> Engine::CreateAudioBackend() {
    std::unique_ptr<AudioBackend> backend;
    if (!E().Options.Headless) backend = CreateSdlAudioBackend();
    // Reached when headless and also when SDL gives no backend, so the result is not null.
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return backend;
}

bool Engine::IsHeadless() { return E().Options.Headless; }
const EngineOptions& Engine::Options() { return E().Options; }
RenderBackend& Engine::Renderer() {
    EngineState& e = E();
    if (e.Win) return *e.Win;
    return e.Null;
}
int64_t Engine::FramesRun() { return E().Frames; }

bool Engine::SaveScreenshot(const std::filesystem::path& file) {
    RenderList list;
    RenderBuilder::Build(list);
    return Screenshot::SavePng(list, file);
}

void Engine::Reset() {
    EngineState& e = E();
    // Input was installed only with a window, so this test must come before the window is
    // released.
    if (e.Win) SdlInput::Uninstall();
    e.Win.reset();
    e.Started = false;
    e.Frames = 0;
    e.Options = {};
}

}  // namespace Platform

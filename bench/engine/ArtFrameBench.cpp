// One rendered 1280x720 frame with 200 animated enemies drawn from the packaged art set's sheets
// by the software renderer: the animation tick, the render list and the drawing into a surface.
// Skipped where the art package is not installed.
#include <benchmark/benchmark.h>

#include "platform/engine/sdl/SdlExtras.h"

#include <filesystem>

#include "platform/engine/Assets.h"
#include "platform/engine/assets/PackageArt.h"
#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/sdl/SdlCanvas.h"
#include "src/battle/MapGround.h"

namespace {

using namespace Platform;

// With a drawn battlefield under them (state.range(0) == 1): one composed picture of the forest
// ground, drawn as one quad a frame; against the flat ground rectangle of the fallback (0).
void BM_ArtFrame200Enemies1280x720(benchmark::State& state) {
    if (!std::filesystem::is_directory(PackageArt::DefaultRoot)) {
        state.SkipWithError("the art package is not installed");
        return;
    }
    Assets::SetRoot(std::filesystem::path(EMBERHOLD_BINARY_DIR) / "assets");
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Camera");
    cam->AddComponent<Camera>()->OrthographicSize = 9.0f;
    GameObject* ground = GameObject::Create("Ground");
    auto* groundRenderer = ground->AddComponent<SpriteRenderer>();
    groundRenderer->SetSortingOrder(-100);
    if (state.range(0) == 1) {
        GameLogic::MapBounds bounds;
        bounds.WalkMin = {-20, -12};
        bounds.WalkMax = {20, 12};
        bounds.GroundMin = {-24, -15};
        bounds.GroundMax = {24, 15};
        auto sprite = GameLogic::MapGround::Sprite("Forest", bounds, 1);
        if (!sprite) {
            state.SkipWithError("the forest ground does not resolve");
            Scene::Instance().Clear();
            return;
        }
        groundRenderer->SetSprite(sprite);
    } else {
        auto flat = std::make_shared<Sprite>();
        flat->Size = {48, 30};
        flat->Tint = {0.24f, 0.37f, 0.23f, 1};
        groundRenderer->SetSprite(flat);
    }
    const char* kinds[] = {"Skeleton", "Goblin", "SkeletonArcher", "Slime", "Boar", "PoisonSlime", "Orc"};
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("Enemy");
        o->GetTransform().SetPosition({static_cast<float>(i % 20) * 1.5f - 15.0f, static_cast<float>(i / 20) * 1.6f - 8.0f, 0});
        if (i % 2) o->GetTransform().SetRotation(Quaternion::Euler(0.0f, 180.0f, 0.0f));
        o->AddComponent<SpriteRenderer>();
        auto* player = o->AddComponent<AnimationPlayer>();
        player->Play(Assets::LoadClip(std::string("Anim_") + kinds[i % 7] + "_Walk"));
        player->Tick(static_cast<float>(i) * 0.037f);  // not all in step
    }
    if (SdlExtras::Core() == nullptr) {
        state.SkipWithError("the SDL library does not load");
        return;
    }
    SDL_Surface* surface = Sdl().CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = Sdl().CreateSoftwareRenderer(surface);
    {
        SdlCanvas canvas(renderer);
        RenderList list;
        const float dt = 1.0f / 60.0f;
        for (auto _ : state) {
            Scene::Instance().Update(dt);
            RenderBuilder::Build(list);
            canvas.Draw(list);
            benchmark::DoNotOptimize(surface->pixels);
        }
        state.counters["records"] = static_cast<double>(list.Records().size());
    }
    Sdl().DestroyRenderer(renderer);
    Sdl().FreeSurface(surface);
    Scene::Instance().Clear();
    Assets::Reset();
}
BENCHMARK(BM_ArtFrame200Enemies1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

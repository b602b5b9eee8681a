// One frame of 500 shown entities: their per-frame logic, the scene tick (animation, trails) and
// the render list built from the scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/EntityManager.h"

namespace {

using namespace Platform;

struct Mover : EntityLogic {
    float Phase = 0.0f;
    // The id serves as a starting angle in radians, so neighbouring entities set off in different
    // directions.
    void OnShow(ShowRecord*) override {
        Phase = static_cast<float>(Id() % 360);
        if (auto* anim = Object().GetComponentInChildren<AnimationPlayer>()) anim->Play(Assets::LoadClip("Anim_Bench_Walk"));
    }
    // The step has length dt in the direction of Phase, and Phase turns by one radian a second, so
    // each entity circles with a radius of about 1 unit at 1 unit a second. At 60 frames a second
    // that is 0.017 units a frame, and the crowd keeps its spread however long the run lasts.
    void OnUpdate(float dt, float) override {
        Phase += dt;
        Transform& t = CachedTransform();
        t.SetPosition(t.Position() + Vector3{std::cos(Phase) * dt, std::sin(Phase) * dt, 0.0f});
    }
};

// The clip name must match the one Mover::OnShow loads. The AnimationPlayer sits on the Body
// child, which is why OnShow searches the children. The stream is a temporary, so the file is
// closed before the function returns.
void WriteBenchAssets(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "entities");
    std::ofstream(root / "entities" / "Bench_Enemy.json") << R"({
  "Root": {
    "Layer": "Enemy",
    "Components": [ { "Type": "TrailRenderer", "Time": 0.2 } ],
    "Children": [
      { "Name": "Body", "Components": [
        { "Type": "SpriteRenderer", "Shape": "Capsule", "Size": [1, 0.8], "Color": "#7BD66B", "SortingOrder": 100 },
        { "Type": "AnimationPlayer", "Layers": 2 } ],
        "Children": [ { "Name": "ShootPoint", "Position": [0.5, 0.3] } ] },
      { "Name": "Shadow", "Components": [ { "Type": "SpriteRenderer", "Shape": "Circle", "Size": [0.9, 0.3], "Color": "#00000066" } ] },
      { "Name": "CrosshairPoint", "Position": [0, 0.4] }
    ]
  },
  "Clips": [ { "Name": "Anim_Bench_Walk", "Length": 0.8, "Loop": true } ]
})";
}

void BM_EntityFrame500(benchmark::State& state) {
    auto root = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "bench-assets" / "engine";
    WriteBenchAssets(root);
    Assets::SetRoot(root);
    EntityManager& manager = EntityManager::Instance();
    auto type = EntityLogicType::Of<Mover>("Bench.Mover");
    for (int i = 0; i < 500; ++i) {
        EntityLogic* e = manager.ShowEntity(manager.GenerateSerialId(), type, "Bench_Enemy", "Enemy", nullptr);
        // Lays out 25 columns by 20 rows, x from -12 to 12 and y from -10 to 9; entity 137 lands
        // at (0, -5).
        if (e) e->CachedTransform().SetPosition({static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) - 10.0f, 0});
    }
    RenderList list;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        // Logic moves the entities first, then the scene ticks, then the list is built, so it
        // shows this frame's positions. The list object is reused from frame to frame.
        manager.Update(dt, dt);
        Scene::Instance().Update(dt);
        RenderBuilder::Build(list);
        benchmark::DoNotOptimize(list.Records().data());
    }
    state.counters["entities"] = static_cast<double>(manager.ShownCount());
    state.counters["records"] = static_cast<double>(list.Records().size());
    // The manager, scene and assets are process-wide, so they are emptied for the benchmarks that
    // follow.
    manager.Reset();
    Scene::Instance().Clear();
    Assets::Reset();
}
BENCHMARK(BM_EntityFrame500)->Unit(benchmark::kMicrosecond);

}  // namespace

// One battle frame with 1,000 live penetrating projectiles line-casting against 200 enemies: every
// projectile's update (flight, line cast, hit handling) through the entity manager.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/ReferencePool.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EnemyEntity.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"

namespace {

using namespace GameLogic;

// A real enemy shown with a plain record: no stats or clips, hits only released.
class BenchEnemy : public EnemyEntity {
public:
    // Calls Entity::OnShow by name, passing over the enemy class's own version, because the record
    // given here is a bare EntityData.
    void OnShow(Platform::ShowRecord* userData) override { Entity::OnShow(userData); }
    Platform::LargeNumber HealthRadio() override { return 1.0; }
    void DoDamage(DamageData* data) override { HitPipeline::Receive(this, data, false); }
    // Repel requests move nothing, so hits leave the enemies in the grid they were placed in.
    void DoRepel(Platform::Vector2) override {}
    // No buff is made and the caller gets a null handle.
    BuffHandleBase* AddBuffState(int, BuffType, const BuffValues*, float, int, SkillHandleBase*,
                                 const std::string&) override {
        return nullptr;
    }
};

// Writes the two prefabs the benchmark shows by name. The shot has a sprite but no collider, so
// contact has to come from its own cast. The foe carries the collider, and its "Enemy" layer is
// the one the shots' mask is meant to select. Each stream is a temporary, closed at the end of its
// statement, so both files are complete on return.
void WriteAssets(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "entities");
    std::ofstream(root / "entities" / "Bench_Shot.json") << R"({"Root": {"Children": [
        {"Name": "Sprite", "Components": [{"Type": "SpriteRenderer", "Shape": "Rect", "Size": [0.4, 0.1]}]}]}})";
    std::ofstream(root / "entities" / "Bench_Foe.json") << R"({"Root": {"Layer": "Enemy", "Components": [
        {"Type": "Rigidbody2D", "BodyType": "Kinematic"}, {"Type": "CircleCollider2D", "Radius": 0.4}]}})";
}

// Spreads the starts over 8 columns (x from -2 to -0.25) and 100 lanes (y from 0 to 9.9), left of
// nearly all the enemies. Shot 107 gets column 3 and lane 7, so (-1.25, 0.7). The pattern repeats
// every 200 shots, so 1,000 shots put five on each start.
Platform::Vector2 StartOf(int i) {
    return {-2.0f + static_cast<float>(i % 8) * 0.25f, static_cast<float>(i % 100) * 0.1f};
}

void BM_BattleProjectileFrame1000x200(benchmark::State& state) {
    auto root = std::filesystem::path(EMBERHOLD_BINARY_DIR) / "bench-assets" / "battle";
    WriteAssets(root);
    Platform::Assets::SetRoot(root);
    Platform::EntityManager& manager = Platform::EntityManager::Instance();
    manager.Reset();

    // Owns the placement records while the manager is handed raw pointers. Growth of the vector
    // moves the unique_ptrs, not the records, so earlier pointers stay valid.
    std::vector<std::unique_ptr<EntityData>> places;
    auto foe = Platform::EntityLogicType::Of<BenchEnemy>("Bench.BenchEnemy");
    std::vector<BenchEnemy*> enemies;
    // A grid of 20 columns by 10 rows, one unit apart: enemy 25 stands at (5, 1), the last at (19,
    // 9). With radius 0.4, neighbours leave a gap of 0.2.
    for (int i = 0; i < 200; ++i) {
        places.push_back(std::make_unique<EntityData>(
            Platform::Vector3{static_cast<float>(i % 20), static_cast<float>(i / 20), 0.0f},
            Platform::Quaternion::Identity()));
        enemies.push_back(dynamic_cast<BenchEnemy*>(
            manager.ShowEntity(manager.GenerateSerialId(), foe, "Bench_Foe", "Enemy", places.back().get())));
    }
    // The shots' owner stands at y -50, far below the lanes, so no shot flying along x meets it.
    places.push_back(std::make_unique<EntityData>(Platform::Vector3{0.0f, -50.0f, 0.0f}, Platform::Quaternion::Identity()));
    auto* owner = dynamic_cast<BenchEnemy*>(
        manager.ShowEntity(manager.GenerateSerialId(), foe, "Bench_Foe", "Enemy", places.back().get()));
    Platform::PhysicsWorld::Instance().SyncTransforms();

    DRBullet row;
    row.Id = 1;
    row.Controller = "GameLogic.BulletEntityBase";
    row.SpriteType = 2;
    row.Speed = 5.0f;
    auto shotType = Platform::EntityLogicType::Of<BulletEntityBase>("GameLogic.BulletEntityBase");
    std::vector<Platform::EntityLogic*> shots;
    for (int i = 0; i < 1000; ++i) {
        BulletData* data = BulletData::Create(row, StartOf(i), 10.0, {1.0f, 0.0f},
                                              Constant::Layer::EnemyLayerMask, owner, nullptr, PropertyType::None, 0.0f);
        // A shot that ended at its first enemy would make the later frames cheaper, so penetration
        // keeps the load steady.
        data->SetPenetrate(true);
        shots.push_back(manager.ShowEntity(manager.GenerateSerialId(), shotType, "Bench_Shot", "Bullet", data));
    }

    int frame = 0;
    for (auto _ : state) {
        manager.Update(0.02f, 0.02f);
        // Speed 5 over 200 steps of 0.02 comes to 20, about the grid's width of 19. The counter is
        // raised before the test, so the first return follows frame 200, and the moves stay out of
        // the measured time.
        if (++frame % 200 == 0) {
            // Back to the start, so that the projectiles keep crossing the enemies.
            state.PauseTiming();
            for (size_t i = 0; i < shots.size(); ++i) {
                Platform::Vector2 p = StartOf(static_cast<int>(i));
                shots[i]->CachedTransform().SetPosition({p.X, p.Y, 0.0f});
            }
            state.ResumeTiming();
        }
    }
    state.counters["projectiles"] = static_cast<double>(shots.size());
    // Entities go first, while their placement records, the scene and the physics world still
    // exist. The singletons outlive this function, so anything left in them would carry over into
    // the next run.
    manager.Reset();
    Platform::Scene::Instance().Clear();
    Platform::PhysicsWorld::Instance().Clear();
}
BENCHMARK(BM_BattleProjectileFrame1000x200)->Unit(benchmark::kMicrosecond);

}  // namespace

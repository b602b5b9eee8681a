#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/engine/physics/Layers.h"
#include "platform/engine/physics/Physics.h"

using namespace Platform;

namespace {

// A battle-sized world: 500 bodies (enemies, the role's side, pickups) spread over 60 x 40 units,
// placed by a fixed sequence so that every run measures the same world.
struct BattleWorld {
    PhysicsWorld World;
    std::vector<Vector2> Probes;

    BattleWorld() {
        uint32_t state = 12345u;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        const int layers[] = {Layers::Enemy, Layers::Enemy, Layers::Enemy, Layers::Player, Layers::Summon, Layers::PickUp};
        for (int i = 0; i < 500; ++i) {
            Vector2 at{next() * 60.0f - 30.0f, next() * 40.0f - 20.0f};
            RigidBody2D* body = World.CreateBody(i % 5 == 0 ? BodyType::Static : BodyType::Dynamic, at);
            ColliderDesc desc;
            desc.Layer = layers[i % 6];
            if (i % 3 == 0) {
                desc.Shape = ColliderShape::Capsule;
                desc.Size = {0.8f, 1.6f};
            } else {
                desc.Shape = ColliderShape::Circle;
                desc.Radius = 0.4f + next() * 0.3f;
            }
            body->AddCollider(desc);
        }
        for (int i = 0; i < 2000; ++i) Probes.push_back({next() * 60.0f - 30.0f, next() * 40.0f - 20.0f});
    }
};

BattleWorld& Shared() {
    static BattleWorld world;
    return world;
}

// 2,000 enemy-side overlap queries (radius 1.5 into a 30-slot buffer), one frame's worth at most.
void BM_Physics_Overlap2000(benchmark::State& state) {
    BattleWorld& w = Shared();
    const int32_t mask = Layers::GetMask({"Player", "Summon"});
    Collider2D* buffer[30];
    for (auto _ : state) {
        int found = 0;
        for (const Vector2& p : w.Probes) found += w.World.OverlapCircle(p, 1.5f, buffer, mask);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Physics_Overlap2000)->Unit(benchmark::kMicrosecond);

// 2,000 horizontal capsule queries (9 x 3, a melee sweep) on the enemy layer.
void BM_Physics_CapsuleOverlap2000(benchmark::State& state) {
    BattleWorld& w = Shared();
    const int32_t mask = Layers::GetMask({"Enemy"});
    Collider2D* buffer[50];
    for (auto _ : state) {
        int found = 0;
        for (const Vector2& p : w.Probes) {
            found += w.World.OverlapCapsule(p, {9.0f, 3.0f}, CapsuleDirection2D::Horizontal, 0.0f, buffer, mask);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Physics_CapsuleOverlap2000)->Unit(benchmark::kMicrosecond);

// 500 projectile line casts of 0.5 units (one frame of flight) into 20-slot buffers, plus 500
// long ones across the field.
void BM_Physics_Linecast500(benchmark::State& state) {
    BattleWorld& w = Shared();
    const int32_t mask = Layers::GetMask({"Enemy"});
    RaycastHit2D buffer[20];
    const float length = static_cast<float>(state.range(0));
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < 500; ++i) {
            Vector2 from = w.Probes[static_cast<size_t>(i)];
            found += w.World.Linecast(from, from + Vector2{length, length * 0.25f}, buffer, mask);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Physics_Linecast500)->Arg(1)->Arg(30)->Unit(benchmark::kMicrosecond);

// One physics step of the 500 bodies, the dynamic ones moving.
void BM_Physics_Step500(benchmark::State& state) {
    BattleWorld w;
    std::vector<RigidBody2D*> bodies;
    // The bodies are not kept by the world's users here; collect them by a query over everything.
    for (Collider2D* c : w.World.OverlapCircleAll({0.0f, 0.0f}, 100.0f, Layers::AllMask)) bodies.push_back(&c->Body());
    size_t i = 0;
    for (RigidBody2D* b : bodies) {
        const Vector2& p = w.Probes[i++ % w.Probes.size()];
        b->SetVelocity(Vector2{p.Y, -p.X}.Normalized() * 3.0f);
    }
    for (auto _ : state) w.World.Step(0.02f);
}
BENCHMARK(BM_Physics_Step500)->Unit(benchmark::kMicrosecond);

}  // namespace

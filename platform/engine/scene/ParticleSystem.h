#pragma once
// A simple point emitter drawn as dots: particles leave the object in random directions at a speed,
// live for a time and fade from the start to the end colour. Deterministic: its own seeded source.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Vector3.h"

namespace Platform {

class ParticleSystem : public Renderer {
public:
    explicit ParticleSystem(GameObject& owner);

    float EmissionRate = 20.0f;  // particles per second while playing
    float StartLifetime = 0.5f;
    float StartSpeed = 2.0f;
    float StartSize = 0.1f;  // dot diameter, world units
    Color StartColor{1, 1, 1, 1};
    Color EndColor{1, 1, 1, 0};
    bool Loop = true;
    float Duration = 1.0f;     // seconds of emission when not looping
    int MaxParticles = 200;

    void Play();
    void Stop(bool clear = false);
    void Clear() { m_Particles.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return m_Playing; }
    size_t ParticleCount() const { return m_Particles.size(); }

    void Tick(float deltaTime) override;
    void AppendRecords(RenderList& list) const override;

private:
    void OnAdded() override { RegisterTick(); }
    float NextUnit();  // [0, 1)
    struct Particle { Vector3 Position; Vector3 Velocity; float Age; };
    std::vector<Particle> m_Particles;
    bool m_Playing = false;
    float m_Elapsed = 0.0f;
    float m_EmitCarry = 0.0f;
    uint32_t m_State;
};

}  // namespace Platform

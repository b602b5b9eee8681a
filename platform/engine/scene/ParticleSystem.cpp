/*
 * Moves, ages and emits particles in Tick and draws a circle for each living one. Emission depends
 * on the playing state, but Emit also works by itself while stopped. Particles already out keep
 * moving after emission ends, until their lifetime is over. Each system draws random numbers from
 * its own state, seeded by the order of construction.
 */
#include "platform/engine/scene/ParticleSystem.h"

#include <cmath>

#include "platform/engine/render/RenderList.h"
#include "platform/engine/scene/GameObject.h"

namespace Platform {

namespace {
uint32_t s_NextSeed = 0x9E3779B9u;
}

ParticleSystem::ParticleSystem(GameObject& owner) : Renderer(owner), m_State(s_NextSeed += 0x6D2B79F5u) {}

float ParticleSystem::NextUnit() {
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    // The upper 24 bits over 2^24 fit a float exactly, so the result cannot round up to 1.
    return static_cast<float>(m_State >> 8) / 16777216.0f;
}

// Restarts the duration and the carried fraction but leaves living particles alone.
void ParticleSystem::Play() {
    m_Playing = true;
    m_Elapsed = 0.0f;
    m_EmitCarry = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    m_Playing = false;
    if (clear) m_Particles.clear();
}

void ParticleSystem::Emit(int count) {
    Vector3 origin = GetTransform().Position();
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < MaxParticles; ++i) {
        float angle = NextUnit() * 6.2831853f;
        // Between half and full speed: StartSpeed 2 gives 1 to 2.
        float speed = StartSpeed * (0.5f + 0.5f * NextUnit());
        m_Particles.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f}, 0.0f});
    }
}

void ParticleSystem::Tick(float deltaTime) {
    for (auto& p : m_Particles) {
        p.Age += deltaTime;
        p.Position += p.Velocity * deltaTime;
    }
    // Comes before emission, so expired particles free their places under MaxParticles for new
    // ones.
    std::erase_if(m_Particles, [this](const Particle& p) { return p.Age >= StartLifetime; });
    if (!m_Playing) return;
    m_Elapsed += deltaTime;
    if (!Loop && m_Elapsed > Duration) {
        m_Playing = false;
        return;
    }
    // Keeps the fraction between frames: at 20 per second, frames of 0.016 seconds add 0.32 each,
    // so the fourth reaches 1.28, emits one and carries 0.28.
    m_EmitCarry += EmissionRate * deltaTime;
    int n = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::AppendRecords(RenderList& list) const {
    for (const auto& p : m_Particles) {
        float t = StartLifetime > 0 ? p.Age / StartLifetime : 1.0f;
        RenderRecord r;
        r.Shape = RenderShape::Circle;
        r.SortingLayer = SortingLayer();
        r.SortingOrder = SortingOrder();
        r.Transform = Affine2::Translation(p.Position.XY());
        r.Size = {StartSize, StartSize};
        r.Fill = {StartColor.r + (EndColor.r - StartColor.r) * t, StartColor.g + (EndColor.g - StartColor.g) * t,
                  StartColor.b + (EndColor.b - StartColor.b) * t, StartColor.a + (EndColor.a - StartColor.a) * t};
        list.Add(std::move(r));
    }
}

}  // namespace Platform

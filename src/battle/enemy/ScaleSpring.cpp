/*
 * Drives a transform's scale as a fading oscillation: OnShow or Begin sets the amplitude to 1,
 * each update lowers it by Dumping per second, and at 0 the scale rests at From times the recorded
 * one and the component disables itself.
 */
#include "src/battle/enemy/ScaleSpring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/scene/EditorComponent.h"
#include "platform/engine/scene/Transform.h"

namespace GameLogic {

void ScaleSpring::Configure(const Platform::EditorComponent& source) {
    const auto& f = source.Fields;
    auto number = [&f](const char* name, float fallback) {
        auto it = f.find(name);
        // A field that is absent or of another type keeps the member's current value.
        return it != f.end() && it->is_number() ? it->get<float>() : fallback;
    };
    auto flag = [&f](const char* name, bool fallback) {
        auto it = f.find(name);
        return it != f.end() && it->is_boolean() ? it->get<bool>() : fallback;
    };
    Speed = number("Speed", Speed);
    Period = number("Period", Period);
    RandomPeriod = flag("RandomPeriod", RandomPeriod);
    SaveState = flag("SaveState", SaveState);
    From = number("From", From);
    To = number("To", To);
    Dumping = number("Dumping", Dumping);
}

void ScaleSpring::OnShow() {
    m_Scale = GetTransform().LocalScale();
    SpringBase::OnShow();
    m_Amplitude = 1.0f;
}

void ScaleSpring::Begin(float from, float to, float speed, float dumping) {
    From = from;
    To = to;
    Speed = speed;
    Dumping = dumping;
    SetEnabled(true);
    m_Amplitude = 1.0f;
}

void ScaleSpring::OnUpdate(float deltaTime) {
    m_Amplitude = std::max(0.0f, m_Amplitude - Dumping * deltaTime);
    const float s = Sin();
    // With From 1, To 1.2, amplitude 0.5 and Sin() at 1, the factor is 1.1.
    GetTransform().SetLocalScale(m_Scale * (From + m_Amplitude * (To - From) * s));
    if (m_Amplitude <= 0.0f) SetEnabled(false);
    SpringBase::OnUpdate(deltaTime);
}

// Puts the recorded scale back, so the next OnShow does not record a sprung one.
void ScaleSpring::OnHide() { GetTransform().SetLocalScale(m_Scale); }

}  // namespace GameLogic

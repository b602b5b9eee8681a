/*
 * Keeps a clock that OnUpdate advances and Sin() turns into a wave between 0 and 1.
 */
#include "src/ui/framework/SpringBase.h"

#include <cmath>
#include <numbers>

#include "platform/core/Random.h"

namespace GameLogic {

void SpringBase::OnInit() {
    if (RandomPeriod) Period = static_cast<float>(Platform::Random::Range(0, 360));
    m_CacheTrans = &GetTransform();
}

void SpringBase::OnShow() {
    // With SaveState the wave goes on from where it stopped; otherwise each showing restarts it at
    // its phase.
    if (!SaveState) Time = 0.0f;
}

void SpringBase::OnUpdate(float deltaTime) { Time += deltaTime; }

float SpringBase::Sin() const {
    // Adding 1 and halving maps -1..1 to 0..1: at Time 0 a Period of 90 gives 1 and 270 gives 0.
    return (std::sin(Speed * Time + Period * std::numbers::pi_v<float> / 180.0f) + 1.0f) / 2.0f;
}

}  // namespace GameLogic

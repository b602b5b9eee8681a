#include "src/skills/assassin/AssassinSkill.h"

#include <cmath>

#include "platform/core/Random.h"

namespace GameLogic::AssassinShot {

Platform::Vector2 InDisc() {
    // The square root of a uniform radius keeps the density even over the disc.
    const float r = std::sqrt(Platform::Random::Value());
    const float a = Platform::Random::Value() * 6.28318530718f;
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace GameLogic::AssassinShot

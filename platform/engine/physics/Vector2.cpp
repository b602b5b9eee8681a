/*
 * Advances a damped spring by one time step in closed form: caps the gap, decays it, then checks
 * for overshoot.
 */
#include "platform/engine/physics/Vector2.h"

#include <algorithm>
#include <limits>

namespace Platform {

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Zero, negative or NaN steps leave velocity untouched; the division by deltaTime below relies
    // on this.
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0 to 1 for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector2 change = current - target;
    const Vector2 goal = target;
    // Negative maxSpeed means no limit; 10 with smoothTime 0.5 caps the gap at 5.
    const float maxChange = (maxSpeed >= 0.0f ? maxSpeed : std::numeric_limits<float>::infinity()) * smoothTime;
    const float length = change.Magnitude();
    if (length > maxChange && length > 0.0f) change = change * (maxChange / length);
    target = current - change;
    const Vector2 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    Vector2 output = target + (change + temp) * decay;
    // Past the uncapped goal, so land there with zero velocity.
    if (Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = (output - goal) / deltaTime;
    }
    return output;
}

}  // namespace Platform

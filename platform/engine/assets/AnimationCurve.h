#pragma once
// A float-to-float curve of keyframes with tangents, evaluated as the engine evaluates its curves:
// cubic Hermite between neighbouring keys, an infinite tangent holding the left key's value, and the
// end values held (clamped) before the first and after the last key.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Platform {

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // From {"Keys": [{"Time", "Value", "InTangent", "OutTangent"}...]} or a bare array of keys.
    // Missing tangents are 0. Throws std::invalid_argument naming the member on a malformed curve.
    static AnimationCurve FromJson(const nlohmann::json& json);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;  // 0 for a curve without keys
    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    size_t Length() const { return m_Keys.size(); }

private:
    std::vector<Keyframe> m_Keys;  // sorted by time
};

}  // namespace Platform

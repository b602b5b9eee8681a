/*
 * Builds keyframe curves from key lists, JSON or two end points, and evaluates them. FromJson,
 * Linear and Constant all end in the key-list constructor, which sorts by time; the binary search
 * in Evaluate relies on that order.
 */
#include "platform/engine/assets/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_Keys(std::move(keys)) {
    // A stable sort keeps keys of equal time in the given order, so at a jump the last of them
    // sets the value just after that time.
    std::stable_sort(m_Keys.begin(), m_Keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& json) {
    const nlohmann::json* keys = &json;
    if (json.is_object()) {
        auto it = json.find("Keys");
        if (it == json.end()) throw std::invalid_argument("Keys");
        keys = &*it;
    }
    if (!keys->is_array()) throw std::invalid_argument("Keys");
    std::vector<Keyframe> out;
    for (const auto& k : *keys) {
        if (!k.is_object()) throw std::invalid_argument("Keys");
        Keyframe f;
        auto number = [&k](const char* name, bool required) -> float {
            auto it = k.find(name);
            if (it == k.end()) {
                if (required) throw std::invalid_argument(name);
                return 0.0f;
            }
            // JSON has no infinite number, so a stepped tangent arrives as one of these two
            // strings.
            if (it->is_string() && (*it == "Infinity" || *it == "-Infinity")) {
                return *it == "Infinity" ? INFINITY : -INFINITY;
            }
            if (!it->is_number()) throw std::invalid_argument(name);
            return it->get<float>();
        };
        f.Time = number("Time", true);
        f.Value = number("Value", true);
        f.InTangent = number("InTangent", false);
        f.OutTangent = number("OutTangent", false);
        out.push_back(f);
    }
    return AnimationCurve(std::move(out));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero below; the single key holds v0, and v1 is not used.
    if (t0 == t1) return AnimationCurve({{t0, v0, 0, 0}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) return 0.0f;
    if (time <= m_Keys.front().Time) return m_Keys.front().Value;
    if (time >= m_Keys.back().Time) return m_Keys.back().Value;
    // The clamps above leave time strictly between the end keys, so next is neither the first key
    // nor the end, and next - 1 exists.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.Time - a.Time;
    if (dt <= 0.0f) return b.Value;
    if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) return a.Value;  // stepped
    float t = (time - a.Time) / dt;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    float h10 = t3 - 2.0f * t2 + t;
    float h01 = -2.0f * t3 + 3.0f * t2;
    float h11 = t3 - t2;
    // Tangents are value per unit of time, so dt scales them to the segment. For keys (0, 0) and
    // (2, 10) with both inner tangents 5, time 1 gives t = 0.5 and 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace Platform

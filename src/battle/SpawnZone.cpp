/*
 * Rectangles are read from JSON and random points are drawn from them. FromFields passes each
 * corner through ReadPoint and keeps an entry only when both corners parse, but it doesn't compare
 * the corners with each other. Both draws leave their result in m_RandomPoint as well as returning
 * it, so each draw overwrites the last. The disc draw rejects points outside the rectangles and
 * falls back on the plain draw when its tries run out.
 */
#include "src/battle/SpawnZone.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "src/runtime/StaticUtility.h"

namespace GameLogic {

namespace {
// Writes out only on success. Array elements after the second are ignored, and each axis looks for
// its upper-case key first, so {"X": 1, "y": 2} reads as (1, 2).
bool ReadPoint(const nlohmann::json& value, Platform::Vector2& out) {
    if (value.is_array() && value.size() >= 2 && value[0].is_number() && value[1].is_number()) {
        out = {value[0].get<float>(), value[1].get<float>()};
        return true;
    }
    if (value.is_object()) {
        auto x = value.find("X"), y = value.find("Y");
        if (x == value.end()) x = value.find("x");
        if (y == value.end()) y = value.find("y");
        if (x != value.end() && y != value.end() && x->is_number() && y->is_number()) {
            out = {x->get<float>(), y->get<float>()};
            return true;
        }
    }
    return false;
}
}  // namespace

bool ZonePointData::Contains(Platform::Vector2 point) const {
    return LeftDownPoints.X <= point.X && point.X <= RightUpPoints.X && LeftDownPoints.Y <= point.Y &&
           point.Y <= RightUpPoints.Y;
}

Platform::Vector2 ZonePointData::GetRandomPoint(Platform::Vector2& point) const {
    point.X = Platform::Random::Range(LeftDownPoints.X, RightUpPoints.X);
    point.Y = Platform::Random::Range(LeftDownPoints.Y, RightUpPoints.Y);
    return point;
}

SpawnZone SpawnZone::FromFields(const nlohmann::json& fields) {
    std::vector<ZonePointData> points;
    auto list = fields.find("m_ZonePoints");
    if (list == fields.end() || !list->is_array()) {
        Platform::Log::Error("SpawnZone: m_ZonePoints is missing.");
        return SpawnZone(std::move(points));
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        ZonePointData zone;
        if (!entry.is_object() || !entry.contains("LeftDownPoints") || !entry.contains("RightUpPoints") ||
            !ReadPoint(entry["LeftDownPoints"], zone.LeftDownPoints) ||
            !ReadPoint(entry["RightUpPoints"], zone.RightUpPoints)) {
            // The index is the position in the JSON list, which runs ahead of the position in
            // points once an entry has been skipped.
            Platform::Log::Error("SpawnZone: m_ZonePoints[{0}] is malformed.", static_cast<int>(i));
            continue;
        }
        points.push_back(zone);
    }
    return SpawnZone(std::move(points));
}

Platform::Vector2 SpawnZone::GetRandomPoint() {
    if (m_ZonePoints.empty()) {
        Platform::Log::Error("SpawnZone has no rectangle.");
        m_RandomPoint = {};
        return m_RandomPoint;
    }
    const ZonePointData zone = StaticUtility::GetArrayRandomValue(m_ZonePoints);
    return zone.GetRandomPoint(m_RandomPoint);
}

Platform::Vector2 SpawnZone::GetRandomRadiuPoint(Platform::Vector2 center, float radius) {
    if (m_ZonePoints.empty()) {
        Platform::Log::Error("SpawnZone has no rectangle.");
        m_RandomPoint = center;
        return m_RandomPoint;
    }
    constexpr float TwoPi = 6.28318530718f;
    for (int draw = 0; draw < MaxRadiuPointDraws; ++draw) {
        float angle = Platform::Random::Range(0.0f, TwoPi);
        // The square root spreads the points evenly over the disc's area; without it they would
        // crowd at the center. A value of 0.25 gives half the radius, the circle that holds a
        // quarter of the area.
        float distance = std::sqrt(Platform::Random::Value());
        m_RandomPoint = center + Platform::Vector2(std::cos(angle), std::sin(angle)) * (distance * radius);
        // The test reads i before lowering it, so index 0 is still visited and the unsigned
        // counter is never used after wrapping.
        for (size_t i = m_ZonePoints.size(); i-- > 0;) {
            if (m_ZonePoints[i].Contains(m_RandomPoint)) return m_RandomPoint;
        }
    }
    // The list is not empty here, so this yields a point of some rectangle, possibly outside the
    // disc.
    return GetRandomPoint();
}

}  // namespace GameLogic

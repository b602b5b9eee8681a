#pragma once
// The spawn rectangles of a battle map (read from the map template's "SpawnZone" component) and
// the random spawn points the game modes draw from them.
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/physics/Vector2.h"

namespace GameLogic {

// One axis-aligned rectangle in world coordinates.
struct ZonePointData {
    Platform::Vector2 RightUpPoints;
    Platform::Vector2 LeftDownPoints;

    // Bounds inclusive.
    bool Contains(Platform::Vector2 point) const;
    // Fills point with a uniform point of the rectangle and returns it.
    Platform::Vector2 GetRandomPoint(Platform::Vector2& point) const;
};

class SpawnZone {
public:
    // Draws of GetRandomRadiuPoint before it settles for a point of GetRandomPoint.
    static constexpr int MaxRadiuPointDraws = 64;

    SpawnZone() = default;
    explicit SpawnZone(std::vector<ZonePointData> zonePoints) : m_ZonePoints(std::move(zonePoints)) {}
    // From the template component's fields ({"m_ZonePoints": [{"LeftDownPoints", "RightUpPoints"}]});
    // points as [x, y] or {"X", "Y"}. Malformed entries are logged and skipped.
    static SpawnZone FromFields(const nlohmann::json& fields);

    const std::vector<ZonePointData>& ZonePoints() const { return m_ZonePoints; }

    // A uniform point of a uniformly picked rectangle. An empty zone is a data error: logged, the
    // origin is returned.
    Platform::Vector2 GetRandomPoint();
    // A point of the disc around center that lies in at least one rectangle. The draws are bounded:
    // after the last miss a point of GetRandomPoint is returned (center for an empty zone).
    Platform::Vector2 GetRandomRadiuPoint(Platform::Vector2 center, float radius);

private:
    std::vector<ZonePointData> m_ZonePoints;
    Platform::Vector2 m_RandomPoint;
};

}  // namespace GameLogic

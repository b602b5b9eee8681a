#pragma once
// Lines through points: a line renderer (points set by the owner), a trail renderer (the path its
// object has moved along during the last Time seconds).
#include <deque>
#include <vector>

#include "platform/engine/scene/Material.h"
#include "platform/core/Color.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Vector3.h"

namespace Platform {

class LineRenderer : public Renderer {
public:
    explicit LineRenderer(GameObject& owner) : Renderer(owner) {}

    int PositionCount() const { return static_cast<int>(m_Positions.size()); }
    void SetPositionCount(int count) { m_Positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
    // Out-of-range indexes are ignored (set) or give zero (get).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { m_Positions = std::move(positions); }

    bool UseWorldSpace = true;  // else the points are local to the object
    bool Loop = false;
    float StartWidth = 0.1f;
    float EndWidth = 0.1f;
    Color StartColor{1, 1, 1, 1};
    Color EndColor{1, 1, 1, 1};

    const MaterialPtr& SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(MaterialPtr m) { m_Material = std::move(m); }

    void AppendRecords(RenderList& list) const override;

private:
    std::vector<Vector3> m_Positions;
    MaterialPtr m_Material = std::make_shared<Material>("Line");
};

class TrailRenderer : public Renderer {
public:
    explicit TrailRenderer(GameObject& owner);

    float Time = 0.3f;               // seconds a point stays
    float MinVertexDistance = 0.05f;  // world units between recorded points
    bool Emitting = true;
    float StartWidth = 0.2f;
    float EndWidth = 0.0f;
    Color StartColor{1, 1, 1, 1};
    Color EndColor{1, 1, 1, 0};

    void Clear() { m_Points.clear(); }
    size_t PointCount() const { return m_Points.size(); }

    void Tick(float deltaTime) override;
    void AppendRecords(RenderList& list) const override;

private:
    void OnAdded() override { RegisterTick(); }
    // Points keep the trail clock's time of their making, so ageing them costs nothing per point.
    struct Point { Vector3 Position; double Born; };
    std::deque<Point> m_Points;
    double m_Clock = 0.0;
};

}  // namespace Platform

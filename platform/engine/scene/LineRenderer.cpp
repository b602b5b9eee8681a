/*
 * Turns point lists into polyline records with a width and colour for each point. A line gets its
 * points from its owner and blends by index; a trail records its own in Tick and blends by age.
 * With fewer than two points neither adds a record.
 */
#include "platform/engine/scene/LineRenderer.h"

#include "platform/engine/render/RenderList.h"
#include "platform/engine/scene/GameObject.h"

namespace Platform {

namespace {
Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= PositionCount()) return;
    m_Positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return m_Positions[static_cast<size_t>(index)];
}

void LineRenderer::AppendRecords(RenderList& list) const {
    if (m_Positions.size() < 2) return;
    RenderRecord r;
    r.Shape = RenderShape::Polyline;
    r.SortingLayer = SortingLayer();
    r.SortingOrder = SortingOrder();
    Matrix3x4 m = GetTransform().LocalToWorldMatrix();
    size_t n = m_Positions.size();
    // A loop repeats the first point at the end: 4 points give 5 entries, and i % n maps entry 4
    // back to point 0.
    size_t count = Loop ? n + 1 : n;
    r.Points.reserve(count);
    r.Widths.reserve(count);
    r.Colors.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        Vector3 p = m_Positions[i % n];
        if (!UseWorldSpace) p = m.MultiplyPoint(p);
        // Follows the index, not the length: 5 entries get 0, 0.25, 0.5, 0.75 and 1 however they
        // are spaced.
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        r.Points.push_back(p.XY());
        r.Widths.push_back(StartWidth + (EndWidth - StartWidth) * t);
        r.Colors.push_back(LerpColor(StartColor, EndColor, t));
    }
    r.Fill = StartColor;
    list.Add(std::move(r));
}

TrailRenderer::TrailRenderer(GameObject& owner) : Renderer(owner) {}

void TrailRenderer::Tick(float deltaTime) {
    // Runs even when not emitting, so a trail that has stopped still expires. Points lie in order
    // of birth, so expiry can stop at the first young one.
    m_Clock += deltaTime;
    while (!m_Points.empty() && m_Clock - m_Points.front().Born > Time) m_Points.pop_front();
    if (!Emitting) return;
    Vector3 here = GetTransform().Position();
    // Measured from the last recorded point, not the last frame, so slow movement adds up until it
    // reaches the distance.
    if (m_Points.empty() || (m_Points.back().Position - here).SqrMagnitude() >= MinVertexDistance * MinVertexDistance) {
        m_Points.push_back({here, m_Clock});
    }
}

void TrailRenderer::AppendRecords(RenderList& list) const {
    if (m_Points.size() < 2 || Time <= 0.0f) return;
    RenderRecord r;
    r.Shape = RenderShape::Polyline;
    r.SortingLayer = SortingLayer();
    r.SortingOrder = SortingOrder();
    // Newest point first: the head of the trail has the start width and colour.
    for (auto it = m_Points.rbegin(); it != m_Points.rend(); ++it) {
        // With Time 0.3, a point 0.15 seconds old gets 0.5, so widths 0.2 to 0 give 0.1. The cap
        // below matters when Time is shortened after the last Tick.
        float t = static_cast<float>(m_Clock - it->Born) / Time;
        if (t > 1.0f) t = 1.0f;
        r.Points.push_back(it->Position.XY());
        r.Widths.push_back(StartWidth + (EndWidth - StartWidth) * t);
        r.Colors.push_back(LerpColor(StartColor, EndColor, t));
    }
    r.Fill = StartColor;
    list.Add(std::move(r));
}

}  // namespace Platform

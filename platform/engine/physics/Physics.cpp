/*
 * Wraps a Box2D world: colliders become fixtures on bodies, owners exchange poses with it around
 * each step, and overlap and cast queries read the same fixtures. Step pulls the poses of moved
 * owners, runs Box2D, pushes the results back and only then reports contacts, because Box2D is
 * locked during its step and handlers may change colliders. Contact events name colliders by
 * serial number, and query results use it for a stable order. Queries gather candidates by box and
 * layer mask, test them exactly and sort them; they share scratch lists, so two must not run at
 * once.
 */
#include "platform/engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {

constexpr float DegToRad = 3.14159265358979f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265358979f;
constexpr float MinExtent = 0.005f;  // smaller shapes are too thin to simulate and find nothing

b2Vec2 ToB2(Vector2 v) { return {v.X, v.Y}; }
Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.X * c - v.Y * s, v.X * s + v.Y * c};
}

// Positive when b points to the left of a, negative to the right, 0 when they are parallel. The
// polygon helpers below read their turns from this sign.
float Cross(Vector2 a, Vector2 b) { return a.X * b.Y - a.Y * b.X; }

// Shoelace sum over the edges. A unit square gives 1 when its points run counter-clockwise and -1
// when clockwise, which CreateFixtures uses to put the points in order.
float SignedArea(const std::vector<Vector2>& p) {
    float area = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) area += Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

// Expects counter-clockwise points: a turn to the right makes the polygon concave. Points in a
// straight line give 0 and pass.
bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
        if (Cross(b - a, c - b) < 0.0f) return false;
    }
    return true;
}

// For a counter-clockwise triangle the point must lie left of or on each edge, so points on the
// border count as inside.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Splits a simple counter-clockwise polygon into triangles (ear clipping).
std::vector<std::vector<Vector2>> Triangulate(std::vector<Vector2> p) {
    std::vector<std::vector<Vector2>> out;
    size_t guard = 0;
    // A clipped ear removes one point, so n points give n - 2 triangles: a pentagon gives 3. The
    // guard puts a fixed limit on the passes.
    while (p.size() > 3 && guard++ < 4096) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            // Adding p.size() before the - 1 keeps the unsigned index from wrapping below 0 when i
            // is 0.
            Vector2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // A corner that turns right or runs straight is no ear: cutting it would take area
            // outside the polygon or give a flat triangle.
            if (Cross(b - a, c - b) <= 0.0f) continue;
            bool inside = false;
            for (size_t j = 0; j < p.size() && !inside; ++j) {
                Vector2 q = p[j];
                if (q == a || q == b || q == c) continue;
                inside = PointInTriangle(q, a, b, c);
            }
            if (inside) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: keep what was found
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

// Whether Box2D can take these points as one convex polygon without degenerating.
bool UsablePolygon(const std::vector<Vector2>& p) {
    if (p.size() < 3 || p.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    if (std::fabs(SignedArea(p)) < 1e-4f) return false;
    for (size_t i = 0; i < p.size(); ++i) {
        // A squared length: edges shorter than 0.01 are refused, since Box2D merges points that
        // nearly coincide and could be left with too few.
        if ((p[i] - p[(i + 1) % p.size()]).SqrMagnitude() < 1e-4f) return false;
    }
    return true;
}

// The shape that a query compares against: polygons without Box2D's skin, so that distances are exact.
const b2Shape* ExactShape(b2Fixture* fixture, b2PolygonShape& scratch) {
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
        // A copy, because the fixture's own polygon must keep its skin for the solver. The result
        // points into scratch and lasts until scratch is used for the next polygon.
        scratch = *static_cast<const b2PolygonShape*>(shape);
        scratch.m_radius = 0.0f;
        return &scratch;
    }
    return shape;
}

// CreateFixtures stores the collider's address in each fixture, and the collider destroys its
// fixtures when it goes, so the pointer is good as long as the fixture exists.
Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// A fixture carries its collider's layer in its filter data (the pair filter reads it there).
int LayerOf(const b2Fixture* fixture) { return fixture->GetFilterData().groupIndex; }

// Box2D's own filter would give groupIndex a meaning (equal positive groups always collide).
// ContactRelay replaces that filter, so the field is free to carry the layer, 0 to 31.
b2Filter FilterFor(int layer) {
    b2Filter filter;
    filter.groupIndex = static_cast<int16>(layer);
    return filter;
}

// The tree walk of a query: fixtures the mask refuses are dropped as they are met, so a crowd on
// other layers costs the walk alone.
class AabbQuery : public b2QueryCallback {
public:
    AabbQuery(std::vector<b2Fixture*>& found, const PhysicsWorld& world, int32_t mask)
        : m_Found(found), m_World(world), m_Mask(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // The layer is in the fixture itself: fixtures off the mask cost no visit to their collider.
        if ((static_cast<uint32_t>(m_Mask) & (1u << LayerOf(fixture))) == 0) return true;
        const Collider2D* c = ColliderOf(fixture);
        // Accepts adds what the layer alone cannot tell: whether collider and body are enabled and
        // whether queries take triggers. Returning true in each case keeps the walk going.
        if (c != nullptr && m_World.Accepts(*c, m_Mask)) m_Found.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& m_Found;
    const PhysicsWorld& m_World;
    int32_t m_Mask;
};

// Up to this many colliders on a query's layers are tested one by one rather than through the tree.
constexpr size_t FewColliders = 32;
// Casts up to this long (a projectile's step) gather their candidates with one box query, which
// also serves the test for colliders that contain the start.
constexpr float ShortCast = 2.0f;

// Whether a circle (world centre) touches a convex polygon placed by xf; exact, without the skin.
bool CirclePolygonOverlap(b2Vec2 centre, float radius, const b2PolygonShape& poly, const b2Transform& xf) {
    const b2Vec2 c = b2MulT(xf, centre);
    int edge = 0;
    float separation = -std::numeric_limits<float>::max();
    for (int i = 0; i < poly.m_count; ++i) {
        float s = b2Dot(poly.m_normals[i], c - poly.m_vertices[i]);
        // Outside one edge line by more than the radius is enough to rule out a touch. Otherwise
        // the edge with the largest separation is the one the centre faces.
        if (s > radius) return false;
        if (s > separation) {
            separation = s;
            edge = i;
        }
    }
    if (separation <= 0.0f) return true;  // the centre is inside
    const b2Vec2 v1 = poly.m_vertices[edge];
    const b2Vec2 v2 = poly.m_vertices[edge + 1 < poly.m_count ? edge + 1 : 0];
    // Beyond either end of that edge the corner is nearest. For a box from (-1, -1) to (1, 1) and
    // a circle of radius 1 at (1.8, 1.8), the largest separation is 0.8, but the corner (1, 1)
    // lies at a squared distance of 1.28, over 1: no touch.
    if (b2Dot(c - v1, v2 - v1) <= 0.0f) return b2DistanceSquared(c, v1) <= radius * radius;
    if (b2Dot(c - v2, v1 - v2) <= 0.0f) return b2DistanceSquared(c, v2) <= radius * radius;
    return true;  // the nearest point lies on the edge, within the radius
}

// A query shape: a circle or a convex polygon in world space.
struct QueryShape {
    bool IsCircle = true;
    b2CircleShape Circle;
    b2PolygonShape Polygon;
    const b2Shape* Get() const { return IsCircle ? static_cast<const b2Shape*>(&Circle) : &Polygon; }
};

void SortAndUnique(std::vector<Collider2D*>& colliders) {
    // Sorting by serial puts repeated colliders side by side, which unique needs: a capsule can be
    // found through up to three fixtures. It also frees the result from the order of Box2D's tree
    // and of memory addresses.
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->Serial() < b->Serial(); });
    colliders.erase(std::unique(colliders.begin(), colliders.end()), colliders.end());
}

// Nearest first, one hit per collider (its nearest), equal distances in creation order.
void SortHits(std::vector<RaycastHit2D>& hits) {
    // Most casts (a projectile's step) meet nothing or one collider.
    if (hits.size() < 2) return;
    // Groups the hits by collider, nearest first within each, so that unique keeps the nearest.
    // Collider 5 at 0.3 and 0.1 and collider 7 at 0.1 become 5 at 0.1 and 7 at 0.1.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.Collider != b.Collider) return a.Collider->Serial() < b.Collider->Serial();
        return a.Fraction < b.Fraction;
    });
    hits.erase(std::unique(hits.begin(), hits.end(),
                           [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.Collider == b.Collider; }),
               hits.end());
    // Now in creation order, so the nearest-first order with ties in creation order is a plain sort
    // on both (a stable sort would take a buffer from the heap on every cast through a crowd).
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.Fraction != b.Fraction) return a.Fraction < b.Fraction;
        return a.Collider->Serial() < b.Collider->Serial();
    });
}

// Copies as many as fit and returns that number, not the number found: 5 found and room for 3
// returns 3, the first three in the list's order.
template <class T>
int CopyInto(const std::vector<T>& found, std::span<T> results) {
    size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

}  // namespace

std::string ToText(BodyType type) {
    switch (type) {
        case BodyType::Static: return "Static";
        case BodyType::Kinematic: return "Kinematic";
        case BodyType::Dynamic: return "Dynamic";
    }
    return "Unknown";
}

std::string ToText(ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Circle: return "Circle";
        case ColliderShape::Box: return "Box";
        case ColliderShape::Capsule: return "Capsule";
        case ColliderShape::Polygon: return "Polygon";
    }
    return "Unknown";
}

std::string ToText(CapsuleDirection2D direction) {
    return direction == CapsuleDirection2D::Horizontal ? "Horizontal" : "Vertical";
}

// ---------------------------------------------------------------------------------------------
// Contacts: Box2D reports fixtures touching during its step; they are counted per collider pair
// (a capsule is three fixtures) and reported to the owners once the step is over.

class PhysicsWorld::ContactRelay : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRelay(PhysicsWorld& world) : m_World(world) {}

    // Runs for every pair the broad phase finds, stacked enemies included: it reads only the two
    // fixtures, which the broad phase has just touched, not the colliders behind them.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->GetUserData().pointer == 0 || b->GetUserData().pointer == 0) return false;
        return m_World.GetLayerCollision(LayerOf(a), LayerOf(b));
    }

    void BeginContact(b2Contact* contact) override { Count(contact, +1); }
    void EndContact(b2Contact* contact) override { Count(contact, -1); }

    // The serial may be either half of a key, so the whole map is walked. Unregister calls this
    // before the fixtures go, so that the EndContact calls they cause find no entry and queue no
    // exit report.
    void Forget(uint64_t serial) {
        for (auto it = m_Pairs.begin(); it != m_Pairs.end();) {
            if (it->first.first == serial || it->first.second == serial) {
                it = m_Pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Clear() { m_Pairs.clear(); }

private:
    // Keeps the number of touching fixture pairs for each collider pair and queues an event only
    // when it leaves or returns to 0. A capsule that touches with its box and then with one end
    // goes 0, 1, 2: one enter. Separating, it goes 2, 1, 0: one exit.
    void Count(b2Contact* contact, int delta) {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        // The lower serial comes first, so the pair has one key whichever way round Box2D lists
        // the fixtures.
        if (a->Serial() > b->Serial()) std::swap(a, b);
        auto key = std::make_pair(a->Serial(), b->Serial());
        if (delta < 0 && m_Pairs.find(key) == m_Pairs.end()) return;  // forgotten with its collider
        int& count = m_Pairs[key];
        int before = count;
        count = std::max(0, count + delta);
        bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        // Only serials go into the event: either collider may be gone when DispatchContacts reads
        // it.
        if (before == 0 && count > 0) m_World.m_Events.push_back({key.first, key.second, trigger, true});
        if (before > 0 && count == 0) {
            m_World.m_Events.push_back({key.first, key.second, trigger, false});
            m_Pairs.erase(key);
        }
    }

    PhysicsWorld& m_World;
    std::map<std::pair<uint64_t, uint64_t>, int> m_Pairs;
};

// ---------------------------------------------------------------------------------------------
// Collider2D

Collider2D::Collider2D(RigidBody2D& body, const ColliderDesc& desc, uint64_t serial)
    : m_Body(&body), m_Desc(desc), m_Serial(serial) {}

Collider2D::~Collider2D() { DestroyFixtures(); }

PhysicsBodyOwner* Collider2D::Owner() const { return m_Body->Owner(); }
uint64_t Collider2D::UserId() const { return m_Body->UserId(); }

void Collider2D::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::Count) {
        Log::Warning("Collider layer {0} is out of range; kept layer {1}.", layer, m_Desc.Layer);
        return;
    }
    if (layer == m_Desc.Layer) return;
    // LeaveLayer looks up the list by the collider's current layer, so it must run before the
    // change and JoinLayer after it. SetFilterData then has Box2D check the existing contacts
    // against the new layer.
    m_Body->m_World->LeaveLayer(this);
    m_Desc.Layer = layer;
    m_Body->m_World->JoinLayer(this);
    for (b2Fixture* f : m_Fixtures) f->SetFilterData(FilterFor(layer));
}

void Collider2D::SetTrigger(bool trigger) {
    if (m_Desc.IsTrigger == trigger) return;
    m_Desc.IsTrigger = trigger;
    // The old fixtures still carry the old sensor flag while they are destroyed, so a pair in
    // touch gets an exit of the old kind and, if it still touches in a later step, an enter of the
    // new kind.
    Rebuild();
}

void Collider2D::SetEnabled(bool enabled) {
    if (m_Desc.Enabled == enabled) return;
    m_Desc.Enabled = enabled;
    Rebuild();
}

void Collider2D::SetOffset(Vector2 offset) {
    m_Desc.Offset = offset;
    Rebuild();
}

void Collider2D::SetShape(const ColliderDesc& desc) {
    ColliderDesc next = desc;
    // These three have setters of their own and stay as they are. Keeping the layer also keeps the
    // collider's place in its layer list valid.
    next.Layer = m_Desc.Layer;
    next.IsTrigger = m_Desc.IsTrigger;
    next.Enabled = m_Desc.Enabled;
    m_Desc = std::move(next);
    Rebuild();
}

void Collider2D::SetScale(Vector2 scale) {
    if (m_Scale == scale) return;
    m_Scale = scale;
    Rebuild();
}

// Offset (1, 0) with scale (2, 1) on a body at (3, 0) turned by 90 degrees: local (2, 0) turns to
// (0, 2), so the centre is (3, 2).
Vector2 Collider2D::WorldCenter() const {
    Vector2 local{m_Desc.Offset.X * m_Scale.X, m_Desc.Offset.Y * m_Scale.Y};
    return m_Body->Position() + Rotate(local, m_Body->Rotation() * DegToRad);
}

// The body, the serial and the layer entry stay; only the fixtures are replaced. For a disabled
// collider CreateFixtures adds none, so this also serves to switch it off.
void Collider2D::Rebuild() {
    DestroyFixtures();
    CreateFixtures();
}

void Collider2D::DestroyFixtures() {
    if (m_Fixtures.empty()) return;
    b2Body* body = m_Body->m_Body;
    // Box2D ends the contacts of each fixture here and calls the relay, so a rebuilt collider
    // queues exits for the pairs it was touching; the next DispatchContacts reports them.
    for (b2Fixture* f : m_Fixtures) body->DestroyFixture(f);
    m_Fixtures.clear();
    // Removing a fixture recomputes the body's mass from the fixtures' densities, which are all 0
    // here: the body would be left dynamic with no mass, and such a body pressed on by others
    // makes the solver's numbers non-finite. The body's own mass goes back at once.
    m_Body->ApplyMass();
}

void Collider2D::CreateFixtures() {
    if (!m_Desc.Enabled) return;
    // Sizes take the scale without its sign, the offset with it: scale (-1, 1) mirrors an offset
    // of (1, 0) to (-1, 0) and leaves the width positive.
    const float sx = std::fabs(m_Scale.X), sy = std::fabs(m_Scale.Y);
    const Vector2 offset{m_Desc.Offset.X * m_Scale.X, m_Desc.Offset.Y * m_Scale.Y};

    b2FixtureDef def;
    def.density = 0.0f;  // the body's mass is set as a whole
    def.friction = m_Desc.Friction;
    def.restitution = m_Desc.Restitution;
    def.isSensor = m_Desc.IsTrigger;
    def.filter = FilterFor(m_Desc.Layer);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Body* body = m_Body->m_Body;

    auto addCircle = [&](Vector2 center, float radius) {
        if (radius < MinExtent) return;
        b2CircleShape circle;
        circle.m_p = ToB2(center);
        circle.m_radius = radius;
        // Box2D copies the shape in CreateFixture, so a local one is enough; def is shared and
        // gets a new shape in each helper.
        def.shape = &circle;
        m_Fixtures.push_back(body->CreateFixture(&def));
    };
    auto addBox = [&](Vector2 center, float halfW, float halfH, float radians) {
        if (halfW < MinExtent || halfH < MinExtent) return;
        b2PolygonShape box;
        box.SetAsBox(halfW, halfH, ToB2(center), radians);
        def.shape = &box;
        m_Fixtures.push_back(body->CreateFixture(&def));
    };
    auto addConvex = [&](const std::vector<Vector2>& points) {
        if (!UsablePolygon(points)) return;
        b2Vec2 verts[b2_maxPolygonVertices];
        for (size_t i = 0; i < points.size(); ++i) verts[i] = ToB2(points[i]);
        b2PolygonShape poly;
        poly.Set(verts, static_cast<int32>(points.size()));
        def.shape = &poly;
        m_Fixtures.push_back(body->CreateFixture(&def));
    };

    switch (m_Desc.Shape) {
        case ColliderShape::Circle:
            // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 with scale
            // (2, 3) gives 1.5.
            addCircle(offset, m_Desc.Radius * std::max(sx, sy));
            break;
        case ColliderShape::Box:
            addBox(offset, m_Desc.Size.X * sx * 0.5f, m_Desc.Size.Y * sy * 0.5f, m_Desc.Angle * DegToRad);
            break;
        case ColliderShape::Capsule: {
            const bool horizontal = m_Desc.Direction == CapsuleDirection2D::Horizontal;
            const float length = (horizontal ? m_Desc.Size.X * sx : m_Desc.Size.Y * sy);
            const float thickness = (horizontal ? m_Desc.Size.Y * sy : m_Desc.Size.X * sx);
            const float radius = thickness * 0.5f;
            // A vertical capsule of size (1, 3) has radius 0.5 and a core of 2: a box 1 wide and 2
            // high with circles at 1 above and below the centre, so it ends at 1.5 each way.
            const float core = std::max(0.0f, length - thickness);
            const Vector2 axis = horizontal ? Vector2{1.0f, 0.0f} : Vector2{0.0f, 1.0f};
            if (core > MinExtent) {
                addBox(offset, horizontal ? core * 0.5f : radius, horizontal ? radius : core * 0.5f, 0.0f);
                addCircle(offset + axis * (core * 0.5f), radius);
                addCircle(offset - axis * (core * 0.5f), radius);
            } else {
                // Too little core for a box: the capsule is about as long as it is thick, or
                // shorter, so a single circle stands in.
                addCircle(offset, std::max(radius, length * 0.5f));
            }
            break;
        }
        case ColliderShape::Polygon: {
            std::vector<Vector2> points;
            points.reserve(m_Desc.Points.size());
            for (Vector2 p : m_Desc.Points) points.push_back(Vector2{p.X * m_Scale.X, p.Y * m_Scale.Y} + offset);
            if (points.size() < 3) {
                Log::Warning("A polygon collider needs 3 points or more; it has {0}.", points.size());
                break;
            }
            // A scale with one negative axis mirrors the points and flips their direction, while
            // IsConvex and Triangulate need counter-clockwise order.
            if (SignedArea(points) < 0.0f) std::reverse(points.begin(), points.end());
            if (IsConvex(points) && points.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
                addConvex(points);
            } else {
                // Concave outlines and those with more points than Box2D allows become one fixture
                // per triangle; addConvex leaves out triangles too small to use.
                for (const auto& triangle : Triangulate(points)) addConvex(triangle);
            }
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// RigidBody2D

RigidBody2D::RigidBody2D(PhysicsWorld& world, b2Body* body) : m_World(&world), m_Body(body) {}

RigidBody2D::~RigidBody2D() {
    // Done first, so the contacts that end with the fixtures find no pair and no exit is queued
    // for a destroyed body.
    for (auto& c : m_Colliders) m_World->Unregister(c.get());
    m_Colliders.clear();  // fixtures go first, while the body exists
    m_World->m_World->DestroyBody(m_Body);
}

BodyType RigidBody2D::Type() const {
    switch (m_Body->GetType()) {
        case b2_staticBody: return BodyType::Static;
        case b2_kinematicBody: return BodyType::Kinematic;
        default: return BodyType::Dynamic;
    }
}

void RigidBody2D::SetType(BodyType type) {
    b2BodyType t = type == BodyType::Static ? b2_staticBody : type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    m_Body->SetType(t);
    // Box2D computes the mass again from the fixtures' zero densities when the type changes, so
    // the stored mass is put back.
    ApplyMass();
}

Vector2 RigidBody2D::Position() const { return FromB2(m_Body->GetPosition()); }
void RigidBody2D::SetPosition(Vector2 position) { m_Body->SetTransform(ToB2(position), m_Body->GetAngle()); }
float RigidBody2D::Rotation() const { return m_Body->GetAngle() * RadToDeg; }
void RigidBody2D::SetRotation(float degrees) { m_Body->SetTransform(m_Body->GetPosition(), degrees * DegToRad); }
Vector2 RigidBody2D::Velocity() const { return FromB2(m_Body->GetLinearVelocity()); }

void RigidBody2D::SetVelocity(Vector2 velocity) {
    if (m_Body->GetType() == b2_staticBody) return;
    // The same velocity again changes nothing: a resting crowd that asks for zero every frame
    // stays asleep instead of waking its island.
    const b2Vec2 v = ToB2(velocity);
    if (v == m_Body->GetLinearVelocity()) return;
    m_Body->SetLinearVelocity(v);
    m_Body->SetAwake(true);
}

// Takes out of a wanted velocity the part that would press on touching bodies marked as holding.
// With wanted (3, 4) and a holder straight to the right, n is (1, 0), into is 3 and (0, 4)
// remains. Sliding past a holder and moving away from it are left as they are.
Vector2 RigidBody2D::WithoutPushOnHolders(Vector2 wanted) const {
    const b2Vec2 me = m_Body->GetPosition();
    for (const b2ContactEdge* edge = m_Body->GetContactList(); edge != nullptr; edge = edge->next) {
        // The contact list also holds pairs whose bounds overlap without a touch.
        if (!edge->contact->IsTouching()) continue;
        const auto* other = reinterpret_cast<const RigidBody2D*>(edge->other->GetUserData().pointer);
        if (other == nullptr || !other->m_Holding) continue;
        const b2Vec2 d = edge->other->GetPosition() - me;
        const float length = d.Length();
        if (!(length > 1e-6f)) continue;
        const Vector2 n{d.x / length, d.y / length};
        const float into = wanted.X * n.X + wanted.Y * n.Y;
        if (into > 0.0f) wanted = wanted - n * into;
    }
    return wanted;
}

// An impulse changes the velocity at once: 4 on a mass of 2 adds 2. A force works over the next
// step: 4 on a mass of 2 for 0.02 seconds adds 0.04. Both wake the body; static and kinematic
// bodies ignore them.
void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (m_Body->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        m_Body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        m_Body->ApplyForceToCenter(ToB2(force), true);
    }
}

void RigidBody2D::SetMass(float mass) {
    if (!(mass > 0.0f)) {
        Log::Warning("A body's mass must be above 0; got {0}, kept {1}.", mass, m_Mass);
        return;
    }
    m_Mass = mass;
    ApplyMass();
}

void RigidBody2D::ApplyMass() {
    if (m_Body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = m_Mass;
    // The centre of mass stays at the body's origin however far the colliders are offset. No
    // rotational inertia is needed because CreateBody fixes the rotation.
    data.center = b2Vec2(0.0f, 0.0f);
    data.I = 0.0f;
    m_Body->SetMassData(&data);
}

float RigidBody2D::LinearDrag() const { return m_Body->GetLinearDamping(); }
void RigidBody2D::SetLinearDrag(float drag) { m_Body->SetLinearDamping(std::max(0.0f, drag)); }
bool RigidBody2D::Simulated() const { return m_Body->IsEnabled(); }
void RigidBody2D::SetSimulated(bool simulated) { m_Body->SetEnabled(simulated); }

Collider2D* RigidBody2D::AddCollider(const ColliderDesc& desc) {
    ColliderDesc checked = desc;
    if (checked.Layer < 0 || checked.Layer >= Layers::Count) {
        Log::Warning("Collider layer {0} is out of range; the collider is put on layer Default.", checked.Layer);
        checked.Layer = Layers::Default;
    }
    // Serials only go up, so sorting by them gives the order of creation.
    auto collider = std::unique_ptr<Collider2D>(new Collider2D(*this, checked, m_World->m_NextSerial++));
    Collider2D* raw = collider.get();
    m_Colliders.push_back(std::move(collider));
    m_World->Register(raw);
    raw->CreateFixtures();
    return raw;
}

void RigidBody2D::RemoveCollider(Collider2D* collider) {
    auto it = std::find_if(m_Colliders.begin(), m_Colliders.end(),
                           [collider](const std::unique_ptr<Collider2D>& c) { return c.get() == collider; });
    if (it == m_Colliders.end()) return;
    // erase destroys the collider and its fixtures, so it must be unregistered while the pointer
    // is still good.
    m_World->Unregister(collider);
    m_Colliders.erase(it);
}

void RigidBody2D::SetCollidersEnabled(bool enabled) {
    for (auto& c : m_Colliders) c->SetEnabled(enabled);
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld& PhysicsWorld::Instance() {
    // Never destroyed: bodies of scene objects torn down at exit still reach it.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        w->m_IsMain = true;
        return w;
    }();
    world->EnsureAttached();
    return *world;
}

// There is no gravity, and the relay is both contact listener and pair filter, so Box2D's default
// filter rules do not apply.
PhysicsWorld::PhysicsWorld()
    : m_World(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      m_Relay(std::make_unique<ContactRelay>(*this)),
      m_Hook(LoopHook::Kind::FixedUpdate, [this]() { Step(Time::FixedDeltaTime); }) {
    m_World->SetContactListener(m_Relay.get());
    m_World->SetContactFilter(m_Relay.get());
    // No sub-stepping at the time of impact: the battlefield has no walls, and nothing moves far
    // enough in one step to pass through the few still shapes (the altar, the training dummy). The
    // pass walked every contact and body of the world every step, a crowd's worth for nothing.
    m_World->SetContinuousPhysics(false);
    // One word per layer with one bit for each layer it may meet; all bits set means that at first
    // every pair collides.
    std::fill(std::begin(m_LayerCollision), std::end(m_LayerCollision), 0xFFFFFFFFu);
}

PhysicsWorld::~PhysicsWorld() {
    // Without a listener the contacts that end with the bodies are not counted. The bodies go
    // here, while the Box2D world and the relay that their destructors use still exist.
    m_World->SetContactListener(nullptr);
    m_Bodies.clear();
}

void PhysicsWorld::EnsureAttached() {
    if (m_IsMain) m_Hook.Ensure();
}

RigidBody2D* PhysicsWorld::CreateBody(BodyType type, Vector2 position, float rotationDegrees, PhysicsBodyOwner* owner) {
    EnsureAttached();
    b2BodyDef def;
    def.type = type == BodyType::Static ? b2_staticBody : type == BodyType::Kinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(position);
    def.angle = rotationDegrees * DegToRad;
    def.fixedRotation = true;
    b2Body* raw = m_World->CreateBody(&def);
    auto body = std::unique_ptr<RigidBody2D>(new RigidBody2D(*this, raw));
    body->m_Owner = owner;
    body->m_Index = m_Bodies.size();
    // The unique_ptr keeps the address fixed while m_Bodies grows, so Box2D may hold it;
    // WithoutPushOnHolders reads it back. The caller's pointer is good until DestroyBody or Clear.
    raw->GetUserData().pointer = reinterpret_cast<uintptr_t>(body.get());
    body->ApplyMass();
    m_Bodies.push_back(std::move(body));
    return m_Bodies.back().get();
}

void PhysicsWorld::DestroyBody(RigidBody2D* body) {
    // Null, a body of another world and a slot that holds something else are turned away. The body
    // must still be alive, since its fields are read for the check.
    if (!body || &body->World() != this || body->m_Index >= m_Bodies.size() || m_Bodies[body->m_Index].get() != body) {
        return;
    }
    size_t index = body->m_Index;
    if (index + 1 != m_Bodies.size()) {
        // The last body fills the gap, so removal takes no search but changes the order: P, Q, R
        // without P becomes R, Q.
        std::swap(m_Bodies[index], m_Bodies.back());
        m_Bodies[index]->m_Index = index;
    }
    m_Bodies.pop_back();
}

void PhysicsWorld::Clear() {
    // Bodies go first, since contacts ending with them still reach the relay; events and pairs are
    // emptied after that. The layer collision table is kept.
    m_Bodies.clear();
    m_Events.clear();
    m_Relay->Clear();
}

void PhysicsWorld::Register(Collider2D* collider) {
    m_Colliders[collider->Serial()] = collider;
    JoinLayer(collider);
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    LeaveLayer(collider);
    m_Colliders.erase(collider->Serial());
    m_Relay->Forget(collider->Serial());
}

void PhysicsWorld::JoinLayer(Collider2D* collider) {
    // The slot remembers the collider's index in the list, so LeaveLayer can remove it without a
    // search.
    auto& list = m_LayerColliders[collider->Layer()];
    collider->m_LayerSlot = list.size();
    list.push_back(collider);
}

void PhysicsWorld::LeaveLayer(Collider2D* collider) {
    auto& list = m_LayerColliders[collider->Layer()];
    const size_t slot = collider->m_LayerSlot;
    if (slot >= list.size() || list[slot] != collider) return;
    // The last entry moves into the gap and learns its new slot. If the collider is itself the
    // last, it is copied onto itself and then popped.
    list[slot] = list.back();
    list[slot]->m_LayerSlot = slot;
    list.pop_back();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= Layers::Count || b >= Layers::Count) return;
    if (collide) {
        m_LayerCollision[a] |= 1u << b;
        m_LayerCollision[b] |= 1u << a;
    } else {
        m_LayerCollision[a] &= ~(1u << b);
        m_LayerCollision[b] &= ~(1u << a);
    }
    for (auto& body : m_Bodies) {
        for (auto& c : body->m_Colliders) {
            // Box2D asks the filter again only when told to: without this, pairs already in
            // contact would go on under the old rule.
            for (b2Fixture* f : c->m_Fixtures) f->Refilter();
        }
    }
}

// "Player/Enemy, ,Water/Nope" turns off one pair, passes over the blank entry, warns about the
// last and returns 1. Names are case-sensitive, and only spaces around them are dropped.
int PhysicsWorld::IgnoreLayerPairs(std::string_view pairs) {
    auto trim = [](std::string_view t) {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return t;
    };
    int applied = 0;
    while (!pairs.empty()) {
        const size_t comma = pairs.find(',');
        std::string_view pair = trim(pairs.substr(0, comma));
        pairs = comma == std::string_view::npos ? std::string_view{} : pairs.substr(comma + 1);
        if (pair.empty()) continue;
        const size_t slash = pair.find('/');
        const int a = slash == std::string_view::npos ? -1 : Layers::NameToLayer(trim(pair.substr(0, slash)));
        const int b = slash == std::string_view::npos ? -1 : Layers::NameToLayer(trim(pair.substr(slash + 1)));
        if (a < 0 || b < 0) {
            Log::Warning("Layer pair '{0}' is not two layer names joined by '/'; it is skipped.", std::string(pair));
            continue;
        }
        SetLayerCollision(a, b, false);
        ++applied;
    }
    return applied;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || b < 0 || a >= Layers::Count || b >= Layers::Count) return false;
    return (m_LayerCollision[a] & (1u << b)) != 0;
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < m_Bodies.size(); ++i) {
        RigidBody2D* body = m_Bodies[i].get();
        if (!body->m_Owner) continue;
        // An owner that moved writes its whole pose (most did not): the body's own is not read first.
        Vector2 position;
        float rotation = 0.0f;
        if (body->m_Owner->PullPose(position, rotation)) {
            body->m_Body->SetTransform(ToB2(position), rotation * DegToRad);
        }
    }
}

void PhysicsWorld::Step(float deltaTime) {
    // Zero, negative and NaN times leave the world as it is: no poses are exchanged and no
    // contacts reported.
    if (!(deltaTime > 0.0f)) return;
    SyncTransforms();
    m_World->Step(deltaTime, 8, 3);
    for (size_t i = 0; i < m_Bodies.size(); ++i) {
        RigidBody2D* body = m_Bodies[i].get();
        b2Body* b = body->m_Body;
        // A static, sleeping or switched-off body did not move in the step, so its owner is not
        // written to.
        if (!body->m_Owner || b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
        body->m_Owner->PushPose(FromB2(b->GetPosition()), b->GetAngle() * RadToDeg);
    }
    DispatchContacts();
}

void PhysicsWorld::DispatchContacts() {
    if (m_Events.empty()) return;
    std::vector<ContactEvent> events;
    // Handlers may rebuild or destroy colliders and so queue new events. The swap sends those to
    // the next dispatch and keeps this list still while it is walked.
    events.swap(m_Events);
    auto find = [this](uint64_t serial) -> Collider2D* {
        auto it = m_Colliders.find(serial);
        return it == m_Colliders.end() ? nullptr : it->second;
    };
    for (const ContactEvent& e : events) {
        // Either side may have been destroyed by an earlier report: look both up for each call.
        for (int side = 0; side < 2; ++side) {
            Collider2D* own = find(side == 0 ? e.A : e.B);
            Collider2D* other = find(side == 0 ? e.B : e.A);
            if (!own || !other) break;
            PhysicsBodyOwner* owner = own->Owner();
            if (!owner) continue;
            if (e.Trigger) {
                e.Begin ? owner->OnTriggerEnter2D(*own, *other) : owner->OnTriggerExit2D(*own, *other);
            } else {
                e.Begin ? owner->OnCollisionEnter2D(*own, *other) : owner->OnCollisionExit2D(*own, *other);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Accepts(const Collider2D& collider, int32_t layerMask) const {
    // Both ways of gathering candidates and the world's ray cast ask here, so they agree: disabled
    // colliders, bodies that are not simulated and, unless allowed, triggers are not found.
    if (!collider.Enabled() || !collider.m_Body->m_Body->IsEnabled()) return false;
    if (collider.IsTrigger() && !m_QueriesHitTriggers) return false;
    return (static_cast<uint32_t>(layerMask) & (1u << collider.Layer())) != 0;
}

bool PhysicsWorld::FewOnMask(int32_t layerMask) const {
    size_t onMask = 0;
    // bits & (bits - 1) clears the lowest set bit, so the loop visits only the layers in the mask:
    // for binary 10100, layers 2 and 4. It stops once the count passes the limit, so a crowd is
    // not added up in full.
    for (uint32_t bits = static_cast<uint32_t>(layerMask); bits != 0 && onMask <= FewColliders; bits &= bits - 1)
        onMask += m_LayerColliders[std::countr_zero(bits)].size();
    return onMask <= FewColliders;
}

// Returns the one body that owns all acceptable colliders on the mask, or null when there is none,
// when there are two, or when more than 32 colliders are on those layers. The count includes
// colliders that Accepts refuses.
const RigidBody2D* PhysicsWorld::SoleBodyOnMask(int32_t layerMask) const {
    const RigidBody2D* sole = nullptr;
    size_t seen = 0;
    for (uint32_t bits = static_cast<uint32_t>(layerMask); bits != 0; bits &= bits - 1) {
        for (Collider2D* c : m_LayerColliders[std::countr_zero(bits)]) {
            if (++seen > FewColliders) return nullptr;  // a crowd is not one body's
            if (!Accepts(*c, layerMask)) continue;
            if (sole != nullptr && sole != c->m_Body) return nullptr;
            sole = c->m_Body;
        }
    }
    return sole;
}

void PhysicsWorld::Candidates(std::vector<b2Fixture*>& out, Vector2 lower, Vector2 upper, int32_t layerMask) const {
    b2AABB box;
    box.lowerBound = ToB2(lower);
    box.upperBound = ToB2(upper);
    // With many colliders on the mask the tree narrows them down; with few, testing them one by
    // one below avoids the walk. The two ways differ in order, which SortAndUnique and SortHits
    // even out.
    if (!FewOnMask(layerMask)) {
        AabbQuery query(out, *this, layerMask);
        m_World->QueryAABB(&query, box);
        return;
    }
    // The tree would hand back fixtures whose enlarged bounds touch the box; the same margin here
    // keeps the candidates a superset of what the exact tests accept.
    box.lowerBound -= b2Vec2(b2_aabbExtension, b2_aabbExtension);
    box.upperBound += b2Vec2(b2_aabbExtension, b2_aabbExtension);
    for (uint32_t bits = static_cast<uint32_t>(layerMask); bits != 0; bits &= bits - 1) {
        for (Collider2D* c : m_LayerColliders[std::countr_zero(bits)]) {
            if (!Accepts(*c, layerMask)) continue;
            for (b2Fixture* f : c->m_Fixtures) {
                b2AABB bounds;
                f->GetShape()->ComputeAABB(&bounds, f->GetBody()->GetTransform(), 0);
                if (b2TestOverlap(bounds, box)) out.push_back(f);
            }
        }
    }
}

void PhysicsWorld::OverlapShapes(std::vector<Collider2D*>& out, const void* shapesPtr, int count,
                                 int32_t layerMask) const {
    // The caller must pass an array of count QueryShape values, already in world space, which is
    // why their transform is the identity.
    const QueryShape* shapes = static_cast<const QueryShape*>(shapesPtr);
    b2AABB box;
    // An inside-out box, lower above upper, acts as empty: the first Combine takes over the first
    // part's bounds.
    box.lowerBound = b2Vec2(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    box.upperBound = -box.lowerBound;
    b2Transform identity;
    identity.SetIdentity();
    for (int i = 0; i < count; ++i) {
        b2AABB part;
        shapes[i].Get()->ComputeAABB(&part, identity, 0);
        box.Combine(part);
    }
    std::vector<b2Fixture*>& fixtures = m_ScratchFixtures;  // queries run no user code: reuse is safe
    fixtures.clear();
    Candidates(fixtures, FromB2(box.lowerBound), FromB2(box.upperBound), layerMask);
    b2PolygonShape scratch;
    for (b2Fixture* f : fixtures) {
        Collider2D* c = ColliderOf(f);
        const b2Shape* shape = ExactShape(f, scratch);
        const b2Transform& xf = f->GetBody()->GetTransform();
        const bool circle = shape->GetType() == b2Shape::e_circle;
        for (int i = 0; i < count; ++i) {
            bool overlaps;
            // Circles against circles and polygons have exact closed forms, far cheaper than the
            // general distance test that polygon pairs need.
            if (circle && shapes[i].IsCircle) {
                const auto* c2 = static_cast<const b2CircleShape*>(shape);
                b2Vec2 d = b2Mul(xf, c2->m_p) - shapes[i].Circle.m_p;
                float reach = c2->m_radius + shapes[i].Circle.m_radius;
                overlaps = d.LengthSquared() <= reach * reach;
            } else if (shapes[i].IsCircle) {
                overlaps = CirclePolygonOverlap(shapes[i].Circle.m_p, shapes[i].Circle.m_radius,
                                                *static_cast<const b2PolygonShape*>(shape), xf);
            } else if (circle) {
                const auto* c2 = static_cast<const b2CircleShape*>(shape);
                overlaps = CirclePolygonOverlap(b2Mul(xf, c2->m_p), c2->m_radius, shapes[i].Polygon, identity);
            } else {
                overlaps = b2TestOverlap(shapes[i].Get(), 0, shape, 0, identity, xf);
            }
            if (overlaps) {
                out.push_back(c);
                // One overlapping part is enough for this fixture. A collider with several
                // fixtures may still be added more than once until SortAndUnique.
                break;
            }
        }
    }
    SortAndUnique(out);
}

namespace {

// Fills one entry and returns the number filled, so it can stand as the count argument of
// OverlapShapes.
int CircleQuery(QueryShape* shapes, Vector2 center, float radius) {
    shapes[0].IsCircle = true;
    shapes[0].Circle.m_p = ToB2(center);
    shapes[0].Circle.m_radius = radius;
    return 1;
}

// Builds the same box and two circles as a capsule collider, so shapes needs room for 3.
// Horizontal (3, 1) turned by 90 degrees has a core of 2 and its circles 1 above and below the
// centre.
int CapsuleQuery(QueryShape* shapes, Vector2 center, Vector2 size, CapsuleDirection2D direction, float angle) {
    const bool horizontal = direction == CapsuleDirection2D::Horizontal;
    const float length = horizontal ? size.X : size.Y;
    const float thickness = horizontal ? size.Y : size.X;
    const float radius = thickness * 0.5f;
    const float core = std::max(0.0f, length - thickness);
    const float radians = angle * DegToRad;
    const Vector2 axis = Rotate(horizontal ? Vector2{1.0f, 0.0f} : Vector2{0.0f, 1.0f}, radians);
    if (core <= 0.0f) return CircleQuery(shapes, center, std::max(radius, length * 0.5f));
    shapes[0].IsCircle = false;
    shapes[0].Polygon.SetAsBox(horizontal ? core * 0.5f : radius, horizontal ? radius : core * 0.5f, ToB2(center), radians);
    shapes[0].Polygon.m_radius = 0.0f;
    CircleQuery(shapes + 1, center + axis * (core * 0.5f), radius);
    CircleQuery(shapes + 2, center - axis * (core * 0.5f), radius);
    return 3;
}

// Turns away zero, negative, infinite and NaN sizes, so such queries find nothing.
bool UsableSize(Vector2 size) { return size.X > 0.0f && size.Y > 0.0f && std::isfinite(size.X) && std::isfinite(size.Y); }
bool UsableRadius(float r) { return r > 0.0f && std::isfinite(r); }

}  // namespace

int PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results, int32_t layerMask) const {
    if (!UsableRadius(radius) || results.empty()) return 0;
    std::vector<Collider2D*>& found = m_ScratchColliders;
    found.clear();
    QueryShape shapes[1];
    OverlapShapes(found, shapes, CircleQuery(shapes, center, radius), layerMask);
    // The list is in creation order: a span that is too small gets the oldest colliders, not the
    // nearest.
    return CopyInto(found, results);
}

Collider2D* PhysicsWorld::OverlapCircle(Vector2 center, float radius, int32_t layerMask) const {
    Collider2D* first = nullptr;
    OverlapCircle(center, radius, std::span<Collider2D*>(&first, 1), layerMask);
    return first;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, int32_t layerMask) const {
    std::vector<Collider2D*> found;
    if (!UsableRadius(radius)) return found;
    QueryShape shapes[1];
    OverlapShapes(found, shapes, CircleQuery(shapes, center, radius), layerMask);
    return found;
}

int PhysicsWorld::OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D direction, float angle,
                                 std::span<Collider2D*> results, int32_t layerMask) const {
    if (!UsableSize(size) || results.empty()) return 0;
    std::vector<Collider2D*>& found = m_ScratchColliders;
    found.clear();
    QueryShape shapes[3];
    OverlapShapes(found, shapes, CapsuleQuery(shapes, center, size, direction, angle), layerMask);
    return CopyInto(found, results);
}

Collider2D* PhysicsWorld::OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D direction, float angle,
                                         int32_t layerMask) const {
    Collider2D* first = nullptr;
    OverlapCapsule(center, size, direction, angle, std::span<Collider2D*>(&first, 1), layerMask);
    return first;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCapsuleAll(Vector2 center, Vector2 size, CapsuleDirection2D direction,
                                                         float angle, int32_t layerMask) const {
    std::vector<Collider2D*> found;
    if (!UsableSize(size)) return found;
    QueryShape shapes[3];
    OverlapShapes(found, shapes, CapsuleQuery(shapes, center, size, direction, angle), layerMask);
    return found;
}

namespace {

class RayCollector : public b2RayCastCallback {
public:
    RayCollector(std::vector<RaycastHit2D>& hits, float length, const PhysicsWorld& world, int32_t mask)
        : m_Hits(hits), m_Length(length), m_World(world), m_Mask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(fixture);
        // -1 tells Box2D to pass over the fixture as if it were not there; 0 would end the cast.
        if (!c || !m_World.Accepts(*c, m_Mask)) return -1.0f;
        RaycastHit2D hit;
        hit.Collider = c;
        hit.Point = FromB2(point);
        hit.Centroid = hit.Point;
        hit.Normal = FromB2(normal);
        hit.Fraction = fraction;
        hit.Distance = fraction * m_Length;
        m_Hits.push_back(hit);
        return 1.0f;  // keep going: every collider along the line is wanted
    }

private:
    std::vector<RaycastHit2D>& m_Hits;
    float m_Length;
    const PhysicsWorld& m_World;
    int32_t m_Mask;
};

}  // namespace

void PhysicsWorld::RayHits(std::vector<RaycastHit2D>& out, Vector2 start, Vector2 end, int32_t layerMask) const {
    const Vector2 delta = end - start;
    const float length = delta.Magnitude();
    // A line of no length has no direction, and the negated test also catches NaN; nothing is
    // found, not even a collider around the start.
    if (!(length > 1e-6f) || !std::isfinite(length)) return;
    const Vector2 dir = delta / length;
    RayCollector collector(out, length, *this, layerMask);
    b2RayCastInput input;
    input.p1 = ToB2(start);
    input.p2 = ToB2(end);
    input.maxFraction = 1.0f;
    std::vector<b2Fixture*>& fixtures = m_ScratchFixtures;
    fixtures.clear();
    if (length <= ShortCast || FewOnMask(layerMask)) {
        // One list of candidates serves the cast and the start test; it comes in the tree's order
        // (or the layer's), as the world's ray cast would have visited them.
        Candidates(fixtures, {std::min(start.X, end.X), std::min(start.Y, end.Y)},
                   {std::max(start.X, end.X), std::max(start.Y, end.Y)}, layerMask);
        for (b2Fixture* f : fixtures) {
            // What the world's ray cast does for each fixture it meets.
            b2RayCastOutput output;
            if (!f->RayCast(&output, input, 0)) continue;
            const float fraction = output.fraction;
            collector.ReportFixture(f, (1.0f - fraction) * input.p1 + fraction * input.p2, output.normal, fraction);
        }
    } else {
        m_World->RayCast(&collector, input.p1, input.p2);
        // The world's ray cast gave hits only, so a tiny box around the start finds the shapes
        // that may contain it.
        Candidates(fixtures, start - Vector2{1e-4f, 1e-4f}, start + Vector2{1e-4f, 1e-4f}, layerMask);
    }

    // Box2D does not report shapes that contain the start; the game expects them at distance 0.
    for (b2Fixture* f : fixtures) {
        // A capsule may contain the start in its box and also report an end circle farther on;
        // SortHits keeps the nearer hit.
        if (!f->TestPoint(input.p1)) continue;
        RaycastHit2D hit;
        hit.Collider = ColliderOf(f);
        hit.Point = start;
        hit.Centroid = start;
        hit.Normal = -dir;
        out.push_back(hit);
    }
    SortHits(out);
}

// Used for casts without a limit. It looks at all fixtures on all layers, so such a cast costs
// more in a full world. If the farthest corner is 5 away the result is 6; with no colliders it is
// 1.
float PhysicsWorld::FarDistance(Vector2 origin) const {
    // Far enough to leave every collider behind: past the farthest corner of all bounds.
    float farthest = 0.0f;
    for (const auto& body : m_Bodies) {
        for (const auto& c : body->m_Colliders) {
            for (b2Fixture* f : c->m_Fixtures) {
                // From the shape, not the broad phase: a disabled collider has no proxy to ask.
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
                for (Vector2 corner : {FromB2(box.lowerBound), FromB2(box.upperBound),
                                       Vector2{box.lowerBound.x, box.upperBound.y}, Vector2{box.upperBound.x, box.lowerBound.y}}) {
                    farthest = std::max(farthest, (corner - origin).Magnitude());
                }
            }
        }
    }
    return farthest + 1.0f;
}

int PhysicsWorld::Linecast(Vector2 start, Vector2 end, std::span<RaycastHit2D> results, int32_t layerMask) const {
    if (results.empty()) return 0;
    std::vector<RaycastHit2D>& hits = m_ScratchHits;
    hits.clear();
    RayHits(hits, start, end, layerMask);
    // Nearest first, so a short span gets the nearest hits and the single-hit version below the
    // very nearest.
    return CopyInto(hits, results);
}

RaycastHit2D PhysicsWorld::Linecast(Vector2 start, Vector2 end, int32_t layerMask) const {
    RaycastHit2D hit;
    Linecast(start, end, std::span<RaycastHit2D>(&hit, 1), layerMask);
    return hit;
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vector2 start, Vector2 end, int32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    RayHits(hits, start, end, layerMask);
    return hits;
}

int PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                          int32_t layerMask) const {
    if (results.empty()) return 0;
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return CopyInto(hits, results);
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) const {
    RaycastHit2D hit;
    Raycast(origin, direction, std::span<RaycastHit2D>(&hit, 1), distance, layerMask);
    return hit;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                   int32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    const Vector2 dir = direction.Normalized();
    if (dir == Vector2{} || !(distance > 0.0f)) return hits;
    const bool unlimited = !std::isfinite(distance);
    const float length = unlimited ? FarDistance(origin) : distance;
    RayHits(hits, origin, origin + dir * length, layerMask);
    if (unlimited) {
        // Fractions of an unlimited ray have no length to refer to: report them as distances.
        for (RaycastHit2D& h : hits) h.Fraction = h.Distance;
    }
    return hits;
}

void PhysicsWorld::CircleHits(std::vector<RaycastHit2D>& out, Vector2 origin, float radius, Vector2 direction,
                              float distance, int32_t layerMask) const {
    const Vector2 dir = direction.Normalized();
    if (!UsableRadius(radius) || dir == Vector2{} || !(distance > 0.0f)) return;
    const bool unlimited = !std::isfinite(distance);
    const float length = unlimited ? FarDistance(origin) + radius : distance;
    const Vector2 end = origin + dir * length;

    std::vector<b2Fixture*>& fixtures = m_ScratchFixtures;
    fixtures.clear();
    // Bounds of the whole sweep: from (0, 0) to (10, 0) with radius 1 they run from (-1, -1) to
    // (11, 1).
    Candidates(fixtures, {std::min(origin.X, end.X) - radius, std::min(origin.Y, end.Y) - radius},
               {std::max(origin.X, end.X) + radius, std::max(origin.Y, end.Y) + radius}, layerMask);

    b2CircleShape moving;
    moving.m_p = ToB2(origin);
    moving.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    b2PolygonShape scratch;

    // First contact of a circle centre moving along the ray with a circle of radius r around c.
    auto rayCircle = [&](Vector2 c, float r, float& t) {
        // dir has length 1, so the contact is the smaller root of t*t + 2*b*t + cc = 0. From (0,
        // 0) along (1, 0) with c (5, 0) and r 2: b is -5, cc 21, disc 4 and t 3. A negative t lies
        // behind the start.
        Vector2 m = origin - c;
        float b = Vector2::Dot(m, dir);
        float cc = m.SqrMagnitude() - r * r;
        float disc = b * b - cc;
        if (disc < 0.0f) return false;
        t = -b - std::sqrt(disc);
        return t >= 0.0f;
    };

    for (b2Fixture* f : fixtures) {
        Collider2D* c = ColliderOf(f);
        const b2Transform& xf = f->GetBody()->GetTransform();
        RaycastHit2D hit;
        hit.Collider = c;
        const b2Shape* exact = ExactShape(f, scratch);
        if (b2TestOverlap(&moving, 0, exact, 0, identity, xf)) {
            // Overlapping at the start: hit at once.
            hit.Point = origin;
            hit.Centroid = origin;
            hit.Normal = -dir;
            out.push_back(hit);
            continue;
        }
        float best = std::numeric_limits<float>::infinity();
        Vector2 bestNormal, bestPoint;
        if (f->GetType() == b2Shape::e_circle) {
            const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
            Vector2 center = FromB2(b2Mul(xf, circle->m_p));
            float t;
            // Two circles touch when the centre of one reaches a circle around the other with both
            // radii added; the hit point is then set back to the collider's own rim.
            if (rayCircle(center, circle->m_radius + radius, t)) {
                best = t;
                bestNormal = (origin + dir * t - center).Normalized();
                bestPoint = center + bestNormal * circle->m_radius;
            }
        } else if (f->GetType() == b2Shape::e_polygon) {
            // The swept circle meets the polygon grown by the radius: its edges moved out along their
            // normals, and circles around its corners.
            const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
            const int n = poly->m_count;
            for (int i = 0; i < n; ++i) {
                Vector2 a = FromB2(b2Mul(xf, poly->m_vertices[i]));
                Vector2 b = FromB2(b2Mul(xf, poly->m_vertices[(i + 1) % n]));
                Vector2 normal = FromB2(b2Mul(xf.q, poly->m_normals[i]));
                float denom = Vector2::Dot(dir, normal);
                // Only edges that face the movement can be met first from outside.
                if (denom < 0.0f) {
                    // The centre stops one radius from the edge line. For an edge at x = 5 with
                    // normal (-1, 0), radius 1 and a start at x = 0 moving right: (-5 + 1) / -1 =
                    // 4, and the point is at x = 5.
                    float t = (Vector2::Dot(a - origin, normal) + radius) / denom;
                    Vector2 centre = origin + dir * t;
                    Vector2 edge = b - a;
                    float s = Vector2::Dot(centre - a, edge) / edge.SqrMagnitude();
                    // An s outside 0..1 means the line is met past the end of the edge, where the
                    // corner circles below decide.
                    if (t >= 0.0f && s >= 0.0f && s <= 1.0f && t < best) {
                        best = t;
                        bestNormal = normal;
                        bestPoint = centre - normal * radius;
                    }
                }
                float t;
                if (rayCircle(a, radius, t) && t < best) {
                    best = t;
                    bestNormal = (origin + dir * t - a).Normalized();
                    bestPoint = a;
                }
            }
        }
        // best is still infinite when nothing was met, so this drops misses along with hits beyond
        // the distance.
        if (!(best <= length)) continue;
        hit.Distance = best;
        hit.Fraction = unlimited ? best : best / length;
        hit.Normal = bestNormal;
        hit.Point = bestPoint;
        // Centroid is where the circle's centre stands at contact, Point where it touches the
        // collider.
        hit.Centroid = origin + dir * best;
        out.push_back(hit);
    }
    SortHits(out);
}

int PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                             float distance, int32_t layerMask) const {
    if (results.empty()) return 0;
    std::vector<RaycastHit2D>& hits = m_ScratchHits;
    hits.clear();
    CircleHits(hits, origin, radius, direction, distance, layerMask);
    return CopyInto(hits, results);
}

RaycastHit2D PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      int32_t layerMask) const {
    RaycastHit2D hit;
    CircleCast(origin, radius, direction, std::span<RaycastHit2D>(&hit, 1), distance, layerMask);
    return hit;
}

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                      int32_t layerMask) const {
    std::vector<RaycastHit2D> hits;
    CircleHits(hits, origin, radius, direction, distance, layerMask);
    return hits;
}

}  // namespace Platform

/*
 * Ties scene objects to bodies and colliders of the physics world. Poses go to the body through
 * SyncFromTransform and PullPose and come back through PushPose. All three update m_LastPosition,
 * which lets PullPose tell a move made elsewhere from one that physics made itself. Colliders hold
 * plain pointers to the nearest body up the hierarchy, so a dying body must clear them.
 */
#include "platform/engine/scene/PhysicsBody.h"

#include <cmath>

#include "platform/engine/scene/GameObject.h"

namespace Platform {

namespace {
float PlaneAngle(const Transform& t) {
    // From the up axis, so that the mirror turn about the vertical axis does not spin the body.
    Vector3 up = t.Up();
    // Degrees, counter-clockwise positive: up at (0, 1) gives 0, up at (-1, 0) gives 90.
    return std::atan2(-up.X, up.Y) * 57.2957795f;
}
}  // namespace

PhysicsBody::PhysicsBody(GameObject& owner, BodyType type) : Component(owner) {
    Transform& t = owner.GetTransform();
    m_LastPosition = t.Position();
    m_Body = PhysicsWorld::Instance().CreateBody(type, m_LastPosition.XY(), PlaneAngle(t), this);
    MatchActive();
}

PhysicsBody::~PhysicsBody() {
    // Colliders of descendants die with the body; let their components forget them.
    for (ColliderComponent* c : Owner().GetComponentsInChildren<ColliderComponent>(true)) {
        if (c->Body() == this) {
            // With these null, the collider component's destructor will not try to remove a
            // collider from a destroyed body.
            c->m_Body = nullptr;
            c->m_Collider = nullptr;
        }
    }
    if (m_Body) PhysicsWorld::Instance().DestroyBody(m_Body);
}

PhysicsBody* PhysicsBody::FindFor(GameObject& object) {
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (auto* body = t->Owner().GetComponent<PhysicsBody>()) return body;
    }
    return nullptr;
}

void PhysicsBody::MatchActive() {
    bool simulated = IsActiveAndEnabled();
    // Passes on changes only, since every PullPose comes through here.
    if (simulated != m_Simulated) {
        m_Simulated = simulated;
        m_Body->SetSimulated(simulated);
    }
}

void PhysicsBody::OnEnabledChanged(bool) { MatchActive(); }

void PhysicsBody::SyncFromTransform() {
    MatchActive();
    Transform& t = GetTransform();
    m_LastPosition = t.Position();
    m_Body->SetPosition(m_LastPosition.XY());
    m_Body->SetRotation(PlaneAngle(t));
}

bool PhysicsBody::PullPose(Vector2& position, float& rotationDegrees) {
    MatchActive();
    Transform& t = GetTransform();
    Vector3 now = t.Position();
    if (now == m_LastPosition) return false;
    m_LastPosition = now;
    position = now.XY();
    rotationDegrees = PlaneAngle(t);
    return true;
}

void PhysicsBody::PushPose(Vector2 position, float) {
    if (!m_Simulated) return;
    Transform& t = GetTransform();
    // Physics works in the plane, so the object keeps its own z.
    Vector3 now{position.X, position.Y, t.Position().Z};
    if (now == m_LastPosition) return;
    t.SetPosition(now);
    // Read back, because setting a world position under a parent may round, and PullPose would
    // take the difference for a move.
    m_LastPosition = t.Position();
}

ColliderComponent::ColliderComponent(GameObject& owner, ColliderDesc desc) : Component(owner) {
    m_Body = PhysicsBody::FindFor(owner);
    // The body enters the component list before this collider, which is still being constructed,
    // so the object's back-to-front teardown destroys the collider first.
    if (!m_Body) m_Body = owner.AddComponent<PhysicsBody>(BodyType::Static);
    if (&m_Body->Owner() != &owner) {
        // For an unrotated, unscaled body at (2, 0) and this object at (3, 1), the offset grows by
        // (1, 1).
        Vector3 local = m_Body->GetTransform().InverseTransformPoint(owner.GetTransform().Position());
        desc.Offset += local.XY();
    }
    // Default counts as unset and takes the object's layer; another layer in the description wins.
    if (desc.Layer == Layers::Default) desc.Layer = owner.Layer();
    m_Collider = m_Body->Body().AddCollider(desc);
    // Of casts this pointer back to ColliderComponent, so nothing else may be stored there.
    if (m_Collider) m_Collider->SetUserData(this);
}

ColliderComponent::~ColliderComponent() {
    if (m_Collider && m_Body) m_Body->Body().RemoveCollider(m_Collider);
}

ColliderComponent* ColliderComponent::Of(const Collider2D* collider) {
    return collider ? static_cast<ColliderComponent*>(collider->UserData()) : nullptr;
}

void ColliderComponent::OnEnabledChanged(bool enabled) {
    if (m_Collider) m_Collider->SetEnabled(enabled);
}

}  // namespace Platform

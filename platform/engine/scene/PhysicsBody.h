#pragma once
// Scene-side physics: a PhysicsBody component owns one body of the game's physics world and keeps
// it and its object's transform in step; a ColliderComponent stands for one collider of that body
// (on the body's object or a descendant), so colliders are found and switched like components.
// A body whose object is inactive is out of the simulation and out of every query.
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Vector3.h"

namespace Platform {

class ColliderComponent;

class PhysicsBody : public Component, public PhysicsBodyOwner {
public:
    PhysicsBody(GameObject& owner, BodyType type = BodyType::Static);
    ~PhysicsBody() override;

    RigidBody2D& Body() const { return *m_Body; }
    BodyType Type() const { return m_Body->Type(); }
    void SetType(BodyType type) { m_Body->SetType(type); }
    Vector2 Velocity() const { return m_Body->Velocity(); }
    void SetVelocity(Vector2 v) { m_Body->SetVelocity(v); }
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force) { m_Body->AddForce(force, mode); }

    // Places the body at the object's pose now (after a teleport) and matches the active state.
    void SyncFromTransform();

    bool PullPose(Vector2& position, float& rotationDegrees) override;
    void PushPose(Vector2 position, float rotationDegrees) override;

    // The body of an object: its own, else the nearest ancestor's; null when none.
    static PhysicsBody* FindFor(GameObject& object);

private:
    void OnEnabledChanged(bool enabled) override;
    void OnHierarchyActiveChanged() override { MatchActive(); }
    void MatchActive();

    RigidBody2D* m_Body = nullptr;
    Vector3 m_LastPosition;
    bool m_Simulated = true;
};

class ColliderComponent : public Component {
public:
    // Adds a collider to the body found for `owner` (a static body on `owner` when there is none);
    // the offset is shifted by the object's position relative to the body's object.
    ColliderComponent(GameObject& owner, ColliderDesc desc);
    ~ColliderComponent() override;

    Collider2D* Collider() const { return m_Collider; }
    PhysicsBody* Body() const { return m_Body; }
    // The collider component of a query result, or null.
    static ColliderComponent* Of(const Collider2D* collider);

private:
    friend class PhysicsBody;
    void OnEnabledChanged(bool enabled) override;

    PhysicsBody* m_Body = nullptr;
    Collider2D* m_Collider = nullptr;
};

}  // namespace Platform

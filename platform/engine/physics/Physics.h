#pragma once
// The 2D physics world: bodies with colliders on named layers, stepped at the fixed 0.02 s from the
// frame loop, and the queries the game runs on layer masks (overlaps, line, ray and circle casts).
//
// Ownership: the world owns its bodies, a body owns its colliders. A body is linked to what it moves
// (a scene object, an entity) through a PhysicsBodyOwner and/or a user id; queries hand back colliders,
// and a collider leads to its body, owner and user data. Destroying a body (or the world) frees its
// colliders: a holder of a Collider2D* or RigidBody2D* must drop it when its owner is hidden.
// Gravity is zero; rotation is frozen (bodies never spin from contacts). Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "platform/engine/physics/Layers.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/tween/LoopHook.h"

class b2World;
class b2Body;
class b2Fixture;

namespace Platform {

class Collider2D;
class RigidBody2D;
class PhysicsWorld;

// What a body moves. The world calls it on the main thread, outside of the physics step.
class PhysicsBodyOwner {
public:
    virtual ~PhysicsBodyOwner() = default;
    // Before each step: when the owner was moved since the last sync, write its pose (position and
    // rotation) and return true (the body is then placed there).
    virtual bool PullPose(Vector2& position, float& rotationDegrees) {
        (void)position;
        (void)rotationDegrees;
        return false;
    }
    // After each step, for every awake kinematic or dynamic body: where the body is now.
    virtual void PushPose(Vector2 position, float rotationDegrees) {
        (void)position;
        (void)rotationDegrees;
    }
    // Contacts between two colliders begin and end (triggers when either is a trigger). Reported
    // after the step in which they happened; `own` is the collider of this owner's body.
    virtual void OnCollisionEnter2D(Collider2D& own, Collider2D& other) { (void)own; (void)other; }
    virtual void OnCollisionExit2D(Collider2D& own, Collider2D& other) { (void)own; (void)other; }
    virtual void OnTriggerEnter2D(Collider2D& own, Collider2D& other) { (void)own; (void)other; }
    virtual void OnTriggerExit2D(Collider2D& own, Collider2D& other) { (void)own; (void)other; }
};

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode2D { Force, Impulse };
enum class ColliderShape { Circle, Box, Capsule, Polygon };
enum class CapsuleDirection2D { Vertical, Horizontal };

std::string ToText(BodyType type);
std::string ToText(ColliderShape shape);
std::string ToText(CapsuleDirection2D direction);

// A capsule lies horizontally when it is wider than high.
constexpr CapsuleDirection2D CapsuleDirectionFor(Vector2 size) {
    return size.X > size.Y ? CapsuleDirection2D::Horizontal : CapsuleDirection2D::Vertical;
}

// The description of one collider, in the body's space (before the collider's scale).
struct ColliderDesc {
    ColliderShape Shape = ColliderShape::Circle;
    Vector2 Offset;                     // centre relative to the body
    float Radius = 0.5f;                // circle
    Vector2 Size{1.0f, 1.0f};           // box, capsule: full width and height
    float Angle = 0.0f;                 // box: degrees about z
    CapsuleDirection2D Direction = CapsuleDirection2D::Vertical;  // capsule
    std::vector<Vector2> Points;        // polygon, any simple polygon (split into convex parts)
    bool IsTrigger = false;
    int Layer = Layers::Default;
    bool Enabled = true;
    float Friction = 0.4f;
    float Restitution = 0.0f;
};

// One shape of a body. A capsule is a box and two circles, a concave polygon several convex parts;
// all parts count as this one collider in queries and contacts.
class Collider2D {
public:
    Collider2D(const Collider2D&) = delete;
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D();

    RigidBody2D& Body() const { return *m_Body; }
    PhysicsBodyOwner* Owner() const;
    uint64_t UserId() const;  // the body's user id (an entity id)
    void* UserData() const { return m_UserData; }
    void SetUserData(void* data) { m_UserData = data; }
    uint64_t Serial() const { return m_Serial; }  // creation order, also the order of overlap results

    const ColliderDesc& Desc() const { return m_Desc; }
    ColliderShape Shape() const { return m_Desc.Shape; }
    int Layer() const { return m_Desc.Layer; }
    void SetLayer(int layer);
    bool IsTrigger() const { return m_Desc.IsTrigger; }
    void SetTrigger(bool trigger);
    // A disabled collider is found by no query and touches nothing; disabling ends its contacts
    // (their exits are reported after the next step).
    bool Enabled() const { return m_Desc.Enabled; }
    void SetEnabled(bool enabled);
    Vector2 Offset() const { return m_Desc.Offset; }
    void SetOffset(Vector2 offset);
    // Replaces the shape (radius, size, points...) keeping layer, trigger flag and enabled state.
    void SetShape(const ColliderDesc& desc);
    // Scale of the owner: multiplies offset and size (a circle takes the larger axis).
    Vector2 Scale() const { return m_Scale; }
    void SetScale(Vector2 scale);

    // World-space centre of the collider.
    Vector2 WorldCenter() const;

private:
    friend class RigidBody2D;
    friend class PhysicsWorld;
    Collider2D(RigidBody2D& body, const ColliderDesc& desc, uint64_t serial);
    void CreateFixtures();
    void DestroyFixtures();
    void Rebuild();

    RigidBody2D* m_Body;
    ColliderDesc m_Desc;
    Vector2 m_Scale{1.0f, 1.0f};
    std::vector<b2Fixture*> m_Fixtures;
    uint64_t m_Serial;
    void* m_UserData = nullptr;
    size_t m_LayerSlot = 0;  // place in the world's list of its layer
};

class RigidBody2D {
public:
    RigidBody2D(const RigidBody2D&) = delete;
    RigidBody2D& operator=(const RigidBody2D&) = delete;
    ~RigidBody2D();

    PhysicsWorld& World() const { return *m_World; }
    PhysicsBodyOwner* Owner() const { return m_Owner; }
    void SetOwner(PhysicsBodyOwner* owner) { m_Owner = owner; }
    uint64_t UserId() const { return m_UserId; }
    void SetUserId(uint64_t id) { m_UserId = id; }
    void* UserData() const { return m_UserData; }
    void SetUserData(void* data) { m_UserData = data; }

    BodyType Type() const;
    void SetType(BodyType type);
    Vector2 Position() const;
    void SetPosition(Vector2 position);  // places the body at once
    float Rotation() const;              // degrees about z
    void SetRotation(float degrees);
    Vector2 Velocity() const;
    // Setting the velocity the body already has leaves it alone (a resting body may sleep).
    void SetVelocity(Vector2 velocity);
    // A body that stands where it is by choice (an enemy at its target). Bodies walking into one
    // give up the part of their walk that would press on it (WithoutPushOnHolders), so a crowd
    // standing round one point does not press on itself and, once still, can sleep.
    bool Holding() const { return m_Holding; }
    void SetHolding(bool holding) { m_Holding = holding; }
    // `wanted` without its parts that point into holding bodies this one touches.
    Vector2 WithoutPushOnHolders(Vector2 wanted) const;
    // Force: applied during the next physics step (velocity change force x step / mass);
    // Impulse: changes the velocity at once by impulse / mass. Static bodies ignore both.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    float Mass() const { return m_Mass; }
    void SetMass(float mass);  // > 0; default 1
    float LinearDrag() const;
    void SetLinearDrag(float drag);
    // A body that is not simulated moves no more and touches nothing; its colliders stay in queries
    // only while simulated.
    bool Simulated() const;
    void SetSimulated(bool simulated);

    Collider2D* AddCollider(const ColliderDesc& desc);
    void RemoveCollider(Collider2D* collider);
    std::span<const std::unique_ptr<Collider2D>> Colliders() const { return m_Colliders; }
    // Enables or disables every collider of the body.
    void SetCollidersEnabled(bool enabled);

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    RigidBody2D(PhysicsWorld& world, b2Body* body);
    void ApplyMass();

    PhysicsWorld* m_World;
    b2Body* m_Body;
    PhysicsBodyOwner* m_Owner = nullptr;
    uint64_t m_UserId = 0;
    void* m_UserData = nullptr;
    float m_Mass = 1.0f;
    bool m_Holding = false;
    size_t m_Index = 0;  // place in the world's list
    std::vector<std::unique_ptr<Collider2D>> m_Colliders;
};

// One hit of a cast: the collider, where it was hit and how far along the cast.
struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vector2 Point;     // on the collider's surface (the start, for a cast that starts inside)
    Vector2 Normal;    // surface normal at the point (against the cast, for a start inside)
    Vector2 Centroid;  // ray: the point; circle cast: the circle's centre at the hit
    float Distance = 0.0f;
    float Fraction = 0.0f;  // of the cast's length

    explicit operator bool() const { return Collider != nullptr; }
    RigidBody2D* Body() const { return Collider ? &Collider->Body() : nullptr; }
    PhysicsBodyOwner* Owner() const { return Collider ? Collider->Owner() : nullptr; }
};

class PhysicsWorld {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The game's world, stepped by the frame loop's physics step (kept registered after a loop reset).
    static PhysicsWorld& Instance();

    PhysicsWorld();  // a world of its own, stepped by its owner (tests)
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    RigidBody2D* CreateBody(BodyType type, Vector2 position = {}, float rotationDegrees = 0.0f,
                            PhysicsBodyOwner* owner = nullptr);
    void DestroyBody(RigidBody2D* body);
    void Clear();  // destroys every body
    size_t BodyCount() const { return m_Bodies.size(); }

    // One step: owners' poses in, the simulation, poses out, then the contact reports.
    void Step(float deltaTime);
    // Places every body whose owner moved (also done at the start of each step).
    void SyncTransforms();

    // Whether colliders of two layers touch each other (all pairs do by default). Queries ignore it.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    // The project's layer matrix from a setting: "Enemy/Enemy,Player/PickUp" lists the pairs of layer
    // names that do not touch. An unknown name or a malformed pair is logged and skipped; returns
    // how many pairs were applied.
    int IgnoreLayerPairs(std::string_view pairs);
    // Whether queries find triggers (default true).
    bool QueriesHitTriggers() const { return m_QueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_QueriesHitTriggers = hit; }

    // The one body owning every collider a query on the mask could find now; null when there are
    // none, or several bodies (a caller that knows that body can then skip a query whose answer
    // could only be that body).
    const RigidBody2D* SoleBodyOnMask(int32_t layerMask) const;

    // Overlaps: colliders touching the area, in creation order; a buffer keeps the first that fit
    // and the count is returned. A radius or size of zero finds nothing.
    int OverlapCircle(Vector2 center, float radius, std::span<Collider2D*> results,
                      int32_t layerMask = Layers::DefaultRaycastMask()) const;
    Collider2D* OverlapCircle(Vector2 center, float radius, int32_t layerMask = Layers::DefaultRaycastMask()) const;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                              int32_t layerMask = Layers::DefaultRaycastMask()) const;
    // A capsule of full size `size` (its round ends on the long axis given by `direction`), turned by
    // `angleDegrees` about its centre.
    int OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D direction, float angleDegrees,
                       std::span<Collider2D*> results, int32_t layerMask = Layers::DefaultRaycastMask()) const;
    Collider2D* OverlapCapsule(Vector2 center, Vector2 size, CapsuleDirection2D direction, float angleDegrees,
                               int32_t layerMask = Layers::DefaultRaycastMask()) const;
    std::vector<Collider2D*> OverlapCapsuleAll(Vector2 center, Vector2 size, CapsuleDirection2D direction,
                                               float angleDegrees,
                                               int32_t layerMask = Layers::DefaultRaycastMask()) const;

    // Casts: every collider crossed, nearest first (one hit per collider). A collider that contains
    // the start is hit at distance 0. A zero direction or a start equal to the end finds nothing.
    int Linecast(Vector2 start, Vector2 end, std::span<RaycastHit2D> results,
                 int32_t layerMask = Layers::DefaultRaycastMask()) const;
    RaycastHit2D Linecast(Vector2 start, Vector2 end, int32_t layerMask = Layers::DefaultRaycastMask()) const;
    std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                          int32_t layerMask = Layers::DefaultRaycastMask()) const;
    int Raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance = Infinity,
                int32_t layerMask = Layers::DefaultRaycastMask()) const;
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                         int32_t layerMask = Layers::DefaultRaycastMask()) const;
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                         int32_t layerMask = Layers::DefaultRaycastMask()) const;
    // A circle swept from `origin` along `direction` over `distance`.
    int CircleCast(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                   float distance = Infinity, int32_t layerMask = Layers::DefaultRaycastMask()) const;
    RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                            int32_t layerMask = Layers::DefaultRaycastMask()) const;
    std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                            float distance = Infinity,
                                            int32_t layerMask = Layers::DefaultRaycastMask()) const;

    // Whether a query on this mask may find the collider (enabled, simulated, on the mask).
    bool Accepts(const Collider2D& collider, int32_t layerMask) const;

private:
    friend class RigidBody2D;
    friend class Collider2D;
    class ContactRelay;
    struct ContactEvent {
        uint64_t A, B;
        bool Trigger;
        bool Begin;
    };

    void EnsureAttached();
    void OverlapShapes(std::vector<Collider2D*>& out, const void* shapes, int count, int32_t layerMask) const;
    void RayHits(std::vector<RaycastHit2D>& out, Vector2 start, Vector2 end, int32_t layerMask) const;
    void CircleHits(std::vector<RaycastHit2D>& out, Vector2 origin, float radius, Vector2 direction,
                    float distance, int32_t layerMask) const;
    float FarDistance(Vector2 origin) const;
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    void JoinLayer(Collider2D* collider);
    void LeaveLayer(Collider2D* collider);
    // The fixtures a query on the mask may find within the box (a superset of those touching it):
    // from the mask's own layers when they hold few colliders, else from the tree, rejecting other
    // layers as it goes. Found fixtures are all accepted by the mask.
    void Candidates(std::vector<b2Fixture*>& out, Vector2 lower, Vector2 upper, int32_t layerMask) const;
    bool FewOnMask(int32_t layerMask) const;
    void DispatchContacts();

    std::unique_ptr<b2World> m_World;
    std::unique_ptr<ContactRelay> m_Relay;
    std::vector<std::unique_ptr<RigidBody2D>> m_Bodies;
    std::unordered_map<uint64_t, Collider2D*> m_Colliders;  // live colliders by serial
    // Live colliders by layer: a query for the few role colliders tests those alone instead of
    // walking the tree through a crowd of enemies.
    std::vector<Collider2D*> m_LayerColliders[Layers::Count];
    std::vector<ContactEvent> m_Events;
    mutable std::vector<b2Fixture*> m_ScratchFixtures;
    mutable std::vector<Collider2D*> m_ScratchColliders;
    mutable std::vector<RaycastHit2D> m_ScratchHits;
    uint64_t m_NextSerial = 1;
    uint32_t m_LayerCollision[Layers::Count];
    bool m_QueriesHitTriggers = true;
    bool m_IsMain = false;  // the game's world, stepped by the frame loop
    LoopHook m_Hook;
};

}  // namespace Platform

#pragma once
// The position, rotation and scale of one scene object relative to its parent, and its place in
// the hierarchy. A transform lives inside its GameObject and never outlives it; reparenting moves
// the ownership of the object to the new parent (or to the scene's roots).
#include <string_view>
#include <vector>

#include "platform/engine/scene/Vector3.h"

namespace Platform {

class GameObject;

// A 3x4 affine matrix: world = M * local (columns: x axis, y axis, z axis, translation).
struct Matrix3x4 {
    float M[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix3x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    Matrix3x4 operator*(const Matrix3x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const {
        return {M[0][0] * p.X + M[0][1] * p.Y + M[0][2] * p.Z + M[0][3],
                M[1][0] * p.X + M[1][1] * p.Y + M[1][2] * p.Z + M[1][3],
                M[2][0] * p.X + M[2][1] * p.Y + M[2][2] * p.Z + M[2][3]};
    }
    Vector3 MultiplyVector(Vector3 v) const;
    Vector3 Translation() const { return {M[0][3], M[1][3], M[2][3]}; }
};

class Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return *m_Owner; }

    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 p) {
        m_LocalPosition = p;
        MarkDirty();
    }
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion q) {
        m_LocalRotation = q;
        MarkDirty();
    }
    Vector3 LocalEulerAngles() const { return m_LocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 s) {
        m_LocalScale = s;
        MarkDirty();
    }

    // World space, through every parent's position, rotation and scale (the parent's cached world
    // matrix: asked for by every entity many times a frame).
    Vector3 Position() const { return m_Parent ? m_Parent->WorldMatrix().MultiplyPoint(m_LocalPosition) : m_LocalPosition; }
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    Vector3 LossyScale() const;

    // The world x and y axes of the object (unit length). Setting the right axis turns the object
    // so that its x axis points along the direction: a plain turn about z in the plane, a mirror
    // (half turn about the vertical axis) for a direction straight to the left.
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    void SetRight(Vector3 direction);
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetUp(Vector3 direction);

    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    // Turns by Euler degrees in local space (a sprite spin is Rotate({0, 0, -10})).
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(m_LocalRotation * Quaternion::Euler(eulerDegrees)); }

    Matrix3x4 LocalToWorldMatrix() const { return WorldMatrix(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint(local); }
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const { return m_Parent; }
    // Moves the object under `parent` (null: to the scene's roots). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local values are. Refuses (logs) a
    // parent that is the object itself or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const { return m_Children.size(); }
    Transform* GetChild(size_t index) const { return index < m_Children.size() ? m_Children[index] : nullptr; }
    // A descendant by slash path of names ("Body/Head"); the first child of each name; null if none.
    Transform* Find(std::string_view path) const;
    // The first descendant of that name at any depth (depth first), or null.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;  // true for itself too
    Transform& Root();

private:
    friend class GameObject;
    explicit Transform(GameObject& owner) : m_Owner(&owner) {}

    // The world matrix and rotation are cached until a local value of this transform or of one of
    // its parents changes. A dirty transform always has dirty descendants, so marking stops early.
    void MarkDirty() {
        if (!m_WorldDirty) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    const Matrix3x4& WorldMatrix() const {
        if (m_WorldDirty) UpdateWorld();
        return m_World;
    }
    void UpdateWorld() const;

    GameObject* m_Owner;
    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;  // in sibling order; owned through their GameObjects
    Vector3 m_LocalPosition;
    Quaternion m_LocalRotation;
    Vector3 m_LocalScale = Vector3::One();
    mutable Matrix3x4 m_World;
    mutable Quaternion m_WorldRotation;
    mutable bool m_WorldDirty = true;
};

}  // namespace Platform

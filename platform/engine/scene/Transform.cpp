/*
 * Combines local position, rotation and scale into world values through the parent chain, and
 * keeps both child lists in step when an object changes parent. World matrix and rotation are
 * cached: changing a local value marks the subtree dirty, and the next read refreshes a transform
 * after its parents. Setters of world values convert to local ones and store only those. SetParent
 * depends on its order: world values are read under the old parent, ownership moves, caches are
 * dirtied, and the world values are written back.
 */
#include "platform/engine/scene/Transform.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

Matrix3x4 Matrix3x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
    Matrix3x4 m;
    m.M[0][3] = p.X;
    m.M[1][3] = p.Y;
    m.M[2][3] = p.Z;
    // Without a vector part there is no rotation, so the scale goes straight onto the diagonal.
    if (q.X == 0.0f && q.Y == 0.0f && q.Z == 0.0f) {
        m.M[0][0] = s.X;
        m.M[1][1] = s.Y;
        m.M[2][2] = s.Z;
        return m;
    }
    // The rotation matrix of a unit quaternion, its columns scaled.
    float xx = q.X * q.X, yy = q.Y * q.Y, zz = q.Z * q.Z;
    float xy = q.X * q.Y, xz = q.X * q.Z, yz = q.Y * q.Z;
    float wx = q.W * q.X, wy = q.W * q.Y, wz = q.W * q.Z;
    m.M[0][0] = (1.0f - 2.0f * (yy + zz)) * s.X;
    m.M[1][0] = (2.0f * (xy + wz)) * s.X;
    m.M[2][0] = (2.0f * (xz - wy)) * s.X;
    m.M[0][1] = (2.0f * (xy - wz)) * s.Y;
    m.M[1][1] = (1.0f - 2.0f * (xx + zz)) * s.Y;
    m.M[2][1] = (2.0f * (yz + wx)) * s.Y;
    m.M[0][2] = (2.0f * (xz + wy)) * s.Z;
    m.M[1][2] = (2.0f * (yz - wx)) * s.Z;
    m.M[2][2] = (1.0f - 2.0f * (xx + yy)) * s.Z;
    return m;
}

Matrix3x4 Matrix3x4::operator*(const Matrix3x4& o) const {
    Matrix3x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = M[i][0] * o.M[0][j] + M[i][1] * o.M[1][j] + M[i][2] * o.M[2][j];
            // The implied fourth row is 0 0 0 1, so only the translation column adds this matrix's
            // own offset.
            if (j == 3) v += M[i][3];
            r.M[i][j] = v;
        }
    }
    return r;
}

Vector3 Matrix3x4::MultiplyVector(Vector3 v) const {
    return {M[0][0] * v.X + M[0][1] * v.Y + M[0][2] * v.Z, M[1][0] * v.X + M[1][1] * v.Y + M[1][2] * v.Z,
            M[2][0] * v.X + M[2][1] * v.Y + M[2][2] * v.Z};
}

void Transform::MarkSubtreeDirty() {
    m_WorldDirty = true;
    // MarkDirty stops at a child that is already dirty. That holds because refreshing a child
    // refreshes its parents first, leaving no clean transform below a dirty one.
    for (Transform* child : m_Children) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    Matrix3x4 local = Matrix3x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    if (m_Parent) {
        m_World = m_Parent->WorldMatrix() * local;
        m_WorldRotation = m_Parent->Rotation() * m_LocalRotation;
    } else {
        m_World = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_WorldDirty = false;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undo translation, rotation and scale of each level from the root down.
    Vector3 p = m_Parent ? m_Parent->InverseTransformPoint(world) : world;
    p = p - m_LocalPosition;
    const Quaternion& q = m_LocalRotation;
    if (q.X != 0.0f || q.Y != 0.0f || q.Z != 0.0f) p = Quaternion::Inverse(q) * p;
    // A zero scale has flattened the axis and cannot be undone, so the coordinate becomes 0. For a
    // root at (2, 0, 0) with scale 2 and no rotation, world x 6 gives (6 - 2) / 2 = 2.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {div(p.X, m_LocalScale.X), div(p.Y, m_LocalScale.Y), div(p.Z, m_LocalScale.Z)};
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(m_Parent ? m_Parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    if (!m_Parent) return m_LocalRotation;
    if (m_WorldDirty) UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(Quaternion world) {
    // Solves parent * local = world for local, so the inverse goes on the left.
    SetLocalRotation(m_Parent ? Quaternion::Inverse(m_Parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = m_LocalScale;
    // Multiplies per axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
    // degrees about z still reports (2, 1, 1), although its own x axis is not stretched.
    for (Transform* p = m_Parent; p; p = p->m_Parent) s = Vector3::Scale(s, p->m_LocalScale);
    return s;
}

void Transform::SetRight(Vector3 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::FromToRotation(Vector3::Right(), direction));
}

void Transform::SetUp(Vector3 direction) {
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::FromToRotation(Vector3::Up(), direction));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_Parent) {
        if (t == &other) return true;
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_Parent) t = t->m_Parent;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/Body//Head" finds the same object as "Body/Head", and an
        // empty path returns this transform.
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->m_Children) {
            if (child->m_Owner->Name() == name) {
                next = child;
                // The first match is final: a later sibling of the same name is not tried if the
                // rest of the path fails.
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : m_Children) {
        if (child->m_Owner->Name() == name) return child;
        // A match deep under the first child wins over a direct second child.
        if (Transform* t = child->FindDeep(name)) return t;
    }
    return nullptr;
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_Parent) return true;
    // IsChildOf is true for the object itself too, so this also refuses self-parenting; a cycle
    // would make the walks up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Can not parent '{0}' under its own descendant '{1}'.", m_Owner->Name(), parent->m_Owner->Name());
        return false;
    }
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    // Holds ownership while the object is in neither list; letting it go would destroy the object
    // and this transform with it.
    std::unique_ptr<GameObject> self;
    if (m_Parent) {
        auto& owned = m_Parent->m_Owner->m_OwnedChildren;
        for (auto it = owned.begin(); it != owned.end(); ++it) {
            if (it->get() == m_Owner) {
                self = std::move(*it);
                owned.erase(it);
                break;
            }
        }
        auto& kids = m_Parent->m_Children;
        for (auto it = kids.begin(); it != kids.end(); ++it) {
            if (*it == this) {
                kids.erase(it);
                break;
            }
        }
    } else {
        self = Scene::Instance().TakeRoot(m_Owner);
    }
    if (!self) {
        Log::Error("Scene object '{0}' is not in the hierarchy.", m_Owner->Name());
        return false;
    }
    m_Parent = parent;
    // World values cached under the old parent are stale for the whole subtree, even when the
    // local values are kept.
    MarkSubtreeDirty();
    if (parent) {
        parent->m_Children.push_back(this);
        parent->m_Owner->m_OwnedChildren.push_back(std::move(self));
    } else {
        Scene::Instance().AddRoot(std::move(self));
    }
    m_Owner->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scaled 2 becomes local 3; a zero parent scale cannot be
        // divided out, so the world value is stored unchanged.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(worldScale.X, parentScale.X), div(worldScale.Y, parentScale.Y),
                       div(worldScale.Z, parentScale.Z)});
    }
    return true;
}

}  // namespace Platform

/*
 * Builds, links and tears down the object tree. A child is recorded twice in its parent, as a
 * transform in m_Children for walking and as an object in m_OwnedChildren for ownership, so
 * creation and destruction must change both. Active state is cached in objects and components and
 * recomputed down the subtree when it changes.
 */
#include "platform/engine/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

GameObject::GameObject(std::string name) : m_Name(std::move(name)), m_Transform(*this) {}

GameObject::~GameObject() {
    // Children first (deepest first), then this object's components.
    while (!m_OwnedChildren.empty()) {
        m_OwnedChildren.pop_back();
    }
    // The children are gone, so their transforms must leave this list before the components die:
    // PhysicsBody's destructor walks the subtree through it.
    m_Transform.m_Children.clear();
    while (!m_Components.empty()) m_Components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent) {
        raw->m_Transform.m_Parent = parent;
        // A new object's own flag is true, so its state in the hierarchy equals the parent's.
        raw->m_ActiveInHierarchy = parent->m_Owner->m_ActiveInHierarchy;
        parent->m_Children.push_back(&raw->m_Transform);
        parent->m_Owner->m_OwnedChildren.push_back(std::move(object));
    } else {
        Scene::Instance().AddRoot(std::move(object));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (!object) return;
    Transform* parent = object->m_Transform.m_Parent;
    if (!parent) {
        auto owned = Scene::Instance().TakeRoot(object);
        return;  // destroyed here
    }
    auto& kids = parent->m_Children;
    for (auto it = kids.begin(); it != kids.end(); ++it) {
        if (*it == &object->m_Transform) {
            kids.erase(it);
            break;
        }
    }
    auto& owned = parent->m_Owner->m_OwnedChildren;
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        if (it->get() == object) {
            // Moved out before the erase, so the destructors run on return, when the list is whole
            // again.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            owned.erase(it);
            return;
        }
    }
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // The whole subtree's flags are settled before any component is told, so a hook reads the new
    // state on whichever object it looks at.
    RefreshActiveInHierarchy();
    NotifyActiveChanged();
}

void GameObject::NotifyActiveChanged() {
    for (auto& c : m_Components) c->OnHierarchyActiveChanged();
    for (Transform* child : m_Transform.m_Children) child->Owner().NotifyActiveChanged();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = m_Transform.Parent();
    // Uses the parent's cached flag, so parents must be refreshed before children.
    m_ActiveInHierarchy = m_ActiveSelf && (!parent || parent->Owner().m_ActiveInHierarchy);
    for (auto& c : m_Components) c->m_ActiveAndEnabled = c->m_Enabled && m_ActiveInHierarchy;
    for (Transform* child : m_Transform.m_Children) child->Owner().RefreshActiveInHierarchy();
}

void GameObject::RemoveComponent(Component* component) {
    for (auto it = m_Components.begin(); it != m_Components.end(); ++it) {
        if (it->get() == component) {
            std::unique_ptr<Component> doomed = std::move(*it);
            m_Components.erase(it);
            return;
        }
    }
}

}  // namespace Platform

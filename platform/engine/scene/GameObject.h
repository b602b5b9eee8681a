#pragma once
// A scene object: a name, active flags, a transform and its components. Objects are owned by their
// parent (root objects by the Scene); destroying one destroys its children and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Transform.h"

namespace Platform {

class GameObject {
public:
    // A new root object of the scene (or a child of `parent`); owned by the scene hierarchy.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Destroys the object, its children and their components at once. Null is ignored.
    static void Destroy(GameObject* object);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    // Kept up to date by SetActive and by a change of parent, so that per-frame checks walk nothing.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Components of this object and its descendants hear of the change (OnHierarchyActiveChanged).
    void SetActive(bool active);

    int Layer() const { return m_Layer; }  // physics layer number (see physics/Layers.h)
    void SetLayer(int layer) { m_Layer = layer; }

    // Root objects kept when the scene changes (the entity groups, the managers).
    bool KeepAcrossScenes() const { return m_KeepAcrossScenes; }
    void SetKeepAcrossScenes(bool keep) { m_KeepAcrossScenes = keep; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(*this, std::forward<A>(args)...);
        T* raw = component.get();
        m_Components.push_back(std::move(component));
        static_cast<Component*>(raw)->OnAdded();
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        return FindInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || ActiveInHierarchy()) CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Removes and destroys one component of this object.
    void RemoveComponent(Component* component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);

    template <class T>
    T* FindInChildren(bool includeInactive) const {
        if (T* t = GetComponent<T>()) return t;
        for (size_t i = 0; i < m_Transform.ChildCount(); ++i) {
            const GameObject& child = m_Transform.GetChild(i)->Owner();
            if (!includeInactive && !child.m_ActiveSelf) continue;
            if (T* t = child.FindInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        GetComponents<T>(out);
        for (size_t i = 0; i < m_Transform.ChildCount(); ++i) {
            const GameObject& child = m_Transform.GetChild(i)->Owner();
            if (!includeInactive && !child.m_ActiveSelf) continue;
            child.CollectInChildren<T>(out, includeInactive);
        }
    }

    void NotifyActiveChanged();
    // Recomputes the cached flag of this object and its descendants from the parent's.
    void RefreshActiveInHierarchy();

    std::string m_Name;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<GameObject>> m_OwnedChildren;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_KeepAcrossScenes = false;
    int m_Layer = 0;
};

}  // namespace Platform

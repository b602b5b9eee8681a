#pragma once
// The base of everything attached to a scene object. A component belongs to its object for the
// object's whole life and is destroyed with it; holders of a component pointer must not keep it
// past the object's destruction.
namespace Platform {

class GameObject;
class Transform;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Per-frame work of components that animate themselves (animation, trails, particles); the
    // scene calls it once per frame with the scaled frame time for those that ask (WantsTick).
    virtual void Tick(float /*deltaTime*/) {}

protected:
    explicit Component(GameObject& owner) : m_Owner(&owner) {}
    virtual void OnEnabledChanged(bool /*enabled*/) {}
    // The object or one of its parents was activated or deactivated (also when it changes nothing
    // for this object, e.g. under a parent that stays inactive).
    virtual void OnHierarchyActiveChanged() {}
    // Components that draw or tick register with the scene here.
    void RegisterTick();

private:
    friend class GameObject;
    virtual void OnAdded() {}

    GameObject* m_Owner;
    bool m_Enabled = true;
    bool m_Ticks = false;
};

}  // namespace Platform

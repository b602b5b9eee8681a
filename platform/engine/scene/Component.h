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
    // Enabled and its object active in the hierarchy. Kept in the component itself (refreshed by
    // SetEnabled and by every change of the hierarchy's active state), so that the scene's tick
    // pass reads it without visiting the object.
    bool IsActiveAndEnabled() const { return m_ActiveAndEnabled; }

    // Per-frame work of components that animate themselves (animation, trails, particles); the
    // scene calls it once per frame with the scaled frame time for those that ask (WantsTick).
    virtual void Tick(float /*deltaTime*/) {}

protected:
    explicit Component(GameObject& owner);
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
    bool m_ActiveAndEnabled = false;
    bool m_Ticks = false;
};

}  // namespace Platform

/*
 * Holds a component's link to its object, caches its combined active state, and enters it in the
 * scene's tick list at most once, leaving that list on destruction.
 */
#include "platform/engine/scene/Component.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

Component::Component(GameObject& owner) : m_Owner(&owner), m_ActiveAndEnabled(owner.ActiveInHierarchy()) {}

Component::~Component() {
    if (m_Ticks) Scene::Instance().RemoveTicker(this);
}

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Refreshed before the hook, because overrides such as PhysicsBody's read it.
    m_ActiveAndEnabled = enabled && m_Owner->ActiveInHierarchy();
    OnEnabledChanged(enabled);
}

void Component::RegisterTick() {
    if (m_Ticks) return;
    m_Ticks = true;
    Scene::Instance().AddTicker(this);
}

}  // namespace Platform

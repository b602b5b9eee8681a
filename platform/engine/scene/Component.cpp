#include "platform/engine/scene/Component.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

Component::~Component() {
    if (m_Ticks) Scene::Instance().RemoveTicker(this);
}

Transform& Component::GetTransform() const { return m_Owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    OnEnabledChanged(enabled);
}

bool Component::IsActiveAndEnabled() const { return m_Enabled && m_Owner->ActiveInHierarchy(); }

void Component::RegisterTick() {
    if (m_Ticks) return;
    m_Ticks = true;
    Scene::Instance().AddTicker(this);
}

}  // namespace Platform

#include "src/battle/MapEntity.h"

#include "platform/engine/scene/EditorComponent.h"
#include "platform/engine/scene/GameObject.h"

namespace GameLogic {

void BattleMapEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    // The template's rectangles never change, so they are read once per pooled map.
    if (auto* component = Platform::EditorComponent::Find(Object(), "SpawnZone", true))
        m_Zone = SpawnZone::FromFields(component->Fields);
}

void BattleMapEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    Zone = m_Zone ? &*m_Zone : nullptr;
}

void BattleMapEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    if (m_Zone && Zone == &*m_Zone) Zone = nullptr;
}

void CameraEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_FollowTarget == nullptr) return;
}

}  // namespace GameLogic

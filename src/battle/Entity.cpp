#include "src/battle/Entity.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/GameObject.h"

namespace GameLogic {

void ReleaseEntityData(EntityData* data) {
    if (auto* pooled = dynamic_cast<Platform::IReference*>(data)) Platform::ReferencePool::Release(pooled);
}

void Entity::OnInit(Platform::ShowRecord* userData) {
    Platform::EntityLogic::OnInit(userData);
    CacheObject = &Object();
}

void Entity::OnShow(Platform::ShowRecord* userData) {
    Platform::EntityLogic::OnShow(userData);
    Object().SetName(Platform::Format("[Entity {0}]", Id()));
    m_EntityData = dynamic_cast<EntityData*>(userData);
    if (m_EntityData == nullptr) {
        Platform::Log::Error("Entity data is invalid.");
        return;
    }
    m_EntityData->m_Taken = true;
    Platform::Transform& transform = CachedTransform();
    transform.SetLocalPosition(m_EntityData->Position());
    transform.SetLocalRotation(m_EntityData->Rotation());
    transform.SetLocalScale(Platform::Vector3::One());
}

void Entity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Platform::EntityLogic::OnHide(isShutdown, userData);
    m_EntityData = nullptr;
}

}  // namespace GameLogic

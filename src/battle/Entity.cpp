/*
 * Ties a game entity to its show record: the show marks the record as taken and copies its pose to
 * the transform, and the hide lets go of the pointer. Releasing the record is left to derived
 * classes, through their own typed pointer.
 */
#include "src/battle/Entity.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "src/battle/interfaces/IDamage.h"

namespace GameLogic {

void ReleaseEntityData(EntityData* data) {
    // EntityData itself is not an IReference; only pooled subclasses add that base, so a cast
    // across the two bases tells them apart.
    if (auto* pooled = dynamic_cast<Platform::IReference*>(data)) Platform::ReferencePool::Release(pooled);
}

IDamage* Entity::DamageOf(Platform::EntityLogic* logic) {
    if (logic == nullptr) return nullptr;
    // The tag set in Entity's constructor is what makes the static cast below valid. Logics
    // without it get the slower type test on each call.
    if (logic->ClassTag() != ClassTagValue) return dynamic_cast<IDamage*>(logic);
    auto* entity = static_cast<Entity*>(logic);
    // The class of an object never changes: one type test for its whole life.
    if (!entity->m_DamageKnown) {
        entity->m_Damage = dynamic_cast<IDamage*>(entity);
        entity->m_DamageKnown = true;
    }
    return entity->m_Damage;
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
    // From here a failed show no longer releases the record; the entity's hide does.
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

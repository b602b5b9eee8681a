#pragma once
// The game's battle entity base and the base of every show record.
//
// A show record is either pooled (taken with its class's Create, released by the entity in its
// hide hook, never touched again by that entity) or plain (made by the caller).
#include "platform/engine/scene/Vector3.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/ReferencePool.h"

namespace Platform {
class GameObject;
}

namespace GameLogic {

class EntityData : public Platform::ShowRecord {
public:
    EntityData() = default;
    EntityData(Platform::Vector3 position, Platform::Quaternion rotation) : m_Position(position), m_Rotation(rotation) {}

    Platform::Vector3 Position() const { return m_Position; }
    void SetPosition(Platform::Vector3 position) { m_Position = position; }
    Platform::Quaternion Rotation() const { return m_Rotation; }
    void SetRotation(Platform::Quaternion rotation) { m_Rotation = rotation; }

    // Whether an entity took this record in its show (so a failed show knows whom the record belongs to).
    bool TakenByEntity() const { return m_Taken; }

protected:
    Platform::Vector3 m_Position;
    Platform::Quaternion m_Rotation = Platform::Quaternion::Identity();

private:
    friend class Entity;
    friend class EntityExtension;
    bool m_Taken = false;
};

// Releases a pooled record (does nothing for a plain one or null).
void ReleaseEntityData(EntityData* data);

class IDamage;

class Entity : public Platform::EntityLogic {
public:
    static constexpr uint32_t ClassTagValue = 0x456e7479;  // every game entity carries it

    Entity() { SetClassTag(ClassTagValue); }

    // The hit side of a logic (a role, an enemy, a dummy), or null. Asked for every collider a
    // query finds, each frame: a game entity answers from its cache, without a type test.
    static IDamage* DamageOf(Platform::EntityLogic* logic);

    // The engine object, cached when the entity is created.
    Platform::GameObject* CacheObject = nullptr;

    // The record of the current show; null while hidden.
    EntityData* GetEntityData() const { return m_EntityData; }

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

protected:
    EntityData* m_EntityData = nullptr;

private:
    IDamage* m_Damage = nullptr;
    bool m_DamageKnown = false;
};

}  // namespace GameLogic

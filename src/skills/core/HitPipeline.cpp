/*
 * Carries out the steps around a hit that Receive and the receivers call: sending the hit event,
 * scaling elite damage and returning the record to its pool. The attacker is not stored as a
 * pointer but looked up by OwnerID each time. Both elite steps change Damage in place, so their
 * position before or after the announcement decides which amount listeners see.
 */
#include "src/skills/core/HitPipeline.h"

#include "platform/core/Log.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/Entity.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

void HitPipeline::Announce(IDamage* receiver, DamageData* data) {
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnHitEventId, receiver, data);
}

IDamage* HitPipeline::FindOwner(const DamageData& data) {
    if (data.OwnerID < 0) return nullptr;
    return Entity::DamageOf(Platform::EntityManager::Instance().GetEntity(data.OwnerID));
}

void HitPipeline::ApplyEliteReduce(IDamage& receiver, DamageData& data) {
    if (!data.IsElite) return;
    // EliteDamageReduce 30 turns 100 into 70.
    float factor = 1.0f - receiver.GetPropertyState(PropertyType::EliteDamageReduce) * 0.01f;
    data.Damage *= static_cast<double>(factor);
}

void HitPipeline::ApplyEliteDamageAdd(DamageData& data) {
    IDamage* owner = FindOwner(data);
    // An attacker that can no longer be found adds nothing.
    if (owner == nullptr) return;
    float factor = 1.0f + owner->GetPropertyState(PropertyType::EliteDamageAdd) * 0.01f;
    data.Damage *= static_cast<double>(factor);
}

void HitPipeline::Release(DamageData* data) { Platform::ReferencePool::Release(data); }

void HitPipeline::LogFailure(const DamageData& data, const char* what) {
    Platform::Log::Error("Hit of skill {0} by entity {1} failed: {2}", data.SkillId, data.OwnerID, what);
}

}  // namespace GameLogic

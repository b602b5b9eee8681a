#include "src/skills/core/HitPipeline.h"

#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

void HitPipeline::Announce(IDamage* receiver, DamageData* data) {
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnHitEventId, receiver, data);
}

void HitPipeline::Release(DamageData* data) { Platform::ReferencePool::Release(data); }

void HitPipeline::LogFailure(const DamageData& data, const char* what) {
    Platform::Log::Error("Hit of skill {0} by entity {1} failed: {2}", data.SkillId, data.OwnerID, what);
}

}  // namespace GameLogic

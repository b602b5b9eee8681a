#include "src/skills/core/PassiveSkillHandleBase.h"

#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

PassiveSkillHandleBase::~PassiveSkillHandleBase() {
    if (m_Subscribed)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this,
                                                   &PassiveSkillHandleBase::OnHitEnemy);
}

void PassiveSkillHandleBase::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    if (!m_Subscribed)
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, this,
                                                                &PassiveSkillHandleBase::OnHitEnemy);
    RoleSkillHandleBase::InitSkill(owner, skillId, level);
}

void PassiveSkillHandleBase::Clear() {
    if (m_Subscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this,
                                                   &PassiveSkillHandleBase::OnHitEnemy);
        m_Subscribed = false;
    }
    RoleSkillHandleBase::Clear();
}

void PassiveSkillHandleBase::OnHitEnemy(IDamage* /*hurt*/, DamageData* /*data*/) {}

}  // namespace GameLogic

/*
 * Connects a skill handle to the hit event for as long as it is in use. The bus calls OnHitEvent,
 * which passes the hit to the virtual OnHitEnemy only while the handle is enabled. m_Subscribed
 * keeps InitSkill from subscribing twice and lets Clear and the destructor unsubscribe just once
 * between them.
 */
#include "src/skills/core/PassiveSkillHandleBase.h"

#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

PassiveSkillHandleBase::~PassiveSkillHandleBase() {
    if (m_Subscribed)
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this,
                                                   &PassiveSkillHandleBase::OnHitEvent);
}

void PassiveSkillHandleBase::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    if (!m_Subscribed)
        m_Subscribed = Platform::EventBus::Instance().Subscribe(Constant::GameEvent::OnHitEventId, this,
                                                                &PassiveSkillHandleBase::OnHitEvent);
    // If the skill has no config row, this leaves IsEnable false, so the subscribed handle ignores
    // hits until Clear.
    RoleSkillHandleBase::InitSkill(owner, skillId, level);
}

void PassiveSkillHandleBase::Clear() {
    if (m_Subscribed) {
        Platform::EventBus::Instance().Unsubscribe(Constant::GameEvent::OnHitEventId, this,
                                                   &PassiveSkillHandleBase::OnHitEvent);
        m_Subscribed = false;
    }
    RoleSkillHandleBase::Clear();
}

void PassiveSkillHandleBase::OnHitEvent(IDamage* hurt, DamageData* data) {
    if (IsEnable) OnHitEnemy(hurt, data);
}

void PassiveSkillHandleBase::OnHitEnemy(IDamage* /*hurt*/, DamageData* /*data*/) {}

}  // namespace GameLogic

/*
 * Adds up the energy costs that arrive over the event bus and, at a threshold from the skill row,
 * heals the role and starts again from zero.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5025.h"

#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

SwordShieldSkillHandle_5025::~SwordShieldSkillHandle_5025() { Listen(false); }

// m_Listening keeps one subscription however often InitSkill runs. The bus is given this object's
// address, so the destructor and Clear both end it.
void SwordShieldSkillHandle_5025::Listen(bool on) {
    auto& bus = Platform::EventBus::Instance();
    if (on && !m_Listening)
        m_Listening = bus.Subscribe(Constant::GameEvent::OnCostEnergyEventId, this, &SwordShieldSkillHandle_5025::OnCostEnergy);
    if (!on && m_Listening) {
        bus.Unsubscribe(Constant::GameEvent::OnCostEnergyEventId, this, &SwordShieldSkillHandle_5025::OnCostEnergy);
        m_Listening = false;
    }
}

void SwordShieldSkillHandle_5025::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    Listen(true);
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
}

void SwordShieldSkillHandle_5025::Clear() {
    Listen(false);
    PassiveSkillHandleBase::Clear();
}

void SwordShieldSkillHandle_5025::OnCostEnergy(float value) {
    auto* career = dynamic_cast<RoleCareerBase*>(m_Player);
    if (!IsEnable || Skill == nullptr || career == nullptr) return;
    // With a SkillNumber of 100, costs of 60 and 70 make 130: one heal, and the next count starts
    // from 0, not 30.
    m_CostEnergy += value;
    if (m_CostEnergy < static_cast<float>(Skill->SkillNumber)) return;
    m_CostEnergy = 0.0f;  // the excess is dropped
    std::optional<float> own = SkillValue(m_SkillLevel);
    if (own) career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * *own * 0.01f), false, false);
}

}  // namespace GameLogic

/*
 * Adds up regained energy from an event and turns each filled threshold into a heal.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4037.h"

#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

void TwoSwordSkillHandle_4037::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Regained.Bind([this](float value) { OnRecoverEnergy(value); });
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_RecoverEnergy = 0.0f;
}

void TwoSwordSkillHandle_4037::Clear() {
    m_Regained.Unbind();
    PassiveSkillHandleBase::Clear();
}

void TwoSwordSkillHandle_4037::OnRecoverEnergy(float value) {
    if (!IsEnable || Skill == nullptr) return;
    m_RecoverEnergy += value;
    // With a threshold of 50, gains of 30 and 40 heal once and the count restarts from 0.
    if (m_RecoverEnergy < static_cast<float>(Skill->SkillNumber)) return;
    m_RecoverEnergy = 0.0f;  // the excess is dropped
    auto* career = dynamic_cast<RoleCareerBase*>(m_Player);
    std::optional<float> share = SkillValue(m_SkillLevel);
    if (career == nullptr || !share) return;
    // The share is a percentage: 5 on a maximum of 2000 heals 100.
    career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * *share * 0.01f), false, false);
}

}  // namespace GameLogic

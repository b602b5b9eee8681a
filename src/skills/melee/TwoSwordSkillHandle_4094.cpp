/*
 * Listens for regained energy, keeps a running total and turns it into whole percent, which
 * OnHitEnemy multiplies into the role's skill hits. InitSkill starts the total at zero and Clear
 * ends the listening.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4094.h"

#include <cmath>
#include <cstdint>

#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

void TwoSwordSkillHandle_4094::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Regained.Bind([this](float value) { OnRecoverEnergy(value); });
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_RecoerNumber = 0.0f;
    m_RecoverRadio = 0.0f;
    std::optional<float> value = Skill == nullptr ? std::nullopt : SkillValue(m_SkillLevel);
    m_DamageUp = (value ? *value : 0.0f) * 0.01f;
}

void TwoSwordSkillHandle_4094::Clear() {
    m_Regained.Unbind();
    PassiveSkillHandleBase::Clear();
}

void TwoSwordSkillHandle_4094::OnRecoverEnergy(float value) {
    auto* career = dynamic_cast<RoleCareerBase*>(m_Player);
    if (!IsEnable || Skill == nullptr || career == nullptr) return;
    // No maximum to measure against: logged with the row id, and the energy adds nothing.
    std::optional<float> max = CareerRunes::Divisor(*Skill, static_cast<float>(career->MaxEnergy), "MaxEnergy");
    if (!max) return;
    m_RecoerNumber += std::fabs(value);
    // The percentage is taken from the whole total, so fractions are not lost between events: with
    // a maximum of 200, regaining 3 gives 1 percent, and 3 more give 3 percent rather than 2.
    m_RecoverRadio = static_cast<float>(static_cast<int64_t>(m_RecoerNumber / *max * 100.0f));
}

void TwoSwordSkillHandle_4094::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (!SkillHit::IsOwnHit(m_Owner, data) || data->SkillId <= 0 || data->Damage <= Platform::LargeNumber::Zero()) return;
    // With a value of 5, 3 percent regained makes the factor 1 + 0.05 * 3 = 1.15.
    data->Damage *= Platform::LargeNumber(1.0f + m_DamageUp * m_RecoverRadio);
}

}  // namespace GameLogic

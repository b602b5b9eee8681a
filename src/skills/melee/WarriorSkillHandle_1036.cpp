/*
 * Raises the damage of the owner's own skill hits by a share for each whole step of health lost.
 * InitSkill sets up the health source and the step size, UpdateSkillEffect the share per step, and
 * OnHitEnemy multiplies the damage packet in place.
 */
#include "src/skills/melee/WarriorSkillHandle_1036.h"

#include "src/skills/core/DamageData.h"

namespace GameLogic {

void WarriorSkillHandle_1036::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Health = std::make_unique<HealthRatio>();
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // A step of 0 would divide by zero: logged with the row, and the skill then has no effect.
    m_CostHealth = Skill == nullptr ? std::nullopt : CareerRunes::Divisor(*Skill, Skill->BaseRadio, "BaseRadio");
}

void WarriorSkillHandle_1036::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    std::optional<float> v = SkillValue(m_SkillLevel);
    m_DamageUp = v ? *v * 0.01f : 0.0f;
}

void WarriorSkillHandle_1036::Clear() {
    m_Health.reset();
    PassiveSkillHandleBase::Clear();
}

int WarriorSkillHandle_1036::Multiply() const {
    if (!m_Health || !m_Health->Received() || !m_CostHealth) return 0;
    // The cast drops the fraction: at a health ratio of 0.72 with a step of 10, the 28 percent
    // lost gives 2 steps.
    return static_cast<int>((1.0f - m_Health->Value()) * 100.0f / *m_CostHealth);
}

void WarriorSkillHandle_1036::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    if (data == nullptr || data->Damage <= Platform::LargeNumber::Zero() || data->SkillId <= 0 ||
        !SkillHit::IsOwnHit(m_Owner, data))
        return;
    const int steps = Multiply();
    if (steps != 0) data->Damage *= Platform::LargeNumber(1.0f + m_DamageUp * static_cast<float>(steps));
}

}  // namespace GameLogic

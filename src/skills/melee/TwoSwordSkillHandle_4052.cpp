/*
 * Turns two percentages of the skill row into a health threshold and a damage factor, which
 * OnHitEnemy applies to the role's own hits.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4052.h"

#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

void TwoSwordSkillHandle_4052::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_HealthRadio = Skill == nullptr ? 0.0f : Skill->BaseRadio * 0.01f;
}

void TwoSwordSkillHandle_4052::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    std::optional<float> value = Skill == nullptr ? std::nullopt : SkillValue(m_SkillLevel);
    m_DamageAdd = 1.0f + (value ? *value : 0.0f) * 0.01f;
}

void TwoSwordSkillHandle_4052::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (hurt == nullptr || !SkillHit::IsOwnHit(m_Owner, data) || data->Damage <= Platform::LargeNumber::Zero()) return;
    // The comparison is strict: with a BaseRadio of 70 and a value of 20, an enemy above 0.7
    // health takes 1.2 times the damage, one at the threshold the plain amount.
    if (hurt->HealthRadio() > Platform::LargeNumber(m_HealthRadio)) data->Damage *= Platform::LargeNumber(m_DamageAdd);
}

}  // namespace GameLogic

/*
 * Prepares two damage factors from the skill row and picks one for each of the role's own hits by
 * the type of the enemy.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4097.h"

#include "src/battle/interfaces/IBossEnemy.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

void TwoSwordSkillHandle_4097::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    // A BaseRadio of 30 leaves bosses 0.7 of the damage, while a value of 20 gives others 1.2.
    m_BossDamageReduce = 1.0f - Skill->BaseRadio * 0.01f;
    std::optional<float> value = SkillValue(m_SkillLevel);
    m_EnemyDamageUp = 1.0f + (value ? *value : 0.0f) * 0.01f;
}

void TwoSwordSkillHandle_4097::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (!SkillHit::IsOwnHit(m_Owner, data) || data->Damage <= Platform::LargeNumber::Zero()) return;
    // The cast yields null for a null enemy too, which then takes the factor for ordinary enemies.
    const bool boss = dynamic_cast<IBossEnemy*>(hurt) != nullptr;
    data->Damage *= Platform::LargeNumber(boss ? m_BossDamageReduce : m_EnemyDamageUp);
}

}  // namespace GameLogic

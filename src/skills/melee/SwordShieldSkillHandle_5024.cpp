/*
 * Rolls once more for a critical when the owner's plain, damaging hit lands on an enemy that
 * carries the fire buff.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5024.h"

#include "platform/core/Random.h"
#include "platform/framework/EntityManager.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

void SwordShieldSkillHandle_5024::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (hurt == nullptr || data == nullptr || m_Owner == nullptr || m_PlayerEntity == nullptr) return;
    if (data->Damage <= Platform::LargeNumber::Zero() || data->IsCritical || data->OwnerID != m_Owner->Id()) return;
    static constexpr BuffType Burning[] = {BuffType::Fire};
    if (!hurt->HasBuff(Burning)) return;
    std::optional<float> own = SkillValue(m_SkillLevel);
    if (!own) return;
    // Both numbers are percentages: 20 critical and an own value of 15 give 0.35. Hits already
    // critical were turned away above, so this code does not raise them a second time.
    const float chance = (m_PlayerEntity->GetPropertyState(PropertyType::Critical) + *own) * 0.01f;
    if (Platform::Random::Value() >= chance) return;
    data->IsCritical = true;
    data->Damage *= Platform::LargeNumber(1.0f + m_PlayerEntity->GetPropertyState(PropertyType::CriticalDamage) * 0.01f);
}

}  // namespace GameLogic

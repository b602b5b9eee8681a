/*
 * Intercepts hits on the role and rewrites their damage so that 1 health is left. Both timers are
 * set by a rescue and run down in SkillUpdate.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5037.h"

#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

// The timers are not clamped at 0. A rescue needs m_Time strictly below 0, so it also waits for
// the first update.
void SwordShieldSkillHandle_5037::SkillUpdate(float deltaTime) {
    m_Time -= deltaTime;
    m_Duration -= deltaTime;
}

void SwordShieldSkillHandle_5037::OnHitEnemy(IDamage* hurt, DamageData* data) {
    auto* career = dynamic_cast<RoleCareerBase*>(m_Player);
    if (Skill == nullptr || data == nullptr || career == nullptr || hurt == nullptr || hurt != m_PlayerEntity) return;
    const Platform::LargeNumber one(1.0);
    const Platform::LargeNumber health = career->RoleHealth();
    // What the role may lose and keep 1 health; never negative, so no hit turns into a heal.
    const Platform::LargeNumber spare = health > one ? health - one : Platform::LargeNumber::Zero();
    if (m_Time < 0.0f && health <= data->Damage) {
        m_Time = Skill->Cd;
        m_Duration = Skill->Duration;
        // The hit is emptied and the loss dealt directly: at 30 health, a hit of 50 costs 29.
        data->Damage = Platform::LargeNumber::Zero();
        if (spare > Platform::LargeNumber::Zero()) career->DoDamage(spare, false);
        return;
    }
    if (m_Duration > 0.0f) {
        const Platform::LargeNumber taken = data->Damage < spare ? data->Damage : spare;
        data->Damage = Platform::LargeNumber::Zero();
        if (taken > Platform::LargeNumber::Zero()) career->DoDamage(taken, false);
    }
}

}  // namespace GameLogic

/*
 * Watches hits on the role and answers those without damage with a buff. UpdateSkillEffect fills
 * the buff's value beforehand.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5052.h"

#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

void SwordShieldSkillHandle_5052::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void SwordShieldSkillHandle_5052::ClearEffect() {
    PassiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
}

void SwordShieldSkillHandle_5052::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    if (std::optional<float> own = SkillValue(m_SkillLevel)) (*m_BuffDatas)[Skill->BuffProperty] = *own;
}

void SwordShieldSkillHandle_5052::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (Skill == nullptr || data == nullptr || hurt == nullptr || hurt != m_PlayerEntity || !m_BuffDatas) return;
    // Tests the damage as it stands now, so it matters which reactions have already changed it. A
    // hit emptied by SwordShieldSkillHandle_5037 counts if that handler ran first.
    if (data->Damage > Platform::LargeNumber::Zero()) return;
    SkillHit::SelfBuff(m_PlayerEntity, *Skill, m_BuffDatas.get(), nullptr);
}

}  // namespace GameLogic

/*
 * Spends health to gain a timed attack buff and lets the ticks of that buff give health back.
 * InitSkill works out the ratios once and builds the heal as m_Action; SkillUpdate runs the
 * cooldown, pays the cost, writes the buff value into m_BuffDatas and attaches m_Action to the
 * buff it gets. The healing is thus driven by the buff, not by SkillUpdate.
 */
#include "src/skills/melee/WarriorSkillHandle_1112.h"

#include "src/skills/core/IRoleCareer.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* WarriorSkillHandle_1112::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void WarriorSkillHandle_1112::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_CostHealthRadio = Skill->BaseRadio * 0.01f;
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = 0.0f;
    // The level given at creation: no refresh changes it.
    std::optional<float> v = SkillValue(m_SkillLevel);
    m_Radio = v ? *v : 0.0f;
    // Over a whole buff the ticks heal 30 % of max health; a Duration of 0 is logged and heals nothing.
    std::optional<float> duration = CareerRunes::Divisor(*Skill, Skill->Duration, "Duration");
    m_RecoverHealthRadio = duration ? 0.3f / *duration : 0.0f;
    m_Action = [this, life = LifeToken()](IDamage*, int) {
        RoleCareerBase* career = Career();
        if (life.expired() || !IsEnable || career == nullptr || m_RecoverHealthRadio <= 0.0f) return;
        career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * m_RecoverHealthRadio), false, false);
    };
}

void WarriorSkillHandle_1112::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    RoleCareerBase* career = Career();
    if (Skill == nullptr || career == nullptr || m_PlayerEntity == nullptr) return;
    m_LeftTime -= deltaTime;
    // While one of these conditions holds the skill back, the timer keeps falling below 0, so the
    // payment comes on the first frame that allows it.
    if (m_LeftTime >= 0.0f || career->TargetEnemy() == nullptr || career->RoleHealth() <= Platform::LargeNumber(2.0))
        return;
    m_LeftTime = Skill->Cd;
    career->DoDamage(career->RoleHealth() * Platform::LargeNumber(m_CostHealthRadio), true);
    // Measured after the payment, so the cost itself feeds the buff: with 1000 max health, 500
    // left and a ratio of 0.1, a full payment of 50 makes this 550.
    const float missing = (Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth()).ToFloat();
    (*m_BuffDatas)[Skill->BuffProperty] = m_Radio * missing;
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration,
                                                        Skill->BuffFloor, nullptr, "Tex_Buff_Attack");
    if (buff != nullptr) buff->SetAction(1.0f, m_Action);
}

}  // namespace GameLogic

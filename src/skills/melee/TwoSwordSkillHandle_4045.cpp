/*
 * Buffs the role on cast and restores energy through the action attached to that buff. InitSkill
 * builds the action once as m_Callback, UpdateSkillEffect fills the buff table from the skill and
 * its runes, and CastSkill hands both to the new buff.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4045.h"

#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

void TwoSwordSkillHandle_4045::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    // The buff keeps a copy of the action, which may be called after this handler is gone.
    std::weak_ptr<const void> life = LifeToken();
    m_Callback = [this, life](IDamage* /*bearer*/, int floor) {
        if (life.expired() || !IsEnable || Skill == nullptr) return;
        // Energy grows with the buff's floor: floor 2 with a SkillNumber of 5 restores 10.
        if (auto* career = dynamic_cast<RoleCareerBase*>(m_Player))
            career->DoEnergyRecover(floor * Skill->SkillNumber, false, false);
    };
}

void TwoSwordSkillHandle_4045::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
}

void TwoSwordSkillHandle_4045::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // The skill's own value goes in first, so a rune that names the same property replaces it.
    if (std::optional<float> value = SkillValue(m_SkillLevel)) (*m_BuffDatas)[Skill->BuffProperty] = *value;
    m_Runes.ApplyValue(4046, RuneKind::Talent, [this](const DRSkill& row, float v) {
        (*m_BuffDatas)[row.BuffProperty] = v;
        // Nested, so the cooldown change needs rune 4046 too.
        m_Runes.ApplyValue(4047, RuneKind::Talent, [this](const DRSkill&, float cd) { m_CD = cd; });
    });
    m_Runes.ApplyValue(4092, RuneKind::Equipment,
                       [this](const DRSkill& row, float v) { (*m_BuffDatas)[row.BuffProperty] = v; });
}

bool TwoSwordSkillHandle_4045::SkillReady() {
    // The skill waits for a target although its buff goes to the role.
    return ActiveSkillHandleBase::SkillReady() && m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void TwoSwordSkillHandle_4045::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration,
                                                        Skill->BuffFloor, nullptr, Skill->SkillIcon);
    if (buff != nullptr) buff->SetAction(1.0f, m_Callback);
}

}  // namespace GameLogic

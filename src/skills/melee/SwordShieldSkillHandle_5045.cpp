/*
 * Gives the role a buff that regains energy while it lasts. UpdateSkillEffect sets the duration,
 * the energy per tick and the buff's properties; CastSkill then attaches the buff and its
 * repeating action, which reads the energy value again at each tick.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5045.h"

#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* SwordShieldSkillHandle_5045::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void SwordShieldSkillHandle_5045::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
}

void SwordShieldSkillHandle_5045::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
}

void SwordShieldSkillHandle_5045::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    m_Duration = Skill->Duration;
    std::optional<float> own = SkillValue(m_SkillLevel);
    // A level without a value regains nothing, instead of keeping the number of an earlier level.
    m_EnergyRecover = own ? static_cast<int>(*own) : 0;
    _5046Rune(5046);
    _5047Rune(5047);
    _5089Rune(5089);
    SendSkillUpdateEffect();
}

bool SwordShieldSkillHandle_5045::SkillReady() {
    // Needs a target although the buff goes to the role itself.
    return ActiveSkillHandleBase::SkillReady() && m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void SwordShieldSkillHandle_5045::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr || !m_BuffDatas) return;
    ActiveSkillHandleBase::CastSkill();
    if (!IsEnable) return;
    BuffHandleBase* buff = m_PlayerEntity->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), m_Duration,
                                                        Skill->BuffFloor, this, std::string());
    // No buff may come back, and then there is nothing to hang the action or the effect on.
    if (buff == nullptr) return;
    // Every second of the buff regains energy by its floor.
    buff->SetAction(1.0f, [this](IDamage*, int floor) {
        // A floor of 3 and an m_EnergyRecover of 5 regain 15. The career is looked up at each
        // tick, so a missing one just skips it. The action holds this handle's pointer, so the
        // handle must live as long as the action can run.
        if (RoleCareerBase* career = Career()) career->DoEnergyRecover(floor * m_EnergyRecover, false, false);
    });
    buff->ShowBuffEffect(Skill->SkillEntity, true, {0.0f, 0.7f}, true);
}

// The value replaces the row's duration; it is not added to it.
void SwordShieldSkillHandle_5045::_5046Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_Duration = *v;
    });
}

void SwordShieldSkillHandle_5045::_5047Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
    });
}

// Runs after 5047, so if both name the same property, this value replaces the other.
void SwordShieldSkillHandle_5045::_5089Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
    });
}

}  // namespace GameLogic

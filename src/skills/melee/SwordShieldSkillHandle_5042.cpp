/*
 * Pulls nearby enemies towards the role for a short time and puts a debuff on them.
 * UpdateSkillEffect prepares the range, the debuff and the rune extras; CastSkill finds the
 * targets and hands them to m_Enemies, and SkillUpdate moves that pull forward frame by frame. A
 * cast therefore only starts the movement, and the updates after it carry it out.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5042.h"

#include <span>

#include "src/battle/EffectEntities.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* SwordShieldSkillHandle_5042::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void SwordShieldSkillHandle_5042::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    m_5088Buff.clear();
    m_Enemies.Clear();
}

void SwordShieldSkillHandle_5042::Clear() {
    ActiveSkillHandleBase::Clear();
    m_Enemies.Clear();
    m_5088Buff.clear();
}

// m_CheckRange and m_AttackRange are not reset here, since UpdateSkillEffect overwrites both from
// the skill's row.
void SwordShieldSkillHandle_5042::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    m_RecoverEnergy = 0;
    if (m_BuffDatas) m_BuffDatas->clear();
    m_5088Buff.clear();
    m_5088Skill = nullptr;
}

void SwordShieldSkillHandle_5042::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    m_CheckRange = Skill->Range;
    // Holds the square of the range, so 4 is stored as 16; both fields must change together, as
    // they do in _5043Rune.
    m_AttackRange = Skill->Range * Skill->Range;
    // The debuff lowers the pulled enemies' property by the skill's value.
    if (std::optional<float> v = SkillValue(m_SkillLevel)) (*m_BuffDatas)[Skill->BuffProperty] = -*v;
    _5043Rune(5043);
    _5044Rune(5044);
    _5088Rune(5088);
    SendSkillUpdateEffect();
}

void SwordShieldSkillHandle_5042::CastSkill() {
    RoleCareerBase* career = Career();
    if (Skill == nullptr || career == nullptr || m_PlayerEntity == nullptr || m_Owner == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    if (!IsEnable) return;
    // A new cast drops the enemies of the last pull before it starts its own, so the two groups
    // never mix.
    m_Enemies.Clear();
    m_Enemies.Start(Duration);
    const int found = RoleCareerBase::QueryDamages(career->ShootPosition(), m_CheckRange,
                                                   Constant::Layer::EnemyLayerMask, std::span<IDamage*>(m_Hits));
    for (int i = found - 1; i >= 0; --i) {
        IDamage* enemy = m_Hits[static_cast<size_t>(i)];
        // Skipped entries get neither the debuff nor the pull.
        if (enemy == nullptr || enemy->IsDead() || dynamic_cast<IBossEnemy*>(enemy) != nullptr) continue;
        enemy->AddBuffState(Skill->Id, BuffType::None, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, nullptr,
                            std::string());
        m_Enemies.Add(enemy);
    }
    // Paid once per cast, however many enemies were found; the amount is 0 unless rune 5044 has
    // set it.
    career->DoEnergyRecover(m_RecoverEnergy, false, false);
    Platform::Forget(VFXBuffEntityData::Create(m_Owner->Id(), Skill->SkillEntity, true, {0.0f, 0.5f}, true),
                     "SwordShieldSkillHandle_5042.Show");
    // Both are filled by rune 5088 alone, so without it the role gets no buff.
    if (!m_5088Buff.empty() && m_5088Skill != nullptr)
        m_PlayerEntity->AddBuffState(m_5088Skill->Id, BuffType::None, &m_5088Buff, m_5088Skill->Duration,
                                     m_5088Skill->BuffFloor, nullptr, "Tex_Buff_DamageReduce");
}

void SwordShieldSkillHandle_5042::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    RoleCareerBase* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr) return;
    // Takes the role's position anew each time, so the pull follows a role that moves. IsEnable is
    // not tested here, and the role's death is passed on as a flag.
    m_Enemies.Update(deltaTime, SkillHit::PositionOf(m_PlayerEntity->Trans()), Duration, career->IsDead);
}

// Replaces the skill's own range instead of adding to it, which is why it must run after the row
// has been read.
void SwordShieldSkillHandle_5042::_5043Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        m_CheckRange = rune.Row->Range;
        m_AttackRange = rune.Row->Range * rune.Row->Range;
    });
}

void SwordShieldSkillHandle_5042::_5044Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        // The fraction is cut off: 12.8 regains 12.
        if (std::optional<float> v = CareerRunes::Value(rune)) m_RecoverEnergy = static_cast<int>(*v);
    });
}

void SwordShieldSkillHandle_5042::_5088Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5088Skill = rune.Row;
        m_5088Buff[rune.Row->BuffProperty] = *v;
    });
}

}  // namespace GameLogic

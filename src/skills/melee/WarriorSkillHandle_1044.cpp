/*
 * Gives the role a timed buff whose duration and properties are gathered by UpdateSkillEffect and
 * handed over by CastSkill. The handle keeps its own countdown in m_LeftTime, which tells
 * OnHitEnemy whether the buff should still be running. Health events maintain a flag that chooses
 * between the two effects of rune 1090: multiplied hits, or a heal in the buff's periodic action.
 */
#include "src/skills/melee/WarriorSkillHandle_1044.h"

#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* WarriorSkillHandle_1044::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void WarriorSkillHandle_1044::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Listener.Listen(true);
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_BuffDatas = std::make_unique<BuffValues>();
    // Negative from the start, so no hit is multiplied before the first cast.
    m_LeftTime = -1.0f;
}

void WarriorSkillHandle_1044::Clear() {
    m_Listener.Listen(false);
    ActiveSkillHandleBase::Clear();
}

void WarriorSkillHandle_1044::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
    m_EnergyRecover = 0;
    m_1090Value = 0;
    m_1090Health = 0.0f;
}

void WarriorSkillHandle_1044::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    // The row's duration comes first, because _1045Rune replaces it.
    m_Duration = Skill->Duration;
    if (std::optional<float> v = SkillValue(m_SkillLevel)) (*m_BuffDatas)[Skill->BuffProperty] = *v;
    _1045Rune(1045);
    _1090Rune(1090);
}

bool WarriorSkillHandle_1044::SkillReady() {
    // Only with a target, even when the skill has no range.
    return ActiveSkillHandleBase::SkillReady() && m_Player != nullptr && m_Player->TargetEnemy() != nullptr;
}

void WarriorSkillHandle_1044::CastSkill() {
    RoleCareerBase* career = Career();
    if (Skill == nullptr || career == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    BuffHandleBase* buff = career->AddBuff(Skill->Id, BuffType::None, m_BuffDatas.get(), m_Duration, Skill->BuffFloor,
                                           nullptr, Skill->SkillIcon);
    if (buff != nullptr) {
        // ClearEffect leaves an earlier callback in place, so the energy amount decides whether it
        // is used. The heal of rune 1090 sits in the same callback and therefore needs rune 1046
        // as well.
        if (m_EnergyRecover > 0) buff->SetAction(1.0f, m_Callback);
        buff->ShowBuffEffect(Skill->SkillEntity, true, {0.0f, 1.0f}, true);
    }
    m_LeftTime = m_Duration;
}

void WarriorSkillHandle_1044::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    // Runs on below zero while idle; OnHitEnemy only asks whether it is above zero.
    m_LeftTime -= deltaTime;
}

void WarriorSkillHandle_1044::OnRoleHealthChange(float radio) {
    // The comparison is strict: with a threshold of 0.5, a ratio of exactly 0.5 still multiplies
    // hits and does not heal.
    if (m_1090Value > 0) m_IsRecoverHealth = radio < m_1090Health;
}

void WarriorSkillHandle_1044::OnHitEnemy(IDamage* /*hurt*/, DamageData* data) {
    // Every own hit while the buff lasts and the role is at or above the threshold, as written: it
    // follows the last health event, so before the first one hits are multiplied too.
    if (m_LeftTime <= 0.0f || m_1090Value <= 0 || m_IsRecoverHealth || !SkillHit::IsOwnHit(m_Owner, data)) return;
    data->Damage *= Platform::LargeNumber(static_cast<double>(m_1090Value));
}

void WarriorSkillHandle_1044::_1045Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_Duration = *v;
        // Rune 1046 is reached only through 1045, so it gives nothing on its own.
        _1046Rune(1046);
    });
}

void WarriorSkillHandle_1044::_1046Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        (*m_BuffDatas)[rune.Row->BuffProperty] = rune.Row->BaseRadio;
        m_EnergyRecover = static_cast<int>(*v);
        m_Callback = [this, life = LifeToken()](IDamage*, int floor) {
            RoleCareerBase* career = Career();
            if (life.expired() || !IsEnable || career == nullptr) return;
            if (m_1090Value > 0 && m_IsRecoverHealth) {
                // The rune's number is used here as a percentage of the missing health: at 400 of
                // 1000 health, a value of 3 heals 18. It is read at each tick, so it does not
                // matter that _1090Rune runs after this callback is made.
                const Platform::LargeNumber missing = Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth();
                career->DoHealthRecover(missing * Platform::LargeNumber(m_1090Value * 0.01), false, false);
            }
            // Energy grows with the buff's floor: 5 per tick at floor 2 gives 10.
            career->DoEnergyRecover(floor * m_EnergyRecover, false, false);
        };
    });
}

void WarriorSkillHandle_1044::_1090Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1090Health = rune.Row->BaseRadio * 0.01f;
        // One number serves both effects, as a whole damage factor in OnHitEnemy and as a heal
        // percentage in the callback. The cast drops any fraction.
        m_1090Value = static_cast<int>(*v);
    });
}

}  // namespace GameLogic

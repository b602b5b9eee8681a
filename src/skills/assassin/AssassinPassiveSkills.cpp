/*
 * Changes hits, health and energy in answer to events and elapsed time. Damage passives multiply
 * the amount in the DamageData they are handed, so several of them compound on one hit, and they
 * use OwnHit to filter it. Percent values are turned into fractions during init or refresh, and
 * Equipment callbacks then adjust some of them. Handlers on the event bus are switched on in
 * InitSkill and off in Clear, and they check IsEnable before acting.
 */
#include "src/skills/assassin/AssassinPassiveSkills.h"

#include "src/battle/EnemyEntity.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
Platform::LargeNumber Factor(float f) { return Platform::LargeNumber(f); }
}  // namespace

// ---- 9025: the first hit on each enemy ----

void AssassinSkillHandle_9025::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_DieListener.On();
    m_Hits.Clear();
}

void AssassinSkillHandle_9025::Clear() {
    m_DieListener.Off();
    RangedPassiveSkill::Clear();
    m_Hits.Clear();
}

// Computed from Value again each time, so the rune's factor does not pile up. A value of 50 with a
// factor of 2 gives 1.0, which doubles the first hit.
void AssassinSkillHandle_9025::Refresh() {
    m_DamageRadio = Value() * 0.01f;
    m_Runes.Equipment(9120, [this](const Rune& rune) { m_DamageRadio *= RangedRunes::Value(rune); });
}

void AssassinSkillHandle_9025::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // A dodged hit uses the bonus up too; follow-ups and ticks (-1) never get it.
    if (data == nullptr || data->SkillId <= 0 || !OwnHit(data) || hurt == nullptr) return;
    // The bonus is given only if the enemy could be entered in the table; otherwise it could be
    // handed out again on every hit.
    if (m_Hits.Find(hurt) != nullptr || m_Hits.Get(hurt, true) == nullptr) return;
    data->Damage *= Factor(1.0f + m_DamageRadio);
}

void AssassinSkillHandle_9025::OnEnemyDie(EnemyEntity*, int, int) {
    // One death empties the whole table, so the surviving enemies can each take the bonus again.
    if (IsEnable) m_Hits.Clear();
}

// ---- 9037: self-wound and frenzy ----

void AssassinSkillHandle_9037::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    // The countdown starts full, so the first wound comes one Cd after init and not at once.
    m_Interval = Skill->Cd;
    m_HealthDamage = Skill->BaseRadio * 0.01f;
}

void AssassinSkillHandle_9037::ClearEffect() {
    RangedPassiveSkill::ClearEffect();
    // Refresh writes this only under rune 9135, so without the zero here an earlier amount would
    // stay.
    m_EnergyRecover = 0;
}

void AssassinSkillHandle_9037::Refresh() {
    m_DamageUp = Value() * 0.01f;
    m_Runes.Equipment(9135, [this](const Rune& rune) {
        m_DamageUp *= RangedRunes::Value(rune);  // a plain factor
        m_EnergyRecover = rune.Row->SkillNumber;
    });
}

void AssassinSkillHandle_9037::SkillUpdate(float deltaTime) {
    RoleCareerBase* career = Career();
    if (!IsEnable || Skill == nullptr || career == nullptr) return;
    // The end of a frenzy is settled before a new one can begin, so both may fall in the same
    // update. If Duration is longer than Cd, the window can be renewed before it ends, and the
    // recovery is then put off.
    if (m_LeftTime > 0.0f) {
        m_LeftTime -= deltaTime;
        if (m_LeftTime <= 0.0f) {
            career->DoEnergyRecover(m_EnergyRecover, false, false);
            // The heal is a share of maximum health, the wound below a share of current health.
            // With a BaseRadio of 10, a role at 600 of 1000 is dealt 60 and later healed by 1000 *
            // 0.1 * 0.5 = 50.
            career->DoHealthRecover(Factor(career->RoleMaxHealth * m_HealthDamage * EndHeal), false, false);
        }
    }
    m_Interval -= deltaTime;
    if (m_Interval >= 0.0f) return;
    m_LeftTime = Skill->Duration;
    m_Interval = Skill->Cd;
    // A share of the current health: it never kills while the share is below 1.
    career->DoDamage(career->RoleHealth() * Factor(m_HealthDamage), false);
}

void AssassinSkillHandle_9037::OnHitEnemy(IDamage*, DamageData* data) {
    if (m_LeftTime > 0.0f && OwnHit(data)) data->Damage *= Factor(1.0f + m_DamageUp);
}

// ---- 9039: more critical damage ----

void AssassinSkillHandle_9039::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill != nullptr) m_Radio = Skill->BaseRadio * 0.01f;
}

void AssassinSkillHandle_9039::Refresh() {
    m_DamageUp = Value() * 0.01f;
    m_Runes.Equipment(9126, [this](const Rune& rune) {
        // Replaces the chance, while the next line scales the bonus: a value of 20 with a factor
        // of 1.5 gives 0.3.
        m_Radio = rune.Row->BaseRadio * 0.01f;
        m_DamageUp *= RangedRunes::Value(rune);  // a plain factor
    });
}

void AssassinSkillHandle_9039::OnHitEnemy(IDamage*, DamageData* data) {
    if (data == nullptr || !data->IsCritical || data->IsBuffDamage || !OwnHit(data)) return;
    // The roll comes last, so only critical, direct hits of the role use one up.
    if (RangedHit::Roll(m_Radio)) data->Damage *= Factor(1.0f + m_DamageUp);
}

// ---- 9057: a heal per energy spent ----

void AssassinSkillHandle_9057::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_CostListener.On();
    RangedPassiveSkill::InitSkill(owner, skillId, level);
}

void AssassinSkillHandle_9057::Clear() {
    m_CostListener.Off();
    RangedPassiveSkill::Clear();
}

void AssassinSkillHandle_9057::Refresh() { m_Recover = Value() * 0.01f; }

void AssassinSkillHandle_9057::OnCostEnergy(float value) {
    RoleCareerBase* career = Career();
    if (!IsEnable || Skill == nullptr || career == nullptr) return;
    m_CostNumber += value;
    // The sum must exceed the limit. With a limit of 100, spending 60 and 40 heals nothing, and
    // the next point spent does. One large cost gives a single heal.
    if (m_CostNumber <= static_cast<float>(Skill->SkillNumber)) return;
    m_CostNumber = 0.0f;  // the excess is dropped
    career->DoHealthRecover(Factor(m_Recover * career->RoleMaxHealth), false, false);
}

// ---- 9136: a damage window every few casts ----

void AssassinSkillHandle_9136::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_CastListener.On();
    // Stored as the whole factor, so OnHitEnemy multiplies by it without adding 1.
    m_DamageUp = 1.0f + Value() * 0.01f;
    m_MaxNumber = Skill->SkillNumber;
}

void AssassinSkillHandle_9136::Clear() {
    m_CastListener.Off();
    RangedPassiveSkill::Clear();
}

void AssassinSkillHandle_9136::SkillUpdate(float deltaTime) { m_Duration -= deltaTime; }

void AssassinSkillHandle_9136::OnSkillCast(ActiveSkillHandleBase* handle) {
    if (!IsEnable || Skill == nullptr || handle == nullptr || handle->Skill == nullptr) return;
    if (handle->Skill->SkillGroup <= 0) return;  // basic attacks are no casts here
    // With a limit of 3, the third cast opens the window and the count starts again. Casts go on
    // counting while a window is open, and reopening sets the time back to full.
    if (++m_CastNumber < m_MaxNumber) return;
    m_CastNumber = 0;
    m_Duration = Skill->Duration;
}

void AssassinSkillHandle_9136::OnHitEnemy(IDamage*, DamageData* data) {
    // Hits without positive damage are left as they are.
    if (m_Duration > 0.0f && OwnHit(data) && data->Damage > Platform::LargeNumber::Zero())
        data->Damage *= Factor(m_DamageUp);
}

// ---- 9151: the step cycle ----

void AssassinSkillHandle_9151::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    m_DamageUp = Value() * 0.01f;
}

void AssassinSkillHandle_9151::OnHitEnemy(IDamage*, DamageData* data) {
    if (Skill == nullptr || !OwnHit(data) || data->Damage <= Platform::LargeNumber::Zero()) return;
    // One counter serves all enemies. With a value of 10 and a SkillNumber of 3, hits deal x1,
    // x1.1, x1.2, x1.3 and then x1 again, a cycle of SkillNumber + 1 hits. Hits without damage do
    // not advance it.
    data->Damage *= Factor(1.0f + m_Number * m_DamageUp);
    m_Number += 1.0f;
    if (m_Number > static_cast<float>(Skill->SkillNumber)) m_Number = 0.0f;
}

// ---- 9154: damage that grows per cast of a skill ----

void AssassinSkillHandle_9154::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedPassiveSkill::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_CastListener.On();
    m_DamageUp = Value() * 0.01f;
}

void AssassinSkillHandle_9154::Clear() {
    m_CastListener.Off();
    RangedPassiveSkill::Clear();
}

int AssassinSkillHandle_9154::Casts(int skillId) const {
    // A lookup with find, so asking about a skill never cast adds no entry to the map.
    auto it = m_SkillData.find(skillId);
    return it == m_SkillData.end() ? 0 : it->second;
}

void AssassinSkillHandle_9154::OnSkillCast(ActiveSkillHandleBase* handle) {
    if (!IsEnable || Skill == nullptr || handle == nullptr || handle->Skill == nullptr) return;
    const int group = handle->Skill->SkillGroup;
    if (group != 1 && group != 2) return;
    // Takes the count before this cast, so the first cast earns nothing. With a value of 2, the
    // third cast passes 2 * 0.02 = 0.04, the full total and not just the increase.
    const int n = m_SkillData[handle->Skill->Id]++;
    // Sent by the base cast before the handle computes its damage: this cast already deals it.
    handle->SetExtraDamageUp(Skill->Id, static_cast<float>(n) * m_DamageUp);
}

}  // namespace GameLogic

/*
 * Turns the runes of the sword-and-shield basic attack into settings on the career and into
 * actions kept for later. UpdateSkillEffect runs the rune methods in a fixed order; they write
 * bullet, range and damage type to the career, or store callbacks. CastSkill then uses the stored
 * cast action, buff values and stacks at an attack, and OnHitEnemy runs the stored hit actions
 * when a basic attack lands. ClearEffect takes career settings and callbacks back to their
 * defaults, so that runes build on a known state.
 */
#include "src/skills/melee/SwordShieldBaseSkillHandle.h"

#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

// Null when the player is missing or is a different career, so callers test the result before they
// use it.
SwordShieldCareer* SwordShieldBaseSkillHandle::Career() const { return dynamic_cast<SwordShieldCareer*>(m_Player); }

void SwordShieldBaseSkillHandle::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Hook.Init(*this, owner, skillId, level, m_BuffDatas);
}

// Career settings go back to plain melee values here because the runes overwrite them in place.
// The stack count and its timer are not touched: only the bonus per stack becomes zero, until the
// 5209 rune sets it again.
void SwordShieldBaseSkillHandle::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (SwordShieldCareer* career = Career()) {
        BasicAttackHook::ResetCareer(*career);
        career->BulletDuration = 0.15f;
        career->DamageType = PropertyType::MeleeDamage;
    }
    m_CastAction = nullptr;
    m_Runes.ClearHitActions();
    if (m_BuffDatas) m_BuffDatas->clear();
    m_HitDamageBuffAction = nullptr;
    m_5005SKill = nullptr;
    m_5209Skill = nullptr;
    m_5209Damage = m_BurnDamage = 0.0f;
}

void SwordShieldBaseSkillHandle::Clear() { m_Hook.Release(*this, Career()); }

// The order of the rune calls matters, since several write the same setting and the last one wins.
// If 5001 and 5002 both apply, the heal of 5002 stays; if 5070 and 5008 both set the bullet
// number, that of 5008 stays. The update is announced last, when the runes have been applied.
void SwordShieldBaseSkillHandle::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    if (const DRCareer* row = SkillHit::RoleCareerRow()) m_CD = row->AttackCd;
    if (SwordShieldCareer* career = Career()) career->BasicAttackSkillId = Skill->Id;
    ThumpRune(5001);
    VerdictRune(5002);
    FlameSlashRune(5003);
    FreelyRune(5004);
    SlashRune(5005);
    TrialRune(5006);
    BurnRune(5007);
    AshRune(5008);
    _5209Rune(5209);
    SendSkillUpdateEffect();
}

void SwordShieldBaseSkillHandle::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    // The timer is set anew at each attack that has the 5209 bonus. Once it runs below zero the
    // stacks drop all at once, not one by one.
    m_5209Time -= deltaTime;
    if (m_5209Time < 0.0f) m_5209Floor = 0;
}

void SwordShieldBaseSkillHandle::CastSkill() {
    SwordShieldCareer* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // The bonus is worked out before the stack is raised, so an attack gains only from those
    // before it. With 0.1 per stack and a BuffFloor of 3, attacks in a row get factors 1.0, 1.1,
    // 1.2, 1.3 and then stay at 1.3.
    career->BasicAttackAdd = AttackAdd() * (1.0f + m_5209Damage * static_cast<float>(m_5209Floor));
    if (m_5209Damage > 0.0f && m_5209Skill != nullptr) {
        if (m_5209Floor < m_5209Skill->BuffFloor) ++m_5209Floor;
        m_5209Time = m_5209Skill->Duration;
    }
    if (m_CastAction) m_CastAction();
    // Needs both a property value and the 5005 row, which SlashRune sets together.
    if (!m_BuffDatas->empty() && m_5005SKill != nullptr)
        m_PlayerEntity->AddBuffState(m_5005SKill->Id, BuffType::None, m_BuffDatas.get(), m_5005SKill->Duration,
                                     m_5005SKill->BuffFloor, this, m_5005SKill->SkillEntity);
    // The cast drops the fraction: a share of 0.05 of 30 energy is 1.5 and gives 1. A result below
    // one point gives nothing.
    const int energy = static_cast<int>(m_EnergyRecover * static_cast<float>(career->MaxEnergy));
    if (energy != 0) career->DoEnergyRecover(energy, false, false);
}

void SwordShieldBaseSkillHandle::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Hits that do not count as basic attacks are left out, so damage from other sources does not
    // set off marks, burns or the critical bonus.
    if (SkillHit::IsBasicAttackHit(Career(), data)) m_Runes.RunHitActions(hurt, data);
}

// The heal is a share of the missing health, read at the moment of the attack. With BaseRadio 20,
// a maximum of 1000 and 400 left, it is 600 * 0.2 = 120; at full health it is zero.
void SwordShieldBaseSkillHandle::ThumpRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        const float share = rune.Row->BaseRadio / 100.0f;
        m_CastAction = [this, share] {
            SwordShieldCareer* career = Career();
            if (career == nullptr) return;
            const Platform::LargeNumber missing = Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth();
            career->DoHealthRecover(missing * Platform::LargeNumber(share), false, false);
        };
    });
}

// Without a value or a bullet number nothing is changed. The heal differs from that of 5001 in
// being a share of maximum health, and it takes over the single m_CastAction slot.
void SwordShieldBaseSkillHandle::VerdictRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        std::optional<int> bullet = CareerRunes::EntityNumber(*rune.Row);
        if (!v || !bullet) return;
        UpdateAttackAdd(*v);
        if (SwordShieldCareer* career = Career()) career->SetBulletId(*bullet);
        const float share = rune.Row->BaseRadio / 100.0f;
        m_CastAction = [this, share] {
            if (SwordShieldCareer* career = Career())
                career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * share), false, false);
        };
        // Must come before the 5072 call, which may set the share again. Otherwise an energy share
        // from equipment no longer worn would remain.
        m_EnergyRecover = 0.0f;
        _5072Rune(5072);
    });
}

void SwordShieldBaseSkillHandle::_5072Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment,
                  [this](const Rune& rune) { m_EnergyRecover = rune.Row->BaseRadio / 100.0f; });
}

void SwordShieldBaseSkillHandle::FlameSlashRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        std::optional<int> bullet = CareerRunes::EntityNumber(*rune.Row);
        if (!v || !bullet) return;
        UpdateAttackAdd(*v);
        if (SwordShieldCareer* career = Career()) {
            career->SetBulletId(*bullet);
            career->DamageType = PropertyType::RangeDamage;
            career->BulletDuration = rune.Row->Duration;
            career->SetAttackRange(rune.Row->Range);
        }
        // Applied from inside the talent, so the 5073 equipment has no effect without 5003.
        _5073Rune(5073);
    });
}

void SwordShieldBaseSkillHandle::_5073Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // Content gives values of at least 100: a factor, not a bonus.
        const float factor = *v / 100.0f;
        // Changes the damage data in place, for critical hits on a burning target only. A value of
        // 150 gives the factor 1.5.
        m_Runes.AddHitAction(rune.Row->Id, [factor](IDamage* hurt, DamageData* data) {
            static constexpr BuffType Burning[] = {BuffType::Fire};
            if (data->IsCritical && hurt->HasBuff(Burning)) data->Damage *= Platform::LargeNumber(factor);
        });
    });
}

void SwordShieldBaseSkillHandle::FreelyRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        // Same settings as 5003 but no bullet id. If both apply, the duration and range of 5004
        // replace those of 5003, while its bullet stays.
        if (SwordShieldCareer* career = Career()) {
            career->DamageType = PropertyType::RangeDamage;
            career->BulletDuration = rune.Row->Duration;
            career->SetAttackRange(rune.Row->Range);
        }
        _5070Rune(5070);
    });
}

void SwordShieldBaseSkillHandle::_5070Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // The value counts extra bullets on top of the usual one: 2 gives 3.
        if (SwordShieldCareer* career = Career()) career->SetBulletNumber(static_cast<int>(*v + 1.0f));
    });
}

// Only stores the buff; CastSkill puts it on the player at each attack.
void SwordShieldBaseSkillHandle::SlashRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
        m_5005SKill = rune.Row;
    });
}

void SwordShieldBaseSkillHandle::TrialRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        const DRSkill* row = rune.Row;
        // The row is kept by pointer and read at later hits, so it must outlive the stored action.
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            // The value at the rune's level when the hit lands.
            std::optional<Rune> now = CareerRunes::Find(row->Id, RuneKind::Talent);
            std::optional<float> v = now ? CareerRunes::Value(*now) : std::nullopt;
            if (!v || hurt->IsDead()) return;
            BuffHandleBase* buff =
                hurt->AddBuffState(row->Id, BuffType::None, nullptr, row->Duration, row->BuffFloor, this, row->SkillIcon);
            if (buff != nullptr) buff->SetDamageUpValue(*v / 100.0f, PropertyType::None);
        });
    });
}

void SwordShieldBaseSkillHandle::BurnRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_BurnDamage = *v / 100.0f;
        // The action reads m_BurnDamage through this when it ticks, not when the rune is applied,
        // so a later change of the field reaches it.
        m_HitDamageBuffAction = [this](IDamage* bearer, int floor) {
            SkillHit::Tick(m_PlayerEntity, bearer, m_BurnDamage, floor, PropertyType::FireDamage,
                           PropertyType::FireDamageUp);
        };
        const DRSkill* row = rune.Row;
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            SkillHit::OverTime(hurt, *row, BuffType::Fire, this, m_HitDamageBuffAction);
        });
    });
}

void SwordShieldBaseSkillHandle::AshRune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // The roles of the two numbers are swapped here: BaseRadio is the attack bonus and the
        // rune's value is the number of bullets.
        UpdateAttackAdd(rune.Row->BaseRadio);
        if (SwordShieldCareer* career = Career()) {
            career->SetBulletNumber(static_cast<int>(*v));
            career->SetBulletAngle(rune.Row->AoeAngle);
        }
    });
}

void SwordShieldBaseSkillHandle::_5209Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // The first value whatever the equipment level.
        std::optional<float> v = CareerRunes::Value(*rune.Row, 1);
        if (!v) return;
        m_5209Skill = rune.Row;
        m_5209Damage = *v / 100.0f;
    });
}

}  // namespace GameLogic

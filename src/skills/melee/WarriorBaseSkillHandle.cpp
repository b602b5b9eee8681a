/*
 * Configures the warrior career's basic attack from a tree of runes and adds effects at each cast
 * and hit. UpdateSkillEffect tries the roots 1001, 1002 and 1003, and each root tries its own
 * children only after it has applied with a value. The runes write into the career, the shared
 * buff values and a list of hit actions. CastSkill then uses the stored numbers, OnHitEnemy runs
 * the hit actions, and ClearEffect takes it all back.
 */
#include "src/skills/melee/WarriorBaseSkillHandle.h"

#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

WarriorCareer* WarriorBaseSkillHandle::Career() const { return dynamic_cast<WarriorCareer*>(m_Player); }

void WarriorBaseSkillHandle::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Hook.Init(*this, owner, skillId, level, m_BuffDatas);
}

// Puts the career and the rune fields back to their unruned state, so that a rune no longer held
// leaves nothing behind. A zero ratio or a null row means that the effect is off, which is what
// CastSkill tests.
void WarriorBaseSkillHandle::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (WarriorCareer* career = Career()) {
        BasicAttackHook::ResetCareer(*career);
        career->DamageType = PropertyType::PhysicalDamage;
        career->AssetName = Skill == nullptr ? std::string("Anim_Warrior_Attack") : Skill->SkillEntity;
        career->HealtDamageAddRadio = 0.0f;
        career->MoveToTargetPos = false;
    }
    m_Runes.ClearHitActions();
    // The hit actions are dropped together with the values and rows they read, so none of them
    // runs on cleared numbers.
    if (m_BuffDatas) m_BuffDatas->clear();
    m_HitDamageBuffAction = nullptr;
    m_1004Skill = nullptr;
    m_HealthRecover = m_BloodDamage = m_1007DamageUp = m_1065DamageUp = m_1066Damage = m_1067Damage = 0.0f;
}

void WarriorBaseSkillHandle::Clear() { m_Hook.Release(*this, Career()); }

// The order of the roots matters where they write the same career field: if both 1001 and 1003
// apply, the damage type and asset of 1003 stay.
void WarriorBaseSkillHandle::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    if (WarriorCareer* career = Career()) career->BasicAttackSkillId = Skill->Id;
    _1001Rune(1001);
    _1002Rune(1002);
    _1003Rune(1003);
    // Sent last, so that whoever reacts to the refresh finds the runes already applied.
    SendSkillUpdateEffect();
}

void WarriorBaseSkillHandle::CastSkill() {
    WarriorCareer* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    ++m_1066Number;
    // Written afresh at each cast, so the bonus of a third cast does not carry over to the next
    // one.
    career->BasicAttackAdd = AttackAdd();
    // Casts are counted even without rune 1066. With an attack ratio of 1.5 and a 1066 value of 2,
    // two casts use 1.5, the third uses 3.0, and the count starts again.
    if (m_1066Number > 2) {
        m_1066Number = 0;
        if (m_1066Damage > 0.0f) career->BasicAttackAdd *= m_1066Damage;
    }
    if (m_1004Skill != nullptr) SkillHit::SelfBuff(m_PlayerEntity, *m_1004Skill, m_BuffDatas.get(), this);
    // The heal is a share of maximum health: a ratio of 0.03 with 1000 health gives back 30.
    if (m_HealthRecover > 0.0f)
        career->DoHealthRecover(Platform::LargeNumber(m_HealthRecover * career->RoleMaxHealth), false, false);
}

void WarriorBaseSkillHandle::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // Hits of the role's other skills are filtered out here, so the hit actions need no such check
    // of their own.
    if (SkillHit::IsBasicAttackHit(Career(), data)) m_Runes.RunHitActions(hurt, data);
}

// Changes the attack's ratio, asset, damage type and range, then opens the way to 1004 and 1065.
// Without a value nothing is changed and the children are not tried.
void WarriorBaseSkillHandle::_1001Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        if (WarriorCareer* career = Career()) {
            career->AssetName = rune.Row->SkillEntity;
            career->DamageType = rune.Row->DamageType;
            career->SetAttackRange(rune.Row->Range);
        }
        _1004Rune(1004);
        _1065Rune(1065);
    });
}

// Raises the attack ratio at once by BaseRadio, while the value itself goes into the buff values.
// Keeping the row is what makes CastSkill put the buff on the role.
void WarriorBaseSkillHandle::_1004Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(rune.Row->BaseRadio);
        (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
        m_1004Skill = rune.Row;
    });
}

void WarriorBaseSkillHandle::_1065Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1065DamageUp = *v / 100.0f;
        const DRSkill* row = rune.Row;
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData* data) {
            BuffHandleBase* borne = nullptr;
            // The floors are read before this hit adds its own, so the first hit on a fresh enemy
            // gains nothing. With a value of 10 and two floors already borne the factor is 1.2.
            if (hurt->TryGetBuff(row->Id, borne) && borne != nullptr)
                data->Damage *= Platform::LargeNumber(1.0f + m_1065DamageUp * static_cast<float>(borne->BuffFloor()));
            // Added after the damage is scaled; swapping the two steps would let a hit profit from
            // its own floor.
            hurt->AddBuffState(row->Id, BuffType::None, nullptr, row->Duration, row->BuffFloor, nullptr, row->SkillIcon);
        });
    });
}

// One row feeds two effects: BaseRadio becomes the heal at each cast, and the value becomes the
// career's health damage ratio. Both are percentages, so 3 is stored as 0.03.
void WarriorBaseSkillHandle::_1002Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_HealthRecover = rune.Row->BaseRadio / 100.0f;
        if (WarriorCareer* career = Career()) career->HealtDamageAddRadio = *v / 100.0f;
        _1005Rune(1005);
        _1006Rune(1006);
        _1066Rune(1066);
    });
}

void WarriorBaseSkillHandle::_1005Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        if (WarriorCareer* career = Career()) {
            career->SetAttackRange(rune.Row->Range);
            // ClearEffect sets this back to false, so the movement ends when the rune is gone.
            career->MoveToTargetPos = true;
            career->AssetName = rune.Row->SkillEntity;
        }
    });
}

void WarriorBaseSkillHandle::_1006Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_BloodDamage = *v / 100.0f;
        // The ratio is read when the tick runs, not when the bleeding starts, so bleeding already
        // on an enemy follows a later change of m_BloodDamage.
        m_HitDamageBuffAction = [this](IDamage* bearer, int floor) {
            SkillHit::Tick(m_PlayerEntity, bearer, m_BloodDamage, floor, PropertyType::PhysicalDamage,
                           PropertyType::BloodDamageUp);
        };
        const DRSkill* row = rune.Row;
        // The tick action has to be set before a hit can reach this, since it is passed on from
        // the member at each hit.
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            SkillHit::OverTime(hurt, *row, BuffType::Blood, this, m_HitDamageBuffAction);
        });
    });
}

void WarriorBaseSkillHandle::_1066Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // Kept as a plain multiplier, not a percentage: a value of 2 doubles the third cast.
        if (std::optional<float> v = CareerRunes::Value(rune)) m_1066Damage = *v;
    });
}

// Gives the attack a debuff. BaseRadio is stored with its sign turned, so 30 in the row lowers the
// property by 30 on the enemy.
void WarriorBaseSkillHandle::_1003Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        (*m_BuffDatas)[rune.Row->BuffProperty] = -rune.Row->BaseRadio;
        if (WarriorCareer* career = Career()) {
            career->DamageType = rune.Row->DamageType;
            career->AssetName = rune.Row->SkillEntity;
        }
        const DRSkill* row = rune.Row;
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            // An enemy that is already dead gets no debuff.
            if (hurt->IsDead()) return;
            hurt->AddBuffState(row->Id, row->BuffState, m_BuffDatas.get(), row->Duration, row->BuffFloor, this,
                               row->SkillIcon);
        });
        _1007Rune(1007);
        _1067Rune(1067);
    });
}

// Leaves a mark at each basic attack hit, bound to no damage type. A value of 15 is passed on as
// 0.15.
void WarriorBaseSkillHandle::_1007Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1007DamageUp = *v / 100.0f;
        const DRSkill* row = rune.Row;
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            SkillHit::Mark(hurt, *row, m_1007DamageUp, PropertyType::None);
        });
    });
}

void WarriorBaseSkillHandle::_1067Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // Grows with the basic attack's own level, not the equipment's.
        std::optional<float> v = CareerRunes::Value(*rune.Row, m_SkillLevel);
        if (!v) return;
        m_1067Damage = *v / 100.0f;
        const DRSkill* row = rune.Row;
        // Works like the mark of 1007, but under its own row id and for the damage type of the
        // row.
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            SkillHit::Mark(hurt, *row, m_1067Damage, row->DamageType);
        });
    });
}

}  // namespace GameLogic

/*
 * Turns the basic attack's runes into settings on the career and into actions that run on its
 * hits. Refresh walks the talents, and a talent's callback then runs the equipment that builds on
 * it, so order matters wherever one rune sets a career value and the next adds to it. CastSkill
 * passes the resulting attack factor on through career->BasicAttackAdd. The hit count
 * m_BounceNumber links the two: an action raises it and the next cast reads it.
 */
#include "src/skills/ranged/ArcherBaseSkillHandle.h"

#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

void ArcherBaseSkillHandle::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedBasicSkill::InitSkill(owner, skillId, level);
    m_BounceNumber = 0.0f;
}

void ArcherBaseSkillHandle::Refresh() {
    m_CD = CareerAttackCd();
    BounceRune(2001);
    PenetratingRune(2002);
    SpliteRune(2003);
    FocusRune(2004);
    ElectrifyRune(2005);
    RunningFieRune(2006);
    // Runs after 2005, and both set the career's bullet id, so when both apply this one's arrow is
    // kept.
    IceArrowRune(2007);
    RecoverEnergyRune(2008);
    _DamageAddRune(2057);
    _2079Rune(2079);
}

void ArcherBaseSkillHandle::CastSkill() {
    RoleCareerBase* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // Written anew at each cast, so hits counted since the last one take effect now: 10 hits at
    // 0.02 with an AttackAdd of 1.5 give 1.2 × 1.5 = 1.8.
    career->BasicAttackAdd = (1.0f + m_BounceNumber * m_BounceDamageAdd) * AttackAdd();
}

void ArcherBaseSkillHandle::BounceRune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        if (RemoteCareer* career = Remote()) career->Bounce = static_cast<int>(value);
        UpdateAttackAdd(rune.Row->BaseRadio);
        _DamageAddRune(2090);
        // The count of hits lives only while 2058 keeps it.
        if (!_2058Rune(2058)) m_BounceNumber = 0.0f;
        _2059Rune(2059);
    });
}

// Hands back what Equipment returns, which BounceRune takes as whether 2058 applies and the hit
// count may live on.
bool ArcherBaseSkillHandle::_2058Rune(int skillId) {
    return m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_BounceDamageAdd = RangedRunes::Value(rune);
        // The action holds this, not a copy, as the count must reach the next CastSkill. No upper
        // limit is set here.
        m_Runes.AddAction(rune, [this](IDamage*, DamageData*) { m_BounceNumber += 1.0f; });
    });
}

void ArcherBaseSkillHandle::_2059Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        if (RemoteCareer* career = Remote()) career->Bounce += static_cast<int>(RangedRunes::Value(rune));
    });
}

void ArcherBaseSkillHandle::PenetratingRune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        if (RemoteCareer* career = Remote()) career->Penetrate = true;
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Must come after Penetrate is set: 2065 turns it off again in exchange for more arrows.
        _2065Rune(2065);
        _2066Rune(2066);
        _DamageAddRune(2067);
    });
}

void ArcherBaseSkillHandle::_2065Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        if (RemoteCareer* career = Remote()) {
            career->Penetrate = false;
            career->SetBulletNumber(career->BulletNumber() + rune.Row->SkillNumber);
        }
        UpdateAttackAdd(value);
    });
}

void ArcherBaseSkillHandle::_2066Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float factor = RangedRunes::Value(rune);
        const float chance = rune.Row->BaseRadio;
        const float duration = rune.Row->Duration;
        const int floors = rune.Row->BuffFloor;
        const int id = rune.Row->Id;
        m_Runes.AddAction(rune, [=](IDamage* hurt, DamageData* data) {
            // One roll decides both the changed damage and the lock, so they come together or not
            // at all.
            if (!RangedHit::Chance(chance)) return;
            data->Damage *= Platform::LargeNumber(factor);
            if (BuffHandleBase* buff = RangedHit::BuffOn(hurt, id, BuffType::Immobilize, nullptr, duration, floors))
                buff->ShowBuffEffect("Sprite_Skill_Lock", true, {}, false);
        });
    });
}

void ArcherBaseSkillHandle::SpliteRune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        if (RemoteCareer* career = Remote()) career->MaxAttackEnemy = static_cast<int>(RangedRunes::Value(rune));
        // 2069 adds to the limit set above and would be overwritten if it ran first: a value of 3
        // and a SkillNumber of 2 end at 5.
        _2069Rune(2069);
        _2070Rune(2070);
        _DamageAddRune(2071);
    });
}

void ArcherBaseSkillHandle::_2069Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        if (RemoteCareer* career = Remote()) {
            career->MaxAttackEnemy += rune.Row->SkillNumber;
            // BaseRadio is the share of the range that is kept, so 80 leaves 0.8 of it.
            career->SetAttackRange(career->AttackRange() * rune.Row->BaseRadio * 0.01f);
        }
        UpdateAttackAdd(value);
    });
}

void ArcherBaseSkillHandle::_2070Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        // Here the percentage is the whole factor, not an extra on top of 1: 150 gives 1.5, and a
        // value below 100 would weaken the hit.
        const float factor = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [factor](IDamage* hurt, DamageData* data) {
            if (RangedHit::HasAny(hurt, {BuffType::LowMoveSpeed})) data->Damage *= Platform::LargeNumber(factor);
        });
    });
}

void ArcherBaseSkillHandle::FocusRune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float factor = RangedRunes::Value(rune);
        const float chance = rune.Row->BaseRadio;
        m_Runes.AddAction(rune, [factor, chance](IDamage*, DamageData* data) {
            if (RangedHit::Chance(chance)) data->Damage *= Platform::LargeNumber(factor);
        });
        _2060Rune(2060);
    });
}

void ArcherBaseSkillHandle::_2060Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float chance = RangedRunes::Value(rune);
        const float factor = rune.Row->BaseRadio;
        // The columns trade places against 2004: Value is the chance and BaseRadio the factor.
        // This goes through ReplaceAction instead of AddAction and is called once 2004 has
        // registered its own strike.
        m_Runes.ReplaceAction(rune, [factor, chance](IDamage*, DamageData* data) {
            if (RangedHit::Chance(chance)) data->Damage *= Platform::LargeNumber(factor);
        });
    });
}

void ArcherBaseSkillHandle::ElectrifyRune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float perFloor = RangedRunes::Value(rune) * 0.01f;
        const int bullet = RangedRunes::EntityId(*rune.Row);
        if (RoleCareerBase* career = Career()) career->SetBulletId(bullet);
        m_Runes.AddAction(rune, RuneBuffAction(rune, BuffType::Electrify, false, perFloor, rune.Row->DamageType));
    });
}

void ArcherBaseSkillHandle::RunningFieRune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // Adds to the current count, as 2065 does, so the two stack in either order.
        if (RemoteCareer* career = Remote())
            career->SetBulletNumber(career->BulletNumber() + static_cast<int>(RangedRunes::Value(rune)));
    });
}

void ArcherBaseSkillHandle::IceArrowRune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        const int bullet = RangedRunes::EntityId(*rune.Row);
        if (RoleCareerBase* career = Career()) career->SetBulletId(bullet);
        (*m_BuffDatas)[PropertyType::MoveSpeed] = -rune.Row->BaseRadio;
        m_Runes.AddAction(rune, RuneBuffAction(rune, BuffType::LowMoveSpeed, true));
    });
}

void ArcherBaseSkillHandle::RecoverEnergyRune(int skillId) {
    // No floor is applied: a cost of 3 with a value of 5 leaves -2.
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_CostEnergy -= RangedRunes::Value(rune); });
}

// Serves the runes that only raise attack: 2057 directly from Refresh, and 2067, 2071 and 2090
// only inside their talents.
void ArcherBaseSkillHandle::_DamageAddRune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { UpdateAttackAdd(RangedRunes::Value(rune)); });
}

void ArcherBaseSkillHandle::_2079Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float perFloor = RangedRunes::Value(rune) * 0.01f;
        const int id = rune.Row->Id;
        const float duration = rune.Row->Duration;
        const int floors = rune.Row->BuffFloor;
        m_Runes.AddAction(rune, [=](IDamage* hurt, DamageData*) {
            RangedHit::MarkOn(hurt, id, duration, floors, perFloor, PropertyType::None);
        });
    });
}

}  // namespace GameLogic

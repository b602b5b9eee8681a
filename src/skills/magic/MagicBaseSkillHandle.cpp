/*
 * Turns the skill row and the runes worn into bolt settings on the career, an attack factor and
 * actions for hits. ClearEffect has to put the base values back before Refresh runs, because the
 * rune methods only touch what they change. Each rune method hands m_Runes a callback that sets
 * values or registers a hit action. CastSkill then writes the finished factor to the career, where
 * the poison of 3004 reads it again. Hit actions run after the refresh, so they read members
 * through this and keep row pointers.
 */
#include "src/skills/magic/MagicBaseSkillHandle.h"

#include <span>

#include "platform/core/Random.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

void MagicBaseSkillHandle::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedBasicSkill::InitSkill(owner, skillId, level);
    m_3005Collider.fill(nullptr);
}

// Puts each value back to neutral, so a rune taken off leaves nothing behind: 0 stops the heal in
// CastSkill, and an element term of 0 multiplies the factor by 1. A BaseRadio of 120 with an
// EnhanceFactor of 1 gives a starting factor of 1.2.
void MagicBaseSkillHandle::ClearEffect() {
    RangedBasicSkill::ClearEffect();
    if (Skill == nullptr) return;
    // The ratio is the row's BaseRadio, not its value column; enhancing raises it as it raises others.
    m_AttackAdd = Skill->BaseRadio * 0.01f * EnhanceFactor();
    m_HitDamageBuffAction = nullptr;
    m_HealthRecover = 0.0f;
    m_3202DamageAdd = 0.0f;
    m_AllElementDamage = 0.0f;
}

void MagicBaseSkillHandle::Refresh() {
    m_CD = CareerAttackCd();
    // The order matters: 3002, 3003, 3004 and 3005 each set the bolt row, so if several apply, the
    // last to run wins. 3055 is absent here because 3001 runs it.
    _3001Rune(3001);
    _3002Rune(3002);
    _3003Rune(3003);
    _3004Rune(3004);
    _3005Rune(3005);
    _3006Rune(3006);
    _3082Rune(3082);
    _3095Rune(3095);
    _3099Rune(3099);
    _3201Rune(3201);
    _3202Rune(3202);
    SendSkillUpdateEffect();
}

void MagicBaseSkillHandle::CastSkill() {
    RoleCareerBase* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // With 3099 the element term already holds its 1, so the factor is AttackAdd x (2 + ...).
    career->BasicAttackAdd = AttackAdd() * (1.0f + m_AllElementDamage);
    // Heals once per cast, however many bolts fly or hit. A rune value of 2 is stored as 0.02, so
    // a role with 5000 maximum health gets 100.
    if (m_HealthRecover > 0.0f)
        career->DoHealthRecover(Platform::LargeNumber(m_HealthRecover * career->RoleMaxHealth), false, false);
}

void MagicBaseSkillHandle::SetBulletRow(const Rune& rune) {
    const int row = RangedRunes::EntityId(*rune.Row);
    if (RoleCareerBase* career = Career()) career->SetBulletId(row);
}

void MagicBaseSkillHandle::_3001Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        UpdateAttackAdd(rune.Row->BaseRadio);
        // The rune counts extra bolts on top of the basic one: a value of 2 gives 3. A fraction is
        // cut off.
        if (RoleCareerBase* career = Career()) career->SetBulletNumber(static_cast<int>(value) + 1);
        // Has to follow SetBulletNumber, since 3055 reads that number back and adds to it. Called
        // from inside this callback, 3055 has no effect unless 3001 applies.
        _3055Rune(3055);
    });
}

void MagicBaseSkillHandle::_3055Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        if (RoleCareerBase* career = Career()) {
            career->SetBulletNumber(career->BulletNumber() + rune.Row->SkillNumber);
            career->SetBulletAngle(rune.Row->AoeAngle);
        }
    });
}

void MagicBaseSkillHandle::_3002Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        SetBulletRow(rune);
    });
}

void MagicBaseSkillHandle::_3003Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Without a remote career the bounce count is skipped, while the attack and bolt row still
        // change.
        if (RemoteCareer* remote = Remote()) remote->Bounce = rune.Row->SkillNumber;
        SetBulletRow(rune);
    });
}

void MagicBaseSkillHandle::_3004Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        SetBulletRow(rune);
        m_3004Damage = RangedRunes::Value(rune) * 0.01f;
        // Damage of one poison tick. With a BasicAttackAdd of 1.5, a rune value of 10 (0.1), 3
        // floors and 200 attack it is 1.5 x 0.1 x 3 x 200 = 90.
        m_HitDamageBuffAction = [this](IDamage* bearer, int floor) {
            RoleCareerBase* career = Career();
            // The poison sits on the enemy and can tick when the skill is disabled or the career
            // is gone, so both are tested at each tick.
            if (!IsEnable || career == nullptr) return;
            // The attack factor as it is at the tick, not as it was when the poison landed.
            const float amount = career->BasicAttackAdd * m_3004Damage * static_cast<float>(floor) *
                                 RoleProperty(PropertyType::Attack);
            RangedHit::Tick(m_PlayerEntity, bearer, Platform::LargeNumber(amount), {PropertyType::ToxinDamage}, false);
        };
        // The action is kept after this callback returns, so it holds the row pointer and not the
        // rune reference.
        const DRSkill* row = rune.Row;
        m_Runes.AddAction(rune, [this, row](IDamage* hurt, DamageData*) {
            BuffHandleBase* buff =
                RangedHit::BuffOn(hurt, row->Id, BuffType::Poisoned, nullptr, row->Duration, row->BuffFloor, this);
            // ClearEffect empties the action; a hit in that state still applies the buff but
            // attaches no damage to it.
            if (buff != nullptr && m_HitDamageBuffAction) buff->SetAction(1.0f, m_HitDamageBuffAction);
        });
    });
}

void MagicBaseSkillHandle::_3005Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        SetBulletRow(rune);
        // Stored negative to slow: a BaseRadio of 30 becomes -30 move speed.
        if (m_BuffDatas) m_BuffDatas->insert_or_assign(PropertyType::MoveSpeed, -rune.Row->BaseRadio);
        const DRSkill* row = rune.Row;
        m_Runes.AddAction(rune, [this, row](IDamage* hurt, DamageData*) {
            // Searches around the enemy hit, not around the role. The 30 slots are shared by all
            // hits and overwritten by each search, so only the first found entries mean anything.
            const int found = RoleCareerBase::QueryDamages(RangedHit::AimOf(hurt), row->Range,
                                                           Constant::Layer::EnemyLayerMask,
                                                           std::span<IDamage*>(m_3005Collider));
            for (int i = 0; i < found; ++i)
                RangedHit::BuffOn(m_3005Collider[static_cast<size_t>(i)], row->Id, BuffType::LowMoveSpeed,
                                  m_BuffDatas.get(), row->Duration, row->BuffFloor);
        });
    });
}

void MagicBaseSkillHandle::_3006Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        const DRSkill* row = rune.Row;
        m_Runes.AddAction(rune, [row](IDamage* hurt, DamageData*) {
            RangedHit::MarkOn(hurt, row->Id, row->Duration, row->BuffFloor, row->BaseRadio * 0.01f, PropertyType::None);
        });
    });
}

void MagicBaseSkillHandle::_3082Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_3082Radio = RangedRunes::Value(rune) * 0.01f;
        const float threshold = rune.Row->BaseRadio * 0.01f;
        // Example: a BaseRadio of 10 gives a threshold of 0.1. An enemy at 0.08 of its health
        // takes 0.08 + 0.1 = 0.18 of its maximum, which is more than it has left. The roll comes
        // first, so a failed roll leaves the hit as it was.
        m_Runes.AddAction(rune, [this, threshold](IDamage* hurt, DamageData* data) {
            if (hurt == nullptr || !RangedHit::Roll(m_3082Radio)) return;
            const Platform::LargeNumber ratio = hurt->HealthRadio();
            // Compared in single precision, as the threshold is: at exactly the threshold it never fires.
            if (!(static_cast<float>(ratio.ToDouble()) < threshold)) return;
            // What is left of its health and a tenth of its maximum, whatever the hit was.
            data->Damage = hurt->MaxHealth() * (ratio + Platform::LargeNumber(0.1));
        });
    });
}

void MagicBaseSkillHandle::_3095Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_HealthRecover = RangedRunes::Value(rune) * 0.01f; });
}

void MagicBaseSkillHandle::_3099Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        float sum = 0.0f;
        for (PropertyType type : {PropertyType::FireDamage, PropertyType::IceDamage, PropertyType::DivineDamage,
                                  PropertyType::ToxinDamage, PropertyType::LightningDamage})
            sum += RoleProperty(type);
        // Element properties adding up to 50 with a BaseRadio of 20 give 1 + 0.5 x 0.2 = 1.1.
        m_AllElementDamage = 1.0f + sum * 0.01f * rune.Row->BaseRadio * 0.01f;
    });
}

void MagicBaseSkillHandle::_3201Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { UpdateAttackAdd(rune.Row->BaseRadio); });
}

void MagicBaseSkillHandle::_3202Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_3202DamageAdd = RangedRunes::Value(rune);
        m_Runes.AddAction(rune, [this](IDamage*, DamageData* data) {
            // The value is used as a plain factor, not a percentage: 1.5 makes a critical hit deal
            // one and a half times its damage.
            if (data->IsCritical) data->Damage *= Platform::LargeNumber(m_3202DamageAdd);
        });
    });
}

}  // namespace GameLogic

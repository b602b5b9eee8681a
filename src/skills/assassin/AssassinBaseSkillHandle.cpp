/*
 * Runs the assassin's basic ranged attack and the runes that alter it. Refresh applies the runes,
 * which raise the attack multiplier, set bullet values on the career and register actions that run
 * on a hit. Runes form three chains starting at 9001, 9002 and 9003, where a follow-up rune is
 * looked up only inside its parent's callback; 9131 and 9206 stand alone. CastSkill then publishes
 * the multiplier as the career's BasicAttackAdd, which the extra bullets of 9004 and 9005 read
 * back for their own damage.
 */
#include "src/skills/assassin/AssassinBaseSkillHandle.h"

#include "src/battle/BulletEntityBase.h"
#include "src/skills/core/BuffHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

// Null when the player has another career, so callers test it before using the assassin-only
// fields.
AssassinCareer* AssassinBaseSkillHandle::Assassin() const { return dynamic_cast<AssassinCareer*>(m_Player); }

void AssassinBaseSkillHandle::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_CastListener.On();
    RangedBasicSkill::InitSkill(owner, skillId, level);
}

void AssassinBaseSkillHandle::Clear() {
    m_CastListener.Off();
    RangedBasicSkill::Clear();
    // The hit actions of 9004 and 9005 test this pointer and fire nothing while it is null.
    m_BulletConfig = nullptr;
}

void AssassinBaseSkillHandle::ResetValues() {
    // These two bonuses live on the career, not in this handle, so they have to be zeroed there as
    // well.
    if (AssassinCareer* career = Assassin()) {
        career->ExtraAttackRadio = 0.0f;
        career->RandomBulletDamageUp = 0.0f;
    }
    m_9006Skill = nullptr;
    m_9100BossDamageUp = 0.0f;
    m_9131DamageUp = 0.0f;
}

void AssassinBaseSkillHandle::Refresh() {
    RoleCareerBase* career = Career();
    if (career == nullptr) return;
    // The plain bullet comes first because 9001 and 9003 may replace it; 9003 is applied later, so
    // its bullet wins when both set one.
    career->SetBulletId(m_SkillViewId);
    _9001Rune(9001);
    _9002Rune(9002);
    _9003Rune(9003);
    _9131Rune(9131);
    _9206Rune(9206);
    // Looked up after the runes, so that the row matches the bullet id they left on the career.
    m_BulletConfig = Shot::Row(career->BulletId(), SkillId());
    SendSkillUpdateEffect();
}

void AssassinBaseSkillHandle::SkillUpdate(float deltaTime) {
    RangedBasicSkill::SkillUpdate(deltaTime);
    // May run far below zero; CastSkill only asks whether it is still positive.
    m_9131Duration -= deltaTime;
}

void AssassinBaseSkillHandle::CastSkill() {
    ActiveSkillHandleBase::CastSkill();
    RoleCareerBase* career = Career();
    if (career == nullptr) return;
    // Built anew from AttackAdd on every cast, so the 9131 bonus never compounds. With a rune
    // value of 20 the factor is 1.2 inside the window; without the rune it is 1.
    float add = AttackAdd();
    if (m_9131Duration > 0.0f) add *= 1.0f + m_9131DamageUp;
    career->BasicAttackAdd = add;
}

void AssassinBaseSkillHandle::OnSkillCast(ActiveSkillHandleBase* handle) {
    // Only skills with a positive SkillGroup open the window. The time is set, not added, so a
    // second cast restarts the window instead of lengthening it.
    if (IsEnable && handle != nullptr && handle->Skill != nullptr && handle->Skill->SkillGroup > 0)
        m_9131Duration = CastWindow;
}

// ---- runes ----

void AssassinBaseSkillHandle::_9001Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        Career()->SetBulletId(RangedRunes::EntityId(*rune.Row));
        _9004Rune(9004);
    });
}

void AssassinBaseSkillHandle::_9004Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // Here BaseRadio feeds the multiplier, because the rune's value is taken as the number of
        // splinters; the cast drops any fraction, so 2.9 gives 2.
        UpdateAttackAdd(rune.Row->BaseRadio);
        m_9004Number = static_cast<int>(RangedRunes::Value(rune));
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData*) {
            if (m_9004Number > 0) Start(Splinters(Life(), hurt), "AssassinBaseSkillHandle.Splinters");
        });
        _9100Rune(9100);
    });
}

void AssassinBaseSkillHandle::_9100Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // Kept as a whole factor: a BaseRadio of 50 gives 1.5, which multiplies the damage of a
        // hit on a boss in place.
        m_9100BossDamageUp = 1.0f + rune.Row->BaseRadio * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData* data) {
            if (ModeEnemies::IsBoss(hurt)) data->Damage *= Platform::LargeNumber(m_9100BossDamageUp);
        });
    });
}

void AssassinBaseSkillHandle::_9002Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        if (RemoteCareer* remote = Remote()) remote->Penetrate = true;
        _9005Rune(9005);
        _9006Rune(9006);
        _9101Rune(9101);
    });
}

void AssassinBaseSkillHandle::_9005Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(rune.Row->BaseRadio);
        // A percentage turned into a chance: 15 becomes 0.15, rolled anew on each hit.
        m_9005Radio = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData*) {
            if (!RangedHit::Roll(m_9005Radio) || m_BulletConfig == nullptr) return;
            const Platform::Vector2 d = Volley::Unit(AssassinShot::InDisc());
            const Platform::Vector2 aim = RangedHit::AimOf(hurt);
            ShotSpec spec;
            // The bullet starts StrikeDistance away from the target in a random direction and
            // flies back through it: with d = (1, 0) it starts to the right and Dir points left.
            spec.Start = aim + d * StrikeDistance;
            spec.Dir = aim - spec.Start;
            spec.Damage = Platform::LargeNumber(RoleProperty(PropertyType::Attack) * Career()->BasicAttackAdd);
            spec.Duration = 1.0f;
            BulletData* record = Shot::Straight(*m_BulletConfig, m_PlayerEntity, spec);
            record->SetPenetrate(true);
            Shot::Fire(*m_BulletConfig, record);
        });
    });
}

void AssassinBaseSkillHandle::_9006Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_9006Skill = rune.Row;
        m_BloodDamage = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData*) {
            if (m_9006Skill == nullptr) return;
            // The rune's own id and row values define the buff, and the action passes its current
            // floor to Bleed, so the damage grows with the stacks.
            BuffHandleBase* buff = RangedHit::BuffOn(hurt, m_9006Skill->Id, m_9006Skill->BuffState, nullptr,
                                                     m_9006Skill->Duration, m_9006Skill->BuffFloor, this);
            if (buff != nullptr) buff->SetAction(1.0f, [this](IDamage* bearer, int floor) { Bleed(bearer, floor); });
        });
    });
}

void AssassinBaseSkillHandle::Bleed(IDamage* target, int floor) {
    // Runs from the buff's action, later than the hit that applied it, so the skill, the player
    // and the target are all checked again.
    if (!IsEnable || m_PlayerEntity == nullptr || target == nullptr || target->IsDead()) return;
    // Linear in the floor: attack 200, a rune value of 10 and floor 3 give 200 * 0.1 * 3 = 60. A
    // BloodDamageUp of 50 later multiplies the damage by 1.5.
    const float amount = RoleProperty(PropertyType::Attack) * m_BloodDamage * static_cast<float>(floor);
    DamageData* data = DamageData::Create(Platform::LargeNumber(amount), m_PlayerEntity, target, false, {}, -1);
    if (data == nullptr) return;
    data->IsBuffDamage = true;
    data->GetDamageType(PropertyType::PhysicalDamage, m_PlayerEntity, target);
    data->Damage *= Platform::LargeNumber(1.0f + RoleProperty(PropertyType::BloodDamageUp) * 0.01f);
    target->DoDamage(data);
}

void AssassinBaseSkillHandle::_9101Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { UpdateAttackAdd(RangedRunes::Value(rune)); });
}

void AssassinBaseSkillHandle::_9003Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        RoleCareerBase* career = Career();
        career->SetBulletAngle(rune.Row->AoeAngle);
        career->SetBulletNumber(rune.Row->SkillNumber);
        career->SetBulletId(RangedRunes::EntityId(*rune.Row));
        _9007Rune(9007);
        _9102Rune(9102);
    });
}

void AssassinBaseSkillHandle::_9007Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(rune.Row->BaseRadio);
        if (AssassinCareer* career = Assassin()) career->ExtraAttackRadio = RangedRunes::Value(rune) * 0.01f;
    });
}

void AssassinBaseSkillHandle::_9102Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        if (AssassinCareer* career = Assassin()) career->RandomBulletDamageUp = RangedRunes::Value(rune) * 0.01f;
    });
}

void AssassinBaseSkillHandle::_9131Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_9131DamageUp = RangedRunes::Value(rune) * 0.01f; });
}

void AssassinBaseSkillHandle::_9206Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        // Read at the refresh only: a later change of Critical counts from the next refresh.
        if (RoleProperty(PropertyType::Critical) >= rune.Row->BaseRadio) UpdateAttackAdd(RangedRunes::Value(rune));
    });
}

// ---- splinters ----

Platform::Task<> AssassinBaseSkillHandle::Splinters(RoutineLife life, IDamage* source) {
    RoleCareerBase* career = Career();
    if (career == nullptr || m_BulletConfig == nullptr) co_return;
    const DRBullet* row = m_BulletConfig;
    // Fixed before the first wait, so all splinters of one hit deal the same damage even if a new
    // cast changes BasicAttackAdd meanwhile.
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * career->BasicAttackAdd);
    // The source can die during a wait, so it is held through a reference that is asked again each
    // time, not as a raw pointer.
    const DamageRef from = DamageRef::Of(source);
    Platform::Vector2 start = RangedHit::AimOf(source);
    for (int i = 0; i < m_9004Number; ++i) {
        // The source's position anew for each splinter, its last one once it is gone.
        if (IDamage* still = from.Get()) start = RangedHit::AimOf(still);
        ShotSpec spec;
        spec.Start = start;
        spec.Dir = AssassinShot::InDisc();
        spec.Damage = amount;
        spec.Duration = 1.0f;
        BulletData* record = Shot::Straight(*row, m_PlayerEntity, spec);
        Entity* shown = co_await Shot::FireAndWait(*row, record);
        // Must come straight after the wait: the loop goes on to read members, which is only valid
        // while this life lasts.
        if (!life.Alive()) co_return;
        auto* bullet = dynamic_cast<BulletEntityBase*>(shown);
        // The exclusion needs the bullet entity, which exists only once the wait has returned it;
        // if either side is gone, the step is skipped and the next splinter still follows.
        if (IDamage* still = from.Get(); bullet != nullptr && still != nullptr) bullet->EnemyExclude(still);
    }
}

}  // namespace GameLogic

/*
 * Drives the basic attack of the two-sword career and the rune effects tied to it.
 * UpdateSkillEffect writes the attack's look, damage type and bonuses into the career object, and
 * CastSkill refreshes its damage ratio and adds the buff and healing. Beside the casts,
 * SkillUpdate runs a lightning timer that each cast shortens. Hits come back through OnHitEnemy,
 * which passes basic attacks on to the actions the runes have registered. ClearEffect has to undo
 * all this, in the career as well as here.
 */
#include "src/skills/melee/TwoSwordBaseSkillHandle.h"

#include <span>

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

TwoSwordCareer* TwoSwordBaseSkillHandle::Career() const { return dynamic_cast<TwoSwordCareer*>(m_Player); }

// The hook receives m_BuffDatas, which must be set afterwards, as CastSkill and _4006Rune use it
// directly.
void TwoSwordBaseSkillHandle::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Hook.Init(*this, owner, skillId, level, m_BuffDatas);
}

void TwoSwordBaseSkillHandle::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    // The runes also write into the career, which is a separate object, so its defaults are put
    // back here; otherwise the look or damage type of a dropped rune would stay.
    if (TwoSwordCareer* career = Career()) {
        BasicAttackHook::ResetCareer(*career);
        career->DamageType = PropertyType::PhysicalDamage;
        career->AssetName = "Anim_TwoSword_Bullet";
        career->TwoDamageAdd = 0.0f;
    }
    // Actions are registered again whenever the runes are applied, so the old ones have to go
    // first.
    m_Runes.ClearHitActions();
    if (m_BuffDatas) m_BuffDatas->clear();
    m_4006Skill = nullptr;
    // Zero switches the extras off: no healing in CastSkill, no lightning in SkillUpdate.
    m_4003Radio = m_4003Interval = m_4003Damage = m_HealthRecover = m_4003Reduce = m_4063Damage = m_4210Damage = 0.0f;
}

void TwoSwordBaseSkillHandle::Clear() { m_Hook.Release(*this, Career()); }

void TwoSwordBaseSkillHandle::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    // The attack interval comes from the career's row when there is one and replaces the m_CD left
    // by the base call.
    if (const DRCareer* row = SkillHit::RoleCareerRow()) m_CD = row->AttackCd;
    if (TwoSwordCareer* career = Career()) career->BasicAttackSkillId = Skill->Id;
    // The order decides ties: 4001 and 4003 both set the career's damage type and asset, so 4003
    // wins when both apply.
    _4001Rune(4001);
    _4002Rune(4002);
    _4003Rune(4003);
    _4210Rune(4210);
    SendSkillUpdateEffect();
}

void TwoSwordBaseSkillHandle::CastSkill() {
    TwoSwordCareer* career = Career();
    if (career == nullptr || Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // Handed over at each cast, so the career works with the current ratio.
    career->BasicAttackAdd = AttackAdd();
    // Both conditions are met only after rune 4006 has stored its value and its row.
    if (!m_BuffDatas->empty() && m_4006Skill != nullptr)
        m_PlayerEntity->AddBuffState(m_4006Skill->Id, BuffType::None, m_BuffDatas.get(), m_4006Skill->Duration,
                                     m_4006Skill->BuffFloor, this, m_4006Skill->SkillEntity);
    // A share of maximum health: 0.02 of 5000 heals 100 per cast.
    if (m_HealthRecover > 0.0f)
        career->DoHealthRecover(Platform::LargeNumber(m_HealthRecover * career->RoleMaxHealth), false, false);
    // Each cast brings the next lightning closer. The timer may drop below 0 here, and the next
    // update with a target then strikes.
    m_4003Left -= m_4003Reduce;
}

void TwoSwordBaseSkillHandle::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (!IsEnable || m_4003Damage <= 0.0f) return;
    m_4003Left -= deltaTime;
    // Without a target the timer stays below 0 and keeps its charge, so lightning strikes on the
    // first update that finds one.
    if (m_4003Left >= 0.0f || m_Player == nullptr || m_Player->TargetEnemy() == nullptr) return;
    m_4003Left = m_4003Interval;
    // Worked out once for the whole volley, so a second strike deals the same even if the role's
    // attack changes meanwhile. Attack 200, AttackAdd 1.5 and m_4003Damage 0.4 give 120.
    const float attack = RoleProperty(PropertyType::Attack) * AttackAdd() * m_4003Damage;
    // The default ratio of 0 leaves a single strike; rune 4062 raises it and makes two likelier.
    const int strikes = Platform::Random::Value() < m_4003Radio ? 2 : 1;
    Platform::Forget(LightningRoutine(LifeToken(), attack, strikes), "TwoSwordBaseSkillHandle.Lightning");
}

Platform::Task<> TwoSwordBaseSkillHandle::LightningRoutine(std::weak_ptr<const void> life, float attack, int strikes) {
    for (int i = 0; i < strikes; ++i) {
        if (i > 0) {
            co_await Platform::Delay(300);
            // The handle may be gone after the wait. The token is tested first, because reading
            // IsEnable already needs a living object.
            if (life.expired() || !IsEnable) co_return;
        }
        Strike(attack);
    }
}

// Reads the role's position and facing anew, so a delayed second strike lands where the role is by
// then.
void TwoSwordBaseSkillHandle::Strike(float attack) {
    TwoSwordCareer* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr || m_PlayerEntity->Trans() == nullptr) return;
    const auto p = m_PlayerEntity->Trans()->Position();
    const int face = career->RoleFace();
    // The centre lies one unit ahead of the role and one above it; a facing of 0 counts as the
    // positive side.
    const Platform::Vector2 centre{p.X + (face < 0 ? -1.0f : 1.0f), p.Y + 1.0f};
    const int count = RoleCareerBase::QueryCapsule(centre, m_4003Size, std::span<IDamage*>(m_Colliders));
    if (count > 0) SoundExtension::PlaySound(1009);
    for (int i = 0; i < count; ++i)
        SkillHit::Direct(m_PlayerEntity, m_Colliders[static_cast<size_t>(i)], Platform::LargeNumber(attack),
                         PropertyType::MeleeDamage, PropertyType::LightningDamage, career->BasicAttackSkillId);
    Platform::Forget(SkillHit::ShowEffect(2001, "Anim_Skill_4003", {p.X, p.Y + 1.0f, p.Z}, SkillHit::FaceRotation(face)),
                     "TwoSwordBaseSkillHandle.LightningEffect");
}

void TwoSwordBaseSkillHandle::OnHitEnemy(IDamage* hurt, DamageData* data) {
    if (SkillHit::IsBasicAttackHit(Career(), data)) m_Runes.RunHitActions(hurt, data);
}

// A rune that only raises the ratio, by its value or by its BaseRadio.
void TwoSwordBaseSkillHandle::RatioRune(int skillId, RuneKind kind, bool byBaseRadio) {
    m_Runes.Apply(skillId, kind, [this, byBaseRadio](const Rune& rune) {
        // BaseRadio is used even if the rune has no value; the other way, a missing value leaves
        // the ratio alone.
        if (byBaseRadio) {
            UpdateAttackAdd(rune.Row->BaseRadio);
        } else if (std::optional<float> v = CareerRunes::Value(rune)) {
            UpdateAttackAdd(*v);
        }
    });
}

void TwoSwordBaseSkillHandle::_4001Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        if (TwoSwordCareer* career = Career()) {
            career->AssetName = rune.Row->SkillEntity;
            career->DamageType = rune.Row->DamageType;
            career->SetAttackRange(-rune.Row->Range);  // the spin reaches less far
        }
        // Percentage to share: 2 becomes 0.02. CastSkill heals by it.
        m_HealthRecover = rune.Row->BaseRadio / 100.0f;
        // These four depend on 4001: called from inside its callback, they have no effect without
        // it.
        _4007Rune(4007);
        _4019Rune(4019);
        _4030Rune(4030);
        _4063Rune(4063);
    });
}

void TwoSwordBaseSkillHandle::_4007Rune(int skillId) { RatioRune(skillId, RuneKind::Talent, false); }
void TwoSwordBaseSkillHandle::_4019Rune(int skillId) { RatioRune(skillId, RuneKind::Talent, true); }
void TwoSwordBaseSkillHandle::_4030Rune(int skillId) { RatioRune(skillId, RuneKind::Talent, true); }

void TwoSwordBaseSkillHandle::_4063Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // Grows with the basic attack's own level, not the equipment's.
        std::optional<float> v = CareerRunes::Value(*rune.Row, m_SkillLevel);
        if (!v) return;
        m_4063Damage = *v / 100.0f;
        const DRSkill* row = rune.Row;
        // Captures the row pointer and not the rune, which is only a reference passed to this
        // callback, while the action runs later, on hits.
        m_Runes.AddHitAction(row->Id, [this, row](IDamage* hurt, DamageData*) {
            SkillHit::Mark(hurt, *row, m_4063Damage, row->DamageType);
        });
    });
}

void TwoSwordBaseSkillHandle::_4002Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        if (TwoSwordCareer* career = Career()) career->TwoDamageAdd = rune.Row->BaseRadio / 100.0f;
        _4006Rune(4006);
    });
}

// Reached only through 4002, so the buff per cast needs both runes.
void TwoSwordBaseSkillHandle::_4006Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        (*m_BuffDatas)[rune.Row->BuffProperty] = *v;
        m_4006Skill = rune.Row;
    });
}

void TwoSwordBaseSkillHandle::_4003Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        if (TwoSwordCareer* career = Career()) {
            career->DamageType = rune.Row->DamageType;
            career->AssetName = "Anim_TwoSword_Lightning";
        }
        // The interval must be set before the nested runes run, because 4012 and 4033 subtract
        // from it: 5 with cuts of 1 and 0.5 ends at 3.5.
        m_4003Interval = rune.Row->Cd;
        // A value above 0 is what turns on the lightning timer in SkillUpdate.
        m_4003Damage = *v / 100.0f;
        // This row's Duration serves as the time each cast takes off the lightning timer.
        m_4003Reduce = rune.Row->Duration;
        _4004Rune(4004);
        _4005Rune(4005);
        _4012Rune(4012);
        _4033Rune(4033);
        _4062Rune(4062);
    });
}

void TwoSwordBaseSkillHandle::_4004Rune(int skillId) { RatioRune(skillId, RuneKind::Talent, false); }
void TwoSwordBaseSkillHandle::_4005Rune(int skillId) { RatioRune(skillId, RuneKind::Talent, false); }

void TwoSwordBaseSkillHandle::_4012Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) { m_4003Interval -= rune.Row->Cd; });
}

void TwoSwordBaseSkillHandle::_4033Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) { m_4003Interval -= rune.Row->Cd; });
}

// Raises the ratio and also sets the chance of a second strike: a BaseRadio of 30 is stored as
// 0.3.
void TwoSwordBaseSkillHandle::_4062Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_4003Radio = rune.Row->BaseRadio / 100.0f;
    });
}

void TwoSwordBaseSkillHandle::_4210Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // Content gives values of at least 100: a factor, not a bonus.
        m_4210Damage = *v / 100.0f;
        m_Runes.AddHitAction(rune.Row->Id, [this](IDamage* hurt, DamageData* data) {
            static constexpr BuffType Slowed[] = {BuffType::LowMoveSpeed, BuffType::Fire};
            // Changes the hit's own damage in place: a value of 130 turns 50 into 65. The factor
            // is read when the hit lands, not when the action is registered.
            if (hurt->HasBuff(Slowed)) data->Damage *= Platform::LargeNumber(m_4210Damage);
        });
    });
}

}  // namespace GameLogic

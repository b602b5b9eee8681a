/*
 * Runs two cast skills whose numbers are rebuilt by Refresh and whose runes either change member
 * fields or register actions that run on hits. A talent's callback calls the equipment that builds
 * on it, so such equipment does nothing without its talent. 2027 spawns its ring of blades at once
 * in CastSkill, then uses a countdown to block recasts and to pull enemies in. 2032 only arms a
 * counter in CastSkill; SkillUpdate then lets the arrows fall one at a time until the counter or
 * the targets run out.
 */
#include "src/skills/ranged/ArcherAreaSkills.h"

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

// ---- 2027: the circling blades ----

void ArcherSkillHandle_2027::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // _2030Rune and _2061Rune write through these two maps without a null check, so both must
    // exist before the base InitSkill, from which a refresh may come.
    m_BuffDatas = std::make_unique<BuffValues>();
    m_OwnerBuff = std::make_unique<BuffValues>();
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_IsContinue = -1.0f;
}

// Takes back what only runes switch on. Refresh itself never turns the pull off or empties the
// owner's buff, so without this a 2061 that no longer applies would stay in force.
void ArcherSkillHandle_2027::ResetValues() {
    if (m_OwnerBuff) m_OwnerBuff->clear();
    m_IsAdsorb = false;
    m_FlyBladeDamageAdd = 0.0f;
}

void ArcherSkillHandle_2027::Clear() {
    RangedActiveSkill::Clear();
    m_OwnerBuff.reset();
    m_Enemies.clear();
}

void ArcherSkillHandle_2027::Refresh() {
    RequireViewId();
    m_BulletNumber = Skill->SkillNumber;
    m_Size = 1.0f;
    _2028Rune(2028);
    _2029Rune(2029);
    _2030Rune(2030);
    _2031Rune(2031);
    _2077Rune(2077);
    _2205Rune(2205);
    _2206Rune(2206);
    _2095Rune(2095);
}

void ArcherSkillHandle_2027::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    m_IsContinue -= deltaTime;
    if (m_IsContinue <= 0.0f || !m_IsAdsorb) return;
    const Platform::Vector2 point = ShootPoint();
    ModeEnemies::All(m_Enemies);
    for (auto it = m_Enemies.rbegin(); it != m_Enemies.rend(); ++it) {
        IDamage* enemy = *it;
        if (enemy == nullptr || enemy->IsDead() || ModeEnemies::IsBoss(enemy) || enemy->Trans() == nullptr) continue;
        const auto p = enemy->Trans()->Position();
        const Platform::Vector2 offset = point - Platform::Vector2{p.X, p.Y};
        const float d2 = offset.SqrMagnitude();
        // Squared distances: only enemies between 2 and about 3.6 units away move, a band that
        // holds the orbit at 2.5. Those nearer are left alone, so nobody is dragged onto the shoot
        // point.
        if (d2 <= 4.0f || d2 >= 13.0f) continue;
        // A speed of 2 units a second whatever the distance, since the offset is cut to unit
        // length: a frame of 0.02 s moves an enemy by 0.04.
        const Platform::Vector2 step = Volley::Unit(offset) * (2.0f * deltaTime);
        enemy->Trans()->SetPosition({p.X + step.X, p.Y + step.Y, p.Z});
    }
}

// A cooldown that ends early is not enough: the old ring must have run out before a new one is
// cast.
bool ArcherSkillHandle_2027::SkillReady() { return RangedActiveSkill::SkillReady() && m_IsContinue <= 0.0f; }

void ArcherSkillHandle_2027::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_IsContinue = Skill->Duration;
    const DRBullet* row = ViewRow();
    if (row == nullptr) return;
    const Platform::Vector2 self = OwnerPosition();
    for (int i = 0; i < m_BulletNumber; ++i) {
        // Spreads the blades evenly: four of them get 0, 90, 180 and 270 degrees. The same angle
        // goes to the start point and to SetOtherData, which keeps the record in step with where
        // the blade appears. With no blades the loop is skipped, so the division never meets 0.
        const float angle = 360.0f / static_cast<float>(m_BulletNumber) * static_cast<float>(i);
        ShotSpec spec = Spec({});
        spec.Start = self + Volley::Rotate({0.0f, 1.0f}, angle) * Radius;
        spec.Type = PropertyType::RangeDamage;
        AroundBulletData* record = Shot::Orbit(*row, m_PlayerEntity, spec);
        record->SetFollow(true, nullptr);
        record->SetOtherData(angle, m_Size, Radius);
        Shot::Fire(*row, record);
    }
    if (m_OwnerBuff && !m_OwnerBuff->empty())
        RangedHit::OnRole(Career(), Skill->Id, BuffType::None, m_OwnerBuff.get(), Skill->Duration, 1, this,
                          Skill->SkillIcon);
}

void ArcherSkillHandle_2027::ThrowBlades() {
    const DRBullet* row = ViewRow();
    if (row == nullptr) return;
    for (int i = 0; i < m_FlyBladeNumber; ++i) {
        // Only the heading of a random point of the unit disc counts.
        ShotSpec spec = Spec(Volley::Rotate({1.0f, 0.0f}, Platform::Random::Range(0.0f, 360.0f)), m_FlyBladeDamageAdd);
        spec.Duration = BulletData::BulletDuration;
        AroundBulletData* record = Shot::Orbit(*row, m_PlayerEntity, spec);
        record->SetFollow(false, nullptr);
        record->SetPenetrate(true);
        // Read in the order CastSkill uses, this is angle 0, half size and no orbit radius.
        record->SetOtherData(0.0f, 0.5f, 0.0f);
        Shot::Fire(*row, record);
    }
}

void ArcherSkillHandle_2027::_2028Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_BulletNumber = static_cast<int>(RangedRunes::Value(rune)); });
}

void ArcherSkillHandle_2027::_2029Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_AttackSkillBuffId = rune.Row->Id;
        m_Runes.AddAction(rune, [](IDamage* hurt, DamageData* data) { RangedHit::Repel(hurt, data->HitPos, 600.0f); });
    });
}

void ArcherSkillHandle_2027::_2030Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        m_AttackSkillBuffId = rune.Row->Id;
        (*m_BuffDatas)[PropertyType::MoveSpeed] = -rune.Row->BaseRadio;
        m_Size = 1.0f + value * 0.01f;
        m_Runes.AddAction(rune, RuneBuffAction(rune, BuffType::LowMoveSpeed, false));
        _2061Rune(2061);
    });
}

void ArcherSkillHandle_2027::_2061Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        (*m_OwnerBuff)[rune.Row->BuffProperty] = RangedRunes::Value(rune);
        m_IsAdsorb = true;
    });
}

void ArcherSkillHandle_2027::_2031Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        m_AttackSkillBuffId = rune.Row->Id;
        m_FlyBladeRadio = rune.Row->BaseRadio * 0.01f;
        m_FlyBladeNumber = rune.Row->SkillNumber;
        m_FlyBladeDamageAdd = value * 0.01f;
        // The action reads the fields through this at each hit rather than copying them, so the
        // chance, count and damage that 2078 writes further down still reach it.
        m_Runes.AddAction(rune, [this](IDamage*, DamageData* data) {
            // The circling blades hit as area damage; the thrown ones as shots, so they throw no more.
            if (data->HasDamageType(PropertyType::RangeDamage) && RangedHit::Roll(m_FlyBladeRadio)) ThrowBlades();
        });
        // Both scale the damage set above, so they have to come after it: a value of 50 gives 0.5,
        // a 2076 value of 2 doubles it to 1.0, and a 2078 value of 50 makes that 1.5.
        _2076Rune(2076);
        _2078Rune(2078);
    });
}

void ArcherSkillHandle_2027::_2076Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_FlyBladeDamageAdd *= RangedRunes::Value(rune); });
}

void ArcherSkillHandle_2027::_2078Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        m_FlyBladeRadio = rune.Row->BaseRadio * 0.01f;
        m_FlyBladeNumber = rune.Row->SkillNumber;
        m_FlyBladeDamageAdd *= 1.0f + value * 0.01f;
    });
}

void ArcherSkillHandle_2027::_2077Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { UpdateAttackAdd(RangedRunes::Value(rune)); });
}

void ArcherSkillHandle_2027::_2205Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::First(*rune.Row));
        m_CD *= 1.0f - rune.Row->BaseRadio * 0.01f;
    });
}

void ArcherSkillHandle_2027::_2206Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float up = RangedRunes::First(*rune.Row) * 0.01f;
        m_Runes.AddAction(rune, [up](IDamage* hurt, DamageData* data) {
            if (RangedHit::HasAny(hurt, {BuffType::LowMoveSpeed})) data->Damage *= Platform::LargeNumber(1.0f + up);
        });
    });
}

void ArcherSkillHandle_2027::_2095Rune(int skillId) {
    // Cooldown cuts multiply: 20 here after 10 from 2205 leaves 0.9 × 0.8 = 0.72 of m_CD, not 0.7.
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_CD *= 1.0f - RangedRunes::Value(rune) * 0.01f; });
}

// ---- 2032: the arrow rain ----

void ArcherSkillHandle_2032::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_IsAttacking = false;
}

void ArcherSkillHandle_2032::ResetValues() {
    // The skill's own value column is its arrow count: its ratio comes from BaseRadio.
    m_AttackAdd = Skill == nullptr ? 0.0f : Skill->BaseRadio * 0.01f * EnhanceFactor();
    m_DamageType = PropertyType::RemoteDamage;
}

void ArcherSkillHandle_2032::Refresh() {
    RequireViewId();
    m_ExplosionRadio = -1.0f;
    _2033Rune(2033);
    _2034Rune(2034);
    _2035Rune(2035);
    _2072Rune(2072);
    _2074Rune(2074);
    _2209Rune(2209);
    // Has to follow 2033, whose explosion ratio it multiplies.
    _2210Rune(2210);
}

void ArcherSkillHandle_2032::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_IsAttacking = true;
    // Starts the timer full, so the first arrow falls on the next update instead of one interval
    // later.
    m_IntervalTime = Interval;
    std::optional<float> count = SkillValue(m_SkillLevel);
    m_ShootNumber = count ? static_cast<int>(*count) : 0;
}

void ArcherSkillHandle_2032::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (!m_IsAttacking) return;
    m_IntervalTime += deltaTime;
    // At most one arrow falls per update, and DropArrow sets the timer to 0 without carrying the
    // rest over. With frames of 0.04 s it passes 0.1 at 0.12, so arrows then fall every third
    // frame.
    if (m_IntervalTime > Interval) DropArrow();
    if (m_ShootNumber < 1) m_IsAttacking = false;
}

void ArcherSkillHandle_2032::DropArrow() {
    IDamage* enemy = ModeEnemies::CloseRandom();
    // Having no target ends the whole rain, and the arrows still due are lost rather than saved
    // for later.
    if (enemy == nullptr || enemy->Trans() == nullptr) {
        m_IsAttacking = false;
        m_ShootNumber = 0;
        return;
    }
    m_IntervalTime = 0.0f;
    if (const DRBullet* row = ViewRow(); row != nullptr && m_PlayerEntity != nullptr) {
        const auto p = enemy->Trans()->Position();
        ShotSpec spec = Spec({0.0f, -1.0f});
        // Shifts the start sideways by up to 0.3, so arrows sent at the same enemy do not all come
        // down one line.
        spec.Start = Platform::Vector2{p.X, p.Y + Height} + Platform::Vector2{Platform::Random::Range(-0.3f, 0.3f), 0.0f};
        spec.Target = enemy;
        spec.Type = m_DamageType;
        spec.Duration = -1.0f;
        TargetPosBulletData* record = Shot::Falling(*row, m_PlayerEntity, spec);
        record->SetExplosionData(m_ExplosionRadio, m_ExplosionDamageAdd);
        Shot::Fire(*row, record);
    }
    // Counts down even when no arrow could be made, so a missing row cannot keep the rain going.
    m_ShootNumber -= 1;
}

void ArcherSkillHandle_2032::_2033Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        m_ExplosionRadio = rune.Row->BaseRadio * 0.01f;
        m_ExplosionDamageAdd = value * 0.01f;
        _2080Rune(2080);
    });
}

void ArcherSkillHandle_2032::_2080Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_ExplosionRadio = rune.Row->BaseRadio * 0.01f;
        m_ExplosionDamageAdd *= 1.0f + RangedRunes::Value(rune) * 0.01f;
    });
}

void ArcherSkillHandle_2032::_2034Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float perFloor = RangedRunes::Value(rune) * 0.01f;
        const int id = rune.Row->Id;
        const float duration = rune.Row->Duration;
        const int floors = rune.Row->BuffFloor;
        const PropertyType type = rune.Row->DamageType;
        m_Runes.AddAction(rune, [=](IDamage* hurt, DamageData*) {
            RangedHit::MarkOn(hurt, id, duration, floors, perFloor, type);
        });
    });
}

void ArcherSkillHandle_2032::_2035Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_2035BuffMaxFloor = rune.Row->BuffFloor;
        m_2035BuffDamageAdd = RangedRunes::Value(rune) * 0.01f;
        const int id = rune.Row->Id;
        m_Runes.AddAction(rune, [this, id](IDamage* hurt, DamageData* data) {
            // The bonus counts the floors left by earlier hits, as this hit adds its own only
            // afterwards: at 0.05 a floor the first hit gets nothing and one that finds 3 floors
            // is multiplied by 1.15.
            if (const int floors = RangedHit::FloorsOf(hurt, id); floors > 0)
                data->Damage *= Platform::LargeNumber(1.0f + m_2035BuffDamageAdd * static_cast<float>(floors));
            RangedHit::BuffOn(hurt, id, BuffType::None, nullptr, -1.0f, m_2035BuffMaxFloor);
        });
        _2084Rune(2084);
    });
}

void ArcherSkillHandle_2032::_2084Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_2035BuffMaxFloor = static_cast<int>(RangedRunes::Value(rune));
        // A plain factor, not a percentage: BaseRadio 2 turns 0.05 a floor into 0.1. The action of
        // 2035 reads both fields at hit time and so sees the change.
        m_2035BuffDamageAdd *= rune.Row->BaseRadio;
    });
}

void ArcherSkillHandle_2032::_2072Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { UpdateAttackAdd(RangedRunes::Value(rune)); });
}

void ArcherSkillHandle_2032::_2074Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_CD *= 1.0f - RangedRunes::Value(rune) * 0.01f; });
}

void ArcherSkillHandle_2032::_2209Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune&) { m_DamageType = PropertyType::RangeDamage; });
}

void ArcherSkillHandle_2032::_2210Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_ExplosionDamageAdd *= 1.0f + rune.Row->BaseRadio * 0.01f;
        const float up = RangedRunes::First(*rune.Row) * 0.01f;
        m_Runes.AddAction(rune, [up](IDamage* hurt, DamageData* data) {
            // Depends on the floors put on by 2035; an enemy without them takes no extra damage
            // here.
            if (RangedHit::FloorsOf(hurt, 2035) > 0) data->Damage *= Platform::LargeNumber(1.0f + up);
        });
    });
}

}  // namespace GameLogic

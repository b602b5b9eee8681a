/*
 * Turns a cast into a timed series of arrows. Refresh loads the row's numbers, lets runes change
 * them or register on-hit actions, and derives the timing or fan geometry last, from the final
 * counts. CastSkill then starts a coroutine that aims, fills a ShotSpec, builds a bullet record
 * and fires it, and that checks after each wait whether the handle still lives. The on-hit actions
 * run later and read some values from the handle's fields, so runes applied after the registration
 * still take effect.
 */
#include "src/skills/ranged/ArcherVolleySkills.h"

#include <algorithm>

#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

namespace {
constexpr Platform::Vector2 Raise{0.0f, 1.0f};  // arrows leave from the bow, above the feet
}  // namespace

// ---- 2009: the volley ----

void ArcherSkillHandle_2009::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    // Talent 2014 writes its slow into this map during Refresh, so it has to exist first.
    m_BuffDatas = std::make_unique<BuffValues>();
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

// Zero in the first two fields means no extra hit: the actions of 2011 and 2012 test them with >
// 0, so a leftover value would go on dealing damage.
void ArcherSkillHandle_2009::ResetValues() {
    m_2011AdditionalDamage = m_2012AdditionalDamage = m_2015DamageAdd = 0.0f;
}

void ArcherSkillHandle_2009::Refresh() {
    RequireViewId();
    // Talent 2013 can only switch this on, so each refresh has to start from false.
    m_Penetrate = false;
    m_BulletNumber = Skill->SkillNumber;
    _2010Rune(2010);
    _2011Rune(2011);
    _2012Rune(2012);
    _2013Rune(2013);
    _2014Rune(2014);
    _2015Rune(2015);
    _DamageAddRune(2062, false);
    _DamageAddRune(2207, true);
    // Spreads the final arrow count over one second: 5 arrows leave 0.2 seconds apart. This must
    // follow talent 2010, which replaces the count. A count of zero takes the other branch, which
    // avoids the division, and the volley loop then fires nothing.
    m_IntervalTime = m_BulletNumber > 0 ? 1.0f / static_cast<float>(m_BulletNumber) : 1.0f;
}

void ArcherSkillHandle_2009::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    Start(VolleyRoutine(Life()), "ArcherSkillHandle_2009.Cast");
}

// The arrow count, interval and penetration are read from the fields on each pass, so a refresh
// during the volley changes the arrows still to come. The bullet row is looked up once and kept to
// the end.
Platform::Task<> ArcherSkillHandle_2009::VolleyRoutine(RoutineLife life) {
    // The base cast comes before the row lookup, so a cast without a bullet row still goes through
    // it.
    ActiveSkillHandleBase::CastSkill();
    const DRBullet* row = ViewRow();
    if (row == nullptr) co_return;
    for (int i = 0; i < m_BulletNumber; ++i) {
        // Aims anew for each arrow and stores the result, which is the fallback for the next one.
        m_TargetPos = TargetAim(m_TargetPos);
        const Platform::Vector2 base = OwnerPosition() + Raise;
        const Platform::Vector2 d = m_TargetPos - base;
        ShotSpec spec = Spec(d);
        // Only the start moves sideways, not the direction, so the arrows fly parallel. For a
        // target straight to the right the first arrow starts 0.3 below the line and the second
        // 0.3 above it.
        spec.Start = base + Volley::Side(d) * (i % 2 == 0 ? -SideOffset : SideOffset);
        BulletData* record = Shot::Straight(*row, m_PlayerEntity, spec);
        record->SetPenetrate(m_Penetrate);
        Shot::Fire(*row, record);
        co_await Platform::WaitForSeconds(m_IntervalTime);
        // The handle may be gone after the wait, so no field may be touched before this test. The
        // wait also follows the last arrow.
        if (!life.Alive()) co_return;
    }
}

void ArcherSkillHandle_2009::_2010Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_BulletNumber = static_cast<int>(RangedRunes::Value(rune)); });
}

// Marks the enemy with a damage bonus per floor; a value of 5 gives 0.05. The action copies id,
// duration and bonus because the Rune is not kept, but reads the floor limit and the extra damage
// from the fields at hit time.
void ArcherSkillHandle_2009::_2011Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float perFloor = RangedRunes::Value(rune) * 0.01f;
        m_DamageAddMaxFloor = rune.Row->BuffFloor;
        const int id = rune.Row->Id;
        const float duration = rune.Row->Duration;
        m_Runes.AddAction(rune, [=, this](IDamage* hurt, DamageData* data) {
            RangedHit::MarkOn(hurt, id, duration, m_DamageAddMaxFloor, perFloor, PropertyType::None);
            if (m_2011AdditionalDamage > 0.0f)
                RangedHit::FollowUp(data->OwnerID, hurt, data->Damage * m_2011AdditionalDamage,
                                    PropertyType::PhysicalDamage);
        });
        // Called inside the talent, so these two equipment runes have no effect without 2011. They
        // come after the base floor limit is set, since 2063 replaces it.
        _2063Rune(2063);
        _2064Rune(2064);
    });
}

void ArcherSkillHandle_2009::_2063Rune(int skillId) {
    m_Runes.Equipment(skillId,
                      [this](const Rune& rune) { m_DamageAddMaxFloor = static_cast<int>(RangedRunes::Value(rune)); });
}

// Feeds two talents from one row: the level's value sets the extra hit of 2011, BaseRadio the
// extra hit that follows a repel in 2012.
void ArcherSkillHandle_2009::_2064Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_2011AdditionalDamage = RangedRunes::Value(rune) * 0.01f;
        m_2012AdditionalDamage = rune.Row->BaseRadio * 0.01f;
    });
}

void ArcherSkillHandle_2009::_2012Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        m_RepelRadio = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [this](IDamage* hurt, DamageData* data) {
            // A failed roll ends the action, so the extra physical hit comes only with a repel.
            // With a field of 0.5, a hit of 100 adds 50.
            if (!RangedHit::Roll(m_RepelRadio)) return;
            RangedHit::Repel(hurt, data->HitPos, 1000.0f);
            if (m_2012AdditionalDamage > 0.0f)
                RangedHit::FollowUp(data->OwnerID, hurt, data->Damage * m_2012AdditionalDamage,
                                    PropertyType::PhysicalDamage);
        });
    });
}

void ArcherSkillHandle_2009::_2013Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_Penetrate = true;
    });
}

// Value and EntityId can both throw, and both are read before their results are stored, so a bad
// row leaves the view id and the slow unchanged. The slow is stored negated.
void ArcherSkillHandle_2009::_2014Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float slow = RangedRunes::Value(rune);
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        (*m_BuffDatas)[PropertyType::MoveSpeed] = -slow;
        m_Runes.AddAction(rune, RuneBuffAction(rune, BuffType::LowMoveSpeed, true));
    });
}

void ArcherSkillHandle_2009::_2015Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        // 2087 adds to this field and to the chance in place, so both are set afresh before the
        // equipment runes run.
        m_2015RangeUp = 1.0f;
        m_2015Radio = rune.Row->BaseRadio * 0.01f;
        m_2015DamageAdd = RangedRunes::Value(rune) * 0.01f;
        // Parsed at refresh, so a malformed id stops the refresh instead of failing on a hit.
        const int bullet = RangedRunes::EntityId(*rune.Row);
        m_Runes.AddAction(rune, [this, bullet](IDamage*, DamageData* data) {
            if (!RangedHit::Roll(m_2015Radio)) return;
            const DRBullet* row = Shot::Row(bullet, SkillId());
            if (row == nullptr) return;
            // The direction is a fixed one, since the shot starts at the point of the hit instead
            // of flying from the archer.
            ShotSpec spec = Spec({1.0f, 0.0f}, m_2015DamageAdd);
            spec.Start = data->HitPos;
            spec.Type = PropertyType::RangeDamage;
            spec.SkillId = -1;
            spec.Duration = BulletData::BulletDuration;
            BulletData* record = Shot::Straight(*row, m_PlayerEntity, spec);
            record->SetExplosionRangeAdd(m_2015RangeUp);
            Shot::Fire(*row, record);
        });
        // These change fields that the action reads on each hit, so they count although the action
        // is already registered.
        _2086Rune(2086);
        _2087Rune(2087);
    });
}

void ArcherSkillHandle_2009::_2086Rune(int skillId) {
    m_Runes.Equipment(skillId,
                      [this](const Rune& rune) { m_2015DamageAdd *= 1.0f + RangedRunes::Value(rune) * 0.01f; });
}

// Adds to the chance and to the range factor: a chance of 0.2 with a value of 10 becomes 0.3, and
// a BaseRadio of 50 lifts the factor from 1 to 1.5.
void ArcherSkillHandle_2009::_2087Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_2015Radio += RangedRunes::Value(rune) * 0.01f;
        m_2015RangeUp += rune.Row->BaseRadio * 0.01f;
    });
}

// With firstEntry the rune's level is ignored: at level 3 with values 10, 20 and 30 it adds 10
// instead of 30.
void ArcherSkillHandle_2009::_DamageAddRune(int skillId, bool firstEntry) {
    m_Runes.Equipment(skillId, [this, firstEntry](const Rune& rune) {
        UpdateAttackAdd(firstEntry ? RangedRunes::First(*rune.Row) : RangedRunes::Value(rune));
    });
}

// ---- 2016: the fan ----

namespace {
constexpr BuffType Hindered[] = {BuffType::LowMoveSpeed, BuffType::Electrify, BuffType::Immobilize};
bool IsHindered(IDamage* target) { return target != nullptr && target->HasBuff(Hindered); }
}  // namespace

void ArcherSkillHandle_2016::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    // Readiness needs a value below zero, so at least one update with a positive step must pass
    // before the first cast.
    m_IntervalTime = 0.0f;
}

// The order of the rune calls decides the result. 2017 and 2020 both replace the view id and the
// angle, so the later one wins, and 2203 scales the energy cost that 2018 may have replaced. The
// angle is the whole fan's width up to the end, where it becomes the step between arrows.
void ArcherSkillHandle_2016::Refresh() {
    RequireViewId();
    m_BulletNumber = Skill->SkillNumber;
    m_ShootAngle = Skill->AoeAngle;
    m_ShootWave = 1;
    m_CostEnergy = static_cast<float>(Skill->NeedPower);
    _2017Rune(2017);
    _2018Rune(2018);
    _2019Rune(2019);
    _2020Rune(2020);
    _2021Rune(2021);
    _2022Rune(2022);
    _2082Rune(2082);
    _2088Rune(2088);
    _2203Rune(2203);
    // A fan of one arrow flies straight at the target.
    m_ShootAngle = Volley::FanStep(m_ShootAngle, m_BulletNumber);
    m_CenterNumber = Volley::FanCenter(m_BulletNumber);
}

void ArcherSkillHandle_2016::SkillUpdate(float deltaTime) {
    m_IntervalTime -= deltaTime;
    RangedActiveSkill::SkillUpdate(deltaTime);
}

bool ArcherSkillHandle_2016::SkillReady() { return m_IntervalTime < 0.0f && RangedActiveSkill::SkillReady(); }

void ArcherSkillHandle_2016::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    Start(Waves(Life()), "ArcherSkillHandle_2016.Cast");
}

Platform::Task<> ArcherSkillHandle_2016::Waves(RoutineLife life) {
    ActiveSkillHandleBase::CastSkill();
    // The lock-out shrinks as attack speed grows: 0.6 seconds at 0 and 0.3 at 280.
    m_IntervalTime = 280.0f / (RoleProperty(PropertyType::AttackSpeed) + 280.0f) * 0.6f;
    const DRBullet* row = ViewRow();
    if (row == nullptr) co_return;
    // Attack is sampled once for all waves, while the target and the start point are taken anew
    // for each wave.
    const float attack = RoleProperty(PropertyType::Attack);
    for (int w = 0; w < m_ShootWave; ++w) {
        m_TargetPos = TargetAim(m_TargetPos);
        const Platform::Vector2 start = OwnerPosition() + Raise;
        for (int j = 0; j < m_BulletNumber; ++j) {
            ShotSpec spec = Spec(Volley::Rotate(m_TargetPos - start, Volley::FanTurn(m_ShootAngle, j, m_CenterNumber)));
            spec.Start = start;
            spec.Damage = Platform::LargeNumber(attack * AttackAdd());
            BulletData* record = Shot::Straight(*row, m_PlayerEntity, spec);
            record->SetPenetrate(true);
            Shot::Fire(*row, record);
        }
        // No wait follows the last wave: three waves leave at about 0, 100 and 200 milliseconds.
        if (w + 1 < m_ShootWave) {
            co_await Platform::Delay(WaveDelayMs);
            if (!life.Alive()) co_return;
        }
    }
}

void ArcherSkillHandle_2016::_2017Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        UpdateAttackAdd(value);
        m_BulletNumber = rune.Row->SkillNumber;
        m_ShootAngle = rune.Row->AoeAngle;
    });
}

void ArcherSkillHandle_2016::_2018Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_CostEnergy = RangedRunes::Value(rune); });
}

// A BaseRadio of 30 sets the limit at 0.3, and a target exactly at the limit gets no bonus. With a
// value of 50 the damage is multiplied by 1.5.
void ArcherSkillHandle_2016::_2019Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float up = RangedRunes::Value(rune) * 0.01f;
        const double below = rune.Row->BaseRadio * 0.01;
        m_Runes.AddAction(rune, [up, below](IDamage* hurt, DamageData* data) {
            if (hurt != nullptr && hurt->HealthRadio().ToDouble() < below)
                data->Damage *= Platform::LargeNumber(1.0f + up);
        });
    });
}

void ArcherSkillHandle_2016::_2020Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        m_SkillViewId = RangedRunes::EntityId(*rune.Row);
        m_ShootAngle = rune.Row->AoeAngle;
        UpdateAttackAdd(value);
        m_ShootWave = rune.Row->SkillNumber;
    });
}

void ArcherSkillHandle_2016::_2021Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float up = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [this, up](IDamage*, DamageData* data) {
            // A row without a range gives no distance bonus.
            if (m_AttackRange <= 0.0f) return;
            const float d2 = (data->HitPos - OwnerPosition()).SqrMagnitude();
            // The bonus fades as the squared distance grows. With an attack range field of 100, a
            // squared distance up to 10 gives the full bonus, 60 gives half and 110 or more gives
            // none.
            const float t = std::clamp(1.0f - (d2 - 0.1f * m_AttackRange) / m_AttackRange, 0.0f, 1.0f);
            data->Damage *= Platform::LargeNumber(1.0f + t * up);
        });
    });
}

void ArcherSkillHandle_2016::_2022Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        const float up = RangedRunes::Value(rune) * 0.01f;
        m_Runes.AddAction(rune, [up](IDamage* hurt, DamageData* data) {
            if (IsHindered(hurt)) data->Damage *= Platform::LargeNumber(1.0f + up);
        });
        // Has to follow the AddAction above, because 2085 puts its own action under the key its
        // row names.
        _2085Rune(2085);
    });
}

void ArcherSkillHandle_2016::_2085Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float value = RangedRunes::Value(rune);
        m_Runes.ReplaceAction(rune, [this, value](IDamage* hurt, DamageData* data) {
            if (!IsHindered(hurt)) return;
            float factor = value;
            if (data->IsCritical) {
                // The fixed factor takes the place of the critical bonus.
                data->IsCritical = false;
                // Dividing takes the critical factor back out: with a value of 3 and
                // CriticalDamage of 50 the factor is 3 / 1.5 = 2, so 150 damage becomes 300, the
                // same as 100 times 3.
                factor = value / (1.0f + RoleProperty(PropertyType::CriticalDamage) * 0.01f);
            }
            data->Damage *= Platform::LargeNumber(factor);
        });
    });
}

void ArcherSkillHandle_2016::_2082Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { UpdateAttackAdd(RangedRunes::Value(rune)); });
}

// The value is a plain factor, not a percentage: 2 doubles lightning damage.
void ArcherSkillHandle_2016::_2088Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        const float factor = RangedRunes::Value(rune);
        m_Runes.AddAction(rune, [factor](IDamage*, DamageData* data) {
            if (data->HasDamageType(PropertyType::LightningDamage)) data->Damage *= Platform::LargeNumber(factor);
        });
    });
}

// Uses the first table entry at each level: a cost of 40 with an entry of 25 becomes 30.
void ArcherSkillHandle_2016::_2203Rune(int skillId) {
    m_Runes.Equipment(skillId,
                      [this](const Rune& rune) { m_CostEnergy *= 1.0f - RangedRunes::First(*rune.Row) * 0.01f; });
}

}  // namespace GameLogic

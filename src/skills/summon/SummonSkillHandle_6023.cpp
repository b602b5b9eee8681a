/*
 * Offers two forms of one skill: strikes on random close enemies, or creatures once talent 6026
 * sets m_SummonId. Strikes are paced by a coroutine that waits for each shot, and their number,
 * m_Number, grows through kills and creature deaths up to the cap of talent 6024. Talent 6027 adds
 * a hit counter per target which fires an extra strike and then rests for a cooldown. The hit
 * tables are keyed by entity and pruned each active update, so counts do not pass to a reused
 * enemy.
 */
#include "src/skills/summon/SummonSkillHandle_6023.h"

#include <algorithm>

#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/summon/SummonBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/core/career/SkillShots.h"

namespace GameLogic {

void SummonSkillHandle_6023::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieHook.On();
    m_SummonDeadHook.On();
    m_Summons.Clear();
    m_Number = 1;
    // Reset here and not in ResetValues, because this bonus is collected by calls to
    // Update6073DamageUp and Refresh could not rebuild it.
    m_6073DamageUp = 0.0f;
    m_HitNumber.Clear();
    m_6027HitCDTime.Clear();
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

void SummonSkillHandle_6023::UpdateSkillEffect(int level) {
    RangedActiveSkill::UpdateSkillEffect(level);
    if (Skill != nullptr) SendSkillUpdateEffect();
}

void SummonSkillHandle_6023::Clear() {
    m_DieHook.Off();
    m_SummonDeadHook.Off();
    RangedActiveSkill::Clear();
    // The creatures live out their lifetime.
    m_Summons.Clear();
    // A strike routine resuming after its wait also tests this pointer and stops.
    m_Bullet = nullptr;
    m_HitNumber.Clear();
    m_6027HitCDTime.Clear();
}

// The zeros double as switches: m_SummonId of 0 selects strikes, a cap of 0 in m_6026MaxNumber
// means no limit on readiness, and a null m_6027Skill stops hit counting.
void SummonSkillHandle_6023::ResetValues() {
    m_6024MaxNumber = 0;
    m_6025DamageUp = 0.0f;
    m_6026Attack = 0.0f;
    m_6026MaxNumber = 0;
    m_6026SummonNumber = 0;
    m_SummonId = 0;
    m_6027Skill = nullptr;
    m_6060DamageUp = 0.0f;
}

void SummonSkillHandle_6023::Refresh() {
    RequireViewId();
    m_Bullet = ViewRow();
    m_Runes.Talent(6024, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_6024MaxNumber = rune.Row->SkillNumber;
        m_Runes.Talent(6025, [this](const Rune& r) {
            UpdateAttackAdd(r.Row->BaseRadio);
            m_6025DamageUp = 1.0f + RangedRunes::Value(r) * 0.01f;
            m_Runes.AddAction(r, [this](IDamage* hurt, DamageData* data) {
                if (ModeEnemies::IsBoss(hurt)) data->Damage *= Platform::LargeNumber(m_6025DamageUp);
            });
        });
        // Nested under 6024 because its bonus is counted in strikes up to that talent's cap.
        m_Runes.Equipment(6060, [this](const Rune& r) { m_6060DamageUp = RangedRunes::Value(r) * 0.01f; });
    });
    m_Runes.Talent(6026, [this](const Rune& rune) {
        m_6026Attack = rune.Row->BaseRadio * 0.01f;
        m_SummonId = RangedRunes::EntityId(*rune.Row);
        m_SummonDuration = rune.Row->Duration;
        m_6026MaxNumber = rune.Row->SkillNumber;
        m_6026SummonNumber = static_cast<int>(RangedRunes::Value(rune));
        m_Runes.Talent(6027, [this](const Rune& r) {
            m_6027Skill = r.Row;
            UpdateAttackAdd(RangedRunes::Value(r));
            m_Runes.AddAction(r, [this](IDamage* hurt, DamageData*) { CountHit(hurt); });
        });
        m_Runes.Equipment(6072, [this](const Rune& r) {
            m_6026MaxNumber += r.Row->SkillNumber;
            m_6026Attack *= 1.0f + RangedRunes::Value(r) * 0.01f;
        });
    });
    m_Runes.Talent(6035, [this](const Rune& rune) {
        m_CostEnergy *= 1.0f + rune.Row->BaseRadio * 0.01f;
        UpdateAttackAdd(RangedRunes::Value(rune));
    });
    // Comes after 6026, which assigns m_6026Attack; applied earlier, this factor would be
    // overwritten.
    m_Runes.Equipment(6204, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_6026Attack *= 1.0f + rune.Row->BaseRadio * 0.01f;
    });
}

// Calls add up: 10 given twice makes 0.2. Without talent 6024 a call discards whatever was
// collected.
void SummonSkillHandle_6023::Update6073DamageUp(float value) {
    if (m_6024MaxNumber > 0) m_6073DamageUp += value * 0.01f;
    else m_6073DamageUp = 0.0f;
}

// Adds no target check, so a strike cast may find no enemy; it then ends without a shot and still
// resets the strike count.
bool SummonSkillHandle_6023::SkillReady() {
    if (!RangedActiveSkill::SkillReady()) return false;
    return m_6026MaxNumber == 0 || static_cast<int>(m_Summons.Shown().size()) < m_6026MaxNumber;
}

void SummonSkillHandle_6023::CastSkill() {
    if (Skill == nullptr) return;
    if (m_SummonId > 0) {
        // The base cast is run once on either path; StrikeRoutine makes the call itself.
        ActiveSkillHandleBase::CastSkill();
        RaiseCreatures();
        return;
    }
    Start(StrikeRoutine(Life()), "SummonSkillHandle_6023.Cast");
}

// Places the shot up to 0.5 from the target and points it back towards it: an offset of 0.3 to the
// right flies left. m_Bullet is dereferenced unchecked, so callers test it first.
BulletData* SummonSkillHandle_6023::StrikeRecord(IDamage* target, const Platform::LargeNumber& amount,
                                                 int skillId) const {
    const Platform::Vector2 o = SkillShots::InsideUnitCircle();
    ShotSpec spec;
    spec.Start = RangedHit::AimOf(target) + o * 0.5f;
    spec.Dir = o.X * 0.5f > 0.0f ? Platform::Vector2{-1.0f, 0.0f} : Platform::Vector2{1.0f, 0.0f};
    spec.Damage = amount;
    spec.Type = PropertyType::MeleeDamage;
    spec.Duration = 2.0f;
    spec.Target = target;
    spec.SkillId = skillId;
    return Shot::Straight(*m_Bullet, m_PlayerEntity, spec);
}

Platform::Task<> SummonSkillHandle_6023::StrikeRoutine(RoutineLife life) {
    ActiveSkillHandleBase::CastSkill();
    if (m_Bullet == nullptr) {
        m_Number = 1;
        co_return;
    }
    // Fixed at the start of the cast for all its strikes. With 0.1 per strike, a count of 3 and a
    // cap of 5 the factor is 1.3; without talent 6024 the cap is 0 and the factor 1. Strikes
    // gained during the cast add shots but not damage.
    const float growth = 1.0f + m_6060DamageUp * static_cast<float>(std::min(m_Number, m_6024MaxNumber));
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd() * growth *
                                       (1.0f + m_6073DamageUp));
    // The count is read before every strike: kills by earlier strikes of this cast add to it.
    for (int i = 0; i < m_Number; ++i) {
        // Chosen anew for each strike, since the previous one may have killed its target.
        IDamage* target = ModeEnemies::CloseRandom();
        if (target == nullptr) break;
        const DRBullet& row = *m_Bullet;
        co_await Shot::FireAndWait(row, StrikeRecord(target, amount, m_AttackSkillBuffId));
        // Cleared meanwhile: no further strike, and the count keeps its value.
        if (!life.Alive() || m_Bullet == nullptr) co_return;
    }
    m_Number = 1;
}

void SummonSkillHandle_6023::RaiseCreatures() {
    const int skillId = SkillId();
    SpawnSpec spec;
    spec.SummonId = m_SummonId;
    spec.Duration = m_SummonDuration;
    spec.EnableHurt = true;
    spec.Radio = 1.0f;
    spec.Damage = m_6026Attack * AttackAdd();
    spec.SkillId = m_AttackSkillBuffId;
    // The cap gates only readiness: one cast may bring the count above it.
    for (int i = 0; i < m_6026SummonNumber; ++i) {
        // Each creature gets its own spot within 2 units of the role.
        spec.Position = SummonSpawn::PositionOf(m_PlayerEntity) + SkillShots::InsideUnitCircle() * 2.0f;
        SummonBase* summon = SummonSpawn::Show(spec, m_PlayerEntity, skillId);
        if (summon == nullptr) return;  // logged
        m_Summons.Add(summon);
    }
}

// The first hit only opens the entry at 1. With a BuffFloor of 3 the second hit raises it to 2 and
// returns, and the third fires the extra strike. Hits during the cooldown are not counted.
void SummonSkillHandle_6023::CountHit(IDamage* target) {
    if (target == nullptr || m_6027Skill == nullptr || m_6027HitCDTime.Find(target) != nullptr) return;
    int* count = m_HitNumber.Find(target);
    if (count == nullptr) {
        m_HitNumber.Get(target, 1);
        return;
    }
    if (++*count < m_6027Skill->BuffFloor) return;
    m_HitNumber.Erase(target);
    m_6027HitCDTime.Get(target, m_6027Skill->Cd);
    if (m_Bullet == nullptr) return;
    // Skill id -1: the extra strike runs no on-hit action, so it counts nothing itself.
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd());
    Shot::Fire(*m_Bullet, StrikeRecord(target, amount, -1));
}

void SummonSkillHandle_6023::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    if (Skill == nullptr || !IsEnable) return;
    // Enemies no longer shown leave the tables: a pooled enemy shown again starts afresh.
    m_HitNumber.Prune();
    m_6027HitCDTime.Prune();
    m_Summons.Prune();
    const auto entries = m_6027HitCDTime.Entries();  // a copy: expiring entries leave the table
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        float* left = m_6027HitCDTime.FindId(it->first);
        if (left == nullptr) continue;
        *left -= deltaTime;
        // The entry's presence is the cooldown itself, as CountHit only asks whether one exists;
        // erasing it lets counting start again.
        if (*left < 0.0f) m_6027HitCDTime.EraseId(it->first);
    }
}

// Without talent 6024 the cap is 0 and the count stays at 1. The cap also bounds the strike loop,
// which reads the count again on each pass.
void SummonSkillHandle_6023::RaiseCount() {
    if (m_6024MaxNumber > 0 && m_Number < m_6024MaxNumber) ++m_Number;
}

void SummonSkillHandle_6023::OnEnemyDie(EnemyEntity* enemy, int skillId, int) {
    if (!IsEnable || Skill == nullptr) return;
    if (skillId == m_AttackSkillBuffId) RaiseCount();
    if (enemy == nullptr) return;
    // The tables forget the enemy whoever killed it, whereas the strike count above rises only for
    // kills under this skill's id.
    m_HitNumber.Erase(enemy);
    m_6027HitCDTime.Erase(enemy);
}

void SummonSkillHandle_6023::OnSummonDead(SummonBase* summon) {
    if (!IsEnable || Skill == nullptr || summon == nullptr) return;
    // A creature's death raises the count even if this handle did not raise it; the removal below
    // matters only for its own.
    RaiseCount();
    m_Summons.Remove(summon);
}

}  // namespace GameLogic

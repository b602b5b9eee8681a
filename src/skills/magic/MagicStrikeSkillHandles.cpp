/*
 * Runs two attack skills whose casts spread their damage over time in coroutines. For 3007,
 * CastSkill starts CastRoutine, which picks its targets once, calls Strike at one place after
 * another with a pause between, and ends in FireBlast. For 3011, CastSkill only loads a number of
 * volleys; SkillUpdate then starts VolleyRoutine, which spends that number while OnEnemyDie may
 * add to it. In both, Refresh sets the base counts and then lets the rune methods overwrite or
 * extend them. Each wait is followed by a check of the routine's life, because the skill can end
 * in between.
 */
#include "src/skills/magic/MagicStrikeSkillHandles.h"

#include <algorithm>
#include <span>

#include "src/battle/EffectEntities.h"
#include "src/battle/EnemyEntity.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

// ---- 3007: chained strikes ----

void MagicSkillHandle_3007::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    RangedActiveSkill::InitSkill(owner, skillId, level);
    m_Colliders.fill(nullptr);
    m_Enemies.clear();
    m_Casting = false;
}

void MagicSkillHandle_3007::Clear() {
    RangedActiveSkill::Clear();
    m_Enemies.clear();
    m_Casting = false;
    // Neither Refresh nor ResetValues touches this count, so a change of runes in mid-battle keeps
    // the growth gathered so far; it starts again from zero here.
    m_3212Number = 0.0f;
}

// Null or 0 switches a rune's effect off in Strike and FireBlast, so each field must return to
// that value before the runes are read again; otherwise a rune no longer held would go on working.
void MagicSkillHandle_3007::ResetValues() {
    m_3008Skill = nullptr;
    m_3008Level = 0;
    m_3009DamageAdd = 0.0f;
    m_3058Skill = nullptr;
    m_3058DamageAdd = 0.0f;
    m_3212DamageAdd = 0.0f;
    m_3212MaxDamage = 0.0f;
}

void MagicSkillHandle_3007::Refresh() {
    // ResetValues does not cover the strike count, so it falls back to one here. This has to come
    // before _3010Rune, which overwrites it.
    m_BulletNumber = 1;
    _3008Rune(3008);
    _3009Rune(3009);
    _3010Rune(3010);
    _3058Rune(3058);
    _3212Rune(3212);
    SendSkillUpdateEffect();
}

// A second cast during the first would clear and refill m_Enemies while CastRoutine is still
// walking it.
bool MagicSkillHandle_3007::SkillReady() { return !m_Casting && RangedActiveSkill::SkillReady(); }

void MagicSkillHandle_3007::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    // Set before the routine starts: with no target the routine has nothing to wait for, and if it
    // ran to its end inside Start, setting the flag afterwards would block the skill for good.
    m_Casting = true;
    Start(CastRoutine(), "MagicSkillHandle_3007.Cast");
}

Platform::Task<> MagicSkillHandle_3007::CastRoutine() {
    const RoutineLife life = Life();
    m_Enemies.clear();
    auto listed = [this](IDamage* unit) {
        return std::any_of(m_Enemies.begin(), m_Enemies.end(), [unit](const Target& t) { return t.Unit.Target == unit; });
    };
    if (IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy(); target != nullptr && !target->IsDead())
        m_Enemies.push_back({DamageRef::Of(target), SkillHit::PositionOf(target->Trans())});
    // Counts the planned strikes, not the landed ones, so a cast that finds no target also brings
    // the next blast closer.
    m_ExplosionNumber += m_BulletNumber;
    if (m_BulletNumber >= 2) {
        // The current target keeps the first place and nearby enemies fill the rest. They are
        // copied into m_Enemies straight away because Strike reuses m_Colliders for its own query.
        const int found = RoleCareerBase::QueryDamages(ShootPoint(), Skill->Range, Constant::Layer::EnemyLayerMask,
                                                       std::span<IDamage*>(m_Colliders));
        for (int i = 0; i < found && static_cast<int>(m_Enemies.size()) < m_BulletNumber; ++i) {
            IDamage* unit = m_Colliders[static_cast<size_t>(i)];
            if (unit != nullptr && !listed(unit)) m_Enemies.push_back({DamageRef::Of(unit), SkillHit::PositionOf(unit->Trans())});
        }
    }
    // No target and nobody in range: nothing to strike.
    for (int i = 0; i < m_BulletNumber && !m_Enemies.empty(); ++i) {
        // With fewer targets than strikes, the last one takes the remainder: three strikes on two
        // targets use the indices 0, 1, 1.
        Target& target = m_Enemies[static_cast<size_t>(std::min(i, static_cast<int>(m_Enemies.size()) - 1))];
        // A pooled enemy hidden meanwhile may stand elsewhere as another enemy: keep its last place.
        if (IDamage* unit = target.Unit.Get()) target.LastPosition = SkillHit::PositionOf(unit->Trans());
        const Platform::Vector2 p = target.LastPosition;
        Strike(p);
        SoundExtension::PlaySound(1032);
        co_await SkillHit::ShowEffect(2001, Skill->SkillEntity, {p.X, p.Y, 0.0f}, {});
        // Leaves m_Casting as it is: Clear and InitSkill lower it themselves, and by now it may
        // belong to a newer cast.
        if (!life.Alive()) co_return;
        co_await Platform::Delay(StrikeDelayMs);
        if (!life.Alive()) co_return;
    }
    m_Enemies.clear();
    m_Casting = false;
    FireBlast();
}

// Hits what stands in one capsule around p, shifted by m_Offset. The damage is worked out once
// before the loop, so all enemies of a strike take the same amount.
void MagicSkillHandle_3007::Strike(Platform::Vector2 p) {
    const int n = RoleCareerBase::QueryCapsule(p + m_Offset, m_Size, std::span<IDamage*>(m_Colliders));
    float f = RoleProperty(PropertyType::Attack);
    // The crowd bonus looks at what the query returned, before dead units are skipped. A rune
    // value of 50 gives a factor of 1.5 from eight units on.
    if (m_3009DamageAdd > 0.0f && n >= 8) f *= m_3009DamageAdd;
    // The growth counts the enemies struck before this strike.
    if (m_3212DamageAdd > 0.0f) f *= 1.0f + std::min(m_3212MaxDamage, m_3212DamageAdd * m_3212Number);
    const Platform::LargeNumber amount(f * AttackAdd());
    for (int i = 0; i < n; ++i) {
        IDamage* enemy = m_Colliders[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        m_3212Number += 1.0f;
        SkillHit::Direct(m_PlayerEntity, enemy, amount, PropertyType::RangeDamage, Skill->DamageType,
                         m_AttackSkillBuffId);
        // The mark follows the hit, so the damage above is dealt before this strike's mark is on
        // the enemy.
        if (m_3008Skill != nullptr)
            RangedHit::MarkOn(enemy, m_3008Skill->Id, m_3008Skill->Duration, m_3008Skill->BuffFloor,
                              RangedRunes::Value(*m_3008Skill, m_3008Level) * 0.01f, PropertyType::None);
    }
}

void MagicSkillHandle_3007::FireBlast() {
    if (m_3058Skill == nullptr || m_3058DamageAdd <= 0.0f || m_3058Skill->SkillNumber <= 0) return;
    // One blast a cast at most, however many strikes have gathered.
    if (m_ExplosionNumber < m_3058Skill->SkillNumber) return;
    // Subtracts instead of zeroing, so the surplus carries over. With SkillNumber 5 and three
    // strikes a cast, the count goes 3, then 6, which fires and leaves 1.
    m_ExplosionNumber -= m_3058Skill->SkillNumber;
    const Platform::Vector2 at = OwnerPosition();
    // The effect is not awaited; the damage below lands in the same call.
    Platform::Forget(SkillHit::ShowEffect(2004, m_3058Skill->SkillEntity, {at.X, at.Y, 0.0f}, {}),
                     "MagicSkillHandle_3007.Blast");
    const int n = RoleCareerBase::QueryCapsule(at, m_3058Size, std::span<IDamage*>(m_Colliders));
    // The rune value multiplies directly, not as a percentage: 3 means three times the attack.
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd() * m_3058DamageAdd);
    for (int i = 0; i < n; ++i)
        SkillHit::Direct(m_PlayerEntity, m_Colliders[static_cast<size_t>(i)], amount, PropertyType::RangeDamage,
                         PropertyType::FireDamage, m_AttackSkillBuffId);
}

void MagicSkillHandle_3007::_3008Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        RangedRunes::Value(rune);  // a level beyond the row is an error now, not at the first strike
        m_3008Skill = rune.Row;
        m_3008Level = rune.Level;
    });
}

void MagicSkillHandle_3007::_3009Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(rune.Row->BaseRadio);
        m_3009DamageAdd = 1.0f + RangedRunes::Value(rune) * 0.01f;
    });
}

void MagicSkillHandle_3007::_3010Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_BulletNumber = static_cast<int>(RangedRunes::Value(rune)); });
}

void MagicSkillHandle_3007::_3058Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_3058Skill = rune.Row;
        m_3058DamageAdd = RangedRunes::Value(rune);
    });
}

void MagicSkillHandle_3007::_3212Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        m_3212DamageAdd = RangedRunes::Value(rune) * 0.01f;
        // Both numbers become fractions: a value of 2 with a BaseRadio of 50 means 2% per enemy
        // struck, 50% at most.
        m_3212MaxDamage = rune.Row->BaseRadio * 0.01f;
    });
}

// ---- 3011: bolt volleys ----

void MagicSkillHandle_3011::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieHook.On();
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

void MagicSkillHandle_3011::Clear() {
    m_DieHook.Off();
    RangedActiveSkill::Clear();
    m_IsShooting = false;
    m_LeftBulletNumber = 0;
}

void MagicSkillHandle_3011::ResetValues() {
    m_MaxAddBulletNumber = 0;
    m_Penetration = false;
    m_3204DamageAdd = 0.0f;
}

void MagicSkillHandle_3011::Refresh() {
    RequireViewId();
    // The row's volley count and a single bolt per volley are the defaults; _3012Rune and
    // _3014Rune replace them, so they must be set first.
    m_BulletNumber = Skill->SkillNumber;
    m_AttackNumber = 1;
    _3012Rune(3012);
    _3013Rune(3013);
    _3014Rune(3014);
    _3056Rune(3056);
    _3204Rune(3204);
    SendSkillUpdateEffect();
}

bool MagicSkillHandle_3011::SkillReady() { return m_LeftBulletNumber <= 0 && RangedActiveSkill::SkillReady(); }

void MagicSkillHandle_3011::CastSkill() {
    if (Skill == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_AddBulletNumber = 0;
    m_IsShooting = false;
    // Firing is left to SkillUpdate, which starts the routine once it sees volleys waiting. The
    // bonus counters above start over with each cast.
    m_LeftBulletNumber = m_BulletNumber;
    m_3204Number = 0;
}

void MagicSkillHandle_3011::SkillUpdate(float deltaTime) {
    RangedActiveSkill::SkillUpdate(deltaTime);
    // One sequence at a time; frames without volleys to fire start nothing.
    if (!IsEnable || m_IsShooting || m_LeftBulletNumber <= 0) return;
    m_IsShooting = true;
    Start(VolleyRoutine(), "MagicSkillHandle_3011.Volley");
}

Platform::Task<> MagicSkillHandle_3011::VolleyRoutine() {
    const RoutineLife life = Life();
    const DRBullet* row = ViewRow();
    while (m_LeftBulletNumber > 0) {
        m_IsShooting = true;
        --m_LeftBulletNumber;
        IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
        // No wait happens on this path, so without a living target the remaining volleys run out
        // within one pass. Lost volleys do not raise m_3204Number either.
        if (row == nullptr || target == nullptr || target->IsDead()) continue;  // this volley is lost
        const Platform::Vector2 shoot = ShootPoint();
        const Platform::Vector2 d = RangedHit::AimOf(target) - shoot;
        const Platform::Vector2 side = Volley::Side(d);
        // The first volley has factor 1; with 0.1 per volley the third one fired has 1.2.
        const float factor = 1.0f + m_3204DamageAdd * static_cast<float>(m_3204Number);
        for (int i = 0; i < m_AttackNumber; ++i) {
            ShotSpec spec = Spec(d, factor);
            // The bolts fly parallel, since they share d, and start 0, 0.5, 1.0 and so on to one
            // side. The shoot point is read again because the role can move while an earlier bolt
            // is awaited.
            spec.Start = ShootPoint() + side * (0.5f * static_cast<float>(i));
            spec.Duration = BulletData::BulletDuration;
            BulletData* record = Shot::Straight(*row, m_PlayerEntity, spec);
            if (record == nullptr) continue;
            record->SetPenetrate(m_Penetration);
            co_await Shot::FireAndWait(*row, record);
            if (!life.Alive()) {
                m_LeftBulletNumber = 0;
                co_return;
            }
        }
        ++m_3204Number;
        co_await Platform::Delay(VolleyDelayMs);
        if (!life.Alive()) {
            m_LeftBulletNumber = 0;
            co_return;
        }
    }
    m_IsShooting = false;
}

void MagicSkillHandle_3011::OnEnemyDie(EnemyEntity* /*enemy*/, int /*skillId*/, int /*killerId*/) {
    // Deaths extend only a sequence that is still running, whoever made the kill, and at most
    // m_MaxAddBulletNumber times a cast. Without _3013Rune that limit is 0 and nothing is added.
    if (!IsEnable || !m_IsShooting || m_AddBulletNumber >= m_MaxAddBulletNumber) return;
    ++m_AddBulletNumber;
    ++m_LeftBulletNumber;
}

void MagicSkillHandle_3011::_3012Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_BulletNumber = static_cast<int>(RangedRunes::Value(rune)); });
}

void MagicSkillHandle_3011::_3013Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        // The row's SkillNumber limits the extra volleys, while the rune value goes into the
        // attack bonus.
        m_MaxAddBulletNumber = rune.Row->SkillNumber;
    });
}

void MagicSkillHandle_3011::_3014Rune(int skillId) {
    m_Runes.Talent(skillId, [this](const Rune& rune) { m_AttackNumber = static_cast<int>(RangedRunes::Value(rune)); });
}

void MagicSkillHandle_3011::_3056Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        m_Penetration = true;
    });
}

void MagicSkillHandle_3011::_3204Rune(int skillId) {
    m_Runes.Equipment(skillId, [this](const Rune& rune) { m_3204DamageAdd = RangedRunes::Value(rune) * 0.01f; });
}

}  // namespace GameLogic

/*
 * A cast works out its damage in a coroutine, then slashes a capsule once or, with rune 6029,
 * fires shots one by one at random close enemies. Kills by the skill reach TrySnake through
 * OnEnemyDie, which raises a snake while the cap allows and otherwise adds a stack that
 * strengthens the shots. Refresh loads the rune values that ResetValues puts back to neutral;
 * snake, stack and cast counts belong to the battle and start at zero in InitSkill. After a wait
 * the coroutines test their RoutineLife, because the skill may have been cleared meanwhile.
 */
#include "src/skills/summon/SummonSkillHandle_6028.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "src/battle/EffectEntities.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/summon/SummonBase.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/core/career/SkillShots.h"

namespace GameLogic {

namespace {

constexpr float Degrees = 57.29577951308232f;

// The angle from a to b in degrees (0 to 180), negative when b lies clockwise of a.
float SignedAngle(Platform::Vector2 a, Platform::Vector2 b) {
    const float la = a.Magnitude(), lb = b.Magnitude();
    // A vector without length has no direction: the angle counts as 0, and the division below
    // never meets a zero.
    if (la <= 0.0f || lb <= 0.0f) return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
    const float cos = std::clamp((a.X * b.X + a.Y * b.Y) / (la * lb), -1.0f, 1.0f);
    const float angle = std::acos(cos) * Degrees;
    // The sign comes from the cross product: a = (1, 0) and b = (0, -1) give -1, so the result is
    // -90.
    return a.X * b.Y - a.Y * b.X < 0.0f ? -angle : angle;
}

}  // namespace

void SummonSkillHandle_6028::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_DieHook.On();
    m_SummonDeadHook.On();
    m_Snakes.Clear();
    m_SnakeNumber = 0;
    m_6057Floor = 0;
    m_6202Number = 0;
    RangedActiveSkill::InitSkill(owner, skillId, level);
}

void SummonSkillHandle_6028::UpdateSkillEffect(int level) {
    RangedActiveSkill::UpdateSkillEffect(level);
    if (Skill != nullptr) SendSkillUpdateEffect();
}

void SummonSkillHandle_6028::Clear() {
    // The hooks go off before the table is emptied, so later deaths of the snakes left behind no
    // longer reach the counters.
    m_DieHook.Off();
    m_SummonDeadHook.Off();
    RangedActiveSkill::Clear();
    // The snakes live out their lifetime.
    m_Snakes.Clear();
    m_SnakeNumber = 0;
}

// Leaves m_SnakeNumber, m_6057Floor and m_6202Number alone: they record what happened in the
// battle, not what the runes grant, so reloading the runes must not lose them.
void SummonSkillHandle_6028::ResetValues() {
    m_6029Bullet = nullptr;
    m_6029Number = 0;
    m_Scale = 1.0f;
    m_SnakeMaxNumber = 0;
    m_DieSummonSpawn = false;
    m_6031Attack = 0.0f;
    m_SummonId = 0;
    m_6032Skill = nullptr;
    m_6032SkillValue = 0.0f;
    m_6057Value = 0.0f;
    m_Max6057Floor = 0;
    m_6202DamageUp = 0.0f;
    m_6202MaxNumber = 0;
}

void SummonSkillHandle_6028::Refresh() {
    m_Runes.Talent(6029, [this](const Rune& rune) {
        UpdateAttackAdd(RangedRunes::Value(rune));
        const int bullet = RangedRunes::EntityId(*rune.Row);
        m_6029Bullet = Shot::Row(bullet, SkillId());
        if (m_6029Bullet == nullptr) throw SkillDataError(rune.Row->Id, "no projectile row for the rain");
        m_6029Number = rune.Row->SkillNumber;
        m_Scale = 1.0f;
        // Rune 6030 is looked up inside 6029, and 6057 inside 6030, so an inner rune has no effect
        // without the outer one. A value of 20 here gives a scale of 1.2.
        m_Runes.Talent(6030, [this](const Rune& r) {
            m_Scale = 1.0f + RangedRunes::Value(r) * 0.01f;
            m_Runes.Equipment(6057, [this](const Rune& r2) {
                m_6057Value = RangedRunes::Value(r2) * 0.01f;
                m_Max6057Floor = r2.Row->BuffFloor;
            });
        });
    });
    m_Runes.Talent(6031, [this](const Rune& rune) {
        m_SnakeMaxNumber = rune.Row->SkillNumber;
        m_6031Attack = RangedRunes::Value(rune) * 0.01f;
        m_SummonId = RangedRunes::EntityId(*rune.Row);
        m_6031Duraion = rune.Row->Duration;
        m_Runes.Talent(6032, [this](const Rune& r) {
            m_6032Skill = r.Row;
            UpdateBaseCd(-r.Row->BaseRadio * 0.01f);
            m_6032SkillValue = RangedRunes::Value(r) * 0.01f;
            m_6032BuffFloor = r.Row->BuffFloor;
            // The action reads the members when a bite lands, not now, so the changes rune 6061
            // makes further down still reach the venom.
            m_Runes.AddAction(r, [this](IDamage* hurt, DamageData* data) {
                if (data->SkillId != SnakeBiteId || m_6032Skill == nullptr) return;
                BuffHandleBase* venom = RangedHit::BuffOn(hurt, SnakeBiteId, BuffType::None, nullptr,
                                                          m_6032Skill->Duration, m_6032BuffFloor);
                if (venom != nullptr) venom->SetDamageUpValue(m_6032SkillValue, m_6032Skill->DamageType);
            });
            m_Runes.Equipment(6061, [this](const Rune& r2) {
                // Adds to what 6032 has just set, so it must run after it: values of 10 and 5 give
                // 0.10 + 0.05 = 0.15. The floor, by contrast, is replaced.
                m_6032SkillValue += RangedRunes::Value(r2) * 0.01f;
                m_DieSummonSpawn = true;
                m_6032BuffFloor = r2.Row->BuffFloor;
            });
        });
        // Belongs inside 6031, which sets the cap: with a cap of 0 the test below would hold with
        // no snake at all. At a cap of 3, a value of 20 multiplies damage by 1.2 while three
        // snakes are counted.
        m_Runes.Equipment(6115, [this](const Rune& r) {
            m_6115Value = 1.0f + RangedRunes::Value(r) * 0.01f;
            m_Runes.AddAction(r, [this](IDamage*, DamageData* data) {
                if (m_SnakeNumber >= m_SnakeMaxNumber) data->Damage *= Platform::LargeNumber(m_6115Value);
            });
        });
    });
    m_Runes.Talent(6035, [this](const Rune& rune) {
        m_CostEnergy *= 1.0f + rune.Row->BaseRadio * 0.01f;
        UpdateAttackAdd(RangedRunes::Value(rune));
    });
    m_Runes.Equipment(6202, [this](const Rune& rune) {
        m_6202DamageUp = RangedRunes::Value(rune) * 0.01f;
        m_6202MaxNumber = rune.Row->BuffFloor;
    });
}

void SummonSkillHandle_6028::OnHitEnemy(IDamage* hurt, DamageData* data) {
    // The snakes' bites and the skill's own hits, with damage.
    if (data == nullptr || data->Damage <= Platform::LargeNumber::Zero()) return;
    // The test for -1 keeps hits without a skill id out even if m_AttackSkillBuffId is itself -1.
    if (data->SkillId != SnakeBiteId && (data->SkillId == -1 || data->SkillId != m_AttackSkillBuffId)) return;
    m_Runes.RunHitActions(hurt, data);
}

void SummonSkillHandle_6028::CastSkill() {
    if (Skill == nullptr) return;
    Start(CastRoutine(Life()), "SummonSkillHandle_6028.Cast");
}

Platform::Task<> SummonSkillHandle_6028::CastRoutine(RoutineLife life) {
    ActiveSkillHandleBase::CastSkill();
    // Counts earlier casts up to the rune's limit. With m_6202DamageUp at 0.05 and a limit of 4,
    // the third cast gets a factor of 1.10 and the fifth and later ones 1.20.
    const float earlier = static_cast<float>(std::min(m_6202Number, m_6202MaxNumber));
    Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd() * (1.0f + m_6202DamageUp * earlier));
    ++m_6202Number;  // the first cast of a battle gets no bonus
    if (m_6029Number <= 0 || m_6029Bullet == nullptr) {
        co_await Slash(life, amount);
        co_return;
    }
    // Reached by the rain alone, since the slash has returned above. Three stacks at 0.1 each make
    // the factor 1.3.
    amount *= Platform::LargeNumber(1.0f + m_6057Value * static_cast<float>(m_6057Floor));
    for (int i = 0; i < m_6029Number; ++i) {
        // Chosen anew for each shot, because the wait below gives earlier targets time to die or
        // move. With no enemy close, the rest of the rain is dropped.
        IDamage* target = ModeEnemies::CloseRandom();
        if (target == nullptr) break;
        const Platform::Vector2 o = SkillShots::InsideUnitCircle();
        ShotSpec spec;
        spec.Start = RangedHit::AimOf(target) + o;
        // The shot flies back across the target: an offset of 0.4 to the right starts it on that
        // side and sends it left.
        spec.Dir = o.X > 0.0f ? Platform::Vector2{-1.0f, 0.0f} : Platform::Vector2{1.0f, 0.0f};
        spec.Damage = amount;
        spec.Type = PropertyType::MeleeDamage;
        spec.Duration = 2.0f;
        spec.SkillId = m_AttackSkillBuffId;
        const DRBullet& row = *m_6029Bullet;
        BulletData* record = Shot::Straight(row, m_PlayerEntity, spec);
        record->SetExplosionRangeAdd(m_Scale);
        co_await Shot::FireAndWait(row, record);
        // A reload of the runes during the wait can leave the row null, and the next round would
        // dereference it.
        if (!life.Alive() || m_6029Bullet == nullptr) co_return;
    }
}

Platform::Task<> SummonSkillHandle_6028::Slash(RoutineLife life, Platform::LargeNumber amount) {
    SoundExtension::PlaySound(SlashSound);
    RoleCareerBase* career = Career();
    IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
    const Platform::Vector2 from = RangedHit::AimOf(m_PlayerEntity);
    // Without a target the aim is the positive x axis, whichever way the role faces.
    const Platform::Vector2 d = target == nullptr ? Platform::Vector2{1.0f, 0.0f} : RangedHit::AimOf(target) - from;
    const bool right = career == nullptr || career->RoleFace() >= 0;
    // Facing left, the effect turns half a turn about the vertical axis and the angle is measured
    // from the aim to the left axis; either way its right axis points along the aim.
    const float angle = right ? SignedAngle({1.0f, 0.0f}, d) : SignedAngle(d, {-1.0f, 0.0f});
    const float radians = angle / Degrees;
    // Turns the angle back into a world direction. Facing left with d = (-1, 1), the angle is 45
    // and the axis about (-0.71, 0.71), which is d normalised.
    const Platform::Vector2 axis = right ? Platform::Vector2{std::cos(radians), std::sin(radians)}
                                         : Platform::Vector2{-std::cos(radians), std::sin(radians)};
    const Platform::Quaternion rotation =
        Platform::Quaternion::Euler({0.0f, right ? 0.0f : 180.0f, angle});
    const int parent = m_Owner == nullptr ? 0 : m_Owner->Id();
    co_await VFXBuffEntityData::Create(parent, Skill->SkillEntity, true, {0.0f, 1.0f}, true, rotation);
    if (!life.Alive()) co_return;
    // The hit area follows the drawn slash, also when the role faces left.
    const float capsuleAngle = std::atan2(axis.Y, axis.X) * Degrees;
    // Half the capsule's length of 7, so that it starts at the role and reaches forward. The
    // role's position is read again because it may have moved during the effect's wait.
    const Platform::Vector2 center = RangedHit::AimOf(m_PlayerEntity) + axis * 3.5f;
    // At most the handle's 50: enemies beyond them in one slash are not hit.
    std::array<IDamage*, HitSlots> targets{};
    const size_t found = static_cast<size_t>(std::max(0, RoleCareerBase::QueryCapsule(center, m_Size, targets, capsuleAngle)));
    for (size_t i = 0; i < found; ++i) {
        // Tested for each enemy, since DoDamage can set off events that end the skill in the
        // middle of the loop.
        if (!life.Alive()) co_return;
        IDamage* unit = targets[i];
        if (unit->IsDead()) continue;
        DamageData* data = DamageData::Create(amount, m_PlayerEntity, unit, false, {}, m_AttackSkillBuffId);
        data->GetDamageType(PropertyType::MeleeDamage, m_PlayerEntity, unit);
        data->GetDamageType(PropertyType::ToxinDamage, m_PlayerEntity, unit);
        unit->DoDamage(data);
    }
}

void SummonSkillHandle_6028::TrySnake(Platform::Vector2 at) {
    // m_SummonId stays 0 without rune 6031, so a kill then goes to the stacks, as it does when the
    // cap is reached.
    if (m_SummonId <= 0 || m_SnakeNumber >= m_SnakeMaxNumber) {
        AddStack();
        return;
    }
    ++m_SnakeNumber;  // counted before the show, so that kills in between respect the cap
    Start(RaiseSnake(Life(), at), "SummonSkillHandle_6028.Snake");
}

Platform::Task<> SummonSkillHandle_6028::RaiseSnake(RoutineLife life, Platform::Vector2 at) {
    const int skillId = SkillId();
    SpawnSpec spec;
    spec.SummonId = m_SummonId;
    spec.Duration = m_6031Duraion;
    spec.EnableHurt = true;
    spec.Radio = 1.0f;
    spec.Damage = m_6031Attack * AttackAdd();
    spec.SkillId = SnakeBiteId;
    spec.Position = at;
    SummonBase* snake = co_await SummonSpawn::ShowAsync(spec, m_PlayerEntity, skillId);
    if (!life.Alive()) co_return;  // cleared meanwhile: the snake lives out its lifetime untracked
    if (snake == nullptr) {
        --m_SnakeNumber;  // the place it held is free again
        co_return;
    }
    m_Snakes.Add(snake);
}

// Does nothing without rune 6057, whose value is then 0; otherwise it stops at the rune's floor
// limit.
void SummonSkillHandle_6028::AddStack() {
    if (m_6057Value > 0.0f && m_6057Floor < m_Max6057Floor) ++m_6057Floor;
}

void SummonSkillHandle_6028::OnEnemyDie(EnemyEntity* enemy, int skillId, int) {
    if (!IsEnable || Skill == nullptr) return;
    // A boss kill returns before TrySnake, so it yields neither a snake nor a stack.
    if ((enemy != nullptr && ModeEnemies::IsBoss(enemy)) || skillId == -1 || skillId != m_AttackSkillBuffId) return;
    TrySnake(SummonSpawn::PositionOf(enemy));
}

void SummonSkillHandle_6028::OnSummonDead(SummonBase* summon) {
    if (!IsEnable || Skill == nullptr || summon == nullptr) return;
    // A death of a kept snake frees its place and raises no successor. Another creature's death
    // can raise a snake where it fell, given rune 6061 and a free place. Either way a stack is
    // added.
    if (m_Snakes.Remove(summon)) {
        m_SnakeNumber = std::max(0, m_SnakeNumber - 1);
    } else if (m_DieSummonSpawn && m_SummonId > 0 && m_SnakeNumber < m_SnakeMaxNumber) {
        ++m_SnakeNumber;
        Start(RaiseSnake(Life(), SummonSpawn::PositionOf(summon)), "SummonSkillHandle_6028.Snake");
    }
    AddStack();
}

}  // namespace GameLogic

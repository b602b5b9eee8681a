/*
 * Strikes a circle in front of the role after its effect has been shown, with a damage formula put
 * together from runes. CastSkill starts a coroutine that fixes the direction, waits for the effect
 * and then calls Strike. UpdateSkillEffect walks two talent branches, 1009 and 1012, whose nested
 * runes fill the fields that Strike reads; ClearEffect sets them back to off. SkillUpdate runs
 * between strikes to age the stacks of 1010 and to move along the group of enemies gathered by the
 * last strike.
 */
#include "src/skills/melee/WarriorSkillHandle_1008.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/engine/scene/Transform.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/interfaces/IBossEnemy.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* WarriorSkillHandle_1008::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void WarriorSkillHandle_1008::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_CurHealthRadio = std::make_unique<HealthRatio>();
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Enemies.Clear();
    m_BuffDatas = std::make_unique<BuffValues>();
}

void WarriorSkillHandle_1008::Clear() {
    m_CurHealthRadio.reset();
    ActiveSkillHandleBase::Clear();
    m_Enemies.Clear();
}

// Restores the row's own asset and damage type, which 1012 may have replaced, and zeroes the
// ratios that Strike tests. The stack count of 1010 and its remaining time are left alone, so
// stacks outlive a refresh.
void WarriorSkillHandle_1008::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (Skill != nullptr) {
        m_AssetName = Skill->SkillEntity;
        m_DamageType = Skill->DamageType;
    }
    if (m_BuffDatas) m_BuffDatas->clear();
    m_RecoverHealthRadio = m_CostHealthRadio = m_1009DamageUp = m_1010DamageUp = m_1013DamageUp = m_1014DamageUp = 0.0f;
    m_1011Number = m_1013BossNumber = 0;
    m_1010Skill = m_1013Skill = nullptr;
    m_Absorb = false;
}

void WarriorSkillHandle_1008::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    _1009Rune(1009);
    _1012Rune(1012);
    _1201Rune(1201);
    // Comes after all the runes, so that listeners see the finished state of the handle.
    SendSkillUpdateEffect();
}

void WarriorSkillHandle_1008::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    Platform::Forget(CastRoutine(LifeToken()), "WarriorSkillHandle_1008.Cast");
}

// The life token is taken by value, so it stays readable in the coroutine even when the handle is
// gone.
Platform::Task<> WarriorSkillHandle_1008::CastRoutine(std::weak_ptr<const void> life) {
    ActiveSkillHandleBase::CastSkill();
    const Platform::Vector2 self = SkillHit::PositionOf(m_PlayerEntity->Crosshair());
    IDamage* target = m_Player == nullptr ? nullptr : m_Player->TargetEnemy();
    Platform::Vector2 dir = target == nullptr ? Platform::Vector2{} : SkillHit::PositionOf(target->Crosshair()) - self;
    const float length = std::sqrt(dir.X * dir.X + dir.Y * dir.Y);
    // Without a target, or with one at the same spot, the direction stays zero instead of dividing
    // by zero, and the strike is centred on the role. A target 3 right and 4 up gives (0.6, 0.8).
    dir = length <= 0.00001f ? Platform::Vector2{} : Platform::Vector2{dir.X / length, dir.Y / length};
    m_AbsorbDir = dir;
    constexpr float ToDegrees = 180.0f / 3.14159265f;
    co_await SkillHit::ShowEffect(2001, m_AssetName, {self.X, self.Y, 0.0f},
                                  Platform::Quaternion::Euler(0.0f, 0.0f, std::atan2(dir.Y, dir.X) * ToDegrees));
    // The handle may have been destroyed during the wait, so the token has to be tested before
    // IsEnable or any other member is touched.
    if (life.expired() || !IsEnable) co_return;
    Strike(dir);
}

void WarriorSkillHandle_1008::Strike(Platform::Vector2 dir) {
    RoleCareerBase* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr) return;
    SoundExtension::PlaySound(1005);
    // The position is taken anew because the role may have moved while the effect was loading; the
    // direction is still that of the cast.
    const Platform::Vector2 self = SkillHit::PositionOf(m_PlayerEntity->Crosshair());
    const int found = RoleCareerBase::QueryDamages(self + dir * 2.0f, Skill->Range, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_Hits));
    const float maxHealth = career->RoleMaxHealth;
    float base = RoleProperty(PropertyType::Attack);
    // The cost must be strictly below the health ratio: a cost of 0.1 is paid at 0.25 health, but
    // at exactly 0.1 the strike is free and goes without the bonus.
    if (m_CostHealthRadio > 0.0f && m_CostHealthRadio < m_CurHealthRadio->Value()) {
        career->DoDamage(Platform::LargeNumber(m_CostHealthRadio * maxHealth), false);
        // Attack is read again after the payment, so a change caused by the lost health counts.
        // With 100 attack, 2000 maximum health and a ratio of 0.05 the base is 200.
        base = RoleProperty(PropertyType::Attack) + m_1009DamageUp * maxHealth;
    }
    if (m_1010DamageUp > 0.0f) {
        // The strike uses the stacks from before it and then adds one. With a ratio of 0.1 and a
        // floor limit of 3, successive strikes get 1.0, 1.1, 1.2, 1.3 and then 1.3 again.
        const float stacks = m_1010CurFloor;
        m_1010CurFloor = stacks + 1.0f;
        m_1010LeftTime = m_1010Skill == nullptr ? 0.0f : m_1010Skill->Duration;
        base *= 1.0f + m_1010DamageUp * std::min(stacks, static_cast<float>(m_1010Floor));
    }
    // Enemies still held from the previous strike are let go before new ones are gathered.
    m_Enemies.Clear();
    const float amount = base * AttackAdd();
    int c = 0;
    for (int i = 0; i < found; ++i) {
        ++c;
        IDamage* enemy = m_Hits[static_cast<size_t>(i)];
        if (enemy == nullptr) continue;
        // A boss sets the running count to m_1013BossNumber and is never gathered. With that
        // number at 5, two ordinary enemies ahead of a boss see counts of 1 and 2, the boss 5.
        if (dynamic_cast<IBossEnemy*>(enemy) != nullptr) c = m_1013BossNumber;
        else if (m_Absorb) m_Enemies.Add(enemy);
        float factor = 1.0f;
        static constexpr BuffType Hindered[] = {BuffType::LowMoveSpeed, BuffType::Blood, BuffType::Immobilize};
        // Asked before the debuff of 1013 is added below, so this strike's own debuff does not
        // help to meet the condition.
        if (m_1014DamageUp > 0.0f && enemy->HasBuff(Hindered)) factor *= 1.0f + m_1014DamageUp;
        if (m_1013DamageUp > 0.0f) {
            // The bonuses multiply: 0.2 from 1014 and 0.1 from 1013 at a count of 2 give 1.2 * 1.2
            // = 1.44.
            factor *= 1.0f + m_1013DamageUp * static_cast<float>(c);
            if (m_1013Skill != nullptr && !enemy->IsDead())
                enemy->AddBuffState(m_1013Skill->Id, m_1013Skill->BuffState, m_BuffDatas.get(), m_1013Skill->Duration,
                                    m_1013Skill->BuffFloor, nullptr, std::string());
        }
        // The damage follows the debuff, so the enemy already bears it when the blow lands.
        SkillHit::Direct(m_PlayerEntity, enemy, Platform::LargeNumber(amount), PropertyType::MeleeDamage, m_DamageType,
                         m_AttackSkillBuffId, factor);
    }
    if (m_RecoverHealthRadio > 0.0f && c >= m_1011Number)
        career->DoHealthRecover(Platform::LargeNumber(m_RecoverHealthRadio * maxHealth), false, false);
    if (m_Absorb) m_Enemies.Start(0.25f);
}

void WarriorSkillHandle_1008::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    RoleCareerBase* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr) return;
    if (career->IsDead) {
        m_Enemies.Clear();
        m_1010LeftTime = -1.0f;
        m_1010CurFloor = 0.0f;
        return;
    }
    // Worked out at every update from the role's present position, so the point travels with the
    // role while the direction stays that of the last cast.
    const Platform::Vector2 point = SkillHit::PositionOf(m_PlayerEntity->Crosshair()) + m_AbsorbDir * 2.5f;
    m_Enemies.Update(deltaTime, point, Duration, false);
    m_1010LeftTime -= deltaTime;
    // Each strike under 1010 sets the time back to the row's Duration, so the stacks are lost
    // together only after a pause longer than that.
    if (m_1010LeftTime < 0.0f) m_1010CurFloor = 0.0f;
}

// Sets the health cost and the damage bought with it. The children come after the assignments
// because 1072 multiplies m_1009DamageUp.
void WarriorSkillHandle_1008::_1009Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_CostHealthRadio = rune.Row->BaseRadio * 0.01f;
        m_1009DamageUp = *v * 0.01f;
        _1010Rune(1010);
        _1072Rune(1072);
    });
}

// Stores ratio and floor limit before trying 1202, which changes both; the other way round its
// changes would be overwritten.
void WarriorSkillHandle_1008::_1010Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1010Skill = rune.Row;
        m_1010DamageUp = *v * 0.01f;
        m_1010Floor = rune.Row->BuffFloor;
        _1011Rune(1011);
        _1202Rune(1202, rune.Row->Id);
    });
}

void WarriorSkillHandle_1008::_1011Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_RecoverHealthRadio = *v * 0.01f;
        // The number of counted hits from which Strike heals; the ratio beside it is a share of
        // maximum health.
        m_1011Number = rune.Row->SkillNumber;
    });
}

void WarriorSkillHandle_1008::_1072Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // A plain multiplier: a value of 2 turns a ratio of 0.05 into 0.1.
        if (std::optional<float> v = CareerRunes::Value(rune)) m_1009DamageUp *= *v;
    });
}

void WarriorSkillHandle_1008::_1012Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_DamageType = rune.Row->DamageType;
        m_AssetName = rune.Row->SkillEntity;
        // From here on Strike gathers the ordinary enemies it hits and SkillUpdate moves them
        // along.
        m_Absorb = true;
        _1013Rune(1013);
    });
}

// Prepares the bonus per counted enemy and the debuff. BaseRadio is negated, so a positive number
// in the row lowers the enemy's property.
void WarriorSkillHandle_1008::_1013Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1013Skill = rune.Row;
        m_1013DamageUp = *v * 0.01f;
        m_1013BossNumber = rune.Row->SkillNumber;
        (*m_BuffDatas)[rune.Row->BuffProperty] = -rune.Row->BaseRadio;
        _1014Rune(1014);
        _1202Rune(1202, rune.Row->Id);
    });
}

void WarriorSkillHandle_1008::_1014Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1014DamageUp = *v * 0.01f;
        // Tried only after m_1014DamageUp is set, since 1073 scales that ratio.
        _1073Rune(1073);
    });
}

void WarriorSkillHandle_1008::_1073Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_1014DamageUp *= *v;
    });
}

// Serves two callers, and the caller's row id decides the effect. If EffectSkillId names the row
// of 1010, the call from _1010Rune triples the stack ratio and replaces the floor limit: 0.1 with
// a value of 6 becomes 0.3 for up to 6 stacks. The call from _1013Rune then takes the other branch
// and replaces the ratio per enemy with BaseRadio.
void WarriorSkillHandle_1008::_1202Rune(int skillId, int preSkillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this, preSkillId](const Rune& rune) {
        if (preSkillId == rune.Row->EffectSkillId) {
            std::optional<float> v = CareerRunes::Value(rune);
            if (!v) return;
            m_1010DamageUp *= 3.0f;
            m_1010Floor = static_cast<int>(*v);
        } else {
            m_1013DamageUp = rune.Row->BaseRadio * 0.01f;
        }
    });
}

void WarriorSkillHandle_1008::_1201Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        // The same value raises the attack ratio and cuts the energy cost: 20 brings a cost of 50
        // down to 40.
        m_CostEnergy *= 1.0f - *v * 0.01f;
    });
}

}  // namespace GameLogic

/*
 * Strikes the enemies in a capsule at the crosshair once per cast and can then drag them toward
 * the role. CastSkill pays the price, strikes, gathers, marks and heals within a single call, and
 * leaves just the effect to a routine. SkillUpdate moves the gathered enemies frame by frame
 * through m_Enemies. Kills made under this skill's id come back through the listener as heals. The
 * rune methods supply the numbers for all this, and ClearEffect returns them to neutral values.
 */
#include "src/skills/melee/WarriorSkillHandle_1026.h"

#include <span>

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EnemyEntity.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

WarriorSkillHandle_1026::WarriorSkillHandle_1026() = default;
WarriorSkillHandle_1026::~WarriorSkillHandle_1026() = default;

RoleCareerBase* WarriorSkillHandle_1026::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

// Enemies gathered in earlier use are dropped, so the new run does not go on pulling them.
void WarriorSkillHandle_1026::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Listener.Listen(true);
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Enemies.Clear();
}

void WarriorSkillHandle_1026::Clear() {
    m_Listener.Listen(false);
    ActiveSkillHandleBase::Clear();
    m_Enemies.Clear();
}

void WarriorSkillHandle_1026::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (Skill != nullptr) {
        m_AssetName = Skill->SkillEntity;
        m_DamageType = Skill->DamageType;
    }
    // Zero works as "rune not active" for these fields: CastSkill and OnEnemyDie test for values
    // above 0 before using them.
    m_CostHealthRadio = m_1027Damage = m_1028Radio = m_1028Damage = m_HealthRecover = m_1074DamageUp = 0.0f;
    m_Scale = 1.0f;
    m_1074Skill = nullptr;
    m_Absorb = false;
}

// Each call here starts its own chain; 1028, 1068, 1030 and 1074 are reached through the callbacks
// of the first two.
void WarriorSkillHandle_1026::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    _1027Rune(1027);
    _1029Rune(1029);
    _1205Rune(1205);
    SendSkillUpdateEffect();
}

void WarriorSkillHandle_1026::CastSkill() {
    RoleCareerBase* career = Career();
    if (Skill == nullptr || career == nullptr || m_PlayerEntity == nullptr) return;
    ActiveSkillHandleBase::CastSkill();
    m_Enemies.Clear();
    const float attack = RoleProperty(PropertyType::Attack);
    float base = attack;
    const Platform::LargeNumber health = career->RoleHealth();
    // At a health of 1 or less the slam still happens, without price or bonus. With 800 of 1000
    // health, a price of 0.1 and m_1027Damage at 0.05, the role pays 80 and an attack of 100
    // becomes a base of 150.
    if (m_CostHealthRadio > 0.0f && health > Platform::LargeNumber(1.0)) {
        // A share of the current health, so the price never kills.
        career->DoDamage(health * Platform::LargeNumber(m_CostHealthRadio), false);
        base = attack + m_1027Damage * career->RoleMaxHealth;
    }
    const float amount = base * AttackAdd();
    const Platform::Vector2 centre = SkillHit::PositionOf(m_PlayerEntity->Crosshair());
    // The scale widens the struck area as well as the effect: 9 by 6 becomes 13.5 by 9 at a scale
    // of 1.5.
    const int found = RoleCareerBase::QueryCapsule(centre, m_Size * m_Scale, std::span<IDamage*>(m_Hits));
    for (int i = found - 1; i >= 0; --i) {
        IDamage* enemy = m_Hits[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        // Rolled separately for each enemy, so one slam can multiply some hits and not others. A
        // chance of 0 ends the test before a random number is drawn.
        const float factor = m_1028Radio > 0.0f && Platform::Random::Value() < m_1028Radio ? m_1028Damage : 1.0f;
        SkillHit::Direct(m_PlayerEntity, enemy, Platform::LargeNumber(amount), PropertyType::MeleeDamage, m_DamageType,
                         m_AttackSkillBuffId, factor);
        if (m_Absorb) m_Enemies.Add(enemy);
        // Placed after the hit, so this slam's own damage to the enemy is dealt before the mark
        // exists.
        if (m_1074DamageUp > 0.0f && m_1074Skill != nullptr) SkillHit::Mark(enemy, *m_1074Skill, m_1074DamageUp, PropertyType::None);
    }
    // Started once the loop is done, when all the enemies to be pulled have been added.
    if (m_Absorb) m_Enemies.Start(0.2f);
    // A share of maximum health, given even when the slam struck nobody.
    if (m_HealthRecover > 0.0f)
        career->DoHealthRecover(Platform::LargeNumber(m_HealthRecover * career->RoleMaxHealth), false, false);
    Platform::Forget(EffectRoutine(LifeToken()), "WarriorSkillHandle_1026.Effect");
}

Platform::Task<> WarriorSkillHandle_1026::EffectRoutine(std::weak_ptr<const void> life) {
    const Platform::Vector2 centre = SkillHit::PositionOf(m_PlayerEntity->Crosshair());
    VFXEntity* effect = co_await SkillHit::ShowEffect(2001, m_AssetName, {centre.X, centre.Y, 0.0f}, {});
    // The skill may have ended while the effect was loading, so the token is tested before members
    // are touched. In that case neither the scale nor the sound follows.
    if (life.expired() || !IsEnable) co_return;
    if (effect != nullptr) effect->CachedTransform().SetLocalScale({m_Scale, m_Scale, 0.0f});
    SoundExtension::PlaySound(1029);
}

void WarriorSkillHandle_1026::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (m_PlayerEntity == nullptr) return;
    // Hands over the role's present position each frame, so the pull follows a moving role.
    m_Enemies.Update(deltaTime, SkillHit::PositionOf(m_PlayerEntity->Trans()), Duration, false);
}

// A positive m_1027Damage shows that the health price rune is active; whether the last slam paid
// does not matter. With 1000 maximum health each kill restores 20.
void WarriorSkillHandle_1026::OnEnemyDie(EnemyEntity* /*enemy*/, int skillId, int /*killerId*/) {
    RoleCareerBase* career = Career();
    if (!IsEnable || career == nullptr || m_1027Damage <= 0.0f || skillId != m_AttackSkillBuffId) return;
    career->DoHealthRecover(Platform::LargeNumber(0.02f * career->RoleMaxHealth), false, false);
}

void WarriorSkillHandle_1026::_1027Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_CostHealthRadio = rune.Row->BaseRadio * 0.01f;
        m_1027Damage = *v * 0.01f;
        _1028Rune(1028);
    });
}

void WarriorSkillHandle_1026::_1028Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1028Radio = rune.Row->BaseRadio * 0.01f;
        // A plain multiplier, unlike the chance above it, which is in percent: 2 doubles the hit.
        m_1028Damage = *v;
        _1068Rune(1068);
    });
}

// Replaces the chance from _1028Rune instead of adding to it, so it has to run second. A value of
// 35 makes the chance 0.35 whatever it was.
void WarriorSkillHandle_1026::_1068Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_1028Radio = *v * 0.01f;
    });
}

void WarriorSkillHandle_1026::_1029Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_AssetName = rune.Row->SkillEntity;
        m_DamageType = rune.Row->DamageType;
        m_Scale = 1.5f;
        _1030Rune(1030);
    });
}

// Being applied is enough here: the rune's value is not read, and 1074 is looked at only once the
// pull is on.
void WarriorSkillHandle_1026::_1030Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune&) {
        m_Absorb = true;
        _1074Rune(1074);
    });
}

void WarriorSkillHandle_1026::_1074Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_HealthRecover = rune.Row->BaseRadio * 0.01f;
        // CastSkill needs both this row and a positive m_1074DamageUp to place the mark. The row
        // is kept as a bare pointer and must stay valid until ClearEffect drops it.
        m_1074Skill = rune.Row;
        m_1074DamageUp = *v * 0.01f;
    });
}

void WarriorSkillHandle_1026::_1205Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_CD *= 1.0f - *v * 0.01f;
    });
}

}  // namespace GameLogic

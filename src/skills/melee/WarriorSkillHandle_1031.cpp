/*
 * Places one or more zones and strikes the enemies near them at a fixed interval. CastRoutine pays
 * the price, creates the zones one after another and stores their ids in m_Entities. SkillUpdate
 * counts m_IntervalTime down and calls Strike, which looks the ids up and passes each zone still
 * shown to StrikeZone. Since creating a zone can wait, m_Cast numbers the casts so that an older
 * routine notices a newer one and stops. The bleed left on enemies runs through
 * m_HitDamageBuffAction, which can be called after the skill has ended.
 */
#include "src/skills/melee/WarriorSkillHandle_1031.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

WarriorSkillHandle_1031::WarriorSkillHandle_1031() = default;
WarriorSkillHandle_1031::~WarriorSkillHandle_1031() = default;

RoleCareerBase* WarriorSkillHandle_1031::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void WarriorSkillHandle_1031::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    m_Listener.Listen(true);
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Entities.clear();
}

void WarriorSkillHandle_1031::Clear() {
    m_Listener.Listen(false);
    ActiveSkillHandleBase::Clear();
    m_Entities.clear();
    m_HitDamageBuffAction = nullptr;
}

// m_1033Floor is left alone: StrikeZone reads it only while m_1033Damage is above 0, and _1033Rune
// sets both together.
void WarriorSkillHandle_1031::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (Skill != nullptr) {
        m_AssetName = Skill->SkillEntity;
        m_DamageType = Skill->DamageType;
    }
    m_1033Skill = nullptr;
    m_HitDamageBuffAction = nullptr;
    m_Number = 1;
    m_CostHealthRadio = m_1033Damage = m_1035Damage = m_1075Damage = 0.0f;
}

void WarriorSkillHandle_1031::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr) return;
    _1032Rune(1032);
    _1034Rune(1034);
    SendSkillUpdateEffect();
}

void WarriorSkillHandle_1031::CastSkill() {
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    Platform::Forget(CastRoutine(LifeToken()), "WarriorSkillHandle_1031.Cast");
}

Platform::Task<> WarriorSkillHandle_1031::CastRoutine(std::weak_ptr<const void> life) {
    ActiveSkillHandleBase::CastSkill();
    // Say cast 1 is waiting for a zone when cast 2 starts. Cast 2 raises m_Cast to 2 and empties
    // the list; when cast 1 resumes, its 1 no longer matches and it leaves without adding its zone
    // to the new list.
    const int cast = ++m_Cast;
    int count = 1;
    m_IntervalTime = 100.0f;  // no strike until the zones stand
    // The growth of _1035Rune starts over with each cast.
    m_HitNumber = 0;
    m_Entities.clear();
    RoleCareerBase* career = Career();
    // The extra zones are what the price buys. With no price set, or health at 1 or less, count
    // stays 1 and nothing is paid.
    if (career != nullptr && m_CostHealthRadio > 0.0f && career->RoleHealth() > Platform::LargeNumber(1.0)) {
        career->DoDamage(career->RoleHealth() * Platform::LargeNumber(m_CostHealthRadio), false);
        count = m_Number;
    }
    for (int j = 0; j < count; ++j) {
        Platform::Vector2 at = SkillHit::PositionOf(m_PlayerEntity->Trans());
        // Tests m_Number and not count, so the single zone of an unpaid cast also goes to an enemy
        // when the rune is active. With no enemy to pick, the zone lands at the role.
        if (m_Number > 1 && IGame::Instance != nullptr) {
            if (EnemyEntity* enemy = IGame::Instance->GetCloseRandomEnemy()) {
                const float angle = Platform::Random::Range(0.0f, 6.2831853f);
                // The square root spreads the points evenly over a disc of radius 1; the bare
                // random value would crowd them at the centre. A draw of 0.25 gives a radius of
                // 0.5, and that inner circle holds a quarter of the area.
                const float radius = std::sqrt(Platform::Random::Value());
                at = SkillHit::PositionOf(enemy->Trans()) +
                     Platform::Vector2{std::cos(angle) * radius, std::sin(angle) * radius};
            }
        }
        VFXEntity* zone = co_await SkillHit::ShowEffect(2001, m_AssetName, {at.X, at.Y, 0.0f}, {});
        if (life.expired() || !IsEnable) co_return;
        if (cast != m_Cast) co_return;  // a newer cast has abandoned these zones
        if (zone != nullptr) m_Entities.push_back(zone->Id());
    }
    // The first strike thus comes one interval after the last zone has been placed.
    m_IntervalTime = DamageInterval;
}

// Used by the zone strikes and by the bleed ticks, so a change here alters both. Attack 100 with
// m_1075Damage at 0.05 and 1000 maximum health gives 150.
float WarriorSkillHandle_1031::StrikeBase() const {
    float base = RoleProperty(PropertyType::Attack);
    RoleCareerBase* career = Career();
    if (m_1075Damage > 0.0f && career != nullptr) base += m_1075Damage * career->RoleMaxHealth;
    return base;
}

void WarriorSkillHandle_1031::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (m_Entities.empty()) return;
    m_IntervalTime -= deltaTime;
    if (m_IntervalTime >= 0.0f) return;
    // Adding the interval instead of assigning it carries the overshoot along: a timer at -0.02
    // restarts 0.02 short, which keeps the average pace. A frame makes at most one strike, however
    // long it was.
    m_IntervalTime += DamageInterval;
    Strike();
}

void WarriorSkillHandle_1031::Strike() {
    SoundExtension::PlaySound(1004);
    Platform::EntityManager& manager = Platform::EntityManager::Instance();
    // Runs backward so that erasing an entry does not shift those still to be visited. Ids are
    // looked up anew each time, so a zone that has gone is dropped from the list. Once the list is
    // empty, SkillUpdate stops striking.
    for (size_t k = m_Entities.size(); k-- > 0;) {
        Platform::EntityLogic* zone = manager.GetEntity(m_Entities[k]);
        if (zone == nullptr || !zone->IsShown()) {
            m_Entities.erase(m_Entities.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        const auto p = zone->CachedTransform().Position();
        StrikeZone({p.X, p.Y});
    }
}

void WarriorSkillHandle_1031::StrikeZone(Platform::Vector2 position) {
    float base = StrikeBase();
    // With m_1035Damage at 1.2 the strikes deal 1, 1.2, 1.44 times the base and so on. The test
    // matters because without the rune the field is 0, and its powers would wipe out the damage
    // from the second strike on.
    if (m_1035Damage > 0.0f) base *= std::pow(m_1035Damage, static_cast<float>(m_HitNumber));
    const int found = RoleCareerBase::QueryCapsule({position.X, position.Y + 1.0f}, m_Size, std::span<IDamage*>(m_Hits));
    const Platform::LargeNumber amount(base * AttackAdd());
    for (int i = 0; i < found; ++i) {
        IDamage* enemy = m_Hits[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        SkillHit::Direct(m_PlayerEntity, enemy, amount, PropertyType::MeleeDamage, m_DamageType, m_AttackSkillBuffId);
        // Tests for death again, since the hit above may have killed the enemy; a dead one gets no
        // bleed.
        if (m_1033Damage > 0.0f && m_1033Skill != nullptr && !enemy->IsDead()) {
            BuffHandleBase* bleed = enemy->AddBuffState(m_1033Skill->Id, m_1033Skill->BuffState, nullptr,
                                                        m_1033Skill->Duration, m_1033Floor, this, std::string());
            if (bleed != nullptr) bleed->SetAction(1.0f, m_HitDamageBuffAction);
        }
    }
    // Counted per zone struck, not per round, and also when no enemy was found: three zones use
    // the powers 0, 1 and 2 in the first round. The cap keeps the growth from running on.
    m_HitNumber = std::min(m_HitNumber + 1, MaxGrowth);
}

// An m_Number above 1 stands for the active zone rune. Bleed ticks carry the id -1, so a kill by
// bleeding does not count as this skill's. With 1000 maximum health a kill restores 20.
void WarriorSkillHandle_1031::OnEnemyDie(EnemyEntity* /*enemy*/, int skillId, int /*killerId*/) {
    RoleCareerBase* career = Career();
    if (!IsEnable || career == nullptr || m_Number <= 1 || skillId != m_AttackSkillBuffId) return;
    career->DoHealthRecover(Platform::LargeNumber(0.02f * career->RoleMaxHealth), false, false);
}

void WarriorSkillHandle_1031::_1032Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // The fraction is cut off, so 3.7 would give 3 zones.
        m_Number = static_cast<int>(*v);
        m_CostHealthRadio = rune.Row->BaseRadio * 0.01f;
        _1033Rune(1033);
        _1075Rune(1075);
    });
}

void WarriorSkillHandle_1031::_1033Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this, skillId](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_1033Skill = rune.Row;
        m_1033Damage = *v * 0.01f;
        m_1033Floor = rune.Row->BuffFloor;
        // A tick of the bleed: skill id -1, physical only, raised by the role's bleed damage-up.
        m_HitDamageBuffAction = [this, life = LifeToken()](IDamage* bearer, int floor) {
            if (life.expired() || !IsEnable || bearer == nullptr || bearer->IsDead() || m_PlayerEntity == nullptr) return;
            const float damage = m_1033Damage * AttackAdd() * StrikeBase() * static_cast<float>(floor);
            DamageData* data = DamageData::Create(Platform::LargeNumber(damage), m_PlayerEntity, bearer, false, {}, -1);
            if (data == nullptr) return;
            data->IsBuffDamage = true;
            data->GetDamageType(PropertyType::PhysicalDamage, m_PlayerEntity, bearer);
            data->Damage *= Platform::LargeNumber(1.0f + RoleProperty(PropertyType::BloodDamageUp) * 0.01f);
            bearer->DoDamage(data);
        };
        // Has to follow the assignment of m_1033Floor, which it may overwrite.
        _1208Rune(1208, skillId);
    });
}

void WarriorSkillHandle_1031::_1075Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_1075Damage = *v * 0.01f;
    });
}

// Changes the type and clip for zones and strikes, then passes on to the growth and cooldown
// runes. The bleed keeps its physical type but gains from the attack bonus.
void WarriorSkillHandle_1031::_1034Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this, skillId](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_DamageType = rune.Row->DamageType;
        m_AssetName = rune.Row->SkillEntity;
        _1035Rune(1035);
        _1096Rune(1096);
        _1208Rune(1208, skillId);
    });
}

void WarriorSkillHandle_1031::_1035Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        // The factor per strike, in percent: 120 gives 1.2. Below 100 the strikes would weaken
        // instead of growing.
        m_1035Damage = *v * 0.01f;
        _1062Rune(1062);
    });
}

// Overrides the factor that _1035Rune has just stored, hence the call from inside its callback.
void WarriorSkillHandle_1031::_1062Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_1035Damage = *v * 0.01f;
    });
}

void WarriorSkillHandle_1031::_1096Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // Sets the cooldown outright, whatever it was before.
        if (std::optional<float> v = CareerRunes::Value(rune)) m_CD = *v;
    });
}

// Called from both chains, with the caller's id deciding the effect. If EffectSkillId is 1033, the
// call from _1033Rune sets the bleed's floor, and the one from _1034Rune raises the attack bonus
// by BaseRadio.
void WarriorSkillHandle_1031::_1208Rune(int skillId, int preSkillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this, preSkillId](const Rune& rune) {
        if (preSkillId == rune.Row->EffectSkillId) {
            if (std::optional<float> v = CareerRunes::Value(rune)) m_1033Floor = static_cast<int>(*v);
        } else {
            UpdateAttackAdd(rune.Row->BaseRadio);
        }
    });
}

}  // namespace GameLogic

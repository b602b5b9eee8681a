/*
 * Runs a timed charge on the role: CastSkill pays, blocks other casting, adds the buffs and fills
 * m_LeftTime, which SkillUpdate then counts down. While it lasts, Contact strikes what the area
 * around the role touches, and Explode may follow each strike; when it runs out, Slam may close
 * it. UpdateSkillEffect prepares the numbers these steps read, from the skill row and then from
 * the rune methods. The pair m_Enemies and m_EnemiesCheckTimes remembers who was struck a moment
 * ago.
 */
#include "src/skills/melee/SwordShieldSkillHandle_5016.h"

#include <span>

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/EffectEntities.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

RoleCareerBase* SwordShieldSkillHandle_5016::Career() const { return dynamic_cast<RoleCareerBase*>(m_Player); }

void SwordShieldSkillHandle_5016::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    ActiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_IntervalTime = -1.0f;
    m_LeftTime = 0.0f;
    m_BuffDatas = std::make_unique<BuffValues>();
    m_5021Buffs.clear();
    m_Colliders.fill(nullptr);
    m_ExplosionColliders.fill(nullptr);
    m_EnemiesCheckTimes.clear();
    m_Enemies.clear();
}

void SwordShieldSkillHandle_5016::Clear() {
    // The rush holds the career's casting; a cleared handle gives it back.
    if (RoleCareerBase* career = Career()) {
        career->CanCast = true;
        career->ChargeReach = 0.0f;
    }
    m_ViewEntity.Hide();
    m_LeftTime = 0.0f;
    ActiveSkillHandleBase::Clear();
    m_5021Buffs.clear();
    m_Enemies.clear();
    m_EnemiesCheckTimes.clear();
}

// m_5098CriticalDamageAdd and m_5019Time may keep old values: they are read only while
// m_5020Damage or m_5019DamageAdd is above 0, and the rune methods that raise those two write them
// afresh.
void SwordShieldSkillHandle_5016::ClearEffect() {
    ActiveSkillHandleBase::ClearEffect();
    if (m_BuffDatas) m_BuffDatas->clear();
    m_5021Buffs.clear();
    m_5021Skill = nullptr;
    m_5019DamageAdd = m_5020Damage = m_RecoverHealth = m_5067ExplosionDamage = 0.0f;
}

// The row's values go in first because runes overwrite some of them. _5018Rune and _5020Rune both
// set m_Duration, so with both the later one wins. _5204Rune must follow _5019Rune and _5020Rune,
// since it multiplies the factors they assign.
void SwordShieldSkillHandle_5016::UpdateSkillEffect(int level) {
    ActiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || !m_BuffDatas) return;
    (*m_BuffDatas)[PropertyType::DamageReduce] = Skill->BaseRadio;
    m_Duration = Skill->Duration;
    m_DamageType = Skill->DamageType;
    m_AssetName = Skill->SkillEntity;
    _5017Rune(5017);
    _5018Rune(5018);
    _5019Rune(5019);
    _5020Rune(5020);
    _5021Rune(5021);
    _5022Rune(5022);
    _5204Rune(5204);
    SendSkillUpdateEffect();
}

// m_IntervalTime stays at Lockout for the whole rush and falls only afterwards, so one test covers
// both the rush and the wait. From 0.5 with frames of 0.2 s it goes 0.3, 0.1, -0.1, and the third
// frame lifts the lockout.
bool SwordShieldSkillHandle_5016::SkillReady() { return ActiveSkillHandleBase::SkillReady() && m_IntervalTime < 0.0f; }

void SwordShieldSkillHandle_5016::CastSkill() {
    RoleCareerBase* career = Career();
    if (Skill == nullptr || career == nullptr || m_Owner == nullptr || !m_BuffDatas) return;
    // Paid and timed here, announced only per contact.
    career->CostEnergy(CostEnergy());
    m_CastInterval = 0.0f;
    m_LeftCDTime = CD();
    // CanCast and ChargeReach are changed for the rush only; both ways out, the end in SkillUpdate
    // and Clear, have to put them back.
    career->CanCast = false;
    career->ChargeReach = ChargeReach;
    m_IntervalTime = Lockout;
    m_LeftTime = m_Duration;
    m_Enemies.clear();
    m_EnemiesCheckTimes.clear();
    // The heal is a share of what is missing at the cast: with 1000 maximum, 600 health and
    // m_RecoverHealth 0.2 it is 400 * 0.2 = 80.
    if (m_RecoverHealth > 0.0f) {
        const Platform::LargeNumber missing = Platform::LargeNumber(career->RoleMaxHealth) - career->RoleHealth();
        career->DoHealthRecover(missing * Platform::LargeNumber(m_RecoverHealth), false, false);
    }
    if (m_5021Skill != nullptr)
        career->AddBuff(m_5021Skill->Id, BuffType::None, &m_5021Buffs, m_5021Skill->Duration, m_5021Skill->BuffFloor,
                        nullptr, m_5021Skill->SkillIcon);
    career->AddBuff(Skill->Id, BuffType::None, m_BuffDatas.get(), m_Duration, Skill->BuffFloor, this, Skill->SkillIcon);
    Platform::Forget(ShowRoutine(LifeToken()), "SwordShieldSkillHandle_5016.Show");
}

Platform::Task<> SwordShieldSkillHandle_5016::ShowRoutine(std::weak_ptr<const void> life) {
    co_await m_ViewEntity.Show(m_Owner->Id(), m_AssetName, {m_Pos.X, m_Pos.Y}, life);
}

void SwordShieldSkillHandle_5016::SkillUpdate(float deltaTime) {
    ActiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || !IsEnable) return;
    // The rush has run out once a frame brought its time to 0 or below.
    if (m_LeftTime <= 0.0f) {
        m_IntervalTime -= deltaTime;
        return;
    }
    RoleCareerBase* career = Career();
    if (career == nullptr || m_PlayerEntity == nullptr) return;
    if (career->IsDead) {
        // The rush waits for a rebirth; its time does not run meanwhile.
        m_ViewEntity.Hide();
        m_Enemies.clear();
        m_EnemiesCheckTimes.clear();
        return;
    }
    m_LeftTime -= deltaTime;
    m_CastInterval -= deltaTime;
    // The offset is mirrored with the facing. Facing 1 gives X = -0.5, and with the radius of 1.5
    // the area reaches from 2.0 behind the role to 1.0 in front; a facing of 0 counts as 1.
    const float side = career->RoleFace() >= 0 ? 1.0f : -1.0f;
    const Platform::Vector3 offset{m_Pos.X * side, m_Pos.Y, 0.0f};
    if (VFXBuffEntity* view = m_ViewEntity.Get()) {
        view->CachedTransform().SetRotation(SkillHit::FaceRotation(career->RoleFace()));
        view->CachedTransform().SetLocalPosition(offset);
    }
    // Walks backwards so that erasing entry i leaves the entries still to visit in place. A pause
    // of 0.35 with 0.1 s frames goes 0.25, 0.15, 0.05, -0.05: the enemy is released on the fourth
    // frame, and the Contact below can strike it in that same frame.
    for (size_t i = m_Enemies.size(); i-- > 0;) {
        IDamage* enemy = m_Enemies[i];
        float& pause = m_EnemiesCheckTimes[enemy];
        pause -= deltaTime;
        if (enemy->IsDead() || pause < 0.0f) {
            m_EnemiesCheckTimes.erase(enemy);
            m_Enemies.erase(m_Enemies.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Comes after the countdown but before the end test, so the frame that uses up the time still
    // strikes.
    Contact({offset.X, offset.Y});
    if (!IsEnable || m_LeftTime > 0.0f) return;

    // The rush ends.
    m_ViewEntity.Hide();
    career->CanCast = true;
    career->ChargeReach = 0.0f;
    m_Enemies.clear();
    m_EnemiesCheckTimes.clear();
    if (m_5020Damage > 0.0f) Slam(side);
}

void SwordShieldSkillHandle_5016::Contact(Platform::Vector2 offset) {
    const Platform::Vector2 centre = SkillHit::PositionOf(m_PlayerEntity->Trans()) + offset;
    const int found = RoleCareerBase::QueryDamages(centre, m_Size, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_Colliders));
    if (found <= 0) return;
    if (m_CastInterval < 0.0f) {
        SoundExtension::PlaySound(1004);
        m_CastInterval = Pause;
        Platform::EventBus::Instance().Send(Constant::GameEvent::OnSkillCastEventId,
                                            static_cast<ActiveSkillHandleBase*>(this));
        // Subscribers may have disabled the handle; nothing is struck then.
        if (!IsEnable) return;
    }
    float base = RoleProperty(PropertyType::Attack);
    // m_Duration - m_LeftTime is the time already rushed: 5 s with 2 s left gives 3. Without the
    // rune the factor is 0, hence the test, since multiplying by it would wipe out the damage.
    if (m_5019DamageAdd > 0.0f && m_Duration - m_LeftTime > m_5019Time) base *= m_5019DamageAdd;
    for (int i = 0; i < found; ++i) {
        IDamage* enemy = m_Colliders[static_cast<size_t>(i)];
        // An enemy with a running pause is skipped, which also covers one that the query returned
        // twice. List and map gain and lose entries together, since SkillUpdate reaches the map
        // through the list.
        if (enemy == nullptr || enemy->IsDead() || m_EnemiesCheckTimes.contains(enemy)) continue;
        m_EnemiesCheckTimes[enemy] = Pause;
        m_Enemies.push_back(enemy);
        // Contact hits carry no skill id, like ticks: they set off no hit reactions.
        SkillHit::Direct(m_PlayerEntity, enemy, Platform::LargeNumber(base * AttackAdd()), PropertyType::MeleeDamage,
                         m_DamageType, -1);
        if (m_5067ExplosionDamage > 0.0f) Explode(enemy, base);
    }
}

// The struck enemy is not left out of the query, and the pauses are neither read nor set here.
// Results go to a separate array because Contact is still walking m_Colliders. A base of 100,
// AttackAdd() of 1 and m_5067ExplosionDamage of 0.5 give 50 each.
void SwordShieldSkillHandle_5016::Explode(IDamage* struck, float base) {
    SoundExtension::PlaySound(1029);
    const Platform::Vector2 at = SkillHit::PositionOf(struck->Crosshair());
    const int found = RoleCareerBase::QueryDamages(at, 1.0f, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_ExplosionColliders));
    const Platform::LargeNumber amount(base * AttackAdd() * m_5067ExplosionDamage);
    for (int i = 0; i < found; ++i)
        SkillHit::Direct(m_PlayerEntity, m_ExplosionColliders[static_cast<size_t>(i)], amount,
                         PropertyType::RangeDamage, m_DamageType, -1);
    Platform::Forget(SkillHit::ShowEffect(EffectEntityId::Common, "Anim_Skill_FireExplosion", {at.X, at.Y, 0.0f},
                                          Platform::Quaternion::Euler(0.0f, 0.0f, Platform::Random::Value() * 180.0f)),
                     "SwordShieldSkillHandle_5016.Explosion");
}

// Contact has finished with m_Colliders by now, so the array is reused. The centre lies 1 unit
// ahead, and with a radius of 2 the slam covers 3 units in front of the role and 1 behind. Its
// hits carry m_AttackSkillBuffId, where contact hits carry -1.
void SwordShieldSkillHandle_5016::Slam(float side) {
    RoleCareerBase* career = Career();
    const Platform::Vector2 role = SkillHit::PositionOf(m_PlayerEntity->Trans());
    const Platform::Vector2 centre{role.X + side, role.Y + 1.0f};
    const int found = RoleCareerBase::QueryDamages(centre, m_5020Size, Constant::Layer::EnemyLayerMask,
                                                   std::span<IDamage*>(m_Colliders));
    if (found > 0) SoundExtension::PlaySound(1004);
    const Platform::LargeNumber amount(RoleProperty(PropertyType::Attack) * AttackAdd() * m_5020Damage);
    const float criticalDamage = RoleProperty(PropertyType::CriticalDamage);
    for (int i = 0; i < found; ++i) {
        IDamage* enemy = m_Colliders[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        DamageData* data = DamageData::Create(amount, m_PlayerEntity, enemy, false, {}, m_AttackSkillBuffId);
        if (data == nullptr) continue;
        // With this rune each slam hit ends up critical. One that is already critical takes just
        // the rune's factor; any other is turned critical and takes the critical damage as well:
        // 1.2 and 50 give 1.2 * 1.5 = 1.8.
        if (m_5098CriticalDamageAdd > 0.0f) {
            if (data->IsCritical) {
                data->Damage *= Platform::LargeNumber(m_5098CriticalDamageAdd);
            } else {
                data->IsCritical = true;
                data->Damage *= Platform::LargeNumber(m_5098CriticalDamageAdd * (1.0f + criticalDamage * 0.01f));
            }
        }
        data->GetDamageType(PropertyType::MeleeDamage, m_PlayerEntity, enemy);
        data->GetDamageType(m_DamageType, m_PlayerEntity, enemy);
        enemy->DoDamage(data);
    }
    Platform::Forget(SkillHit::ShowEffect(EffectEntityId::Common, "Anim_SwordShiled_5020", {centre.X, centre.Y, 0.0f},
                                          SkillHit::FaceRotation(career == nullptr ? 1 : career->RoleFace())),
                     "SwordShieldSkillHandle_5016.Slam");
}

void SwordShieldSkillHandle_5016::_5017Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        (*m_BuffDatas)[PropertyType::MoveSpeed] = *v;
        m_DamageType = rune.Row->DamageType;
        m_AssetName = rune.Row->SkillEntity;
    });
}

void SwordShieldSkillHandle_5016::_5018Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        UpdateAttackAdd(*v);
        m_Duration = rune.Row->Duration;
        // Applied from inside, so the equipment counts only together with this talent; _5098Rune
        // and _5077Rune hang on their talents the same way.
        _5067Rune(5067);
    });
}

void SwordShieldSkillHandle_5016::_5067Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_5067ExplosionDamage = *v * 0.01f;
    });
}

void SwordShieldSkillHandle_5016::_5019Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5019DamageAdd = 1.0f + *v * 0.01f;
        // Here the row's duration is a wait: the bonus starts once the rush has lasted longer than
        // this.
        m_5019Time = rune.Row->Duration;
    });
}

void SwordShieldSkillHandle_5016::_5020Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_Duration = rune.Row->Duration;
        m_5020Damage = 1.0f + *v * 0.01f;
        m_5098CriticalDamageAdd = 0.0f;
        _5098Rune(5098);
    });
}

void SwordShieldSkillHandle_5016::_5098Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        if (std::optional<float> v = CareerRunes::Value(rune)) m_5098CriticalDamageAdd = 1.0f + *v * 0.01f;
    });
}

void SwordShieldSkillHandle_5016::_5021Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_5021Skill = rune.Row;
        m_5021Buffs[PropertyType::AttackRate] = *v;
        m_5021Buffs[PropertyType::AttackSpeed] = *v;
    });
}

void SwordShieldSkillHandle_5016::_5022Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Talent, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(rune);
        if (!v) return;
        m_RecoverHealth = *v * 0.01f;
        _5077Rune(5077);
    });
}

void SwordShieldSkillHandle_5016::_5077Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        // AttackAdd() goes into contacts, explosions and the slam alike, so this changes all
        // three.
        if (std::optional<float> v = CareerRunes::Value(rune)) UpdateAttackAdd(*v);
    });
}

void SwordShieldSkillHandle_5016::_5204Rune(int skillId) {
    m_Runes.Apply(skillId, RuneKind::Equipment, [this](const Rune& rune) {
        std::optional<float> v = CareerRunes::Value(*rune.Row, 1);  // the first value whatever the level
        if (!v) return;
        // Scales only what the talents have set: 0 stays 0, so this rune alone starts neither a
        // slam nor a bonus. A slam factor of 1.5 and a value of 20 give 1.8.
        m_5020Damage *= 1.0f + *v * 0.01f;
        m_5019DamageAdd *= 1.0f + rune.Row->BaseRadio * 0.01f;
    });
}

}  // namespace GameLogic

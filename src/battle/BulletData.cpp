/*
 * Builds the pooled records that carry a projectile's damage, aim and blast shape. A factory
 * acquires a record, InitData fills it from the config row and the owner, and the derived
 * factories then add their own fields. The setters adjust the record before it is shown. Clear
 * restores defaults that InitData relies on, because it writes some fields only under a condition.
 * Copy takes a separate path that skips InitData and so the bonuses.
 */
#include "src/battle/BulletData.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/interfaces/IDamage.h"

namespace GameLogic {

DamageRef DamageRef::Of(IDamage* target) {
    DamageRef ref;
    ref.Target = target;
    // A null target, or one that is not an EntityLogic, gets no token; Get then returns the
    // pointer as it is, without a liveness check.
    if (auto* logic = dynamic_cast<Platform::EntityLogic*>(target)) {
        ref.Token = logic->Token();
        ref.HasToken = true;
    }
    return ref;
}

IDamage* DamageRef::Get() const {
    if (Target == nullptr) return nullptr;
    // The token is tested before anything touches Target, since the entity behind the pointer may
    // be hidden or reused by then.
    if (HasToken && !Token.IsAlive()) return nullptr;
    return Target;
}

IDamage* DamageRef::Alive() const {
    IDamage* target = Get();
    return (target != nullptr && !target->IsDead()) ? target : nullptr;
}

BulletData* BulletData::Create(const DRBullet& config, Platform::Vector2 pos, const Platform::LargeNumber& damage,
                               Platform::Vector2 dir, int layer, IDamage* owner, IDamage* target,
                               PropertyType damageType, float duration, int skillId, bool isTrueDamage) {
    auto* data = Platform::ReferencePool::Acquire<BulletData>();
    // Must precede InitData, which reads the flag to decide whether bonuses and the critical roll
    // apply.
    data->m_TrueDamage = isTrueDamage;
    data->InitData(config, pos, damage, dir, layer, owner, target, damageType, duration, skillId);
    return data;
}

void BulletData::InitData(const DRBullet& config, Platform::Vector2 pos, const Platform::LargeNumber& damage,
                          Platform::Vector2 dir, int layer, IDamage* owner, IDamage* target, PropertyType damageType,
                          float duration, int skillId) {
    m_Position = {pos.X, pos.Y, 0.0f};
    m_Damage = damage;
    // Keeps a pointer to the row, not a copy, so the row must outlive the record's use.
    m_Config = &config;
    m_Id = config.Id;
    m_Duration = duration;
    m_DetectLayer = layer;
    m_Dir = dir;
    m_Target = DamageRef::Of(target);
    auto* ownerEntity = dynamic_cast<Platform::EntityLogic*>(owner);
    if (ownerEntity == nullptr) Platform::Log::Error("BulletData {0}: the owner is not an entity.", config.Id);
    // With a null owner the record is still filled: the id is -1 and the damage gets no bonus. An
    // owner that is not an entity also gets -1, but its bonuses still count.
    m_OwnerId = ownerEntity ? ownerEntity->Id() : -1;
    m_SkillId = skillId;
    m_ExplosionRangeAdd = 1.0f;
    // Only X follows the direction: an offset of (2, 1) becomes (-2, 1) for a dir of (-1, 0).
    m_ExplosionOffset = {dir.X * config.ExplosionOffset.X, config.ExplosionOffset.Y};
    m_ExplosionRange = {config.ExplosionRange.X, config.ExplosionRange.Y};
    MoveSpeed = config.Speed;
    // A following bullet left at the default 2 seconds lives 3; a passed duration of 5 stays 5.
    // Passing exactly 2 counts as the default.
    if (duration == BulletDuration && config.IsFollow) m_Duration = 3.0f;
    if (auto* enemy = dynamic_cast<EnemyEntity*>(owner)) m_IsEliteEnemy = enemy->IsElite();
    if (!m_TrueDamage) {
        // The bonuses multiply: 100 damage with DamageAdd 20 gives 120, a critical hit with
        // CriticalDamage 50 makes it 180, and a type bonus of 10 makes it 198. The extra
        // damageType multiplies once more.
        SetOwnerDamageUp(owner);
        SetTypeDamageUp(config.DamageType, owner);
        if (damageType != PropertyType::None) SetTypeDamageUp(damageType, owner);
    }
    m_DamageType = damageType;
}

BulletData* BulletData::Copy(const DRBullet& config, Platform::Vector2 pos, Platform::Vector2 dir,
                             const BulletData& sourceData) {
    auto* data = Platform::ReferencePool::Acquire<BulletData>();
    data->m_Position = {pos.X, pos.Y, 0.0f};
    data->m_Config = &config;
    data->m_Dir = dir;
    data->m_IsEliteEnemy = sourceData.m_IsEliteEnemy;
    data->m_IsCritical = sourceData.m_IsCritical;
    data->m_TrueDamage = sourceData.m_TrueDamage;
    // Taken as an id from the source, so the blast can be built after the owner is gone.
    data->m_OwnerId = sourceData.m_OwnerId;
    // Already holds the bonuses and any critical roll: a source of 180 stays 180.
    data->m_Damage = sourceData.m_Damage;
    data->m_DetectLayer = sourceData.m_DetectLayer;
    data->m_SkillId = sourceData.m_SkillId;
    // The extra damage type is part of the hit the source would have dealt, so the blast carries it.
    data->m_DamageType = sourceData.m_DamageType;
    // The blast gets the default lifetime, not what the source had, and no target is carried over.
    data->m_Duration = BulletDuration;
    data->m_Id = config.Id;
    data->m_ExplosionRange = {config.ExplosionRange.X, config.ExplosionRange.Y};
    data->m_ExplosionOffset = {dir.X * config.ExplosionOffset.X, config.ExplosionOffset.Y};
    data->MoveSpeed = config.Speed;
    return data;
}

void BulletData::SetOwnerDamageUp(IDamage* owner) {
    if (owner == nullptr) return;
    m_Damage = m_Damage * (1.0 + owner->GetPropertyState(PropertyType::DamageAdd) * 0.01);
    float r = Platform::Random::Value();
    // The property is a percentage: at 25, a roll below 0.25 is critical. At 0, no roll from 0
    // upwards passes.
    m_IsCritical = r < owner->GetPropertyState(PropertyType::Critical) * 0.01f;
    if (m_IsCritical) m_Damage = m_Damage * (1.0 + owner->GetPropertyState(PropertyType::CriticalDamage) * 0.01);
}

void BulletData::SetTypeDamageUp(PropertyType damageType, IDamage* owner) {
    if (owner == nullptr || damageType == PropertyType::None) return;
    m_Damage = m_Damage * (1.0 + owner->GetPropertyState(damageType) * 0.01);
}

void BulletData::SetFollow(bool value, IDamage* target) {
    m_IsFollow = value;
    // A null target keeps the earlier aim. Passing false does not stop a bullet whose config row
    // follows, since IsFollow() also reads the row.
    if (target != nullptr) m_Target = DamageRef::Of(target);
}

void BulletData::SetExplosionRangeAdd(float value) {
    m_ExplosionRangeAdd = value;
    // Scales the stored values in place, so calls compound: 1.5 and then 2 triple the range, while
    // m_ExplosionRangeAdd holds 2. InitData sets the range afresh, so this has to come after it.
    m_ExplosionRange *= value;
    m_ExplosionOffset *= value;
}

// Runs from the constructors as well as on reuse; an override has to call this version first, as
// the derived ones do.
void BulletData::Clear() {
    m_Config = nullptr;
    m_Penetrate = false;
    m_Bounce = -1;
    m_Dir = {1.0f, 0.0f};
    m_Damage = Platform::LargeNumber();
    m_Target = {};
    m_SkillId = -1;
    m_IsFollow = false;
    // InitData writes this only for an EnemyEntity owner, so a leftover true would mark another
    // owner's bullet as elite.
    m_IsEliteEnemy = false;
    m_HitExplosionId = 0;
    m_IsCritical = false;
    m_ExplosionRangeAdd = 1.0f;
    // The derived factories never set this flag; a leftover true would make InitData skip their
    // bonuses.
    m_TrueDamage = false;
    m_DamageType = PropertyType::None;
    m_Rotation = Platform::Quaternion::Identity();
}

AroundBulletData* AroundBulletData::CreateAroundData(const DRBullet& config, Platform::Vector2 pos,
                                                     const Platform::LargeNumber& damage, Platform::Vector2 dir,
                                                     int layer, IDamage* owner, IDamage* target,
                                                     PropertyType damageType, float duration, int skillId) {
    auto* data = Platform::ReferencePool::Acquire<AroundBulletData>();
    data->InitData(config, pos, damage, dir, layer, owner, target, damageType, duration, skillId);
    // The base record keeps just the owner's id; this reference lets Owner() return the live
    // entity, or null once its show has ended.
    data->m_Owner = DamageRef::Of(owner);
    return data;
}

void AroundBulletData::SetOtherData(float angle, float size, float radius) {
    m_Angle = angle;
    m_Size = size;
    m_Radius = radius;
    // Scales the blast range but not its offset, and compounds on repeated calls like
    // SetExplosionRangeAdd.
    m_ExplosionRange *= size;
}

void AroundBulletData::Clear() {
    BulletData::Clear();
    // Drops the reference so that a pooled record does not point at its last owner.
    m_Owner = {};
}

FollowBulletData* FollowBulletData::CreateFollowBullet(const DRBullet& config, Platform::Vector2 pos,
                                                       const Platform::LargeNumber& damage, Platform::Vector2 dir,
                                                       int layer, IDamage* owner, IDamage* target,
                                                       PropertyType damageType, float duration, int skillId) {
    auto* data = Platform::ReferencePool::Acquire<FollowBulletData>();
    data->InitData(config, pos, damage, dir, layer, owner, target, damageType, duration, skillId);
    return data;
}

RangeBulletData* RangeBulletData::CreateRangeBullet(const DRBullet& config, Platform::Vector2 pos,
                                                    const Platform::LargeNumber& damage, Platform::Vector2 dir,
                                                    int layer, IDamage* owner, IDamage* target,
                                                    PropertyType damageType, float duration, int skillId) {
    auto* data = Platform::ReferencePool::Acquire<RangeBulletData>();
    data->InitData(config, pos, damage, dir, layer, owner, target, damageType, duration, skillId);
    // A factor of 1 leaves the damage as it is until SetRebackBulletData gives another.
    data->m_BackDamage = 1.0f;
    return data;
}

void RangeBulletData::Clear() {
    BulletData::Clear();
    m_CanBack = false;
    m_TargetPos = {};
    m_BackDamage = 1.0f;
}

TargetPosBulletData* TargetPosBulletData::CreateTargetPosData(const DRBullet& config, Platform::Vector2 pos,
                                                              const Platform::LargeNumber& damage,
                                                              Platform::Vector2 dir, int layer, IDamage* owner,
                                                              IDamage* target, PropertyType damageType,
                                                              float duration, int skillId) {
    auto* data = Platform::ReferencePool::Acquire<TargetPosBulletData>();
    data->InitData(config, pos, damage, dir, layer, owner, target, damageType, duration, skillId);
    return data;
}

void TargetPosBulletData::Clear() {
    BulletData::Clear();
    // Back to -1, the value that stands until SetExplosionData supplies a radius.
    m_ExplosionRadio = -1.0f;
    m_ExplosionDamageAdd = 1.0f;
}

}  // namespace GameLogic

#pragma once
// The pooled show records of projectiles, blasts, beams and damaging areas. The damage, with the
// owner's bonuses and critical roll, is fixed when the record is built.
//
// Ownership: the shown entity owns the record from its show to its hide and releases it there; the
// firing code must not keep or reuse a record after handing it to a show. Target and owner are plain
// references to live entities, checked through their show tokens before use.
#include "platform/core/LargeNumber.h"
#include "platform/engine/physics/Vector2.h"
#include "src/battle/Entity.h"
#include "src/config/ConfigRows.h"

namespace GameLogic {

class IDamage;

// An IDamage reference that knows whether the entity it meant is still shown by the same show.
struct DamageRef {
    IDamage* Target = nullptr;
    Platform::ShowToken Token;
    bool HasToken = false;

    static DamageRef Of(IDamage* target);
    // The target while it is shown by the same show (dead or not), else null.
    IDamage* Get() const;
    // Get() and not dead.
    IDamage* Alive() const;
};

class BulletData : public EntityData, public Platform::IReference {
public:
    static constexpr float BulletDuration = 2.0f;

    BulletData() { Clear(); }

    static BulletData* Create(const DRBullet& config, Platform::Vector2 pos, const Platform::LargeNumber& damage,
                              Platform::Vector2 dir, int layer, IDamage* owner, IDamage* target,
                              PropertyType damageType, float duration = BulletDuration, int skillId = -1,
                              bool isTrueDamage = false);
    // A record for a projectile another one spawns (the hit explosion): the hit terms of the source,
    // with no bonus applied again.
    static BulletData* Copy(const DRBullet& config, Platform::Vector2 pos, Platform::Vector2 dir,
                            const BulletData& sourceData);

    void InitData(const DRBullet& config, Platform::Vector2 pos, const Platform::LargeNumber& damage,
                  Platform::Vector2 dir, int layer, IDamage* owner, IDamage* target, PropertyType damageType,
                  float duration = BulletDuration, int skillId = -1);

    void SetOwnerDamageUp(IDamage* owner);
    void SetTypeDamageUp(PropertyType damageType, IDamage* owner);
    void SetPenetrate(bool value) { m_Penetrate = value; }
    void SetBounce(int value) { m_Bounce = value; }
    void SetHitExplosion(int id) { m_HitExplosionId = id; }
    void SetFollow(bool value, IDamage* target);
    void SetExplosionRangeAdd(float value);
    void ResetMoveSpeed(float value) { MoveSpeed *= value; }

    const DRBullet* Config() const { return m_Config; }
    int Id() const { return m_Id; }
    int Layer() const { return m_DetectLayer; }
    const Platform::LargeNumber& Damage() const { return m_Damage; }
    Platform::Vector2 Dir() const { return m_Dir; }
    float Duration() const { return m_Duration; }
    bool Penetrate() const { return m_Penetrate; }
    int Bounce() const { return m_Bounce; }
    int OwnerId() const { return m_OwnerId; }
    int SkillId() const { return m_SkillId; }
    bool IsEliteEnemy() const { return m_IsEliteEnemy; }
    int HitExplosionId() const { return m_HitExplosionId; }
    bool IsCritical() const { return m_IsCritical; }
    PropertyType DamageType() const { return m_DamageType; }
    float ExplosionRangeAdd() const { return m_ExplosionRangeAdd; }
    Platform::Vector2 ExplosionRange() const { return m_ExplosionRange; }
    Platform::Vector3 ExplosionOffset() const { return {m_ExplosionOffset.X, m_ExplosionOffset.Y, 0.0f}; }
    bool TrueDamage() const { return m_TrueDamage; }
    bool IsFollow() const { return m_IsFollow || (m_Config != nullptr && m_Config->IsFollow); }
    // The aimed-at target while it is still shown by the show it was aimed at; else null.
    IDamage* Target() const { return m_Target.Get(); }
    void SetTarget(IDamage* target) { m_Target = DamageRef::Of(target); }

    float MoveSpeed = 0.0f;

    void Clear() override;

protected:
    const DRBullet* m_Config = nullptr;
    int m_Id = 0;
    int m_DetectLayer = 0;
    Platform::Vector2 m_Dir{1.0f, 0.0f};
    Platform::LargeNumber m_Damage;
    float m_Duration = BulletDuration;
    bool m_Penetrate = false;
    int m_Bounce = -1;
    int m_OwnerId = -1;
    DamageRef m_Target;
    int m_SkillId = -1;
    bool m_IsFollow = false;
    bool m_IsEliteEnemy = false;
    int m_HitExplosionId = 0;
    bool m_IsCritical = false;
    PropertyType m_DamageType = PropertyType::None;
    float m_ExplosionRangeAdd = 1.0f;
    Platform::Vector2 m_ExplosionRange;
    Platform::Vector2 m_ExplosionOffset;
    bool m_TrueDamage = false;
};

class AroundBulletData : public BulletData {
public:
    AroundBulletData() { Clear(); }
    static AroundBulletData* CreateAroundData(const DRBullet& config, Platform::Vector2 pos,
                                              const Platform::LargeNumber& damage, Platform::Vector2 dir, int layer,
                                              IDamage* owner, IDamage* target, PropertyType damageType,
                                              float duration = BulletDuration, int skillId = -1);
    void SetOtherData(float angle, float size, float radius);
    float Angle() const { return m_Angle; }
    float Size() const { return m_Size; }
    float Radius() const { return m_Radius; }
    IDamage* Owner() const { return m_Owner.Get(); }
    void Clear() override;

private:
    float m_Angle = 0.0f;
    float m_Size = 1.0f;
    float m_Radius = 0.0f;
    DamageRef m_Owner;
};

class FollowBulletData : public BulletData {
public:
    static FollowBulletData* CreateFollowBullet(const DRBullet& config, Platform::Vector2 pos,
                                                const Platform::LargeNumber& damage, Platform::Vector2 dir, int layer,
                                                IDamage* owner, IDamage* target, PropertyType damageType,
                                                float duration = BulletDuration, int skillId = -1);
    void SetFrequency(float value, float range) {
        m_Frequency = value;
        m_Range = range;
    }
    float Frequency() const { return m_Frequency; }
    float Range() const { return m_Range; }

private:
    float m_Frequency = 0.0f;
    float m_Range = 0.0f;
};

class RangeBulletData : public BulletData {
public:
    RangeBulletData() { Clear(); }
    static RangeBulletData* CreateRangeBullet(const DRBullet& config, Platform::Vector2 pos,
                                              const Platform::LargeNumber& damage, Platform::Vector2 dir, int layer,
                                              IDamage* owner, IDamage* target, PropertyType damageType,
                                              float duration = BulletDuration, int skillId = -1);
    void SetRebackBulletData(Platform::Vector3 pos, bool canBack, float backDamage) {
        m_TargetPos = pos;
        m_CanBack = canBack;
        m_BackDamage = backDamage;
    }
    bool CanBack() const { return m_CanBack; }
    float BackDamage() const { return m_BackDamage; }
    Platform::Vector3 TargetPos() const { return m_TargetPos; }
    void Clear() override;

private:
    bool m_CanBack = false;
    float m_BackDamage = 1.0f;
    Platform::Vector3 m_TargetPos;
};

class TargetPosBulletData : public BulletData {
public:
    TargetPosBulletData() { Clear(); }
    static TargetPosBulletData* CreateTargetPosData(const DRBullet& config, Platform::Vector2 pos,
                                                    const Platform::LargeNumber& damage, Platform::Vector2 dir,
                                                    int layer, IDamage* owner, IDamage* target,
                                                    PropertyType damageType, float duration = BulletDuration,
                                                    int skillId = -1);
    void SetExplosionData(float radio, float damageAdd) {
        m_ExplosionRadio = radio;
        m_ExplosionDamageAdd = damageAdd;
    }
    float ExplosionRadio() const { return m_ExplosionRadio; }
    float ExplosionDamageAdd() const { return m_ExplosionDamageAdd; }
    void Clear() override;

private:
    float m_ExplosionRadio = -1.0f;
    float m_ExplosionDamageAdd = 1.0f;
};

}  // namespace GameLogic

#pragma once
// The skills an elite enemy carries, one object per DREnemySkill row whose Handle names its class.
// The enemy makes them at show (EnemyEntity::InitSkill), updates them each frame and clears them at
// hide; every show builds new objects, since enemies are pooled.
//
// Four kinds share their steps here rather than in each class: changes made once at show (charge,
// random property), the reaction to the owner's own hits (slow on hit), cooldown skills that strike
// when the player is near (demon, meteorite, flying swords) and the grab, and volleys fired at the
// owner's death (explosion, laser rays, shots, spawn zones).
//
// Volleys run as tasks that outlive a frame. They hold the skill's life flag and look at it before
// each shot: once the owner is hidden (the skill cleared and destroyed) a volley ends without
// touching the skill or the enemy again.
#include <functional>
#include <memory>

#include "platform/core/LargeNumber.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "platform/tasks/Task.h"
#include "src/battle/interfaces/IDamage.h"

namespace Platform {
class CodeModuleBuilder;
}

namespace GameLogic {

class BulletData;
class DamageData;
class DRBullet;
class DREnemySkill;
class EnemyEntity;

class EnemySkillBase {
public:
    EnemySkillBase();
    virtual ~EnemySkillBase();
    EnemySkillBase(const EnemySkillBase&) = delete;
    EnemySkillBase& operator=(const EnemySkillBase&) = delete;

    virtual void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config);
    virtual void Update(float deltaTime);
    virtual void CastSkill();
    virtual void Clear();

    EnemyEntity* OwnerEnemy() const { return m_OwnerEnemy; }
    const DREnemySkill* Config() const { return m_EnemySkill; }

protected:
    // Subscribes the skill's handler to a game event once; undone at Clear and at destruction.
    template <class C, class... P>
    void Listen(int id, void (C::*method)(P...)) {
        if (m_StopListening) return;
        C* self = static_cast<C*>(this);
        Platform::EventBus::Instance().Subscribe(id, self, method);
        m_StopListening = [id, self, method] { Platform::EventBus::Instance().Unsubscribe(id, self, method); };
    }
    // The owner's attack, the base of every projectile's damage.
    float Attack() const;
    // The row's projectile; null (logged with both ids) when DRBullet lacks it: that cast does nothing.
    const DRBullet* SkillBullet() const;
    // The player the owner chases when it is alive, else null.
    IDamage* LivingTarget() const;
    // Shows count projectiles one after another, each show awaited before the next record is made
    // by make(i). Ends early once this skill is gone (its owner hidden); then() runs after the last
    // show only while the skill still lives.
    void Volley(const DRBullet& row, int count, std::function<BulletData*(int)> make,
                std::function<void()> then = {});
    // Plane geometry the casts share.
    static Platform::Vector2 Planar(const Platform::Transform* transform);
    static Platform::Vector2 InsideCircle(float radius);

    EnemyEntity* m_OwnerEnemy = nullptr;
    const DREnemySkill* m_EnemySkill = nullptr;

private:
    static Platform::Task<> RunVolley(std::shared_ptr<const bool> life, const DRBullet* row, int count,
                                      std::function<BulletData*(int)> make, std::function<void()> then);

    void StopListening();

    std::shared_ptr<bool> m_Life;
    std::function<void()> m_StopListening;
};

// Slows what the owner hits (any of its hits above 0) with a chance of AddBuffRate percent.
class EnemyAttackReduceMoveSpeed : public EnemySkillBase {
public:
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
    void Clear() override;
    void OnHitTarget(IDamage* hurt, DamageData* data);

private:
    BuffValues m_BuffDatas;
};

// The owner runs at double speed until it first reaches its attack range.
class EnemyChargeSkill : public EnemySkillBase {
public:
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
};

// One property of twelve, drawn at show, added to the owner's own unless it has that one already.
class EnemyPropertySkill : public EnemySkillBase {
public:
    static const Platform::OrderedMap<PropertyType, float>& RandomPropertyDatas();
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
};

// The shared step of the skills that strike near the player: the cooldown runs down each frame and
// the cast starts once it has run out while the owner stands within 5 of a living target.
class EnemyCooldownSkill : public EnemySkillBase {
public:
    static constexpr float CastDistance = 5.0f;
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
    void Update(float deltaTime) override;
    float Cooldown() const { return m_CD; }

protected:
    // The demon's and the swords' cast: the cooldown restarts at once, then Number projectiles
    // around the target of the moment (a shot is skipped while there is none).
    void VolleyAtTarget(std::function<BulletData*(const DRBullet&, IDamage&)> make);

    float m_CD = 0.0f;
};

// Number projectiles scattered within RangeValue around the player; the cooldown restarts at once.
class EnemyDemonSkill : public EnemyCooldownSkill {
public:
    void CastSkill() override;
};

// Number true-damage meteors falling in diagonally from the upper right of the player taken at the
// start; the cooldown restarts only after the last meteor.
class EnemyMeteoriteSkill : public EnemyDemonSkill {
public:
    static constexpr int HitExplosionId = 1009;
    void CastSkill() override;
};

// Number swords, each sweeping through the player's position from 10 units away, all along x or
// all along y (drawn once at show), each from a random side.
class EnemyFlySwordSkill : public EnemyCooldownSkill {
public:
    static constexpr float SwordDistance = 10.0f;
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
    void CastSkill() override;
    bool IsHorizontal() const { return m_IsHori; }

private:
    bool m_IsHori = false;
};

// Pulls the player to the owner once, for 0.2 s, when it first comes near.
class EnemyGrabSkill : public EnemySkillBase {
public:
    static constexpr float PullTime = 0.2f;
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
    void Update(float deltaTime) override;
    void Clear() override;
    bool IsGrabbed() const { return m_IsGrabed; }

private:
    bool m_IsGrabed = true;
    Platform::Vector2 m_CurrentVelocity;
    float m_Time = -1.0f;
};

// The shared step of the death skills: the cast runs once, at the owner's own killing.
class EnemyDeathSkill : public EnemySkillBase {
public:
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);

protected:
    // Number shared among the row's NumberOne parts (integer division; 0 when NumberOne is 0).
    int PartNumber() const;
};

class EnemyDeadExplosionSkill : public EnemyDeathSkill {
public:
    static constexpr float Scatter = 2.0f;
    void CastSkill() override;
};

class EnemyDeadLaserRaySkill : public EnemyDeathSkill {
public:
    static constexpr float RingRadius = 6.0f;
    void CastSkill() override;
    // The x and y of the unit x vector under a uniformly random rotation; (1, 0) when that part is
    // too short to give a direction.
    static Platform::Vector2 RandomDirection();
    static Platform::Vector2 DirectionOf(Platform::Vector3 turned);
};

class EnemyDeadShootSkill : public EnemyDeathSkill {
public:
    static constexpr float Scatter = 2.0f;
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
    void CastSkill() override;
    int Number() const { return m_Number; }

private:
    int m_Number = 0;
};

class EnemyDeadSpawnZoneSkill : public EnemyDeathSkill {
public:
    void InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) override;
    void CastSkill() override;
    int Number() const { return m_Number; }
    // Where the zones gather: RangeValue 1 the player, 0 the dead owner, anything else the origin.
    static Platform::Vector2 ZoneCentre(float rangeValue, Platform::Vector2 player, Platform::Vector2 owner);

private:
    int m_Number = 0;
};

void RegisterEnemySkillClasses(Platform::CodeModuleBuilder& module);

}  // namespace GameLogic

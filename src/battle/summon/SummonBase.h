#pragma once
// Summoned creatures: the shared controller SummonBase (life, targeting, chase, attack timing,
// health, death) and its variants. A summon is shown in group "Summon" with a SummonData, which it
// owns from its show to its hide and releases there. Summons take hits without announcing them and
// bear no buffs. Registered as "GameLogic." + class name. Main thread only.
#include <array>
#include <string>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Animation.h"
#include "platform/tasks/Task.h"
#include "src/battle/BulletData.h"
#include "src/battle/Entity.h"
#include "src/battle/interfaces/IDamage.h"

namespace Platform {
class AnimationPlayer;
class CodeModuleBuilder;
class ColliderComponent;
class PhysicsBody;
class SpriteRenderer;
}  // namespace Platform

namespace GameLogic {

class SummonData;

class SummonBase : public Entity, public IDamage {
public:
    static constexpr size_t HitSlots = 50;
    static constexpr int RestingSortingOrder = 200;
    // A one-attack summon: the cooldown left when its attack ends exceeds this.
    static constexpr float OneAttackCooldown = 10.0f;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    // IDamage / IProperty.
    Platform::Transform* Crosshair() override;
    Platform::Transform* Trans() override { return &CachedTransform(); }
    bool IsDead() override { return m_IsDead || !IsShown(); }
    // 1 for a summon without health (made without the hurt flag).
    Platform::LargeNumber HealthRadio() override;
    Platform::LargeNumber MaxHealth() override;
    void DoDamage(DamageData* data) override;
    void DoRepel(Platform::Vector2) override {}
    bool HasBuff(std::span<const BuffType>) override { return false; }
    bool TryGetBuff(int, BuffHandleBase*& buff) override {
        buff = nullptr;
        return false;
    }
    void RemoveBuff(int) override {}
    void RefreshAllBuffProperty() override {}
    BuffHandleBase* AddBuffState(int, BuffType, const BuffValues*, float, int, SkillHandleBase*,
                                 const std::string&) override {
        return nullptr;
    }
    float GetPropertyState(PropertyType property) override;
    void UpdateProperty(PropertyType property, float value) override;

    // Adds to the life left unless the summon is dead.
    void UpdateDuration(float value);
    // Ends the summon: death clip (or 0.1 s), then hidden; sends OnSummonDeadEventId.
    virtual void DoDead();

    SummonData* Data() const { return m_Data; }
    IDamage* TargetEnemy() const { return m_TargetEnemy.Alive(); }
    bool IsAttacking() const { return m_IsAttacking; }
    bool IsIdle() const { return m_IsIdle; }
    float AttackCD() const { return m_AttackCD; }
    float LeftDuration() const { return m_Duration; }
    float HideDelay() const { return m_HideDelay; }
    float DoDamageDelay() const { return m_DoDamageDelay; }
    float OverAttackTime() const { return m_OverAttackTime; }
    const Platform::LargeNumber& CurHealth() const { return m_CurHealth; }
    // What the health bar shows (0 to 1).
    float HealthBar() const { return m_HealthBar; }

protected:
    virtual void LoadAnimAsset();
    virtual void CheckEnemy() {}
    virtual bool CanAttack();
    virtual void StartAttack();
    virtual void DoAttack() {}
    virtual void DoMove(float deltaTime);
    virtual float PlayAnim(const Platform::AnimationClipPtr& clip);

    // The gates every attack passes: role alive, game on, not attacking, alive, cooled down.
    bool AttackGates();
    // Hits every IDamage among the first `count` colliders of m_Hits.
    void HitFound(int count, const Platform::LargeNumber& damage, PropertyType attackType, int skillId);
    // Hits each target once: the attack's type, then the row's; stops once this summon is hidden.
    void HitTargets(std::span<IDamage* const> targets, const Platform::LargeNumber& damage, PropertyType attackType,
                    int skillId);
    static Platform::Vector2 Planar(const Platform::Transform* transform);
    int OverlapEnemies(Platform::Vector2 center, float radius);
    Platform::Vector2 CrosshairPos();
    const DRSummon* Row() const;
    void SetSortingOrder(int order);
    void SetVelocity(Platform::Vector2 velocity);
    Platform::Vector2 Velocity() const;
    void BackToIdle();
    void FaceTowards(float dx);
    // A dead summon's wait for its hide: true while it runs (the frame does nothing else).
    bool RunHideDelay(float dt);
    // Sends OnSummonDeadEventId and hides the summon.
    void Remove();
    void SendDead();
    void SetColliders(bool enabled);
    Platform::AnimationClipPtr LoadClip(const char* suffix, std::string& loadedName);

    Platform::Transform* m_Crosshair = nullptr;
    bool m_IsDead = true;
    std::vector<Platform::ColliderComponent*> m_Colliders;
    Platform::PhysicsBody* m_Rig = nullptr;
    SummonData* m_Data = nullptr;
    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    Platform::SpriteRenderer* m_Sprite = nullptr;
    Platform::AnimationClipPtr m_IdleAnim, m_AttackAnim, m_MoveAnim, m_DeadAnim;
    std::string m_IdleName, m_AttackName, m_MoveName, m_DeadName;
    bool m_IsAttacking = false;
    bool m_IsIdle = true;
    float m_SqrAttackRange = 0.0f;
    float m_OverAttackTime = 0.0f;
    float m_AttackCD = 0.0f;
    float m_Duration = 0.0f;
    Platform::LargeNumber m_CurHealth;
    float m_HealthBar = 1.0f;
    float m_HideDelay = 0.0f;
    DamageRef m_TargetEnemy;
    Platform::Transform* m_ViewTrans = nullptr;
    std::array<Platform::Collider2D*, HitSlots> m_Hits{};
    float m_DoDamageDelay = 0.0f;
};

class MeleeSummon : public SummonBase {
public:
    static constexpr float CheckInterval = 3.0f;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    void CheckEnemy() override;
    void StartAttack() override;
    void DoAttack() override;

    float m_CheckInterval = 0.0f;
};

class KnightSummon : public MeleeSummon {
public:
    static constexpr float LightRadius = 2.5f;
    void OnShow(Platform::ShowRecord* userData) override;
    void SetThreeDamageUp(float value) { m_ThreeDamageUp = value; }
    int AttackNumber() const { return m_AttackNumber; }
    Platform::Vector2 Size() const { return m_Size; }

protected:
    void StartAttack() override;
    void DoAttack() override;

    int m_AttackNumber = 0;
    float m_ThreeDamageUp = 0.0f;
    const Platform::Vector2 m_Size{7.0f, 4.0f};
};

class RemoteSummon : public SummonBase {
public:
    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    void SetPenetrate(bool value) { m_Penetrate = value; }
    void SetAttackNumber(int number) { m_AttackNumber = number; }
    void SetExplosionId(int id) { m_ExplosionId = id; }
    const std::vector<Platform::Vector2>& Dirs() const { return m_Dirs; }

protected:
    void CheckEnemy() override;
    bool CanAttack() override;
    void DoAttack() override;

private:
    Platform::Task<> Shoot(Platform::ShowToken token, std::vector<Platform::Vector2> dirs);

    const DRBullet* m_BulletConfig = nullptr;
    std::vector<Platform::Vector2> m_Dirs;
    bool m_Penetrate = false;
    int m_AttackNumber = 1;
    int m_ExplosionId = 0;
};

class DemonSummon : public SummonBase {
public:
    static constexpr int ShotBulletId = 5020;
    static constexpr float IntervalTime = 0.38f;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void SetDamageInterval(float reduceRadio) { m_IntervalTime *= 1.0f - reduceRadio; }
    void HealthRecover(float radio);
    float ShotInterval() const { return m_IntervalTime; }

protected:
    void CheckEnemy() override;
    void StartAttack() override;
    void DoMove(float deltaTime) override;

private:
    // The part of a frame step after the shot (which it waits for).
    void FinishStep(float dt);
    Platform::Task<> ShootThenFinish(Platform::ShowToken token, BulletData* record, int entityId,
                                     std::string controller, float dt);

    float m_DamageInterval = 0.0f;
    float m_IntervalTime = IntervalTime;
};

class ExplosionSummon : public SummonBase {
public:
    static constexpr int ExplodingSortingOrder = 201;

protected:
    void CheckEnemy() override;
    void StartAttack() override;
};

class WeaponSummon : public SummonBase {
public:
    static constexpr float TurnDegrees = 25.0f;
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    // A struck-down weapon hides at once (its death is announced once).
    void DoDead() override;
    float DelayTime() const { return m_DelayTime; }
    float Interval() const { return m_Interval; }

protected:
    void LoadAnimAsset() override {}
    float PlayAnim(const Platform::AnimationClipPtr&) override { return 0.0f; }
    void DoMove(float deltaTime) override;

private:
    Platform::Vector3 m_Velocity;
    std::vector<IDamage*> m_HitEnemies;
    Platform::Vector3 m_LastPos;
    std::array<Platform::RaycastHit2D, HitSlots> m_RayHits{};
    float m_Interval = 0.0f;
    float m_DelayTime = 0.0f;
};

void RegisterSummonClasses(Platform::CodeModuleBuilder& module);

}  // namespace GameLogic

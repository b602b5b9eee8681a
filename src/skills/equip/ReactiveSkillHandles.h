#pragma once
// Equipment and shared passive skills that react to the battle: debuffs laid by hits, energy on a
// timer, a buff that grows with the health lost, shots and blasts set off by casts and deaths.
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "platform/tasks/Task.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

class ActiveSkillHandleBase;
class EnemyEntity;
class RoutineLife;

// Which casts the cast-reacting handles answer, by their row.
enum class CastRule {
    FirstGroups,      // skills of groups 0 to 2 (basic attacks included)
    GroupOfNumber,    // skills whose group is the row's SkillNumber
    SkillOrGroup,     // SkillNumber < 1: any skill of group 1 or more; else the EffectSkillId skill when
                      // it is set, else skills whose group is SkillNumber
};
bool CastMatches(CastRule rule, const DRSkill& row, const ActiveSkillHandleBase* cast);

// Damaging basic-attack hits weaken their victim: every hit it takes is raised per floor.
class BaseAttack_WeakenEnemy : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_Value = 0.0f;
};

// Energy on the first frame, then every Cd seconds.
class IntervalRecoverEnergy : public PassiveSkillHandleBase {
public:
    void SkillUpdate(float deltaTime) override;

private:
    Countdown m_LeftTime{0.0f};
};

// A buff on the role worth v of its property for every BaseRadio % of health lost.
class EquipSkillHandle_OnLossHealthAddBuff : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    float Value() const;

private:
    void OnRoleHealthChange(float radio);
    EventHook<EquipSkillHandle_OnLossHealthAddBuff, float> m_HealthHook{
        Constant::GameEvent::RoleHealthChangeEventId, this, &EquipSkillHandle_OnLossHealthAddBuff::OnRoleHealthChange};
    std::optional<float> m_PerRadio;  // none with a BaseRadio of 0
};

// Own hits on a victim carrying the weakness are raised per floor; every new element that strikes
// it while the weakness lasts adds a floor.
class SkillHandle_ElementWeakness : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_DamageAdd = 0.0f;
    // The elements recorded on each victim's weakness, by the victim's entity id.
    std::unordered_map<int, std::vector<PropertyType>> m_Elements;
};

// A permanent buff that leaves for v seconds after every hit taken (dodged ones too).
class EquipSkillHandle_7017 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    void AddBuff();
    float m_Time = -1.0f;
};

// A lethal hit taken is cancelled and the role healed, at most once every v seconds.
class EquipSkillHandle_7018 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_Time = 0.0f;
};

// While the health ratio stays above BaseRadio %, the role loses SkillNumber % of its maximum
// health every second.
class EquipSkillHandle_7033 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;

private:
    void OnRoleHealthChange(float radio);
    EventHook<EquipSkillHandle_7033, float> m_HealthHook{Constant::GameEvent::RoleHealthChangeEventId, this,
                                                         &EquipSkillHandle_7033::OnRoleHealthChange};
    float m_IntervalTime = -1.0f;
};

// Casts of one skill group stack an extra damage-up on the first listed skill the role holds, for a
// window that every such cast restarts.
class EquipSkillHandle_SkillCastAddSkillDamage : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    virtual void OnSkillCast(ActiveSkillHandleBase* handle);
    int Floors() const { return m_CurFloor; }

private:
    ActiveSkillHandleBase* Target() const;
    void SetTargetDamage(float value);
    EventHook<EquipSkillHandle_SkillCastAddSkillDamage, ActiveSkillHandleBase*> m_CastHook{
        Constant::GameEvent::OnSkillCastEventId, this, &EquipSkillHandle_SkillCastAddSkillDamage::OnSkillCast};
    std::vector<int> m_SkillIds;
    float m_Duration = 0.0f;
    int m_MaxFloor = 0;
    int m_CurFloor = 0;
    ActiveSkillHandleBase* m_EffectSkillHandle = nullptr;
    std::weak_ptr<const void> m_EffectSkillLife;  // the target may be removed before this handle
};

// Energy for every health ball picked up.
class EquipSkillHandle_PickupRecoverEnergy : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

private:
    void OnPickupHealthBall();
    EventHook<EquipSkillHandle_PickupRecoverEnergy> m_PickupHook{
        Constant::GameEvent::OnPickupHealthBallEventId, this, &EquipSkillHandle_PickupRecoverEnergy::OnPickupHealthBall};
    int m_Value = 0;
};

// Casts of the first two skill groups (basic attacks included) aim a shot at an enemy within Range;
// the aimed shots leave one a frame, oldest first.
class EquipSkillHandle_SkillCastShoot : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    virtual void OnSkillCast(ActiveSkillHandleBase* handle);
    size_t Queued() const { return m_BulletDatas.size(); }

private:
    EventHook<EquipSkillHandle_SkillCastShoot, ActiveSkillHandleBase*> m_CastHook{
        Constant::GameEvent::OnSkillCastEventId, this, &EquipSkillHandle_SkillCastShoot::OnSkillCast};
    float m_DamageAdd = 0.0f;
    float m_AttackRange = 0.0f;  // squared
    const DRBullet* m_BulletConfig = nullptr;
    std::deque<Platform::Vector2> m_BulletDatas;
};

// Shoots as its base does and poisons what its shots strike: every second while the poison lasts the
// victim takes attack x v % x floors / Duration as toxin damage.
class EquipSkillHandle_7023 : public EquipSkillHandle_SkillCastShoot {
public:
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    void Tick(IDamage* target, int floors) const;
    BuffHandleBase::BuffAction m_HitDamageBuffAction;
};

// A dodged hit taken may drop a health ball at the role's feet.
class EquipSkillHandle_7011 : public PassiveSkillHandleBase {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

// Enemy deaths may leave a blast of true damage where they fell; one routine at a time sets off up
// to SkillNumber of the queued blasts, one show after another.
class EquipSkillHandle_EnemyDieExplosion : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    // A death at this point: a BaseRadio % chance to queue a blast there.
    void EnemyDied(Platform::Vector2 at);
    size_t Queued() const { return m_Explosions.size(); }
    bool Waiting() const { return m_IsWaiting; }

private:
    void OnEnemyStateChange(EnemyEntity* enemy, bool isDead);
    Platform::Task<void> Explode(RoutineLife life);
    EventHook<EquipSkillHandle_EnemyDieExplosion, EnemyEntity*, bool> m_EnemyHook{
        Constant::GameEvent::OnEnemyStateChangeEventId, this, &EquipSkillHandle_EnemyDieExplosion::OnEnemyStateChange};
    std::deque<Platform::Vector2> m_Explosions;
    const DRBullet* m_BulletConfig = nullptr;
    bool m_IsWaiting = false;
    float m_Value = 0.0f;
};

// A buff on the role at every matching cast.
class EquipSkillHandle_SkillCastAddBuff : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    virtual void OnSkillCast(ActiveSkillHandleBase* handle);

private:
    EventHook<EquipSkillHandle_SkillCastAddBuff, ActiveSkillHandleBase*> m_CastHook{
        Constant::GameEvent::OnSkillCastEventId, this, &EquipSkillHandle_SkillCastAddBuff::OnSkillCast};
};

// The role cannot be pulled or pushed while it is worn.
class EquipSkillHandle_7032 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
};

// Own skill hits may slow their victim.
class EquipSkillHandle_7015 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

// While the health ratio stays below BaseRadio %, v % of the maximum health comes back every Cd
// seconds.
class EquipSkillHandle_RecoverMaxHealth : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;

private:
    void OnRoleHealthChange(float radio);
    EventHook<EquipSkillHandle_RecoverMaxHealth, float> m_HealthHook{
        Constant::GameEvent::RoleHealthChangeEventId, this, &EquipSkillHandle_RecoverMaxHealth::OnRoleHealthChange};
    // 0 at the start counts neither as running nor as stopped: the first ratio at or above the
    // threshold stops it, and only then can a low ratio start it.
    float m_IntervalTime = 0.0f;
    float m_HealthRadio = 0.0f;
};

// A BaseRadio % chance at every enemy death to heal v % of the maximum health.
class EquipSkillHandle_OnKillEnemyRecoverHealth : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

private:
    void OnEnemyStateChange(EnemyEntity* enemy, bool isDead);
    EventHook<EquipSkillHandle_OnKillEnemyRecoverHealth, EnemyEntity*, bool> m_EnemyHook{
        Constant::GameEvent::OnEnemyStateChangeEventId, this,
        &EquipSkillHandle_OnKillEnemyRecoverHealth::OnEnemyStateChange};
    float m_Value = 0.0f;
};

// A chance at every enemy death to stack a buff on the role.
class EquipSkillHandle_OnEnemyDeadBuff : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;

private:
    void OnEnemyStateChange(EnemyEntity* enemy, bool isDead);
    EventHook<EquipSkillHandle_OnEnemyDeadBuff, EnemyEntity*, bool> m_EnemyHook{
        Constant::GameEvent::OnEnemyStateChangeEventId, this, &EquipSkillHandle_OnEnemyDeadBuff::OnEnemyStateChange};
    float m_Radio = 0.0f;  // chance in percent; 0 is always
};

// Every health ball picked up stacks a buff on the role; while it lasts, own hits are raised per
// floor.
class EquipSkillHandle_7012 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    void OnPickupHealthBall();
    EventHook<EquipSkillHandle_7012> m_PickupHook{Constant::GameEvent::OnPickupHealthBallEventId, this,
                                                  &EquipSkillHandle_7012::OnPickupHealthBall};
    BuffHandleBase* m_Buff = nullptr;  // read only while the role still holds it under this id
    float m_DamageUp = 0.0f;
};

}  // namespace GameLogic

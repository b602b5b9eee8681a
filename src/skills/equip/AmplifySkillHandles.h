#pragma once
// The role's amplify skill, made at level 1: its strength comes from the role's amplify level of the
// skill, fixed when the handle starts. A missing amplify entry or projectile row fails the start
// (the controller then leaves the handle out).
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/tasks/Task.h"

#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

class ActiveSkillHandleBase;
class Entity;
class RoleCareerBase;
class RoutineLife;

class BulletData;
class IRoleCareer;

// What the shooting equipment and amplify handles share.
namespace EquipShots {
// The role's attack x factor.
Platform::LargeNumber AttackTimes(IDamage* role, float factor);
// The role's shooting point (its position without a controller).
Platform::Vector2 ShootPoint(IRoleCareer* player, IDamage* role);
// Shows the record; completes once the show is done (the entity, or null when it failed).
Platform::Task<Entity*> Fire(const DRBullet& row, BulletData* record);
}  // namespace EquipShots

namespace Amplify {
// (SkillValues[0] + BaseRadio x (amplify level - 1)) x 0.01; throws when the role has no amplify
// entry for the row or the row has no value.
float Factor(const DRSkill& row);
// The projectile row; throws when it is missing.
const DRBullet& Bullet(int bulletId, int skillId);
// SkillEntity as a projectile id; throws when it is not a number.
int EntityBullet(const DRSkill& row);
}  // namespace Amplify

// Casts of the first two skill groups mark a close enemy; each frame up to five marks are struck,
// and the struck enemies are weakened.
class SkillHandle_7050 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    virtual void OnSkillCast(ActiveSkillHandleBase* handle);
    size_t Queued() const { return m_BulletDatas.size(); }
    float DamageAdd() const { return m_DamageAdd; }
    static constexpr int StrikesPerRoutine = 5;

private:
    Platform::Task<void> Strikes(RoutineLife life);
    EventHook<SkillHandle_7050, ActiveSkillHandleBase*> m_CastHook{Constant::GameEvent::OnSkillCastEventId, this,
                                                                  &SkillHandle_7050::OnSkillCast};
    float m_DamageAdd = 0.0f;
    const DRBullet* m_BulletConfig = nullptr;
    std::deque<Platform::Vector2> m_BulletDatas;
};

// Every Cd seconds a strike at a close enemy.
class SkillHandle_7051 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;

private:
    float m_DamageAdd = 0.0f;
    const DRBullet* m_BulletConfig = nullptr;
    float m_Interval = 0.0f;
};

// Every Cd seconds the enemies around the role (never a boss) are pulled in, and eight blades fly
// out 45 degrees apart.
class SkillHandle_7052 : public PassiveSkillHandleBase {
public:
    static constexpr float Duration = 0.3f;
    static constexpr int Blades = 8;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    const PullIn& Pulled() const { return m_Enemies; }

private:
    Platform::Task<void> BladeRing(RoutineLife life, Platform::LargeNumber damage);
    PullIn m_Enemies;
    float m_Interval = 0.0f;
    float m_DamageAdd = 0.0f;
    const DRBullet* m_BulletConfig = nullptr;
};

// Every Cd seconds the enemies around the role take more damage for a while.
class SkillHandle_7056 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    float DamageUp() const { return m_DamageUp; }

private:
    float m_DamageUp = 0.0f;
    float m_Interval = 0.0f;
};

// Every Cd seconds a bouncing shot at a close enemy; each of its damaging hits gives the role energy
// and health.
class SkillHandle_7057 : public PassiveSkillHandleBase {
public:
    static constexpr int BulletId = 3008;
    static constexpr int Bounces = 3;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_DamageUp = 0.0f;
    float m_Interval = 0.0f;
    const DRBullet* m_BulletConfig = nullptr;
};

// Every Cd seconds three mines are laid around the role; a mine an enemy touches blows up.
class SkillHandle_7058 : public PassiveSkillHandleBase {
public:
    static constexpr int BulletId = 3009;
    static constexpr int MineEntityId = 2001;
    static constexpr float TriggerRadius = 0.5f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;

    // An armed mine: the serial id it was shown under and where it lies.
    struct Mine {
        int SerialId = 0;
        Platform::Vector2 Position;
    };
    // Arms a mine shown under serialId (the end of its grow tween).
    void Arm(int serialId, Platform::Vector2 position) { m_Entities.push_back({serialId, position}); }
    size_t Armed() const { return m_Entities.size(); }
    bool Scanning() const { return m_Scanning; }

    // Whether an enemy touches a circle; replaceable so that a test field without physics answers it.
    using TouchQuery = std::function<bool(Platform::Vector2 center, float radius)>;
    static void SetTouchQuery(TouchQuery query);

private:
    Platform::Task<void> Scan(RoutineLife life);
    Platform::Task<void> Lay(RoutineLife life);
    float m_DamageUp = 0.0f;
    float m_Interval = 0.0f;
    const DRBullet* m_BulletConfig = nullptr;
    std::vector<Mine> m_Entities;
    bool m_Scanning = false;
};

}  // namespace GameLogic

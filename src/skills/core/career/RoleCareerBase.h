#pragma once
// The fighting half of the player's role: health and energy with their regeneration, targeting, the
// timing of the basic attack, the skill handles built from the role's six skill sources, the role's
// buffs, death and rebirth, and the property refresh that re-applies every skill effect.
//
// Ownership: the avatar creates one controller by class name ("GameLogic.<Career>Career") when it is
// shown and clears it when it is hidden; a cleared controller is not reused. The controller owns its
// skill handles and its buffs. Main thread only; event listeners run inside the sender's call.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/tasks/Task.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/config/ConfigEnums.h"
#include "src/skills/core/BuffTable.h"
#include "src/skills/core/IRoleCareer.h"
#include "src/skills/core/SkillHandleBase.h"

namespace Platform {
class Collider2D;
class EntityLogic;
class SpriteRenderer;
}  // namespace Platform

namespace GameLogic {

class DRCareer;
class RoleData;
class RolePropertyManager;

// What the controller needs of its avatar. The avatar implements it and hands itself to InitRoleData.
class ICareerView {
public:
    virtual ~ICareerView() = default;
    // The avatar as an entity (the owner handed to the skill handles) and as a damageable unit (its
    // properties, crosshair and buff layer).
    virtual Platform::EntityLogic* ViewLogic() = 0;
    virtual IDamage* ViewDamage() = 0;
    virtual Platform::Vector2 ViewPosition() = 0;
    virtual Platform::Vector2 CrosshairPosition() = 0;
    virtual Platform::Vector2 ShootPosition() = 0;
    virtual void SetViewPosition(Platform::Vector2 position) = 0;
    // 1 facing right, -1 facing left.
    virtual int RoleFace() = 0;
    // The career row of the role in play; null when the table lacks it.
    virtual const DRCareer* CareerConfig() = 0;
    // Plays the attack pose at the given attack interval and returns its length in seconds.
    virtual float PlayAttackAnim(float attackCd) = 0;
    // Upper body back to the ready pose.
    virtual void PlayIdle() = 0;
    // The paper doll's face: angry during an attack, default after it.
    virtual void SetAngry(bool angry) = 0;
    virtual void PlayerDead() = 0;
    virtual void ShowRecoverVFX() = 0;
    // A child effect on the avatar (clip name, local position, local Euler angles in degrees,
    // animation speed value).
    virtual void ShowChildEffect(const std::string& assetName, Platform::Vector2 localPosition,
                                 Platform::Vector3 eulerAngles, float speed) = 0;
    virtual void PlaySound(int soundId) = 0;
    // The paper doll's arrow piece, whose sprite the archer's arrows take; null without one.
    virtual Platform::SpriteRenderer* ArrowSprite() { return nullptr; }
};

class RoleCareerBase : public IRoleCareer {
public:
    static constexpr float Energy = 100.0f;
    static constexpr float HealthBallRecover = 0.25f;
    static constexpr float EnergyBallRecover = 0.4f;
    static constexpr int HitSlots = 30;

    // The damageable units whose colliders lie in a circle on a layer mask, in query order, at most
    // out.size(). The default asks the physics world; tests replace it.
    using DamageQuery =
        std::function<int(Platform::Vector2 center, float radius, int layerMask, std::span<IDamage*> out)>;
    static void SetDamageQuery(DamageQuery query);
    static int QueryDamages(Platform::Vector2 center, float radius, int layerMask, std::span<IDamage*> out);
    // The damageable units in a capsule of that size on the enemy layers, horizontal before it is
    // turned by angleDegrees.
    static int QueryCapsule(Platform::Vector2 center, Platform::Vector2 size, std::span<IDamage*> out,
                            float angleDegrees = 0.0f);
    // The drop logic that takes a collider of the pickup layer; set by the drops, none by default.
    using DropPicker = std::function<bool(Platform::Collider2D* collider, RoleCareerBase& career)>;
    static inline DropPicker PickUpDrop;
    // The role form's side: shows a new buff's icon, and re-lists the skill bar when a bar skill was
    // learned or forgotten. By default they reach the open role form (nothing while none is open);
    // tests may replace them.
    static std::function<void(BuffHandleBase* buff, const std::string& icon)> ShowBuffIcon;
    static std::function<void(const RoleCareerBase& career)> RelistSkillBar;

    RoleCareerBase();
    ~RoleCareerBase() override;
    RoleCareerBase(const RoleCareerBase&) = delete;
    RoleCareerBase& operator=(const RoleCareerBase&) = delete;

    // IRoleCareer
    bool CanCastSkill() override { return CanCast && !IsDead; }
    float LeftEnergy() override { return m_LeftEnergy; }
    void CostEnergy(float cost) override;
    IDamage* TargetEnemy() override { return m_TargetEnemy; }
    // Forgets the target; the next search picks one anew.
    void ClearTargetEnemy() { m_TargetEnemy = nullptr; }

    virtual int BulletId() const { return m_BulletId; }
    virtual void SetBulletId(int id) { m_BulletId = id; }
    virtual int BulletNumber() const { return m_BulletNumber; }
    virtual void SetBulletNumber(int number);
    virtual float BulletAngle() const { return m_BulletAngle; }
    virtual void SetBulletAngle(float angle) { m_BulletAngle = angle; }
    virtual int AttackSoundId() const { return 0; }

    // Lifecycle, driven by the avatar: once the role form is open; every frame while alive; on hide.
    virtual void InitRoleData(ICareerView* view);
    virtual void Update(float deltaTime);
    void Clear();
    bool IsEnable() const { return m_IsEnable; }

    virtual void CheckEnemy();

    // Skill table.
    SkillHandleBase* CreateSkillHandle(int skillId, int level);
    std::unique_ptr<SkillHandleBase> RemoveSkillHande(int skillId);
    bool TryGetSkillHandle(int skillId, SkillHandleBase*& handle) const;
    const std::vector<std::pair<int, std::unique_ptr<SkillHandleBase>>>& RoleSkillHandles() const {
        return m_SkillHandles;
    }

    // Health and energy.
    Platform::LargeNumber RoleHealth() const { return m_RoleCurrentHealth; }
    void SetRoleHealth(const Platform::LargeNumber& value);
    void SetLeftEnergy(float value);
    virtual bool IsFullHealth();
    virtual void DoHealthRecover(const Platform::LargeNumber& recover, bool isBall, bool isLeveUp);
    void DoEnergyRecover(int recover, bool pickUp, bool isLevelUp);
    virtual bool DoDamage(const Platform::LargeNumber& damage, bool force);
    virtual void DoDead();
    virtual void Rebirth();

    // Attack.
    float AttackRange() const;
    void SetAttackRange(float bonus);
    float AttackRangeSqr() const { return m_AttackRangeSqr; }
    float AttackCD() const { return m_AttackCD; }
    float CDLeftTime() const { return m_CDLeftTime; }
    virtual void StartAttack();
    virtual void DelayDoAttack() {}
    virtual void DelayEndAttack();
    // The aim direction turned about the depth axis for fan slot j of BulletNumber projectiles.
    Platform::Vector2 Fan(Platform::Vector2 aim, int slot) const;
    // Where the role's projectiles leave from (the origin without a view).
    Platform::Vector2 ShootPosition() const { return m_View == nullptr ? Platform::Vector2{} : m_View->ShootPosition(); }
    // 1 facing right, -1 facing left (right without a view).
    int RoleFace() const { return m_View == nullptr ? 1 : m_View->RoleFace(); }

    // Buffs (the avatar forwards its buff operations here).
    virtual BuffHandleBase* AddBuff(int id, BuffType buffType, const BuffValues* datas, float duration, int maxfloor,
                                    SkillHandleBase* skill, const std::string& icon);
    bool GetBuffState(std::span<const BuffType> types) const;
    bool TryGetBuff(int id, BuffHandleBase*& buff) const;
    virtual void RemoveAllTypeBuff(BuffType type);
    virtual void RemoveBuffWithId(int id, bool forceremove);
    void RefreshAllBuffProperty();
    const BuffTable* Buffs() const { return m_BuffHandles.get(); }

    // The property refresh, run on every RolePropertyChangeEventId.
    void OnPropertyChange();
    void OnSkillChange(bool isStudy, int skillId, int level);
    void OnSkillLevelChange(int skillId, int level);

    float RoleMaxHealth = 0.0f;
    bool IsDead = false;
    bool IsAttacking = false;
    int MaxEnergy = 0;
    float BasicAttackAdd = 1.0f;
    int BasicAttackSkillId = 0;
    bool CanCast = true;  // while false neither the basic attack nor any skill starts
    // Above 0 while a charge runs: the role left to itself closes to this distance of its target
    // instead of stopping at its weapon's reach (a charge strikes only what it runs into).
    float ChargeReach = 0.0f;
    float MoveSpeedMulti = 0.0f;

protected:
    // Reads the derived values from the role's properties.
    void RefreshProperty();
    void InitSkill();
    float Property(PropertyType type) const;
    float CenterNumber() const { return m_CenterNumber; }
    // A direct hit of the basic attack on one target.
    void DirectHit(IDamage* target, const Platform::LargeNumber& attack, PropertyType damageType,
                   float extraFactor = 1.0f);
    std::span<IDamage*> Hits() { return std::span<IDamage*>(m_Hits.data(), m_Hits.size()); }
    // The routines of the basic attacks hold this; it expires when the controller is cleared.
    std::weak_ptr<const void> LifeToken() const { return m_Life; }

    ICareerView* m_View = nullptr;
    bool m_IsEnable = false;
    Platform::LargeNumber m_RoleCurrentHealth;
    float m_LeftEnergy = 0.0f;
    int m_EnergyRecover = 0;
    float m_AttackRangeSqr = 0.0f;
    float m_AttackRangeBonus = 0.0f;
    float m_AttackCD = 0.0f;
    float m_CDLeftTime = -1.0f;
    int m_BulletId = 0;
    int m_BulletNumber = 1;
    float m_CenterNumber = 1.0f;
    float m_BulletAngle = 0.0f;
    float m_HealthRecoverTime = 0.0f;
    float m_EnergyRecoverTime = 0.0f;
    float m_DoAttackTime = 0.0f;
    float m_EndAttackTime = 0.0f;
    float m_RebirthInvincibleTime = 0.0f;
    std::vector<std::pair<int, std::unique_ptr<SkillHandleBase>>> m_SkillHandles;
    std::unique_ptr<BuffTable> m_BuffHandles;
    // The ids the frame's skill updates walk; kept between frames for its storage only.
    std::vector<int> m_UpdateIds;
    IDamage* m_TargetEnemy = nullptr;
    std::array<IDamage*, HitSlots> m_Hits{};

private:
    bool InBattle() const;
    void Subscribe(bool on);

    bool m_Listening = false;
    std::shared_ptr<const void> m_Life;
};

// The melee branch: hits with short-lived melee projectiles (sword and shield) or hit shapes.
class MeleeCareer : public RoleCareerBase {
public:
    int AttackSoundId() const override { return 1005; }
    void DelayDoAttack() override;

    float BulletDuration = 0.15f;
    PropertyType DamageType = PropertyType::MeleeDamage;
};

// The ranged branch: a volley of projectiles at the enemies in reach.
class RemoteCareer : public RoleCareerBase {
public:
    void DelayDoAttack() override { SpawnBullet(); }
    virtual void SpawnBullet();

    int MaxAttackEnemy = 1;
    bool Penetrate = false;
    int Bounce = 0;

private:
    Platform::Task<> VolleyRoutine(std::weak_ptr<const void> life);
};

}  // namespace GameLogic

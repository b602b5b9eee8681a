#pragma once
// The enemy of a battle and the base of every boss and training dummy: it picks a target each frame,
// chases it, strikes with a clip-timed melee hit, bears buffs, takes hits through the hit pipeline
// and, when killed, sends the death events, pays out experience and rolls its loot. Its variants
// charge, shoot or only bump, and the blinking spawn marker shows it after about 0.7 s.
//
// Registered as "GameLogic.EnemyEntity". Entities are pooled by the framework: the maps, lists and
// the collider buffer live across shows; everything of one life is dropped in the hide hook.
// Anything that may outlive its battle (an update, a drop roll) checks that a game still runs first.
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/core/OrderedMap.h"
#include "platform/engine/scene/Animation.h"
#include "platform/tasks/Task.h"
#include "src/battle/Entity.h"
#include "src/battle/enemy/EnemyData.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/skills/core/BuffTable.h"

namespace Platform {
class AnimationPlayer;
class CodeModuleBuilder;
class ColliderComponent;
class Collider2D;
class PhysicsBody;
class SpriteRenderer;
}  // namespace Platform

namespace GameLogic {

class DRBattleLevel;

// What the enemy needs of the avatar when a kill levels the role up; the avatar implements it.
class IAvatarLevelUp {
public:
    virtual ~IAvatarLevelUp() = default;
    virtual void LevelUp() = 0;
};

class EnemyEntity : public Entity, public IDamage {
public:
    static constexpr float ChargeMultiply = 2.0f;
    static constexpr size_t HitBufferSize = 30;
    static constexpr int BloodEffectEntityId = 5001;

    // The mode's random reward-curve value for coin and gem-debris counts; 1 until a mode sets it.
    static inline std::function<float()> RandomCurveValue;

    EnemyEntity() = default;

    bool IsElite() const { return m_IsElite; }

    // Entity hooks.
    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    // IDamage / IProperty.
    Platform::Transform* Crosshair() final;
    Platform::Transform* Trans() final;
    bool IsDead() final;
    Platform::LargeNumber HealthRadio() override;
    Platform::LargeNumber MaxHealth() final { return m_MaxHealth; }
    void DoDamage(DamageData* data) override;
    void DoRepel(Platform::Vector2 repel) override;
    bool HasBuff(std::span<const BuffType> types) final;
    bool TryGetBuff(int id, BuffHandleBase*& buff) final;
    void RemoveBuff(int id) final;
    void RefreshAllBuffProperty() final;
    BuffHandleBase* AddBuffState(int id, BuffType buffType, const BuffValues* datas, float duration, int maxfloor,
                                 SkillHandleBase* skill, const std::string& icon) override;
    float GetPropertyState(PropertyType property) final;
    // Runs the periodic action of every buff of those types now.
    void DoBuffAction(std::span<const BuffType> types);
    void UpdateProperty(PropertyType property, float value) final;

    // Read and set by modes, bosses and elite skills.
    IDamage* PlayerTarget() const { return m_PlayerTarget; }
    void SetPlayerTarget(IDamage* target) { m_PlayerTarget = target; }
    Platform::PhysicsBody* RigidBody() const { return m_Rigid; }
    float AttackRange() const { return m_AttackRange; }
    bool IsCharge() const { return m_IsCharge; }
    void SetIsCharge(bool value) { m_IsCharge = value; }
    EnemyData* GetEnemyData() const { return m_Data; }
    virtual float EnemyMoveSpeed() const { return 3.5f; }
    bool CanMove();
    void SetCanMove(bool value) { m_CanMoveFlag = value; }
    const Platform::LargeNumber& Health() const { return m_Health; }
    // Back to full health (the stress harness keeps its crowd alive with it, after each hit).
    void RestoreHealth() { m_Health = m_MaxHealth; }
    float Exp() const { return m_EXP; }
    const Platform::LargeNumber& DamageReduce() const { return m_DamageReduce; }
    EnemyAnimType AnimType() const { return m_AnimType; }
    bool CompleteInit() const { return m_CompleteInit; }
    bool FaceRight() const { return m_FaceRight; }
    const Platform::OrderedMap<PropertyType, float>& PropertyDatas() const { return m_PropertyDatas; }

    int BasicAttackSkillId = 0;
    float m_AttackCD = 0.0f;
    bool m_IsAttacking = false;

    // Death: with isKill the death events, experience and loot; modes clear the field with
    // Dead(false, -1, 0).
    virtual void Dead(bool isKill, int skillId, int killerId);

protected:
    virtual void LoadAnimAssets();
    virtual void InitSkill();
    virtual void CheckEnemy();
    virtual Platform::Vector2 EnemyMove(float dis);
    virtual void PlayAnim(EnemyAnimType animType);
    virtual bool CanAttack(float dis);
    virtual void StartAttack();
    virtual void DelayDoAttack();
    // The melee strike: every role in the attack range around center takes one basic hit.
    void StrikeAround(Platform::Vector2 center, bool isCrit);
    // The same strike with a damage of its own (bosses scale theirs).
    void StrikeAround(Platform::Vector2 center, bool isCrit, const Platform::LargeNumber& damage);
    // Puts the enemy-skill row skillId among the enemy's skills once (logged when the table lacks it).
    void AddSkillRow(int skillId);
    virtual void DelayEndAttack();
    virtual void DoDrop();
    virtual void DoDead();

    // Loads "Anim_{asset}_{name}" synchronously; null (logged) when missing.
    Platform::AnimationClipPtr LoadClip(const std::string& name);
    void FinishLoading();
    void SetCollidersEnabled(bool enabled);
    void FaceTo(IDamage* target);
    float ClipLength(EnemyAnimType type) const;
    Platform::Vector2 Position2D() const;
    void HideSelf();

    EnemyData* m_Data = nullptr;
    Platform::PhysicsBody* m_Rigid = nullptr;
    std::vector<Platform::ColliderComponent*> m_Colliders;
    Platform::AnimationPlayer* m_AnimPlayer = nullptr;
    Platform::LargeNumber m_Health;
    Platform::LargeNumber m_MaxHealth;
    float m_EXP = 0.0f;
    bool m_FaceRight = true;
    EnemyAnimType m_AnimType = EnemyAnimType::None;
    float m_AttackRange = 0.0f;
    bool m_CanMoveFlag = true;
    Platform::Transform* m_CrosshairPoint = nullptr;
    BuffTable m_BuffHandles;
    std::map<EnemyAnimType, Platform::AnimationClipPtr> m_ClipDatas;
    std::vector<std::string> m_LoadedClipNames;
    bool m_CompleteInit = false;
    float m_DoAttackTime = 0.0f;
    float m_EndAttackTime = 0.0f;
    float m_DeadTime = 0.0f;
    std::array<Platform::Collider2D*, HitBufferSize> m_HitColliders{};
    IDamage* m_PlayerTarget = nullptr;
    bool m_IsDead = false;
    bool m_IsElite = false;
    bool m_IsCharge = false;
    Platform::OrderedMap<PropertyType, float> m_PropertyDatas;
    Platform::OrderedMap<PropertyType, float> m_BuffProperty;
    Platform::LargeNumber m_DamageReduce;
};

// Charges at its target with its run clip; always carries the charge skill row.
class ChargeEnemy : public EnemyEntity {
public:
    static constexpr int ChargeSkillId = 10002;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

protected:
    void LoadAnimAssets() override;
    void InitSkill() override;
    void PlayAnim(EnemyAnimType animType) override;

    Platform::AnimationClipPtr m_ChargeAnim;
    std::string m_ChargeAnimName;
};

// Shoots a projectile from its child "ShootPoint" instead of striking.
class RemoteEnemy : public EnemyEntity {
public:
    void OnInit(Platform::ShowRecord* userData) override;

protected:
    void StartAttack() override;
    void DelayDoAttack() override;

    Platform::Transform* m_ShootTrans = nullptr;
};

// Never strikes; hurts by its skill row only.
class SlimeEnemy : public EnemyEntity {
public:
    static constexpr int SlimeSkillId = 10004;

protected:
    bool CanAttack(float dis) override;
    void InitSkill() override;
    // Loads its clips (no attack clip) on later frames; the slime becomes active when they are in.
    void LoadAnimAssets() override;

private:
    Platform::Task<> LoadClips(Platform::ShowToken token);
};

// The blinking marker where an enemy is about to appear: 11 toggles (0.1 s, then every 0.06 s), then
// it shows the enemy and hides itself.
class SpawnEnemyEntity : public Entity {
public:
    static constexpr int EntityId = 5002;

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;

    int Number() const { return m_Number; }

private:
    EnemySpawnData* m_Data = nullptr;
    Platform::SpriteRenderer* m_Render = nullptr;
    float m_FlashTime = 0.0f;
    int m_Number = 0;
};

void RegisterEnemyClasses(Platform::CodeModuleBuilder& module);

}  // namespace GameLogic

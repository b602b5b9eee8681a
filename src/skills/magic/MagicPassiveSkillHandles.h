#pragma once
// The magic career's passive skills. None casts: each reacts to hits, deaths, health, energy or
// time, and scales hits, puts buffs on the role or on enemies, heals, recovers energy or adds to
// the role's base properties.
#include <array>
#include <memory>
#include <vector>

#include "src/skills/magic/MagicSupport.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class EnemyEntity;
class RolePropertyManager;

// What a handle stacked into the role's base property layer: stacked again only after the layer has
// been rebuilt, so a refresh that does not rebuild it (entering a battle, learning in one) cannot
// count the value twice.
class BaseLayerStack {
public:
    void Stack(PropertyType type, float value);

private:
    std::weak_ptr<RolePropertyManager> m_Manager;
    int m_RefreshCount = -1;
};

// Cooldowns of the handles of one skill group shrink with each of their landing hits.
class MagicSkillHandle_3020 : public RangedPassiveSkill {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

protected:
    void Refresh() override { m_Value = Value() * 0.01f; }

private:
    float m_Value = 0.0f;
};

// Every enemy death heals and refills energy.
class MagicSkillHandle_3030 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

protected:
    void Refresh() override { m_Value = static_cast<int>(Value()); }

private:
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    EventHook<MagicSkillHandle_3030, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &MagicSkillHandle_3030::OnEnemyDie};
    int m_Value = 0;
};

// Hits of enemies that bear the row's buff type hurt less.
class MagicSkillHandle_3040 : public RangedPassiveSkill {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

protected:
    void Refresh() override { m_Value = 1.0f - Value() * 0.01f; }

private:
    float m_Value = 1.0f;
};

// A hit taken marks the enemies near the role.
class MagicSkillHandle_3074 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_Range = 0.0f;
    float m_DamageAdd = 0.0f;
    std::vector<IDamage*> m_Enemies;  // reused for every walk of the mode's enemies
};

// A permanent buff that grows with the enemies around the role (a boss counts as many).
class MagicSkillHandle_3075 : public RangedPassiveSkill {
public:
    static constexpr float CheckInterval = 1.0f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    int LastCount() const { return m_LastCount; }

private:
    int Count();
    std::vector<IDamage*> m_Enemies;  // reused for every walk of the mode's enemies
    float m_Range = 0.0f;
    float m_Interval = 0.0f;
    int m_LastCount = 0;
};

// Hits taken shrink.
class MagicSkillHandle_3076 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_Value = 1.0f;
};

// The role's hits grow on bosses and shrink on others.
class MagicSkillHandle_3078 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_Value = 1.0f;
};

// The energy bonus, up to the skill's value, joins the base layer under the row's property.
class MagicSkillHandle_3081 : public RangedPassiveSkill {
protected:
    void Refresh() override;

private:
    BaseLayerStack m_Stack;
};

// Missing health raises move speed and damage reduction, every BaseRadio percent a step.
class MagicSkillHandle_3083 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    // Whole steps of BaseRadio percent in the missing health; an exact multiple counts.
    static int Steps(float healthRatio, float perRadio);
    const BuffValues* Values() const { return m_BuffDatas.get(); }

protected:
    void OnRoleHealth(float ratio) override;

private:
    float m_PerRadio = 0.0f;
};

// A hit taken speeds the role and its damage for a while.
class MagicSkillHandle_3084 : public RangedPassiveSkill {
public:
    static constexpr const char* Icon = "Tex_Buff_Attack";
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

// While an enemy is near, a buff; none otherwise. Checked every second.
class MagicSkillHandle_3085 : public RangedPassiveSkill {
public:
    static constexpr float CheckInterval = 1.0f;
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;

private:
    float m_Interval = 0.0f;
    std::array<IDamage*, 1> m_Colliders{};
};

// With energy bonus of at least SkillNumber, the value joins the base layer under the row's property.
class MagicSkillHandle_3086 : public RangedPassiveSkill {
protected:
    void Refresh() override;

private:
    BaseLayerStack m_Stack;
};

// Above an energy ratio, hits of skills and basic attacks (any source) grow.
class MagicSkillHandle_3087 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    void OnEnergy(float ratio) { m_LeftRadio = ratio; }
    EventHook<MagicSkillHandle_3087, float> m_EnergyHook{Constant::GameEvent::RoleEnergyChangeEventId, this,
                                                         &MagicSkillHandle_3087::OnEnergy};
    float m_LeftRadio = 0.0f;
    float m_Radio = 0.0f;
    float m_DamageAdd = 1.0f;
};

// The role's skill hits make the target take more damage of the row's type.
class MagicSkillHandle_3088 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_DamageUp = 0.0f;
};

// The emptier the energy bar, the stronger the role's hits.
class MagicSkillHandle_3098 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    void OnEnergy(float ratio) { m_CostRadio = 1.0f - ratio; }
    EventHook<MagicSkillHandle_3098, float> m_EnergyHook{Constant::GameEvent::RoleEnergyChangeEventId, this,
                                                         &MagicSkillHandle_3098::OnEnergy};
    float m_DamageUp = 0.0f;
    float m_CostRadio = 0.0f;
};

// Every full bar of energy paid hurts the role and adds a damage stack that never expires.
class MagicSkillHandle_3101 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    int Stacks() const { return m_Number; }
    float Carried() const { return m_CostEnergy; }
    PropertyType SelfHitType() const { return m_DamageType; }

protected:
    void Refresh() override;

private:
    void OnCostEnergy(float value);
    EventHook<MagicSkillHandle_3101, float> m_CostHook{Constant::GameEvent::OnCostEnergyEventId, this,
                                                       &MagicSkillHandle_3101::OnCostEnergy};
    float m_DamageUp = 0.0f;
    float m_Radio = 0.0f;
    float m_CostEnergy = 0.0f;
    int m_Number = 0;
    PropertyType m_DamageType = PropertyType::PhysicalDamage;
};

}  // namespace GameLogic

#pragma once
// The seven career controllers, created by class name "GameLogic.<Career>Career". They differ in
// their basic attack (src/skills/core/basic/BasicAttacks.cpp) and a few defaults.
#include <string>

#include "platform/engine/physics/Vector2.h"
#include "platform/core/OrderedMap.h"
#include "src/skills/core/career/RoleCareerBase.h"

namespace GameLogic {

class WarriorCareer : public MeleeCareer {
public:
    // The element the basic-attack handle puts back at every refresh: a strike carries its reach
    // (melee) and its element, so it also counts before any handle has refreshed.
    WarriorCareer() { DamageType = PropertyType::PhysicalDamage; }
    void StartAttack() override;
    void DelayDoAttack() override;

    std::string AssetName = "Anim_Warrior_Attack";
    float HealtDamageAddRadio = 0.0f;
    bool MoveToTargetPos = false;

protected:
    Platform::Vector2 m_1005Size{5.5f, 3.0f};

private:
    Platform::Task<> WhirlRoutine(std::weak_ptr<const void> life, Platform::LargeNumber attack);
};

class TwoSwordCareer : public MeleeCareer {
public:
    // As for the warrior: the element its basic-attack handle puts back at every refresh.
    TwoSwordCareer() { DamageType = PropertyType::PhysicalDamage; }
    void DelayDoAttack() override;

    std::string AssetName = "Anim_TwoSword_Bullet";
    float TwoDamageAdd = 0.0f;

private:
    Platform::Task<> SlashRoutine(std::weak_ptr<const void> life, Platform::LargeNumber attack, Platform::Vector2 dir,
                                  bool spin);
};

class SwordShieldCareer : public MeleeCareer {
public:
    int BulletId() const override { return m_BulletId <= 0 ? 4000 : m_BulletId; }
};

class ArcherCareer : public RemoteCareer {
public:
    int BulletId() const override { return m_BulletId <= 0 ? 2000 : m_BulletId; }
    int AttackSoundId() const override { return 1006; }
};

class AssassinCareer : public RemoteCareer {
public:
    int BulletId() const override { return m_BulletId <= 0 ? 2013 : m_BulletId; }
    void SpawnBullet() override;

    float ExtraAttackRadio = 0.0f;
    float RandomBulletDamageUp = 0.0f;

private:
    Platform::Task<> AssassinRoutine(std::weak_ptr<const void> life);
};

class MagicCareer : public RemoteCareer {
public:
    int BulletId() const override { return m_BulletId <= 0 ? 5000 : m_BulletId; }
};

class SummonCareer : public RemoteCareer {
public:
    int BulletId() const override { return m_BulletId <= 0 ? 5010 : m_BulletId; }
    void InitRoleData(ICareerView* view) override;

    // Adds value / 100 to the share of the type that summoned creatures inherit.
    void UpdateInheritRadio(PropertyType type, float value);
    float GetInheritRadio(PropertyType type) const;

private:
    Platform::OrderedMap<PropertyType, float> m_InheritRadio;
};

}  // namespace GameLogic

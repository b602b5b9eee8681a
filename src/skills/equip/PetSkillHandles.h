#pragma once
// The skill of the pet that follows the role, at the pet's quality as its level: property grants at
// every refresh, a slow aura, a resolve-everything switch with a stacking buff, a random growing buff.
#include <map>
#include <vector>

#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

// EnergyMaxAdd, then DamageAdd for every whole point of it above 50.
class PetSkillHandle_8001 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// Enemies near the role are slowed, renewed just before the slow runs out.
class PetSkillHandle_8002 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;

private:
    float m_Range = 0.0f;  // squared radius
    Countdown m_Interval{0.0f};
};

// MoveSpeed, then DamageAdd up to the role's move speed.
class PetSkillHandle_8004 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// Picked-up items are resolved at once while it lives; every resolve stacks a buff, paid in diamonds
// until the buff is full.
class PetSkillHandle_8006 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;

private:
    void OnResolveEquip();
    EventHook<PetSkillHandle_8006> m_ResolveHook{Constant::GameEvent::OnResolveEquipEventId, this,
                                                 &PetSkillHandle_8006::OnResolveEquip};
};

// CD, then AttackSpeed from the role's CD.
class PetSkillHandle_8008 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// A fixed set of grants, then DamageAdd from the role's EnergyMaxAdd.
class PetSkillHandle_8009 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// Every Cd seconds one of five properties is drawn; the buff carries the latest pick, raised by how
// often it was drawn this battle.
class PetSkillHandle_8010 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    int Picks(PropertyType type) const;

private:
    std::vector<PropertyType> m_Randoms{PropertyType::MoveSpeed, PropertyType::DamageAdd,
                                        PropertyType::CriticalDamage, PropertyType::AttackSpeed,
                                        PropertyType::EliteDamageAdd};
    Countdown m_LeftTime{0.0f};
    float m_Value = 0.0f;
    std::map<PropertyType, int> m_BuffFloorData;
};

}  // namespace GameLogic

#pragma once
// Skills granted by worn items, suits and enchantments (and a few passives shared by careers) that
// scale the role's hits as they are announced. Factors of several handles multiply.
#include <optional>

#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

// Own hits raised by the energy the role has left (v as a plain fraction of the ratio).
class EquipSkillHandle_5082 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    float Factor() const { return 1.0f + m_DamageUp * m_LeftRadio; }

private:
    void OnEnergyChange(float radio) { m_LeftRadio = radio; }
    EventHook<EquipSkillHandle_5082, float> m_EnergyHook{Constant::GameEvent::RoleEnergyChangeEventId, this,
                                                        &EquipSkillHandle_5082::OnEnergyChange};
    float m_LeftRadio = 0.0f;
    float m_DamageUp = 0.0f;
};

// Skill hits raised while the energy ratio stays above a threshold; energy drains every second.
class EquipSkillHandle_5092 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    void OnEnergyChange(float radio) { m_Radio = radio; }
    EventHook<EquipSkillHandle_5092, float> m_EnergyHook{Constant::GameEvent::RoleEnergyChangeEventId, this,
                                                        &EquipSkillHandle_5092::OnEnergyChange};
    float m_Time = 0.0f;
    float m_MinRadio = 0.0f;
    float m_DamageAdd = 0.0f;
    float m_Radio = 0.0f;
};

// A chance for any own hit to deal more.
class EquipSkillHandle_5101 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_Radio = 0.0f;
    float m_DamageUp = 0.0f;
};

// Own hits scaled by how far the role's move speed lies from the row's reference speed.
class EquipSkillHandle_5102 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    float Factor() const { return m_DamageUp; }

private:
    float m_DamageUp = 0.0f;
};

// Own hits raised for every worn item that belongs to no suit.
class EquipSkillHandle_7000 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    float Factor() const { return m_DamageAdd; }

private:
    float m_DamageAdd = 0.0f;
};

// Skill hits of the row's damage type raised.
class EquipSkillHandle_ActiveSkillDamageUp : public PassiveSkillHandleBase {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

// Own hits on a victim holding the row's buff (and of the row's damage type, when it names one) raised.
class EquipSkillHandle_BuffElementDamageAdd : public PassiveSkillHandleBase {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

// Own hits of skills of one skill group raised.
class EquipSkillHandle_SkillGroupDamageUp : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_DamageUp = 0.0f;
};

// The role's own hits raised by v %, every other announced hit (the role's hits taken, summons'
// hits) by the row's BaseRadio %.
class SkillHandle_OwnerDamageAdd : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_OwnerDamageUp = 0.0f;
    float m_HurtDamageUp = 0.0f;
};

// Own hits raised during the first Duration seconds of every cycle; the first window opens on the
// first frame. Equipment skill 3096 sets the cycle length.
class SkillHandle_IntervalDamageAdd : public PassiveSkillHandleBase {
public:
    static constexpr int CycleRuneId = 3096;

    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    bool InWindow() const { return m_Duration > 0.0f; }
    float CycleLength() const { return m_Cd; }

private:
    void _3096Rune(int skillId);
    float m_DamageAdd = 0.0f;
    Countdown m_Interval{0.0f};
    float m_Cd = 0.0f;
    float m_Duration = 0.0f;
};

}  // namespace GameLogic

#pragma once
// Skills granted by worn items, suits and enchantments that raise the role's properties at every
// property refresh (stacked into the freshly rebuilt base table), or another skill's attack ratio.
#include <optional>

#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

class ActiveSkillHandleBase;

// The row's BaseRadio added to its BuffProperty.
class EquipSkillHandle_PropertyAdd : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// The same add, on rows that lower energy costs.
class EquipSkillHandle_CostEnergyAdd : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// BuffProperty raised by v per point of the role's Critical; the role's critical damage is capped
// at BaseRadio while the skill is worn.
class EquipSkillHandle_2089 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
};

// DamageAdd raised while the role's attack speed (without battle buffs) stays below v.
class EquipSkillHandle_5095 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// BuffProperty raised by v per unspent skill point.
class EquipSkillHandle_7007 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// The role's armour turned into attack: v x armour to Attack, the armour itself taken away.
class EquipSkillHandle_7028 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;
};

// DamageAdd raised by v for every SkillNumber of BuffProperty, capped at BaseRadio when it is above 0.
class EquipSkillHandle_PropertyAddDamage : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;

private:
    std::optional<float> m_Divisor;  // none when the row's SkillNumber is 0 (logged once)
};

// Raises the attack ratio of the skill its row names (directly, or through a modifier row of
// SkillType 2) once each time that skill recomputes its effect.
class EquipSkillHandle_BaseDamageAdd : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

private:
    void OnSkillUpdateEffect(ActiveSkillHandleBase* skill);
    EventHook<EquipSkillHandle_BaseDamageAdd, ActiveSkillHandleBase*> m_UpdateHook{
        Constant::GameEvent::OnSkillUpdateEffectEventId, this, &EquipSkillHandle_BaseDamageAdd::OnSkillUpdateEffect};
};

}  // namespace GameLogic

#pragma once
// Equipment and shared passive skills that react to the battle: debuffs laid by hits, energy on a
// timer, a buff that grows with the health lost.
#include <unordered_map>
#include <optional>
#include <vector>

#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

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

}  // namespace GameLogic

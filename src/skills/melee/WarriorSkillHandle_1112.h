#pragma once
// The warrior's passive blood for strength: every cooldown, while the role has a target, it pays a
// share of its health for an attack buff sized by its missing health, and the buff heals it.
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/BuffHandleBase.h"

namespace GameLogic {

class RoleCareerBase;

class WarriorSkillHandle_1112 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;

    float LeftTime() const { return m_LeftTime; }
    float RecoverHealthRadio() const { return m_RecoverHealthRadio; }

private:
    RoleCareerBase* Career() const;

    float m_LeftTime = 0.0f;
    float m_CostHealthRadio = 0.0f;
    float m_RecoverHealthRadio = 0.0f;
    float m_Radio = 0.0f;
    BuffHandleBase::BuffAction m_Action;
};

}  // namespace GameLogic

#pragma once
// The role's hits deal more damage to enemies whose health is above a ratio.
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class TwoSwordSkillHandle_4052 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_HealthRadio = 0.0f;
    float m_DamageAdd = 1.0f;
};

}  // namespace GameLogic

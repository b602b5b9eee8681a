#pragma once
// The levels learned in one skill group raise the damage of the role's skills of the other groups.
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class TwoSwordSkillHandle_4083 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float DamageUp() const { return m_DamageUp; }

private:
    float m_DamageUp = 1.0f;
};

}  // namespace GameLogic

#pragma once
// The role's hits grow with the number of distinct epic-or-better items in the backpack, counted
// once when the handle is made and capped.
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class TwoSwordSkillHandle_4108 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    int Count() const { return m_Count; }

private:
    int m_Count = 0;
    float m_DamageUp = 0.0f;
};

}  // namespace GameLogic

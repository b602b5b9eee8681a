#pragma once
// Sword-and-shield passive: a lethal hit leaves the role at 1 health instead, and for a while after
// it the role cannot fall below 1; ready again after the skill's cooldown.
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class SwordShieldSkillHandle_5037 : public PassiveSkillHandleBase {
public:
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float RescueLeft() const { return m_Time; }
    float FloorLeft() const { return m_Duration; }

private:
    float m_Time = 0.0f;      // below 0: a rescue is ready
    float m_Duration = 0.0f;  // time left of the floor of 1 health
};

}  // namespace GameLogic

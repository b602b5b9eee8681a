#pragma once
// Sword-and-shield passive: each time a set amount of energy has been spent, the role heals a share
// of its maximum health.
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class SwordShieldSkillHandle_5025 : public PassiveSkillHandleBase {
public:
    ~SwordShieldSkillHandle_5025() override;
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

    float CostEnergy() const { return m_CostEnergy; }

private:
    void Listen(bool on);
    void OnCostEnergy(float value);

    float m_CostEnergy = 0.0f;  // spent since the last heal; kept for the handle's life
    bool m_Listening = false;
};

}  // namespace GameLogic

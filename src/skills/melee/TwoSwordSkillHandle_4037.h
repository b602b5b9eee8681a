#pragma once
// Heals a share of the maximum health each time a set amount of energy has been regained.
#include "src/runtime/Constant.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class TwoSwordSkillHandle_4037 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

    float Recovered() const { return m_RecoverEnergy; }

private:
    void OnRecoverEnergy(float value);

    EventBinding<float> m_Regained{Constant::GameEvent::OnRecoverEnergyEventId};
    float m_RecoverEnergy = 0.0f;
};

}  // namespace GameLogic

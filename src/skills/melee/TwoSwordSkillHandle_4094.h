#pragma once
// The role's skill hits grow with the energy regained during the battle, in whole percent of the
// maximum energy, without a cap.
#include "src/runtime/Constant.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class TwoSwordSkillHandle_4094 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float RecoverRadio() const { return m_RecoverRadio; }

private:
    void OnRecoverEnergy(float value);

    EventBinding<float> m_Regained{Constant::GameEvent::OnRecoverEnergyEventId};
    float m_RecoverRadio = 0.0f;
    float m_RecoerNumber = 0.0f;
    float m_DamageUp = 0.0f;
};

}  // namespace GameLogic

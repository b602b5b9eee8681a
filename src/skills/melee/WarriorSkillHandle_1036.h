#pragma once
// The warrior's passive strength from lost health: every own skill hit deals more for each whole
// step of health the role has lost.
#include <memory>
#include <optional>

#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class WarriorSkillHandle_1036 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    // Whole steps of lost health; 0 before the first health event.
    int Multiply() const;
    float Factor() const { return 1.0f + m_DamageUp * static_cast<float>(Multiply()); }

private:
    std::unique_ptr<HealthRatio> m_Health;
    float m_DamageUp = 0.0f;
    std::optional<float> m_CostHealth;  // step size in percent of max health; none when the row's is 0
};

}  // namespace GameLogic

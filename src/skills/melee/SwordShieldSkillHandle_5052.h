#pragma once
// Sword-and-shield passive: a self buff whenever a hit on the role deals no damage (dodged, or
// zeroed by an earlier reaction to the same hit).
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class SwordShieldSkillHandle_5052 : public PassiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

}  // namespace GameLogic

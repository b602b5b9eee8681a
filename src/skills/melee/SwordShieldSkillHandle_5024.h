#pragma once
// Sword-and-shield passive: the role's hits on burning enemies get a second critical roll.
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class SwordShieldSkillHandle_5024 : public PassiveSkillHandleBase {
public:
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
};

}  // namespace GameLogic

/*
 * Measures one property of the role, converts its excess over a threshold into whole steps, and
 * adds the result to the base properties at each refresh.
 */
#include "src/skills/melee/TwoSwordSkillHandle_4076.h"

#include "src/data/PlayerData.h"
#include "src/data/RolePropertyManager.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

float TwoSwordSkillHandle_4076::Bonus(float property) const {
    if (Skill == nullptr) return 0.0f;
    const float excess = property - static_cast<float>(Skill->SkillNumber);
    if (excess <= 0.0f) return 0.0f;
    std::optional<float> step = CareerRunes::Divisor(*Skill, Skill->BaseRadio, "BaseRadio");
    std::optional<float> value = SkillValue(m_SkillLevel);
    if (!step || !value) return 0.0f;
    // The cast drops the unfinished step: with a SkillNumber of 100, a BaseRadio of 10 and a value
    // of 2, a property of 135 gives 3 steps and so 6.
    return static_cast<float>(static_cast<int>(excess / *step)) * *value;
}

void TwoSwordSkillHandle_4076::UpdateSkillEffect(int level) {
    PassiveSkillHandleBase::UpdateSkillEffect(level);
    if (Skill == nullptr || m_PlayerEntity == nullptr || PlayerData::PropertyManager == nullptr) return;
    const float amount = Bonus(m_PlayerEntity->GetPropertyState(Skill->BuffProperty));
    // The amount is added on top of what is there, so it would pile up if the base properties were
    // not rebuilt before each refresh.
    if (amount > 0.0f) StaticUtility::PropertyTool(PlayerData::PropertyManager->BaseRoleProperty, Skill->DamageType, amount);
}

}  // namespace GameLogic

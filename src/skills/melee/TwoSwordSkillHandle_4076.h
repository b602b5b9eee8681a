#pragma once
// For every full step of one property above a threshold, another property is raised in the role's
// base properties (which the property refresh rebuilds before it refreshes the handles).
#include "src/skills/core/PassiveSkillHandleBase.h"

namespace GameLogic {

class TwoSwordSkillHandle_4076 : public PassiveSkillHandleBase {
public:
    void UpdateSkillEffect(int level) override;

    // The amount added for a property value, or 0; a zero step is logged with the row id.
    float Bonus(float property) const;
};

}  // namespace GameLogic

#pragma once
// A self buff cast while there is a target; every second of it regains energy by its floor.
#include <memory>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class TwoSwordSkillHandle_4045 : public ActiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void CastSkill() override;
    bool SkillReady() override;

private:
    CareerRunes m_Runes;
    BuffHandleBase::BuffAction m_Callback;
};

}  // namespace GameLogic

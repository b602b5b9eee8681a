#pragma once
// The sword-and-shield battle buff: a self buff of damage and health; runes add fire, divine damage,
// dodge, speed and attack speed, and shorten its cooldown.
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class SwordShieldSkillHandle_5053 : public ActiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void CastSkill() override;
    bool SkillReady() override;

    const BuffValues* Values() const { return m_BuffDatas.get(); }

private:
    void _5054Rune(int skillId);
    void _5055Rune(int skillId);
    void _5056Rune(int skillId);
    void _5096Rune(int skillId);

    CareerRunes m_Runes;
};

}  // namespace GameLogic

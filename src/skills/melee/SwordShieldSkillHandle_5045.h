#pragma once
// The sword-and-shield energy buff: a self buff whose every second regains energy by its floor;
// runes lengthen it and add properties.
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class SwordShieldSkillHandle_5045 : public ActiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void CastSkill() override;
    bool SkillReady() override;

    float BuffDuration() const { return m_Duration; }
    int EnergyRecover() const { return m_EnergyRecover; }

private:
    RoleCareerBase* Career() const;
    void _5046Rune(int skillId);
    void _5047Rune(int skillId);
    void _5089Rune(int skillId);

    CareerRunes m_Runes;
    float m_Duration = 0.0f;
    int m_EnergyRecover = 0;
};

}  // namespace GameLogic

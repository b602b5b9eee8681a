#pragma once
// The sword-and-shield pull: the enemies around the role, never a boss, are drawn in for a moment
// and weakened; runes widen it, regain energy per cast and shield the role.
#include <array>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class SwordShieldSkillHandle_5042 : public ActiveSkillHandleBase {
public:
    static constexpr float Duration = 0.3f;  // length of the pull and its smooth time
    static constexpr int HitSlots = 50;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;

    const PullIn& Pulled() const { return m_Enemies; }
    float CheckRange() const { return m_CheckRange; }

private:
    RoleCareerBase* Career() const;
    void _5043Rune(int skillId);
    void _5044Rune(int skillId);
    void _5088Rune(int skillId);

    CareerRunes m_Runes;
    float m_CheckRange = 0.0f;
    int m_RecoverEnergy = 0;
    PullIn m_Enemies;
    BuffValues m_5088Buff;
    const DRSkill* m_5088Skill = nullptr;
    std::array<IDamage*, HitSlots> m_Hits{};
};

}  // namespace GameLogic

#pragma once
// The sword-and-shield basic attack as a skill with runes: heals and energy at each attack, flame
// slashes and volleys, a buff of its own, marks, burning, and a damage bonus that stacks while the
// role keeps attacking.
#include <functional>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class SwordShieldCareer;

class SwordShieldBaseSkillHandle : public ActiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override { return false; }
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    int StackFloor() const { return m_5209Floor; }

private:
    SwordShieldCareer* Career() const;
    void ThumpRune(int skillId);
    void VerdictRune(int skillId);
    void _5072Rune(int skillId);
    void FlameSlashRune(int skillId);
    void _5073Rune(int skillId);
    void FreelyRune(int skillId);
    void _5070Rune(int skillId);
    void SlashRune(int skillId);
    void TrialRune(int skillId);
    void BurnRune(int skillId);
    void AshRune(int skillId);
    void _5209Rune(int skillId);

    CareerRunes m_Runes;
    BasicAttackHook m_Hook;
    std::function<void()> m_CastAction;
    BuffHandleBase::BuffAction m_HitDamageBuffAction;
    const DRSkill* m_5005SKill = nullptr;
    float m_EnergyRecover = 0.0f;  // survives the reset; the 5002 rune resets it
    float m_5209Time = 0.0f;       // seconds until the stacks lapse
    int m_5209Floor = 0;
    float m_5209Damage = 0.0f;
    float m_BurnDamage = 0.0f;
    const DRSkill* m_5209Skill = nullptr;
};

}  // namespace GameLogic

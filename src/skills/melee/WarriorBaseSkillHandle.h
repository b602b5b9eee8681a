#pragma once
// The warrior's basic attack as a skill with runes: the whirl or the leaping swing, healing and
// health damage, bleeding, stacking marks and a buff of its own at each attack.
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class WarriorCareer;

class WarriorBaseSkillHandle : public ActiveSkillHandleBase {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override { return false; }
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    WarriorCareer* Career() const;
    void _1001Rune(int skillId);
    void _1004Rune(int skillId);
    void _1065Rune(int skillId);
    void _1002Rune(int skillId);
    void _1005Rune(int skillId);
    void _1006Rune(int skillId);
    void _1066Rune(int skillId);
    void _1003Rune(int skillId);
    void _1007Rune(int skillId);
    void _1067Rune(int skillId);

    CareerRunes m_Runes;
    BasicAttackHook m_Hook;
    BuffHandleBase::BuffAction m_HitDamageBuffAction;
    const DRSkill* m_1004Skill = nullptr;
    float m_HealthRecover = 0.0f;
    float m_BloodDamage = 0.0f;
    float m_1007DamageUp = 0.0f;
    float m_1065DamageUp = 0.0f;
    float m_1066Damage = 0.0f;
    float m_1067Damage = 0.0f;
    int m_1066Number = 0;  // casts since the last third one; runs on across refreshes
};

}  // namespace GameLogic

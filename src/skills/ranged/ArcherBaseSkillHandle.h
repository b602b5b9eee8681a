#pragma once
// The archer's basic attack as a skill with runes: its talents and equipment shape the career's
// arrows (bounce, penetration, split, count, kind, reach) and add chance strikes, shock, slow, lock
// and damage-taken marks to their hits.
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class ArcherBaseSkillHandle : public RangedBasicSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void CastSkill() override;

    float BounceNumber() const { return m_BounceNumber; }

protected:
    void Refresh() override;
    void ResetValues() override { m_BounceDamageAdd = 0.0f; }

private:
    void BounceRune(int skillId);
    void PenetratingRune(int skillId);
    void SpliteRune(int skillId);
    void FocusRune(int skillId);
    void ElectrifyRune(int skillId);
    void RunningFieRune(int skillId);
    void IceArrowRune(int skillId);
    void RecoverEnergyRune(int skillId);
    void _DamageAddRune(int skillId);
    bool _2058Rune(int skillId);
    void _2059Rune(int skillId);
    void _2060Rune(int skillId);
    void _2065Rune(int skillId);
    void _2066Rune(int skillId);
    void _2069Rune(int skillId);
    void _2070Rune(int skillId);
    void _2079Rune(int skillId);

    float m_BounceDamageAdd = 0.0f;  // raw factor per counted hit
    float m_BounceNumber = 0.0f;     // basic hits counted while 2058 applies; outlives refreshes
};

}  // namespace GameLogic

#pragma once
// The assassin's basic attack. Its runes choose the knife row, the number and spread of knives,
// penetration, a second volley and one stronger knife per volley, and add on-hit splinters, strikes
// from afar, bleeding and a bonus on bosses; one equipment rune strengthens the basic attacks of the
// second after every skill cast.
#include "src/skills/assassin/AssassinSkill.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class AssassinCareer;

class AssassinBaseSkillHandle : public RangedBasicSkill {
public:
    static constexpr float CastWindow = 1.0f;   // seconds of stronger basic attacks after a cast
    static constexpr float StrikeDistance = 6.0f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    void CastSkill() override;
    virtual void OnSkillCast(ActiveSkillHandleBase* handle);

    int SplinterNumber() const { return m_9004Number; }
    float CastWindowLeft() const { return m_9131Duration; }
    const DRBullet* BulletConfig() const { return m_BulletConfig; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    AssassinCareer* Assassin() const;
    Platform::Task<> Splinters(RoutineLife life, IDamage* source);
    void Bleed(IDamage* target, int floor);
    void _9001Rune(int skillId);
    void _9002Rune(int skillId);
    void _9003Rune(int skillId);
    void _9004Rune(int skillId);
    void _9005Rune(int skillId);
    void _9006Rune(int skillId);
    void _9007Rune(int skillId);
    void _9100Rune(int skillId);
    void _9101Rune(int skillId);
    void _9102Rune(int skillId);
    void _9131Rune(int skillId);
    void _9206Rune(int skillId);

    BusListener<AssassinBaseSkillHandle, ActiveSkillHandleBase*> m_CastListener{
        Constant::GameEvent::OnSkillCastEventId, this, &AssassinBaseSkillHandle::OnSkillCast};
    float m_BloodDamage = 0.0f;
    int m_9004Number = 0;
    float m_9005Radio = 0.0f;
    const DRSkill* m_9006Skill = nullptr;
    const DRBullet* m_BulletConfig = nullptr;
    float m_9100BossDamageUp = 0.0f;
    float m_9131DamageUp = 0.0f;
    float m_9131Duration = 0.0f;
};

}  // namespace GameLogic

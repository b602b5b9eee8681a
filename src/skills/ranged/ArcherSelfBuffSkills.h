#pragma once
// The archer's three actives that shoot nothing: energy (and with a talent health) back (2042), a
// damage-reduction buff (2045), and a damage buff whose talents add element damage, resistances,
// attack and move speed (2053).
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class ArcherSkillHandle_2042 : public RangedActiveSkill {
public:
    bool SkillReady() override;
    void CastSkill() override;

    float Duration() const { return m_Duration; }
    int EnergyRecover() const { return m_EnergyRecover; }

protected:
    void Refresh() override;

private:
    void _2043Rune(int skillId);
    void _2044Rune(int skillId);

    float m_Duration = 0.0f;    // seconds over which the energy comes back; 0: at once
    int m_EnergyRecover = 0;    // at once, or per second and floor while the buff lasts
    float m_RecoverHealth = 0.0f;
};

// A buff on the archer, cast only while it has a target, carrying the handle's property map.
class ArcherTargetBuffSkill : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    bool SkillReady() override;
    void CastSkill() override;

protected:
    virtual BuffType Kind() const { return BuffType::None; }
    virtual void OnBuff(BuffHandleBase* /*buff*/, RoleCareerBase& /*career*/) {}
};

class ArcherSkillHandle_2045 : public ArcherTargetBuffSkill {
protected:
    void Refresh() override;
    BuffType Kind() const override { return m_BuffType; }
    void OnBuff(BuffHandleBase* buff, RoleCareerBase& career) override;

private:
    void _2046Rune(int skillId);
    void _2047Rune(int skillId);

    BuffType m_BuffType = BuffType::None;
};

class ArcherSkillHandle_2053 : public ArcherTargetBuffSkill {
protected:
    void Refresh() override;
    void OnBuff(BuffHandleBase* buff, RoleCareerBase& career) override;

private:
    void _2054Rune(int skillId);
    void _2055Rune(int skillId);
    void _2056Rune(int skillId);
    void _2093Rune(int skillId);
};

}  // namespace GameLogic

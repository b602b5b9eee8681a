#pragma once
// The archer's two skills that do not aim along a line: a ring of blades circling the archer
// (2027), and a rain of arrows falling on random nearby enemies, one every 0.1 s (2032).
#include <memory>

#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class ArcherSkillHandle_2027 : public RangedActiveSkill {
public:
    static constexpr float Radius = 2.5f;  // of the orbit

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    bool SkillReady() override;
    void CastSkill() override;
    void Clear() override;

    int BulletNumber() const { return m_BulletNumber; }
    float Size() const { return m_Size; }
    bool IsAdsorb() const { return m_IsAdsorb; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void ThrowBlades();
    void _2028Rune(int skillId);
    void _2029Rune(int skillId);
    void _2030Rune(int skillId);
    void _2061Rune(int skillId);
    void _2031Rune(int skillId);
    void _2076Rune(int skillId);
    void _2078Rune(int skillId);
    void _2077Rune(int skillId);
    void _2205Rune(int skillId);
    void _2206Rune(int skillId);
    void _2095Rune(int skillId);

    int m_BulletNumber = 0;
    float m_Size = 1.0f;
    bool m_IsAdsorb = false;
    float m_FlyBladeDamageAdd = 0.0f;
    int m_FlyBladeNumber = 0;
    float m_FlyBladeRadio = 0.0f;
    std::unique_ptr<BuffValues> m_OwnerBuff;
    float m_IsContinue = -1.0f;  // seconds the blades still circle
    std::vector<IDamage*> m_Enemies;  // scratch list of the pull, refilled each frame
};

class ArcherSkillHandle_2032 : public RangedActiveSkill {
public:
    static constexpr float Interval = 0.1f;
    static constexpr float Height = 6.0f;  // above the target, where each arrow starts

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void CastSkill() override;

    bool IsAttacking() const { return m_IsAttacking; }
    int ShootNumber() const { return m_ShootNumber; }
    float ExplosionRadio() const { return m_ExplosionRadio; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void DropArrow();
    void _2033Rune(int skillId);
    void _2080Rune(int skillId);
    void _2034Rune(int skillId);
    void _2035Rune(int skillId);
    void _2084Rune(int skillId);
    void _2072Rune(int skillId);
    void _2074Rune(int skillId);
    void _2209Rune(int skillId);
    void _2210Rune(int skillId);

    float m_IntervalTime = 0.0f;
    bool m_IsAttacking = false;
    int m_ShootNumber = 0;
    float m_ExplosionRadio = -1.0f;
    float m_ExplosionDamageAdd = 0.0f;
    int m_2035BuffMaxFloor = 0;
    float m_2035BuffDamageAdd = 0.0f;
    PropertyType m_DamageType = PropertyType::RemoteDamage;
};

}  // namespace GameLogic

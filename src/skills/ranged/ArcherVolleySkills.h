#pragma once
// The archer's two line-of-fire skills at its target: a volley of arrows shot one by one over a
// second, alternating left and right of the line (2009), and fans of arrows shot at once (2016).
// Both aim at the last target position they saw when the target is gone.
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class ArcherSkillHandle_2009 : public RangedActiveSkill {
public:
    static constexpr float SideOffset = 0.3f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void CastSkill() override;

    int BulletNumber() const { return m_BulletNumber; }
    float IntervalTime() const { return m_IntervalTime; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> VolleyRoutine(RoutineLife life);
    void _2010Rune(int skillId);
    void _2011Rune(int skillId);
    void _2063Rune(int skillId);
    void _2064Rune(int skillId);
    void _2012Rune(int skillId);
    void _2013Rune(int skillId);
    void _2014Rune(int skillId);
    void _2015Rune(int skillId);
    void _2086Rune(int skillId);
    void _2087Rune(int skillId);
    void _DamageAddRune(int skillId, bool firstEntry);

    int m_BulletNumber = 0;
    float m_RepelRadio = 0.0f;
    bool m_Penetrate = false;
    Platform::Vector2 m_TargetPos;
    float m_IntervalTime = 0.0f;
    int m_DamageAddMaxFloor = 0;
    float m_2011AdditionalDamage = 0.0f;
    float m_2012AdditionalDamage = 0.0f;
    float m_2015DamageAdd = 0.0f;
    float m_2015Radio = 0.0f;
    float m_2015RangeUp = 1.0f;
};

class ArcherSkillHandle_2016 : public RangedActiveSkill {
public:
    static constexpr int WaveDelayMs = 100;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    bool SkillReady() override;
    void CastSkill() override;

    int BulletNumber() const { return m_BulletNumber; }
    int ShootWave() const { return m_ShootWave; }
    float ShootAngle() const { return m_ShootAngle; }

protected:
    void Refresh() override;

private:
    Platform::Task<> Waves(RoutineLife life);
    void _2017Rune(int skillId);
    void _2018Rune(int skillId);
    void _2019Rune(int skillId);
    void _2020Rune(int skillId);
    void _2021Rune(int skillId);
    void _2022Rune(int skillId);
    void _2085Rune(int skillId);
    void _2082Rune(int skillId);
    void _2088Rune(int skillId);
    void _2203Rune(int skillId);

    float m_ShootAngle = 0.0f;
    int m_ShootWave = 1;
    Platform::Vector2 m_TargetPos;
    int m_CenterNumber = 1;
    float m_IntervalTime = 0.0f;  // lock-out after a cast
    int m_BulletNumber = 0;
};

}  // namespace GameLogic

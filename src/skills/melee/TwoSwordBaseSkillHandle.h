#pragma once
// The two-sword basic attack as a skill with runes: the fire spin, the critical second slash, a
// buff of its own at each attack, and a lightning strike that comes by itself at intervals, sooner
// the more the role attacks.
#include <array>
#include <memory>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class TwoSwordCareer;

class TwoSwordBaseSkillHandle : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override { return false; }
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float LightningLeft() const { return m_4003Left; }

private:
    TwoSwordCareer* Career() const;
    Platform::Task<> LightningRoutine(std::weak_ptr<const void> life, float attack, int strikes);
    void Strike(float attack);
    void _4001Rune(int skillId);
    void _4007Rune(int skillId);
    void _4019Rune(int skillId);
    void _4030Rune(int skillId);
    void _4063Rune(int skillId);
    void _4002Rune(int skillId);
    void _4006Rune(int skillId);
    void _4003Rune(int skillId);
    void _4004Rune(int skillId);
    void _4005Rune(int skillId);
    void _4012Rune(int skillId);
    void _4033Rune(int skillId);
    void _4062Rune(int skillId);
    void _4210Rune(int skillId);
    void RatioRune(int skillId, RuneKind kind, bool byBaseRadio);

    CareerRunes m_Runes;
    BasicAttackHook m_Hook;
    float m_4003Radio = 0.0f;     // chance of a double strike
    float m_4003Left = 0.0f;      // seconds to the next strike; runs on across refreshes
    float m_4003Interval = 0.0f;
    float m_4003Damage = 0.0f;
    float m_4063Damage = 0.0f;
    float m_4210Damage = 0.0f;
    float m_4003Reduce = 0.0f;    // seconds each basic attack takes off the countdown
    const DRSkill* m_4006Skill = nullptr;
    float m_HealthRecover = 0.0f;
    std::array<IDamage*, HitSlots> m_Colliders{};
    const Platform::Vector2 m_4003Size{9.0f, 3.0f};
};

}  // namespace GameLogic

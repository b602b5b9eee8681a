#pragma once
// The two-sword rising blade. A rune turns it into a vortex that draws the enemies around the role
// in and then throws the blades one after another; another into a fan of three fire rays that set
// the enemies they cross burning (the fan wins when both are learned).
#include <array>
#include <memory>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class TwoSwordSkillHandle_4027 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 30;
    static constexpr float Duration = 0.3f;  // of the pull, s
    static constexpr int BladeGapMs = 300;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    const PullIn& Pulled() const { return m_Enemies; }
    float PullLeftTime() const { return m_LeftTime; }
    int SpawnNumber() const { return m_SpawnNumber; }

private:
    RoleCareerBase* Career() const;
    void FireFan();
    void Vortex();
    Platform::Task<> BladeRoutine(std::weak_ptr<const void> life, int gapMs);
    void Burn(IDamage* target, int floor);
    void _4028Rune(int skillId);
    void _4029Rune(int skillId);
    void _4022Rune(int skillId);
    void _4064Rune(int skillId);
    void _4075Rune(int skillId);
    void _4087Rune(int skillId);
    void _4030Rune(int skillId);
    void _4008Rune(int skillId);
    void _4086Rune(int skillId);
    void _4203Rune(int skillId);

    CareerRunes m_Runes;
    int m_SpawnNumber = 1;
    int m_4030Floor = 0;
    bool m_Absorb = false;
    const DRSkill* m_4028Skill = nullptr;
    const DRSkill* m_4030Skill = nullptr;
    float m_4029Damage = 0.0f;
    float m_4030Damage = 0.0f;  // > 0: fire fan
    float m_4064Damage = 0.0f;
    float m_4087Damage = 0.0f;
    PullIn m_Enemies;
    std::array<IDamage*, HitSlots> m_Hits{};
    float m_LeftTime = 0.0f;
    std::unique_ptr<BuffValues> m_OwerBuff;
};

}  // namespace GameLogic

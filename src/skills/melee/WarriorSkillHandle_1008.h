#pragma once
// The warrior's cleaving blow toward its target. Runes add a health price for more damage, damage
// that stacks on quick recasts, a heal when enough enemies are struck, a pull of the struck enemies
// and a debuff that grows with the number of enemies struck.
#include <array>
#include <memory>
#include <string>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class WarriorSkillHandle_1008 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;
    static constexpr float Duration = 0.25f;  // smooth time of the pull

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;

    const PullIn& Pulled() const { return m_Enemies; }
    float StackFloor() const { return m_1010CurFloor; }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> CastRoutine(std::weak_ptr<const void> life);
    void Strike(Platform::Vector2 dir);
    void _1009Rune(int skillId);
    void _1010Rune(int skillId);
    void _1011Rune(int skillId);
    void _1072Rune(int skillId);
    void _1012Rune(int skillId);
    void _1013Rune(int skillId);
    void _1014Rune(int skillId);
    void _1073Rune(int skillId);
    void _1202Rune(int skillId, int preSkillId);
    void _1201Rune(int skillId);

    CareerRunes m_Runes;
    std::unique_ptr<HealthRatio> m_CurHealthRadio;
    float m_CostHealthRadio = 0.0f;
    float m_1009DamageUp = 0.0f;
    float m_RecoverHealthRadio = 0.0f;
    int m_1011Number = 0;
    float m_1010DamageUp = 0.0f;
    float m_1010CurFloor = 0.0f;  // stacks and their window run on across refreshes
    const DRSkill* m_1010Skill = nullptr;
    int m_1010Floor = 0;
    float m_1010LeftTime = 0.0f;
    PropertyType m_DamageType = PropertyType::None;
    bool m_Absorb = false;
    float m_1013DamageUp = 0.0f;
    int m_1013BossNumber = 0;
    const DRSkill* m_1013Skill = nullptr;
    float m_1014DamageUp = 0.0f;
    PullIn m_Enemies;
    std::array<IDamage*, HitSlots> m_Hits{};
    Platform::Vector2 m_AbsorbDir;
    std::string m_AssetName;
};

}  // namespace GameLogic

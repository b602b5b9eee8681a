#pragma once
// The sword-and-shield whirl: a channelled spin around the role that strikes every enemy in its
// area at a fixed interval and pays energy per strike until the energy runs out. Runes widen it,
// mark the struck, change the cost and interval, raise the damage per strike already made, per
// enemy in the area and on hindered enemies, and shorten the interval by the crowd.
#include <array>
#include <string>
#include <vector>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/AttachedVisual.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class SwordShieldSkillHandle_5009 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 100;
    static constexpr Platform::Vector2 RangeSize{6.5f, 4.5f};

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;

    bool IsContinue() const { return m_IsContinue; }
    float DamageInterval() const { return m_DamageInterval; }
    float DamageLeftTime() const { return m_DamageLeftTime; }
    float RangeMultiply() const { return m_RangeMultiply; }
    PropertyType DamageType() const { return m_DamageType; }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> ShowRoutine(std::weak_ptr<const void> life);
    void Strike();
    void End();
    void _5010Rune(int skillId);
    void _5011Rune(int skillId);
    void _5069Rune(int skillId);
    void _5012Rune(int skillId);
    void _5013Rune(int skillId);
    void _5014Rune(int skillId);
    void _5078Rune(int skillId);
    void _5015Rune(int skillId);
    void _5201Rune(int skillId);

    CareerRunes m_Runes;
    bool m_IsContinue = false;
    float m_DamageInterval = 0.0f;
    float m_RangeMultiply = 1.0f;
    float m_DamageLeftTime = 0.0f;
    float m_5201Damage = 0.0f;
    int m_5201Number = 0;
    PropertyType m_DamageType = PropertyType::None;
    const DRSkill* m_BuffSkill = nullptr;
    int m_BuffSkillLevel = 0;
    int m_5011BuffFloor = 0;
    float m_DebuffDamageAdd = 0.0f;
    std::string m_AssetName;
    std::array<IDamage*, HitSlots> m_Colliders{};
    std::vector<IDamage*> m_Enemies;
    float m_5014DamageAdd = 0.0f;
    float m_5014MaxDamage = 0.0f;
    int m_5014Number = 0;
    float m_5069Frequency = 0.0f;
    AttachedVisual m_ViewEntity;
};

}  // namespace GameLogic

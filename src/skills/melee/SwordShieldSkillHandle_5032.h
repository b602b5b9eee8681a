#pragma once
// The sword-and-shield counter stance: for its duration every enemy that hits the role is struck
// back at once, harder with each counter of the stance. Runes add a self buff, a buff per counter,
// more damage and a shockwave around the role at a fixed interval.
#include <array>
#include <string>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/AttachedVisual.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class SwordShieldSkillHandle_5032 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float StanceLeft() const { return m_Duration; }
    int Counters() const { return m_5206HurtNumber; }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> ShowRoutine(std::weak_ptr<const void> life);
    float BaseDamage() const;
    void Shockwave();
    void _5033Rune(int skillId);
    void _5034Rune(int skillId);
    void _5080Rune(int skillId);
    void _5035Rune(int skillId);
    void _5036Rune(int skillId);
    void _5068Rune(int skillId);
    void _5206Rune(int skillId);

    CareerRunes m_Runes;
    PropertyType m_DamageType = PropertyType::None;
    const DRSkill* m_5033Skill = nullptr;
    const DRSkill* m_5034Skill = nullptr;
    const DRSkill* m_5036Skill = nullptr;
    int m_5034BuffFloor = 0;
    float m_5036DamageAdd = 0.0f;
    float m_5206DamageAdd = 0.0f;
    float m_5206MaxDamageAdd = 0.0f;
    int m_5206HurtNumber = 0;
    BuffValues m_5034BuffData;
    float m_Duration = -1.0f;
    std::string m_AssetName;
    AttachedVisual m_ViewEntity;
    const Platform::Vector2 m_5036Size{7.0f, 5.5f};
    const Platform::Vector3 m_5036Offset{0.0f, 1.5f, 0.0f};
    float m_5036Interval = 0.0f;
    std::array<IDamage*, HitSlots> m_Colliders{};
};

}  // namespace GameLogic

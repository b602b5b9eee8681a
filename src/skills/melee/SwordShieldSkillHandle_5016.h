#pragma once
// The sword-and-shield rush: for a few seconds the role is protected and faster and casts nothing
// else, and every enemy it touches is struck, again after each pause. Runes add fire explosions at
// each contact, a bonus once the rush has lasted, a finishing slam that may crit, a heal of the
// missing health and an attack buff.
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/career/AttachedVisual.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class RoleCareerBase;

class SwordShieldSkillHandle_5016 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;
    static constexpr float m_Size = 1.5f;       // radius of the contact area
    static constexpr float m_5020Size = 2.0f;   // radius of the slam
    static constexpr float Pause = 0.35f;       // between two strikes of one enemy, and two announcements
    static constexpr float Lockout = 0.5f;      // after a rush before the next
    // How close the rushing role runs to its target: the front edge of the contact area, so that
    // a target standing at weapon reach is struck rather than watched.
    static constexpr float ChargeReach = 1.0f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    bool SkillReady() override;

    bool IsRushing() const { return m_LeftTime > 0.0f; }
    float Duration() const { return m_Duration; }
    PropertyType DamageType() const { return m_DamageType; }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> ShowRoutine(std::weak_ptr<const void> life);
    void Contact(Platform::Vector2 offset);
    void Explode(IDamage* struck, float base);
    void Slam(float side);
    void _5017Rune(int skillId);
    void _5018Rune(int skillId);
    void _5067Rune(int skillId);
    void _5019Rune(int skillId);
    void _5020Rune(int skillId);
    void _5098Rune(int skillId);
    void _5021Rune(int skillId);
    void _5022Rune(int skillId);
    void _5077Rune(int skillId);
    void _5204Rune(int skillId);

    CareerRunes m_Runes;
    float m_IntervalTime = -1.0f;
    float m_Duration = 0.0f;
    float m_LeftTime = 0.0f;
    float m_5019DamageAdd = 0.0f;
    float m_5019Time = 0.0f;
    float m_5020Damage = 0.0f;
    const DRSkill* m_5021Skill = nullptr;
    float m_5067ExplosionDamage = 0.0f;
    float m_5098CriticalDamageAdd = 0.0f;
    float m_RecoverHealth = 0.0f;
    BuffValues m_5021Buffs;
    std::string m_AssetName;
    PropertyType m_DamageType = PropertyType::None;
    std::vector<IDamage*> m_Enemies;
    std::unordered_map<IDamage*, float> m_EnemiesCheckTimes;
    std::array<IDamage*, HitSlots> m_Colliders{};
    std::array<IDamage*, HitSlots> m_ExplosionColliders{};
    AttachedVisual m_ViewEntity;
    const Platform::Vector3 m_Pos{-0.5f, 1.25f, 0.0f};
    float m_CastInterval = 0.0f;
};

}  // namespace GameLogic

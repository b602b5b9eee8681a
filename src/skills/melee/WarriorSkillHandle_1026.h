#pragma once
// The warrior's slam around its crosshair. Runes add a health price for more damage, a random
// damage multiplier, a larger slam that pulls the struck enemies toward the role, a vulnerability
// mark and heals.
#include <array>
#include <string>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class EnemyEntity;
class RoleCareerBase;

class WarriorSkillHandle_1026 : public ActiveSkillHandleBase {
public:
    static constexpr float Duration = 0.2f;  // smooth time of the pull
    static constexpr int HitSlots = 100;

    // Made and ended where the enemy type is complete, for the listener.
    WarriorSkillHandle_1026();
    ~WarriorSkillHandle_1026() override;
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;

    float Scale() const { return m_Scale; }
    const PullIn& Pulled() const { return m_Enemies; }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> EffectRoutine(std::weak_ptr<const void> life);
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void _1027Rune(int skillId);
    void _1028Rune(int skillId);
    void _1068Rune(int skillId);
    void _1029Rune(int skillId);
    void _1030Rune(int skillId);
    void _1074Rune(int skillId);
    void _1205Rune(int skillId);

    CareerRunes m_Runes;
    float m_CostHealthRadio = 0.0f;
    float m_1027Damage = 0.0f;
    float m_1028Radio = 0.0f;
    float m_1028Damage = 0.0f;
    std::string m_AssetName;
    PropertyType m_DamageType = PropertyType::None;
    float m_Scale = 1.0f;
    bool m_Absorb = false;
    float m_HealthRecover = 0.0f;
    float m_1074DamageUp = 0.0f;
    const DRSkill* m_1074Skill = nullptr;
    PullIn m_Enemies;
    std::array<IDamage*, HitSlots> m_Hits{};
    const Platform::Vector2 m_Size{9.0f, 6.0f};
    EventHook<WarriorSkillHandle_1026, EnemyEntity*, int, int> m_Listener{Constant::GameEvent::OnEnemyDieEventId, this,
                                  &WarriorSkillHandle_1026::OnEnemyDie};
};

}  // namespace GameLogic

#pragma once
// The warrior's whirling blows around itself, 300 ms apart. Runes add a health price for more
// damage and a heal per enemy struck, more blows, a gain at low health, a vulnerability mark, and
// fire explosions where its victims die.
#include <array>
#include <deque>
#include <memory>
#include <string>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class EnemyEntity;
class RoleCareerBase;

class WarriorSkillHandle_1015 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;
    static constexpr int BlowIntervalMs = 300;

    // Made and ended where the enemy type is complete, for the listener.
    WarriorSkillHandle_1015();
    ~WarriorSkillHandle_1015() override;
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    int CastNumber() const { return m_CastNumber; }
    // The factor of the low-health gain at the current health ratio.
    float LowHealthFactor() const;
    size_t PendingExplosions() const { return m_ExplosionDatas.size(); }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> CastRoutine(std::weak_ptr<const void> life);
    Platform::Task<> ExplosionRoutine(std::weak_ptr<const void> life);
    void Blow();
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void _1016Rune(int skillId);
    void _1017Rune(int skillId);
    void _1018Rune(int skillId);
    void _1063Rune(int skillId);
    void _1019Rune(int skillId);
    void _1020Rune(int skillId);
    void _1021Rune(int skillId);
    void _1061Rune(int skillId);
    void _1204Rune(int skillId, int preSkillId);

    CareerRunes m_Runes;
    std::unique_ptr<HealthRatio> m_CurHealthRadio;
    float m_CostHealth = 0.0f;
    float m_1016Damage = 0.0f;
    int m_CastNumber = 1;
    float m_1018DamageUp = 0.0f;
    float m_1063HealthRadio = 0.0f;
    PropertyType m_DamageType = PropertyType::None;
    std::deque<Platform::Vector2> m_ExplosionDatas;
    float m_1020Damage = 0.0f;
    float m_1021Damage = 0.0f;
    std::string m_AssetName;
    std::array<IDamage*, HitSlots> m_Hits{};
    float m_ExplosionRange = 0.0f;  // kept across refreshes: each refresh with explosions sets it again
    EventHook<WarriorSkillHandle_1015, EnemyEntity*, int, int> m_Listener{Constant::GameEvent::OnEnemyDieEventId, this,
                                  &WarriorSkillHandle_1015::OnEnemyDie};
};

}  // namespace GameLogic

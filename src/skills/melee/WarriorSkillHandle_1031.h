#pragma once
// The warrior's blade-storm zones: each strikes everything in it every 0.21 s while its effect
// lasts, harder with each strike. Runes add several zones at random enemies for a health price, a
// bleed, and damage from max health.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/CareerSkill.h"

namespace GameLogic {

class EnemyEntity;
class RoleCareerBase;

class WarriorSkillHandle_1031 : public ActiveSkillHandleBase {
public:
    static constexpr int HitSlots = 50;
    static constexpr float DamageInterval = 0.21f;
    static constexpr int MaxGrowth = 3;

    // Made and ended where the enemy type is complete, for the listener.
    WarriorSkillHandle_1031();
    ~WarriorSkillHandle_1031() override;
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void UpdateSkillEffect(int level) override;
    void ClearEffect() override;
    void Clear() override;
    void CastSkill() override;

    // One zone's strike at its position; the growth counts on with each.
    void StrikeZone(Platform::Vector2 position);
    int Number() const { return m_Number; }
    size_t Zones() const { return m_Entities.size(); }

private:
    RoleCareerBase* Career() const;
    Platform::Task<> CastRoutine(std::weak_ptr<const void> life);
    void Strike();
    // The base of a strike and of a bleed tick: the attack, plus the share of max health.
    float StrikeBase() const;
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void _1032Rune(int skillId);
    void _1033Rune(int skillId);
    void _1075Rune(int skillId);
    void _1034Rune(int skillId);
    void _1035Rune(int skillId);
    void _1062Rune(int skillId);
    void _1096Rune(int skillId);
    void _1208Rune(int skillId, int preSkillId);

    CareerRunes m_Runes;
    std::string m_AssetName;
    int m_Number = 1;
    float m_CostHealthRadio = 0.0f;
    float m_1033Damage = 0.0f;
    const DRSkill* m_1033Skill = nullptr;
    int m_1033Floor = 0;  // kept across refreshes; read only while 1033 applies
    PropertyType m_DamageType = PropertyType::None;
    float m_1035Damage = 0.0f;
    const Platform::Vector2 m_Size{7.0f, 5.0f};
    std::vector<int> m_Entities;  // serial ids of the live zones of the last cast
    float m_IntervalTime = 0.0f;
    std::array<IDamage*, HitSlots> m_Hits{};
    int m_HitNumber = 0;
    BuffHandleBase::BuffAction m_HitDamageBuffAction;
    float m_1075Damage = 0.0f;
    int m_Cast = 0;  // counts casts, so that a superseded cast's routine stops adding zones
    EventHook<WarriorSkillHandle_1031, EnemyEntity*, int, int> m_Listener{Constant::GameEvent::OnEnemyDieEventId, this,
                                  &WarriorSkillHandle_1031::OnEnemyDie};
};

}  // namespace GameLogic

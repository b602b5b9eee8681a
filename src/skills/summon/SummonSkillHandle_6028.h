#pragma once
// The toxic skill: a cast slashes toward the role's target with a poisonous blade that hits every
// enemy in a long capsule, or (rune) rains poison shots on random enemies near the role. Kills by
// the skill raise snakes whose bites leave a venom debuff; later casts and creature deaths make
// the skill stronger over the battle.
#include <array>

#include "src/runtime/Constant.h"
#include "src/skills/ranged/RangedSkill.h"
#include "src/skills/summon/SummonSpawn.h"

namespace GameLogic {

class EnemyEntity;

class SummonSkillHandle_6028 : public RangedActiveSkill {
public:
    static constexpr size_t HitSlots = 50;
    static constexpr int SnakeBiteId = 6032;  // the id the snakes' hits carry
    static constexpr int SlashSound = 1037;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    void CastSkill() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    int SnakeNumber() const { return m_SnakeNumber; }
    int SnakeMaxNumber() const { return m_SnakeMaxNumber; }
    std::vector<SummonBase*> Snakes() const { return m_Snakes.Shown(); }
    int Floor6057() const { return m_6057Floor; }
    int CastCount() const { return m_6202Number; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> CastRoutine(RoutineLife life);
    Platform::Task<> Slash(RoutineLife life, Platform::LargeNumber amount);
    Platform::Task<> RaiseSnake(RoutineLife life, Platform::Vector2 at);
    void TrySnake(Platform::Vector2 at);
    void AddStack();
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void OnSummonDead(SummonBase* summon);

    EventHook<SummonSkillHandle_6028, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &SummonSkillHandle_6028::OnEnemyDie};
    EventHook<SummonSkillHandle_6028, SummonBase*> m_SummonDeadHook{
        Constant::GameEvent::OnSummonDeadEventId, this, &SummonSkillHandle_6028::OnSummonDead};

    const DRBullet* m_6029Bullet = nullptr;
    int m_6029Number = 0;
    float m_Scale = 1.0f;
    int m_SnakeMaxNumber = 0;
    int m_SnakeNumber = 0;
    bool m_DieSummonSpawn = false;
    SummonTable m_Snakes;
    float m_6031Attack = 0.0f;
    int m_SummonId = 0;
    float m_6031Duraion = 0.0f;
    const DRSkill* m_6032Skill = nullptr;
    float m_6032SkillValue = 0.0f;
    int m_6032BuffFloor = 0;
    float m_6057Value = 0.0f;
    int m_6057Floor = 0;
    int m_Max6057Floor = 0;
    float m_6202DamageUp = 0.0f;
    int m_6202Number = 0;
    int m_6202MaxNumber = 0;
    const Platform::Vector2 m_Size{7.0f, 2.0f};
    float m_6115Value = 1.0f;
};

}  // namespace GameLogic

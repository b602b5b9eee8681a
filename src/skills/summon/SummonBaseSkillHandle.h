#pragma once
// The summoner's basic attack as a skill with runes: its hits (and those of the creatures it
// raises, which carry its id) may raise shades and wisps, their kills raise more, hounds rise from
// corpses, creatures split when they die, and a mark makes its targets take more damage.
#include "src/battle/enemy/EnemyEntity.h"
#include "src/runtime/Constant.h"
#include "src/skills/ranged/RangedSkill.h"
#include "src/skills/summon/SummonSpawn.h"

namespace GameLogic {

class SummonBaseSkillHandle : public RangedBasicSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    void CastSkill() override;

    int SummonId() const { return m_SummonId; }
    size_t TrackedCount() const { return m_Summons.Size(); }
    bool Tracks(SummonBase* summon) { return m_Summons.Contains(summon); }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void OnSummonDead(SummonBase* summon);
    SpawnSpec SpecAt(Platform::Vector2 position) const;
    // One creature at the point: ranged set-up when asked, kept in the table when asked.
    Platform::Task<> Spawn(RoutineLife life, Platform::Vector2 position, bool rangedSetUp, bool track);
    Platform::Task<> Split(RoutineLife life, Platform::Vector2 position, int count);
    void _6001Rune(int id);
    void _6002Rune(int id);
    void _6003Rune(int id);
    void _6004Rune(int id);
    void _6084Rune(int id);
    void _6210Rune(int id);

    EventHook<SummonBaseSkillHandle, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &SummonBaseSkillHandle::OnEnemyDie};
    EventHook<SummonBaseSkillHandle, SummonBase*> m_SummonDeadHook{
        Constant::GameEvent::OnSummonDeadEventId, this, &SummonBaseSkillHandle::OnSummonDead};

    int m_SummonId = 0;
    float m_Duration = 0.0f;
    float m_RadioAttack = 0.0f;
    float m_SpawnRadio = 0.0f;
    bool m_Penetrate = false;
    float m_AttackSpeed = 0.0f;
    bool m_FlowerSummon = false;
    SummonTable m_Summons;
    float m_AddDuration = 0.0f;
    int m_TargetNumber = 1;
    float m_SplitRadio = 0.0f;
    float m_SplitNumber = 0.0f;
    float m_6084Value = 0.0f;
    bool m_SummonDeadSummon = false;
};

}  // namespace GameLogic

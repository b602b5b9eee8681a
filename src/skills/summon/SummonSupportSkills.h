#pragma once
// Three summoner skills that deal no damage of their own: the nova (heals the role, pushes the
// enemies around back, may slow them, restore energy and buff the role), the evasion buff (dodged
// hits may mark the enemies around; having the skill lets the creatures inherit dodge) and the
// knight (a creature for a time, the role's buff while the latest knight lives, a kill reward for
// enemies a knight hit).
#include <memory>

#include "src/runtime/Constant.h"
#include "src/skills/ranged/RangedSkill.h"
#include "src/skills/summon/SummonSpawn.h"

namespace GameLogic {

class EnemyEntity;
class KnightSummon;

class SummonSkillHandle_6038 : public RangedActiveSkill {
public:
    static constexpr size_t HitSlots = 60;
    static constexpr float RepelForce = 3000.0f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    bool SkillReady() override;
    void CastSkill() override;

    int EnergyRecover() const { return m_EnergyRecover; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    // The enemies within the row's Range of the role's crosshair (at most HitSlots).
    int EnemiesInRange(std::span<IDamage*> out) const;

    float m_HealthRecover = 0.0f;
    int m_EnergyRecover = 0;
    const DRSkill* m_6039Skill = nullptr;
    std::unique_ptr<BuffValues> m_OwerBuff;
};

class SummonSkillHandle_6041 : public RangedActiveSkill {
public:
    static constexpr size_t HitSlots = 50;
    static constexpr int DodgeSound = 1007;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    bool BuffRunning() const { return m_Duration >= 0.0f; }
    BuffType PlayerBuffType() const { return m_BuffType; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    float m_Duration = -1.0f;  // below 0: no buff
    const DRSkill* m_6042Skill = nullptr;
    float m_6042Value = 0.0f;
    BuffType m_BuffType = BuffType::None;
    float m_InheritAdded = 0.0f;  // the dodge share this handle added, taken back at Clear
};

class SummonSkillHandle_6050 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    int Number() const { return m_Number; }
    // The latest knight while it is shown, else null.
    KnightSummon* Knight() const;
    std::vector<SummonBase*> Knights() const { return m_Knights.Shown(); }
    bool WasHit(IDamage* enemy) { return m_HitEnemies.Find(enemy) != nullptr; }
    size_t HitCount() const { return m_HitEnemies.Size(); }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> CastRoutine(RoutineLife life);
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void OnSummonDead(SummonBase* summon);
    void RemoveKnightBuff();

    EventHook<SummonSkillHandle_6050, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &SummonSkillHandle_6050::OnEnemyDie};
    EventHook<SummonSkillHandle_6050, SummonBase*> m_SummonDeadHook{
        Constant::GameEvent::OnSummonDeadEventId, this, &SummonSkillHandle_6050::OnSummonDead};

    int m_KnightSerial = 0;  // the latest knight, by serial id
    SummonTable m_Knights;   // every knight raised and still counted
    int m_Number = 0;
    float m_Radio = 0.0f;
    float m_DamageUp = 0.0f;
    const DRSkill* m_6103Skill = nullptr;
    std::unique_ptr<BuffValues> m_6103Buff;
    EntityTable<char> m_HitEnemies;  // enemies a knight hit, by serial id
};

}  // namespace GameLogic

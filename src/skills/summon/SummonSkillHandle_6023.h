#pragma once
// The strike skill: a cast sends strikes one after another at random enemies near the role, each
// starting beside its target and flying across it. Kills by the skill and deaths of creatures add
// strikes to the next cast (up to a cap); runes add a bonus on bosses, an extra strike at an enemy
// hit often, and a variant whose cast raises creatures around the role instead of striking.
#include "src/runtime/Constant.h"
#include "src/skills/ranged/RangedSkill.h"
#include "src/skills/summon/SummonSpawn.h"

namespace GameLogic {

class EnemyEntity;

class SummonSkillHandle_6023 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;

    // The passive that raises the strikes' damage; only while the count can grow.
    void Update6073DamageUp(float value);

    int Number() const { return m_Number; }
    int MaxNumber() const { return m_6024MaxNumber; }
    float DamageUp6073() const { return m_6073DamageUp; }
    int SummonRow() const { return m_SummonId; }
    std::vector<SummonBase*> Summons() const { return m_Summons.Shown(); }
    // Whether the enemy is in its cooldown of the extra strike.
    bool InStrikeCooldown(IDamage* enemy) { return m_6027HitCDTime.Find(enemy) != nullptr; }
    int HitCount(IDamage* enemy) {
        const int* n = m_HitNumber.Find(enemy);
        return n == nullptr ? 0 : *n;
    }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> StrikeRoutine(RoutineLife life);
    void RaiseCreatures();
    // A strike record: beside the target, flying across it.
    BulletData* StrikeRecord(IDamage* target, const Platform::LargeNumber& amount, int skillId) const;
    void CountHit(IDamage* target);
    void RaiseCount();
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void OnSummonDead(SummonBase* summon);

    EventHook<SummonSkillHandle_6023, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &SummonSkillHandle_6023::OnEnemyDie};
    EventHook<SummonSkillHandle_6023, SummonBase*> m_SummonDeadHook{
        Constant::GameEvent::OnSummonDeadEventId, this, &SummonSkillHandle_6023::OnSummonDead};

    int m_Number = 1;
    int m_6024MaxNumber = 0;
    float m_6025DamageUp = 0.0f;
    float m_6026Attack = 0.0f;
    int m_6026MaxNumber = 0;
    int m_6026SummonNumber = 0;
    int m_SummonId = 0;
    float m_SummonDuration = 0.0f;
    SummonTable m_Summons;
    const DRBullet* m_Bullet = nullptr;
    const DRSkill* m_6027Skill = nullptr;
    float m_6060DamageUp = 0.0f;
    float m_6073DamageUp = 0.0f;
    EntityTable<int> m_HitNumber;         // counted hits per enemy
    EntityTable<float> m_6027HitCDTime;  // enemies in cooldown, in the order they entered it
};

}  // namespace GameLogic

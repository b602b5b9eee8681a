#pragma once
// The hound skill: a cast opens a phase in which waves of short-lived dogs rise beside the role
// while the role carries the skill's buff. Runes add a lasting demon, replaced at every cast and
// healed by every dog's death, an execute bonus for the creatures' hits on weakened enemies, and
// change the wave interval, the dog count and the dogs' lifetime.
#include "src/runtime/Constant.h"
#include "src/skills/ranged/RangedSkill.h"
#include "src/skills/summon/SummonSpawn.h"

namespace GameLogic {

class DemonSummon;

class SummonSkillHandle_6012 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void UpdateSkillEffect(int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;

    bool InPhase() const { return m_Duration > 0.0f; }
    float IntervalTime() const { return m_IntervalTime; }
    int SummonNumber() const { return m_SummonNumber; }
    float SummonDuration() const { return m_SummonDuration; }
    int DemonRow() const { return m_DemonId; }
    float DemonAttack() const { return m_DemonAttack; }
    // The current demon while it is shown, else null.
    DemonSummon* Demon() const;
    // The living dogs raised by this handle.
    std::vector<SummonBase*> Dogs() const { return m_Dogs.Shown(); }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void ReplaceDemon();
    void SpawnWave();
    void OnSummonDead(SummonBase* summon);

    EventHook<SummonSkillHandle_6012, SummonBase*> m_SummonDeadHook{
        Constant::GameEvent::OnSummonDeadEventId, this, &SummonSkillHandle_6012::OnSummonDead};

    float m_Duration = -1.0f;  // below 0: no phase
    float m_IntervalTime = 1.0f;
    float m_SummonTime = 0.0f;
    float m_6014HealthRadio = 0.0f;
    float m_6014DamageUp = 1.0f;
    int m_SummonNumber = 1;
    int m_DemonId = 0;      // the demon's DRSummon row; 0 = no demon
    int m_DemonSerial = 0;  // the shown demon, by serial id (a pooled entity shown again is another)
    float m_DemonAttack = 0.0f;
    float m_DemonRadio = 0.0f;
    float m_HealthRecover = 0.0f;
    float m_DemonAttackFrequency = 0.0f;
    SummonTable m_Dogs;
    float m_SummonDuration = 3.0f;
};

}  // namespace GameLogic

/*
 * Declares passives that keep a little state between events and use it when a hit, a cast, an
 * energy cost or a frame arrives. Those that change hits override OnHitEnemy, while 9057 works on
 * health and 9154 on the skill being cast. A class that owns a bus listener overrides both
 * InitSkill and Clear, to switch it on and off. Timers are in the units of deltaTime and count as
 * running while above 0.
 */
#pragma once
// The assassin's seven passives: a first-hit bonus per enemy (9025), a timed self-wound and frenzy
// (9037), a chance of more critical damage (9039), a heal per energy spent (9057), a damage window
// every few casts (9136), a damage step cycle (9151) and damage that grows per cast of a skill (9154).
#include <map>

#include "src/skills/assassin/AssassinSkill.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class EnemyEntity;

class AssassinSkillHandle_9025 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float DamageRadio() const { return m_DamageRadio; }

protected:
    void Refresh() override;

private:
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);

    // Bound to this object from construction, but events matter only between On in InitSkill and
    // Off in Clear.
    BusListener<AssassinSkillHandle_9025, EnemyEntity*, int, int> m_DieListener{
        Constant::GameEvent::OnEnemyDieEventId, this, &AssassinSkillHandle_9025::OnEnemyDie};
    EntityTable<bool> m_Hits;  // enemies that took their bonus, by serial id
    // A fraction added to 1 on the hit: 0.5 means half as much damage again.
    float m_DamageRadio = 0.0f;
};

class AssassinSkillHandle_9037 : public RangedPassiveSkill {
public:
    // Part of the wound's share that is healed when the frenzy ends, taken from maximum health.
    static constexpr float EndHeal = 0.5f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void ClearEffect() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float LeftTime() const { return m_LeftTime; }

protected:
    void Refresh() override;

private:
    // Time until the next wound; it keeps running during a frenzy.
    float m_Interval = 0.0f;
    // Remaining frenzy time; the bonus applies while it is above 0.
    float m_LeftTime = 0.0f;
    // Share of health as a fraction, used for the wound and, through EndHeal, for the closing
    // heal.
    float m_HealthDamage = 0.0f;
    float m_DamageUp = 0.0f;
    int m_EnergyRecover = 0;
};

class AssassinSkillHandle_9039 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

protected:
    void Refresh() override;

private:
    // Chance between 0 and 1 style fractions, as percent * 0.01, rolled for each critical hit that
    // qualifies.
    float m_Radio = 0.0f;
    float m_DamageUp = 0.0f;
};

class AssassinSkillHandle_9057 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;

    float CostNumber() const { return m_CostNumber; }

protected:
    void Refresh() override;

private:
    void OnCostEnergy(float value);

    BusListener<AssassinSkillHandle_9057, float> m_CostListener{Constant::GameEvent::OnCostEnergyEventId, this,
                                                                 &AssassinSkillHandle_9057::OnCostEnergy};
    // Energy spent since the last heal.
    float m_CostNumber = 0.0f;  // kept across refreshes
    float m_Recover = 0.0f;
};

class AssassinSkillHandle_9136 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;
    // Receives every cast event, and itself drops handles without a skill row and those whose
    // SkillGroup is 0 or less.
    virtual void OnSkillCast(ActiveSkillHandleBase* handle);

    int CastNumber() const { return m_CastNumber; }
    float WindowLeft() const { return m_Duration; }

private:
    BusListener<AssassinSkillHandle_9136, ActiveSkillHandleBase*> m_CastListener{
        Constant::GameEvent::OnSkillCastEventId, this, &AssassinSkillHandle_9136::OnSkillCast};
    int m_MaxNumber = 0;
    int m_CastNumber = 0;
    // Time left in the window; it falls below 0 and is not stopped there.
    float m_Duration = 0.0f;
    // The whole factor, hence the neutral start of 1 where the other passives start at 0.
    float m_DamageUp = 1.0f;
};

class AssassinSkillHandle_9151 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

private:
    float m_DamageUp = 0.0f;
    // Current step, from 0 to SkillNumber; a float because it is multiplied straight into the
    // bonus.
    float m_Number = 0.0f;  // kept across refreshes
};

class AssassinSkillHandle_9154 : public RangedPassiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    virtual void OnSkillCast(ActiveSkillHandleBase* handle);

    // Includes the latest cast, so it is one ahead of the number the latest bonus was computed
    // from.
    int Casts(int skillId) const;

private:
    BusListener<AssassinSkillHandle_9154, ActiveSkillHandleBase*> m_CastListener{
        Constant::GameEvent::OnSkillCastEventId, this, &AssassinSkillHandle_9154::OnSkillCast};
    float m_DamageUp = 0.0f;
    std::map<int, int> m_SkillData;  // skill id -> casts counted, without a cap
};

}  // namespace GameLogic

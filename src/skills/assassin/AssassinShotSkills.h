#pragma once
// The assassin's piercing shot and its three self-buffs. 9031 fires one piercing shot at the
// target; its runes empower every n-th shot, replace its cooldown, make its hits explode and grant a
// free second shot when an enemy dies soon after a cast. 9042 raises a property and the move speed
// and heals on dodged hits; 9045 raises damage on elites, restores energy every second and
// shortens its own cooldown on kills; 9053 raises properties and the assassin's damage over time.
#include <array>

#include "src/skills/assassin/AssassinSkill.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class EnemyEntity;

class AssassinSkillHandle_9031 : public RangedActiveSkill {
public:
    static constexpr float m_Radius = 1.2f;  // of the explosion
    static constexpr int HitSlots = 50;
    static constexpr float ShotLife = 1.0f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    void CastSkill() override;

    int CastCount() const { return m_9032LeftNumber; }
    int GrowthCount() const { return m_9202Number; }
    int ExplosionsLeft() const { return m_9034LeftNumber; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void Shoot(const Platform::LargeNumber& amount);
    void Explode(IDamage* hurt);
    void _9032Rune(int skillId);
    void _9033Rune(int skillId);
    void _9111Rune(int skillId);
    void _9034Rune(int skillId);
    void _9035Rune(int skillId);
    void _9117Rune(int skillId);
    void _9201Rune(int skillId);
    void _9202Rune(int skillId);

    BusListener<AssassinSkillHandle_9031, EnemyEntity*, int, int> m_DieListener{
        Constant::GameEvent::OnEnemyDieEventId, this, &AssassinSkillHandle_9031::OnEnemyDie};
    const DRBullet* m_BulletConfig = nullptr;
    float m_9032DamageUp = 0.0f;
    int m_9032MaxNumber = 0;
    int m_9032LeftNumber = 0;  // kept across refreshes
    float m_9034Damage = 0.0f;
    int m_9034Number = 0;
    int m_9034LeftNumber = 0;
    std::array<IDamage*, HitSlots> m_9034Hits{};
    float m_9035Duration = 0.0f;
    float m_9035LeftTime = 0.0f;
    bool m_9035Shoot = false;
    float m_9202DamageUp = 0.0f;
    int m_9202MaxNumber = 0;
    int m_9202Number = 0;  // kept across refreshes
};

// The evasion buff: a property and the move speed up; heals on dodged hits, at most once a cooldown.
class AssassinSkillHandle_9042 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    bool SkillReady() override;
    void CastSkill() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float Duration() const { return m_Duration; }
    BuffType Kind() const { return m_BuffType; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    float m_Duration = 0.0f;
    float m_Interval = 0.0f;
    float m_HealthRecover = 0.0f;
    float m_RecoverCD = 0.0f;
    BuffType m_BuffType = BuffType::None;
};

// The hunt buff: more damage on elites, energy every second, its own cooldown shortened by kills.
class AssassinSkillHandle_9045 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float Duration() const { return m_Duration; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);

    BusListener<AssassinSkillHandle_9045, EnemyEntity*, int, int> m_DieListener{
        Constant::GameEvent::OnEnemyDieEventId, this, &AssassinSkillHandle_9045::OnEnemyDie};
    float m_Duration = -1.0f;  // counts on below 0: a fresh handle may cast
    float m_DamageUp = 0.0f;
    float m_CDReduce = 0.0f;
    int m_EnergyRecover = 0;
    float m_RecoverEnergyInterval = 0.0f;
};

// The fury buff: properties up, and the assassin's damage over time raised while it lasts.
class AssassinSkillHandle_9053 : public RangedActiveSkill {
public:
    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    bool SkillReady() override;
    void CastSkill() override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    float Duration() const { return m_Duration; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    float m_Duration = 0.0f;
    float m_BuffDamageUp = 1.0f;
};

}  // namespace GameLogic

#pragma once
// The assassin's two blade showers. 9015 fires, for a while after each cast, a blade at each enemy
// in range every 0.2 s; its runes speed the pulses up, add a kill frenzy, stack damage on enemies
// hit again, and make the blades bounce and poison. 9026 throws rings of blades around the role,
// 200 ms apart and each turned 30 degrees further; its runes add a stacking wound that can be set
// off at once, more rings and more damage on wounded enemies.
#include <array>
#include <vector>

#include "src/skills/assassin/AssassinSkill.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class EnemyEntity;

class AssassinSkillHandle_9015 : public RangedActiveSkill {
public:
    static constexpr int HitSlots = 15;
    static constexpr float PulseInterval = 0.2f;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void SkillUpdate(float deltaTime) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;

    float Interval() const { return m_Interval; }
    int HitNumber() const { return m_HitNumber; }
    int Bounce() const { return m_Bounce; }
    float FrenzyLeft() const { return m_9017LeftTime; }
    // Hits on the unit counted for the stacks, 0 for none.
    int Stacks(IDamage* unit) { int* n = m_9018Datas.Find(unit); return n == nullptr ? 0 : *n; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    Platform::Task<> Pulse(RoutineLife life);
    void _9016Rune(int skillId);
    void _9017Rune(int skillId);
    void _9018Rune(int skillId);
    void _9109Rune(int skillId);
    void _9019Rune(int skillId);
    void _9020Rune(int skillId);
    void _9021Rune(int skillId);
    void _9118Rune(int skillId);

    BusListener<AssassinSkillHandle_9015, EnemyEntity*, int, int> m_DieListener{
        Constant::GameEvent::OnEnemyDieEventId, this, &AssassinSkillHandle_9015::OnEnemyDie};
    float m_Duration = -1.0f;  // counts on below 0
    float m_Interval = PulseInterval;
    float m_LeftTime = 0.0f;
    int m_HitNumber = 0;
    const DRBullet* m_BulletConfig = nullptr;
    int m_Bounce = 0;
    std::array<IDamage*, HitSlots> m_Colliders{};
    float m_9017DamageUp = 1.0f;
    float m_9017Duration = 0.0f;
    float m_9017LeftTime = 0.0f;
    float m_9018DamageUp = 0.0f;
    int m_9018MaxFloor = 0;
    EntityTable<int> m_9018Datas;  // kept across refreshes
    float m_9021Damage = 0.0f;
    const DRSkill* m_9021Skill = nullptr;
};

class AssassinSkillHandle_9026 : public RangedActiveSkill {
public:
    static constexpr int RingDelayMs = 200;
    static constexpr float RingTurn = 30.0f;
    static constexpr float BladeLife = 2.0f;

    void CastSkill() override;

    int Wave() const { return m_Wave; }
    int SwordNumber() const { return m_SwordNumber; }
    float Angle() const { return m_Angle; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> Rings(RoutineLife life);
    void _9027Rune(int skillId);
    void _9028Rune(int skillId);
    void _9116Rune(int skillId);
    void _9029Rune(int skillId);
    void _9030Rune(int skillId);
    void _9110Rune(int skillId);
    void _9203Rune(int skillId);
    void _9204Rune(int skillId);

    int m_Wave = 1;
    int m_SwordNumber = 0;
    float m_Angle = 0.0f;
    const DRBullet* m_BulletConfig = nullptr;
    float m_9027Damage = 0.0f;
    const DRSkill* m_9027Skill = nullptr;
    int m_9027Floor = 0;
    float m_9030DamageUp = 0.0f;
};

}  // namespace GameLogic

#pragma once
// Two magic skills that work through marks and follow-up shots: homing orbs that chase enemies and
// hit each one again and again (3021), and marks raised by every hit that detonate into explosions
// when full (3024; never cast by the career).
#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "src/battle/BulletData.h"
#include "src/skills/magic/MagicSupport.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class EnemyEntity;

class MagicSkillHandle_3021 : public RangedActiveSkill {
public:
    static constexpr int HitSlots = 50;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    void CastSkill() override;

    int BulletNumber() const { return m_BulletNumber; }
    float DamageInterval() const { return m_DamageInterval; }
    int KillNumber() const { return m_KillNumber; }
    size_t QueryCapacity() const { return m_Query.Capacity(); }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> CastRoutine();
    IDamage* RandomEnemy();
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void _3022Rune(int skillId);
    void _3023Rune(int skillId);
    void _3059Rune(int skillId);
    void _3067Rune(int skillId);
    void _3206Rune(int skillId);

    EventHook<MagicSkillHandle_3021, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &MagicSkillHandle_3021::OnEnemyDie};
    int m_BulletNumber = 1;
    float m_DamageInterval = 0.5f;
    std::vector<DamageRef> m_Enemies;  // by show: a pooled enemy shown again is another enemy
    AllEnemiesQuery m_Query;
    std::vector<IDamage*> m_ModeEnemies;  // reused: the mode's enemies when none is in range
    int m_3023MaxFloor = 0;
    float m_3023Value = 0.0f;
    const DRSkill* m_3067Skill = nullptr;
    float m_3067Damage = 0.0f;
    int m_KillNumber = 0;
    std::array<IDamage*, HitSlots> m_Hits{};
    const Platform::Vector2 m_3067Size{12.0f, 7.0f};
};

class MagicSkillHandle_3024 : public RangedActiveSkill {
public:
    static constexpr int BatchSize = 10;
    static constexpr const char* MarkEffect = "Anim_Skill_3024_Buff";

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool SkillReady() override { return false; }
    void SkillUpdate(float deltaTime) override;
    void OnHitEnemy(IDamage* hurt, DamageData* data) override;

    int Floor() const { return m_Floor; }
    int MaxFloor() const { return m_MaxFloor; }
    size_t Queued() const { return m_Explosions.size(); }
    size_t OnCooldown() const { return m_EnemiesCD.size(); }
    int CountedFloors() const { return m_3208Number; }
    bool IsWaiting() const { return m_IsWaiting; }
    int Batches() const { return m_Batches; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> BatchRoutine();
    void _3025Rune(int skillId);
    void _3026Rune(int skillId);
    void _3065Rune(int skillId);
    void _3057Rune(int skillId);
    void _3079Rune(int skillId);
    void _3208Rune(int skillId);

    int m_Floor = 1;
    int m_MaxFloor = 1;
    std::deque<DamageRef> m_Explosions;
    // Serial id and seconds left of each enemy on mark cooldown: pooled enemies come back as others.
    std::vector<std::pair<int, float>> m_EnemiesCD;
    bool m_IsWaiting = false;
    int m_ExplosionNumber = BatchSize;
    int m_Batches = 0;  // batches started since creation
    const DRBullet* m_BulletConfig = nullptr;
    float m_3026Damage = 0.0f;
    float m_3208DamageAdd = 0.0f;
    float m_3208MaxDamage = 0.0f;
    int m_3208Number = 0;
};

}  // namespace GameLogic

/*
 * Each handle holds two kinds of state. Rune results and base counts are rewritten by ResetValues
 * and Refresh, and the routines read them while they run. Progress counters belong to the casts
 * themselves: some start over with each cast, others, such as m_3212Number and m_ExplosionNumber,
 * carry on into the next. The public getters only expose this state.
 */
#pragma once
// Two magic actives that deal their damage in a timed sequence: chained area strikes on one enemy
// after another (3007), and volleys of bolts at the current target (3011).
#include <array>
#include <vector>

#include "src/battle/BulletData.h"
#include "src/skills/magic/MagicSupport.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

class EnemyEntity;

class MagicSkillHandle_3007 : public RangedActiveSkill {
public:
    // Size of the shared query buffer, so one strike or blast reaches at most 50 units.
    static constexpr int HitSlots = 50;
    static constexpr int StrikeDelayMs = 200;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;

    int BulletNumber() const { return m_BulletNumber; }
    float StruckCount() const { return m_3212Number; }
    int ExplosionNumber() const { return m_ExplosionNumber; }
    bool Casting() const { return m_Casting; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    // A target of the running cast: where it was last seen, for when it is no longer shown.
    struct Target {
        // Get() is asked again before each strike; when it yields null, LastPosition is struck
        // instead.
        DamageRef Unit;
        Platform::Vector2 LastPosition;
    };
    Platform::Task<> CastRoutine();
    void Strike(Platform::Vector2 p);
    void FireBlast();
    void _3008Rune(int skillId);
    void _3009Rune(int skillId);
    void _3010Rune(int skillId);
    void _3058Rune(int skillId);
    void _3212Rune(int skillId);

    int m_BulletNumber = 1;
    std::vector<Target> m_Enemies;
    bool m_Casting = false;
    std::array<IDamage*, HitSlots> m_Colliders{};
    const Platform::Vector2 m_Size{7.0f, 5.5f};
    const Platform::Vector2 m_Offset{0.0f, 1.5f};
    const Platform::Vector2 m_3058Size{13.0f, 8.0f};
    // Null while the rune is not held; Strike uses that as its test.
    const DRSkill* m_3008Skill = nullptr;
    int m_3008Level = 0;
    // A whole factor such as 1.5, unlike the 3212 fields, which are fractions added to 1; 0 means
    // no rune.
    float m_3009DamageAdd = 0.0f;
    const DRSkill* m_3058Skill = nullptr;
    float m_3058DamageAdd = 0.0f;
    float m_3212DamageAdd = 0.0f;
    float m_3212MaxDamage = 0.0f;
    // Enemies struck so far, over all casts until Clear.
    float m_3212Number = 0.0f;
    // Strikes saved up towards the next blast; FireBlast takes out SkillNumber at a time.
    int m_ExplosionNumber = 0;
};

class MagicSkillHandle_3011 : public RangedActiveSkill {
public:
    static constexpr int VolleyDelayMs = 80;

    void InitSkill(Platform::EntityLogic* owner, int skillId, int level) override;
    void Clear() override;
    bool SkillReady() override;
    void CastSkill() override;
    void SkillUpdate(float deltaTime) override;

    int BulletNumber() const { return m_BulletNumber; }
    int LeftBulletNumber() const { return m_LeftBulletNumber; }
    int AttackNumber() const { return m_AttackNumber; }
    bool IsShooting() const { return m_IsShooting; }

protected:
    void Refresh() override;
    void ResetValues() override;

private:
    Platform::Task<> VolleyRoutine();
    void OnEnemyDie(EnemyEntity* enemy, int skillId, int killerId);
    void _3012Rune(int skillId);
    void _3013Rune(int skillId);
    void _3014Rune(int skillId);
    void _3056Rune(int skillId);
    void _3204Rune(int skillId);

    // Switched on in InitSkill and off in Clear, so deaths reach the handle only between the two.
    EventHook<MagicSkillHandle_3011, EnemyEntity*, int, int> m_DieHook{
        Constant::GameEvent::OnEnemyDieEventId, this, &MagicSkillHandle_3011::OnEnemyDie};
    int m_BulletNumber = 1;
    // Volleys still to fire: loaded by CastSkill, raised by OnEnemyDie, spent by VolleyRoutine.
    int m_LeftBulletNumber = 0;
    // Bolts side by side in one volley.
    int m_AttackNumber = 1;
    bool m_Penetration = false;
    int m_MaxAddBulletNumber = 0;
    int m_AddBulletNumber = 0;
    bool m_IsShooting = false;
    float m_3204DamageAdd = 0.0f;
    // Volleys fired in this cast, the multiplier for m_3204DamageAdd.
    int m_3204Number = 0;
};

}  // namespace GameLogic

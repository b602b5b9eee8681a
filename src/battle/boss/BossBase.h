#pragma once
// The base of every boss: an enemy that is marked as a boss, lists itself in the mode's enemies when
// shown, ignores knock-back, slows what its marked projectiles hit, credits its loot straight into
// the role's backpack, and wins a classical level when it dies.
//
// The shared boss pattern lives here too: three phases by health ratio (phase 2 below 65 %, phase 3
// below 33 %, rising only and at most one step per hit), the hit rule that reports the health ratio
// on OnBossHealthChangeEventId (0 at death), and the clip-loading routine. A concrete boss adds its
// clips, its two skills with their per-phase cooldown tables, its movement and its phase-3 change.
//
// The per-frame skill routine is shared too: the enemy update, the boss's countdowns, its move
// rule, then (while its target lives, the game runs and no volley is being shown) its skills.
//
// BossBase subscribes OnHitEnemy to OnHitEventId for the whole time the boss is shown (concrete
// bosses do not subscribe it again). Anything that may outlive its battle checks that a game runs.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/core/LargeNumber.h"
#include "platform/tasks/Task.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IBossEnemy.h"

namespace GameLogic {

class BulletData;
class DRBullet;

class BossBase : public EnemyEntity, public IBossEnemy {
public:
    static constexpr int LoadedSoundId = 1025;
    static constexpr int PhaseSoundId = 1024;
    static constexpr float PhaseSoundPitch = 2.0f;
    static constexpr int DeadSoundId = 1022;
    static constexpr float DeadSoundPitch = 1.2f;
    static constexpr int HitEffectEntityId = 2001;
    static constexpr float PhaseTwoRadio = 0.65f;
    static constexpr float PhaseThreeRadio = 0.33f;

    BossBase() = default;
    ~BossBase() override;
    BossBase(const BossBase&) = delete;
    BossBase& operator=(const BossBase&) = delete;

    static constexpr float MoveSpeed = 8.0f;
    static constexpr float BossBulletDuration = 2.0f;

    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
    // The skill routine: enemy update, CountDownSkills, the move rule, then UseSkills.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    float EnemyMoveSpeed() const override { return MoveSpeed; }
    // The bosses' phase readouts, for the screens and tests.
    // The prefix (announce, buff damage-up, level damage factor), then the boss hit rule; the record
    // is released once on every path.
    void DoDamage(DamageData* data) override;
    void DoRepel(Platform::Vector2 repel) override;
    // Reports the ratio 0, dies as an enemy with killer id 0, and in the classical mode wins.
    void Dead(bool isKill, int skillId, int killerId) override;
    // Slows, for 1 s, what a hit of this boss marked with the boss's entity id as skill id struck.
    virtual void OnHitEnemy(IDamage* hurt, DamageData* data);

    int Phase() const { return m_Phase; }
    float LastRadio() const { return m_LastRadio; }
    int GameQuality() const { return m_GameQuality; }
    bool IsBulletWaiting() const { return m_IsBulletWaiting; }
    const BuffValues& LowMoveSpeedBuff() const { return m_LowMoveSpeedBuff; }

protected:
    void InitSkill() override;
    void DoDrop() override;
    // The clip routine: colliders off, the clips loaded on later frames, colliders on, Idle, active,
    // sound 1025. No state-change event: the boss listed itself at show.
    void LoadAnimAssets() override;
    bool CanAttack(float dis) override;

    // Whether the boss strikes with the row's own "Attack" clip (loaded after Idle, Walk and Die).
    virtual bool HasAttackClip() const { return false; }
    // Extra clips of a concrete boss, by full asset name, loaded after the row's clips.
    virtual std::vector<std::string> BossClipNames() const { return {}; }
    // Receives each extra clip (null when it is missing) in the order of BossClipNames.
    virtual void OnBossClipLoaded(size_t /*index*/, Platform::AnimationClipPtr /*clip*/) {}
    // Whether a hit that the rule ignores (no damage, dead boss, game over, dead player) floats
    // "MISS" over the boss.
    virtual bool FloatsMiss() const { return false; }
    // Called once when a hit moves the boss into phase 3.
    virtual void OnPhaseThree() {}

    // The skill routine's steps: count the skill countdowns down, say whether the boss may move now,
    // and try the skills (only while the target lives, the game runs and no volley is shown).
    virtual void CountDownSkills(float /*dt*/) {}
    virtual bool MoveRule() const { return m_AttackCD < 0.0f; }
    virtual void UseSkills(IDamage& /*target*/) {}

    // The boss's strike cooldown: the row's AttackCd shortened by 0.25 s per phase above the first.
    float PhaseAttackCd() const;
    // The current phase's entry of a per-phase table.
    float PhaseValue(const std::array<float, 3>& table) const {
        return table[static_cast<size_t>(std::clamp(m_Phase, 1, 3) - 1)];
    }
    // The cooldown factor of the harder dungeons: max(6 - quality, 1).
    float QualityFactor() const { return static_cast<float>(std::max(6 - m_GameQuality, 1)); }
    // Attack x factor x quality x phase, the damage of a scaled boss skill.
    Platform::LargeNumber SkillDamage(float factor);
    float Attack() { return GetPropertyState(PropertyType::Attack); }
    // The projectile row of a skill; null (logged) when the table lacks it, which ends only that skill.
    const DRBullet* SkillBullet(int id) const;
    // Shows a projectile record through its row's template and controller; the show completes with
    // the projectile (awaited by volleys, forgotten by single shots).
    static Platform::Task<> ShowBullet(const DRBullet& row, BulletData* record);
    static void FireBullet(const DRBullet& row, BulletData* record, const char* what);
    // The walk toward the target: Walk, turned to it, velocity capped at 8 x (1 + MoveSpeed %).
    Platform::Vector2 WalkToTarget(IDamage& target);
    // The movement of the melee bosses: nothing while the game is over, the target is dead or the
    // boss strikes; turned to the target while it may not move; a walk while out of range.
    Platform::Vector2 ChaseMove(float dis);
    // Stands where it is (within its attack range) unless none of its hits has landed for
    // StandOffSeconds: then it closes in to CloseInRange, so that a boss whose shots and strikes
    // miss from where it stands does not stand there shooting until the clock runs out.
    static constexpr float StandOffSeconds = 5.0f;
    static constexpr float CloseInRange = 1.0f;  // a squared distance, as the attack range
    bool Stands(float dis) const { return dis <= m_AttackRange && (m_SinceLanded < StandOffSeconds || dis <= CloseInRange); }
    // A strike with the row's Attack clip: hit at half its length, the end at its length, sound.
    void StrikeWithClip(int soundId);
    // Sets the strike's hit (hitFactor of its length) and end, the attacking state and the phase's
    // cooldown; a strike without a clip hits and ends at once.
    void StartStrikeTimes(float hitFactor, float length);
    // Plane geometry of the skills.
    static Platform::Vector2 Planar(const Platform::Transform* transform);
    static Platform::Vector2 Turned(Platform::Vector2 v, float degrees);
    static Platform::Vector2 OnUnitCircle();
    // The centre of a boss's strike circle: two units ahead of it, lifted by height.
    Platform::Vector2 StrikeCenter(float height) const {
        return Position2D() + Platform::Vector2(m_FaceRight ? 2.0f : -2.0f, height);
    }
    // The phase-3 bonus of a boss: a property added to its own (onto a value already there) and a
    // marker clip shown on it.
    void AddPhaseBonus(PropertyType property, float value, const std::string& markerClip);

    bool m_IsBulletWaiting = false;
    BuffValues m_LowMoveSpeedBuff;
    int m_GameQuality = 0;
    float m_LastRadio = 1.0f;
    int m_Phase = 1;

private:
    void ApplyBossHit(DamageData& hit);
    void ShowHitEffect();
    void JoinEnemies();
    Platform::Task<> LoadClips(Platform::ShowToken token);

    bool m_HitSubscribed = false;
    float m_SinceLanded = 0.0f;  // seconds since one of its hits last did damage
};

}  // namespace GameLogic

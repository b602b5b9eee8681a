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
// BossBase subscribes OnHitEnemy to OnHitEventId for the whole time the boss is shown (concrete
// bosses do not subscribe it again). Anything that may outlive its battle checks that a game runs.
#include <array>
#include <string>
#include <vector>

#include "platform/tasks/Task.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/interfaces/IBossEnemy.h"

namespace GameLogic {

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

    void OnShow(Platform::ShowRecord* userData) override;
    void OnHide(bool isShutdown, Platform::ShowRecord* userData) override;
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

    // Extra clips of a concrete boss, by full asset name, loaded after Idle, Walk and Die.
    virtual std::vector<std::string> BossClipNames() const { return {}; }
    // Receives each extra clip (null when it is missing) in the order of BossClipNames.
    virtual void OnBossClipLoaded(size_t /*index*/, Platform::AnimationClipPtr /*clip*/) {}
    // A hit that the rule ignores (no damage, dead boss, game over, dead player).
    virtual void OnIgnoredHit(DamageData& /*data*/) {}
    // Called once when a hit moves the boss into phase 3.
    virtual void OnPhaseThree() {}

    // The boss's strike cooldown: the row's AttackCd shortened by 0.25 s per phase above the first.
    float PhaseAttackCd() const;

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
};

}  // namespace GameLogic

#pragma once
// The skeleton boss: melee strikes in phases 1 and 2, a ring of wind projectiles around its target
// on a per-phase cooldown, a laser from dungeon quality 3 on (phases 2 and 3), and in phase 3 (from
// quality 2) a dash that replaces its strikes and starts from about 8.4 units away.
//
// Its skill routine runs every frame after the enemy update; a wind ring shows its projectiles one
// after another and stops early when the volley flag is cleared (the boss hidden).
#include <array>

#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Vector3.h"
#include "src/battle/boss/BossBase.h"

namespace GameLogic {

class BossEnemy : public BossBase {
public:
    static constexpr float ChargeSpeedMul = 1.3f;
    static constexpr std::array<float, 3> WindCDTimes = {4.0f, 3.0f, 2.0f};
    static constexpr std::array<float, 3> LaserRayCDTimes = {0.5f, 0.5f, 0.2f};
    static constexpr int WindBulletId = 1012;
    static constexpr int LaserBulletId = 1013;
    static constexpr int StrikeSoundId = 1021;
    static constexpr float DashDuration = 1.5f;
    static constexpr float DashRadius = 1.5f;
    // Squared distance between the two aim points within which the laser is fired.
    static constexpr float LaserRange = 90.0f;
    // Squared attack range of phase 3 (from quality 2), so that the dash starts from afar.
    static constexpr float DashAttackRange = 70.0f;
    static constexpr float WindRingRadius = 6.0f;
    static constexpr float LaserSpread = 4.0f;

    void OnShow(Platform::ShowRecord* userData) override;

    float WindCDTime() const { return m_WindCDTime; }
    float LaserRayCDTime() const { return m_LaserRayCDTime; }
    bool ChargeDamage() const { return m_ChargeDamage; }
    Platform::Vector2 ChargeDir() const { return m_ChargeDir; }

protected:
    void InitSkill() override;
    std::vector<std::string> BossClipNames() const override;
    void OnBossClipLoaded(size_t index, Platform::AnimationClipPtr clip) override;
    void OnPhaseThree() override;
    void CountDownSkills(float dt) override;
    bool MoveRule() const override;
    void UseSkills(IDamage& target) override;
    Platform::Vector2 EnemyMove(float dis) override;
    void StartAttack() override;
    void DelayDoAttack() override;

private:
    bool Dashes() const { return m_Phase == 3 && m_GameQuality > 1; }
    Platform::Vector2 Dash();
    void TryLaser(IDamage& target);
    Platform::Task<> WindRing(Platform::ShowToken token, int count, Platform::LargeNumber damage);
    float PlayStrike(const Platform::AnimationClipPtr& clip);

    Platform::AnimationClipPtr m_Attack_1_Clip;
    Platform::AnimationClipPtr m_Attack_2_Clip;
    Platform::AnimationClipPtr m_Dash_Clip;
    float m_LaserRayCDTime = 0.0f;
    float m_WindCDTime = 1.5f;
    bool m_ChargeDamage = false;
    std::vector<Platform::RaycastHit2D> m_RayHits;
    Platform::Vector3 m_LastPos;
    Platform::Vector2 m_ChargeDir;
};

}  // namespace GameLogic

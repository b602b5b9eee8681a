#pragma once
// The tentacle boss: a caster that never strikes in melee. From phase 2 in dungeons of quality 3 and
// more it rings itself with twelve lightning rays (standing still for a second around each ring),
// and in every phase it sweeps a fan of eighteen projectiles once around itself, in a random sense.
// Its phase 3 (from quality 2) adds 40 damage reduction.
//
// The ring and the fan are shown one element after another from the skill routine and stop before
// the next element once the boss has died or is hidden; the volley flag keeps new skills from
// starting while the ring is drawn.
#include <array>
#include <vector>

#include "platform/engine/physics/Physics.h"
#include "src/battle/boss/BossBase.h"

namespace GameLogic {

class TentacleBoss : public BossBase {
public:
    static constexpr std::array<float, 3> ShootCDTimes = {3.0f, 2.0f, 1.5f};
    static constexpr std::array<float, 3> LightCDTimes = {2.0f, 2.0f, 2.0f};
    static constexpr int FanBulletId = 1018;
    static constexpr int RingSoundId = 1027;
    static constexpr int RayCount = 12;
    static constexpr int FanCount = 18;
    static constexpr int RayHitBufferSize = 10;
    static constexpr const char* LightingClip = "Anim_TentacleBoss_Lighting";
    static constexpr const char* PhaseThreeClip = "Anim_Skill_5045";

    void OnInit(Platform::ShowRecord* userData) override;
    void OnShow(Platform::ShowRecord* userData) override;

    float LightingCDTime() const { return m_LightingCDTime; }
    float ShootCDTime() const { return m_ShootCDTime; }
    float MoveDelay() const { return m_MoveDelay; }

    // The fan's turn of projectile a (0..17) from the aim, in degrees before the side's sign.
    static float FanAngle(int a) { return a == 1 ? 30.0f : 20.0f * static_cast<float>(a); }

protected:
    bool HasAttackClip() const override { return true; }
    void OnPhaseThree() override;
    void CountDownSkills(float dt) override;
    void UseSkills(IDamage& target) override;
    Platform::Vector2 EnemyMove(float dis) override;
    bool CanAttack(float /*dis*/) override { return false; }
    void StartAttack() override {}
    void DelayDoAttack() override {}

private:
    bool RingReady() const { return m_GameQuality > 2 && m_LightingCDTime < 0.0f && m_Phase > 1; }
    Platform::Task<> SkillRoutine(Platform::ShowToken token);
    void StrikeRay(int index, const Platform::LargeNumber& damage);

    float m_LightingCDTime = 0.0f;
    float m_ShootCDTime = 1.0f;
    float m_MoveDelay = 0.0f;
    std::vector<Platform::RaycastHit2D> m_Hits;
};

}  // namespace GameLogic

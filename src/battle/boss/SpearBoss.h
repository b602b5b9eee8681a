#pragma once
// The spear boss: strikes with its spear at close range, throws fans of three spears (a ring of
// twelve in phase 3 of the dungeons above quality 3) and, from phase 2 in dungeons of quality 3 and
// more, calls earth strikes under its target that slow it. In phase 3 its hits may be critical
// (70 %, three times the damage). Hits it ignores float "MISS".
#include <array>

#include "src/battle/boss/BossBase.h"

namespace GameLogic {

class SpearBoss : public BossBase {
public:
    static constexpr std::array<float, 3> SpearCDTimes = {3.0f, 2.5f, 2.0f};
    static constexpr std::array<float, 3> EarthCDTimes = {0.5f, 0.3f, 0.25f};
    static constexpr int SpearBulletId = 1019;
    static constexpr int EarthBulletId = 1020;
    static constexpr int StrikeSoundId = 1030;
    static constexpr float EarthSpread = 2.0f;
    static constexpr int RingCount = 12;
    static constexpr float RingRadius = 2.0f;

    void OnShow(Platform::ShowRecord* userData) override;

    float EarthCDTime() const { return m_EarthCDTime; }
    float SpearCDTime() const { return m_SpearCDTime; }
    // Whether the next volley is the ring of twelve rather than the fan of three.
    bool ThrowsRing() const { return m_GameQuality > 3 && m_Phase == 3; }

protected:
    bool HasAttackClip() const override { return true; }
    bool FloatsMiss() const override { return true; }
    void OnPhaseThree() override;
    void CountDownSkills(float dt) override;
    void UseSkills(IDamage& target) override;
    Platform::Vector2 EnemyMove(float dis) override { return ChaseMove(dis); }
    void StartAttack() override { StrikeWithClip(StrikeSoundId); }
    void DelayDoAttack() override;

private:
    Platform::Task<> SpearVolley(Platform::ShowToken token, bool ring, Platform::LargeNumber damage);

    float m_EarthCDTime = 0.0f;
    float m_SpearCDTime = 1.5f;
};

}  // namespace GameLogic

#pragma once
// The warrior-man boss: a melee fighter that throws volleys of flying swords across its target,
// alternating horizontal and vertical, and from phase 2 in dungeons of quality 3 and more calls
// lightning strikes near it that slow. In phase 3 (from quality 2) it dodges 30 % of hits, throws no
// swords and leaves a ground strike under the first target in reach instead of striking it.
// Hits it ignores float "MISS".
#include <array>

#include "src/battle/boss/BossBase.h"

namespace GameLogic {

class WarriorManBoss : public BossBase {
public:
    static constexpr std::array<float, 3> FlySwordCDTimes = {4.0f, 3.0f, 2.0f};
    static constexpr std::array<float, 3> LightCDTimes = {0.5f, 0.3f, 0.25f};
    static constexpr int FlySwordBulletId = 1015;
    static constexpr int LightningBulletId = 1016;
    static constexpr int GroundStrikeBulletId = 1017;
    static constexpr int StrikeSoundId = 1030;
    static constexpr float LightningSpread = 2.5f;
    static constexpr float SwordDistance = 10.0f;
    static constexpr int SwordPauseMs = 500;
    static constexpr const char* PhaseThreeClip = "Anim_BossSkillBuff_Defence";

    void OnShow(Platform::ShowRecord* userData) override;

    float LightingCDTime() const { return m_LightingCDTime; }
    float FlySwordCDTime() const { return m_FlySwordCDTime; }
    bool IsHori() const { return m_IsHori; }

protected:
    bool HasAttackClip() const override { return true; }
    bool FloatsMiss() const override { return true; }
    void OnPhaseThree() override;
    void CountDownSkills(float dt) override;
    void UseSkills(IDamage& target) override;
    Platform::Vector2 EnemyMove(float dis) override;
    void StartAttack() override;
    void DelayDoAttack() override;

private:
    bool Phase3Strikes() const { return m_Phase == 3 && m_GameQuality > 1; }
    Platform::Task<> SwordVolley(Platform::ShowToken token, int count, bool hori, Platform::LargeNumber damage);

    float m_LightingCDTime = 0.0f;
    float m_FlySwordCDTime = 1.5f;
    bool m_IsHori = false;
};

}  // namespace GameLogic

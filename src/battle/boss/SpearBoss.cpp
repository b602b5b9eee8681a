/*
 * Drives a boss with two ranged skills on separate cooldowns and a melee hit. UseSkills creates
 * the earth strike at once, while spears come from a coroutine that shows them one by one and
 * checks before each that the boss is still in the same life and not dead. Phase 3 raises the
 * critical properties and, at high quality, turns the fan into a ring.
 */
#include "src/battle/boss/SpearBoss.h"

#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "src/battle/BulletData.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

namespace {
// Degrees from the aim, one entry per spear; the array's size is also the fan's spear count.
constexpr std::array<float, 3> FanTurns = {-10.0f, 0.0f, 10.0f};
}  // namespace

void SpearBoss::OnShow(Platform::ShowRecord* userData) {
    BossBase::OnShow(userData);
    m_SpearCDTime = 1.5f;
    m_IsBulletWaiting = false;
}

void SpearBoss::OnPhaseThree() {
    // Added to the current values, so running this twice in one life would stack the bonus.
    m_PropertyDatas[PropertyType::Critical] += 70.0f;
    m_PropertyDatas[PropertyType::CriticalDamage] += 100.0f;
}

void SpearBoss::CountDownSkills(float dt) {
    m_EarthCDTime -= dt;
    m_SpearCDTime -= dt;
}

void SpearBoss::UseSkills(IDamage& target) {
    if (m_GameQuality >= 3 && m_EarthCDTime < 0.0f && m_Phase >= 2) {
        // Renewed before the row lookup, so a missing row is not looked up again every frame.
        m_EarthCDTime = QualityFactor() * PhaseValue(EarthCDTimes);
        if (const DRBullet* row = SkillBullet(EarthBulletId)) {
            // The boss's entity id as skill id: its hit slows.
            BulletData* record = BulletData::Create(*row, Planar(target.Trans()) + OnUnitCircle() * EarthSpread,
                                                    SkillDamage(0.17f), Platform::Vector2(1.0f, 0.0f),
                                                    Constant::Layer::RoleLayerMask, this, &target,
                                                    PropertyType::RangeDamage, BossBulletDuration, Id(), false);
            FireBullet(*row, record, "SpearBoss.Earth");
        }
    }
    if (m_SpearCDTime < 0.0f) {
        m_SpearCDTime = PhaseValue(SpearCDTimes);
        // The pattern is chosen here and passed by value; a phase change during the volley doesn't
        // switch it from fan to ring.
        Platform::Forget(SpearVolley(Token(), ThrowsRing(), SkillDamage(0.2f)), "SpearBoss.Spears");
    }
}

Platform::Task<> SpearBoss::SpearVolley(Platform::ShowToken token, bool ring, Platform::LargeNumber damage) {
    const DRBullet* row = SkillBullet(SpearBulletId);
    if (row == nullptr) co_return;
    const int count = ring ? RingCount : static_cast<int>(FanTurns.size());
    for (int i = 0; i < count; ++i) {
        if (!token.IsAlive() || m_IsDead) co_return;
        IDamage* target = m_PlayerTarget;
        if (target == nullptr) co_return;
        // Both points are read again for each spear, so later spears follow the movement of boss
        // and target.
        const Platform::Vector2 from = Planar(Crosshair());
        const Platform::Vector2 aim = Planar(target->Crosshair());
        Platform::Vector2 start = from;
        Platform::Vector2 dir;
        float duration = 1.5f;
        // Ring spears start 30 degrees apart, 12 * 30 = 360, and converge on the target. For i = 3
        // the start lies 2 units straight above the boss's aim point. Fan spears all leave from
        // that point and differ in direction alone.
        if (ring) {
            // The right vector turned counter-clockwise; the spear flies at the target from there.
            start = from + Turned(Platform::Vector2(1.0f, 0.0f), 30.0f * static_cast<float>(i)) * RingRadius;
            dir = aim - start;
            duration = 2.0f;
        } else {
            dir = Turned(aim - from, FanTurns[static_cast<size_t>(i)]);
        }
        RangeBulletData* record = RangeBulletData::CreateRangeBullet(
            *row, start, damage, dir, Constant::Layer::RoleLayerMask, this, target, PropertyType::RemoteDamage, duration, -1);
        co_await ShowBullet(*row, record);
    }
}

void SpearBoss::DelayDoAttack() {
    if (m_Data == nullptr) return;
    // For an attack of 100 at quality 3 the strike deals 100 * 0.2 * 3 = 60.
    StrikeAround(StrikeCenter(1.0f), false, Platform::LargeNumber(static_cast<double>(Attack() * 0.2f * static_cast<float>(m_GameQuality))));
}

}  // namespace GameLogic

/*
 * Gives a boss flying swords that cross its target, lightning near the target, and a melee strike
 * that in one mode becomes a ground projectile. UseSkills renews the cooldowns and starts both
 * skills; the swords run in a coroutine that rechecks boss and target before each one. Swords stop
 * in phase 3 above quality 1.
 */
#include "src/battle/boss/WarriorManBoss.h"

#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Animation.h"
#include "platform/engine/scene/Transform.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/interfaces/IGame.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"

namespace GameLogic {


void WarriorManBoss::OnShow(Platform::ShowRecord* userData) {
    BossBase::OnShow(userData);
    m_FlySwordCDTime = 1.5f;
    m_IsBulletWaiting = false;
}

void WarriorManBoss::OnPhaseThree() {
    // At quality 1 phase 3 brings no dodge bonus, and the swords go on as well.
    if (m_GameQuality > 1) AddPhaseBonus(PropertyType::Dodge, 30.0f, PhaseThreeClip);
}

void WarriorManBoss::CountDownSkills(float dt) {
    m_LightingCDTime -= dt;
    m_FlySwordCDTime -= dt;
}

void WarriorManBoss::UseSkills(IDamage& target) {
    if (m_GameQuality > 2 && m_LightingCDTime < 0.0f && m_Phase > 1) {
        // Renewed whether or not the bullet row exists, so a missing row costs one lookup per
        // cooldown.
        m_LightingCDTime = QualityFactor() * PhaseValue(LightCDTimes);
        if (const DRBullet* row = SkillBullet(LightningBulletId)) {
            // The boss's entity id as skill id: its hits slow.
            BulletData* record = BulletData::Create(*row, Planar(target.Trans()) + OnUnitCircle() * LightningSpread,
                                                    SkillDamage(0.15f), Platform::Vector2(1.0f, 0.0f),
                                                    Constant::Layer::RoleLayerMask, this, &target,
                                                    PropertyType::RangeDamage, BossBulletDuration, Id(), false);
            FireBullet(*row, record, "WarriorManBoss.Lightning");
        }
    }
    if (m_FlySwordCDTime < 0.0f && (m_Phase < 3 || m_GameQuality <= 1)) {
        m_FlySwordCDTime = PhaseValue(FlySwordCDTimes);
        // Flipped once per volley, so horizontal and vertical volleys alternate. The value is
        // passed along, and a volley still running keeps its own axis. The count is 2 in phase 1,
        // 3 in phase 2 and 4 in phase 3.
        m_IsHori = !m_IsHori;
        Platform::Forget(SwordVolley(Token(), m_Phase + 1, m_IsHori, SkillDamage(0.16f)), "WarriorManBoss.Swords");
    }
}

Platform::Task<> WarriorManBoss::SwordVolley(Platform::ShowToken token, int count, bool hori,
                                             Platform::LargeNumber damage) {
    const DRBullet* row = SkillBullet(FlySwordBulletId);
    if (row == nullptr) co_return;
    for (int i = 0; i < count; ++i) {
        if (!token.IsAlive() || m_IsDead) co_return;
        // Read again after each pause, so every sword is placed around where the target is now.
        IDamage* target = m_PlayerTarget;
        if (target == nullptr || target->IsDead()) co_return;
        // The side is drawn per sword; the axis stays the same for the whole volley.
        const float sign = Platform::Random::Value() >= 0.5f ? 1.0f : -1.0f;
        const Platform::Vector2 d = hori ? Platform::Vector2(sign, 0.0f) : Platform::Vector2(0.0f, sign);
        // The sword starts behind the target as seen along its flight: for d = (1, 0) it appears
        // SwordDistance to the left and flies right, through the target's position at launch.
        RangeBulletData* record = RangeBulletData::CreateRangeBullet(
            *row, Planar(target->Trans()) - d * SwordDistance, damage, d, Constant::Layer::RoleLayerMask, this, target,
            PropertyType::MeleeDamage, BossBulletDuration, -1);
        // Not awaited, so the pace comes from the fixed delay and not from how long the projectile
        // takes to show.
        FireBullet(*row, record, "WarriorManBoss.Sword");
        co_await Platform::Delay(SwordPauseMs);
    }
}

Platform::Vector2 WarriorManBoss::EnemyMove(float dis) { return ChaseMove(dis); }

void WarriorManBoss::StartAttack() { StrikeWithClip(StrikeSoundId); }

void WarriorManBoss::DelayDoAttack() {
    if (m_Data == nullptr) return;
    const Platform::Vector2 center = StrikeCenter(1.0f);
    if (!Phase3Strikes()) {
        // The ordinary strike deals the plain attack value, with no quality factor.
        StrikeAround(center, false, Platform::LargeNumber(static_cast<double>(Attack())));
        return;
    }
    // Used only to find out whether something is in reach; the damage itself is carried by the
    // projectile created below.
    const int count = Platform::PhysicsWorld::Instance().OverlapCircle(center, m_Data->Config()->Range, m_HitColliders,
                                                                       Constant::Layer::RoleLayerMask);
    for (int i = 0; i < count; ++i) {
        IDamage* first = BulletEntityBase::DamageOf(m_HitColliders[static_cast<size_t>(i)]);
        // Colliders that belong to nothing damageable are passed over. If no other is found, the
        // strike has no effect.
        if (first == nullptr) continue;
        if (const DRBullet* row = SkillBullet(GroundStrikeBulletId)) {
            // For an attack of 100 at quality 4 this gives 100 * 0.5 * 4 = 200.
            Platform::LargeNumber damage(static_cast<double>(Attack() * 0.5f * static_cast<float>(m_GameQuality)));
            // Placed at the first one found in the circle, which need not be m_PlayerTarget, the
            // target the projectile is given.
            BulletData* record = BulletData::Create(*row, Planar(first->Trans()), damage, Platform::Vector2(1.0f, 0.0f),
                                                    Constant::Layer::RoleLayerMask, this, m_PlayerTarget,
                                                    PropertyType::MeleeDamage, BossBulletDuration, -1, false);
            FireBullet(*row, record, "WarriorManBoss.GroundStrike");
        }
        // Leaves after the first damageable collider, with or without a bullet row, so one strike
        // makes at most one projectile however many stand in the circle.
        return;
    }
}

}  // namespace GameLogic

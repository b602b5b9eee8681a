/*
 * Runs a caster whose ring of rays and fan of projectiles share one coroutine, the ring first and
 * the fan after it if its cooldown is due. UseSkills starts that routine and also sets the delay
 * that makes EnemyMove stand still. Rays hit at once through a physics query and the awaited
 * effect is just their picture, whereas the fan consists of real projectiles. After each wait the
 * routine checks that the boss is still alive and in the same life.
 */
#include "src/battle/boss/TentacleBoss.h"

#include <cmath>
#include <numbers>

#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/tasks/Task.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/interfaces/IGame.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {


void TentacleBoss::OnInit(Platform::ShowRecord* userData) {
    BossBase::OnInit(userData);
    m_Hits.assign(RayHitBufferSize, Platform::RaycastHit2D{});
}

void TentacleBoss::OnShow(Platform::ShowRecord* userData) {
    BossBase::OnShow(userData);
    m_ShootCDTime = 1.0f;
    m_MoveDelay = 0.0f;
    m_IsBulletWaiting = false;
}

void TentacleBoss::OnPhaseThree() {
    if (m_GameQuality > 1) AddPhaseBonus(PropertyType::DamageReduce, 40.0f, PhaseThreeClip);
}

void TentacleBoss::CountDownSkills(float dt) {
    m_MoveDelay -= dt;
    m_LightingCDTime -= dt;
    m_ShootCDTime -= dt;
}

void TentacleBoss::UseSkills(IDamage& /*target*/) {
    // It stands still for a second around each ring.
    if (m_MoveDelay < 0.0f && m_LightingCDTime > 0.0f && m_LightingCDTime < 0.5f) m_MoveDelay = 1.0f;
    if (!RingReady() && !(m_ShootCDTime < 0.0f)) return;
    Platform::Forget(SkillRoutine(Token()), "TentacleBoss.Skills");
}

Platform::Task<> TentacleBoss::SkillRoutine(Platform::ShowToken token) {
    // Capturing the token by reference is sound because it is a coroutine parameter and lives in
    // the same frame as the lambda.
    auto over = [&] { return !token.IsAlive() || m_IsDead; };
    if (RingReady()) {
        m_IsBulletWaiting = true;
        m_LightingCDTime = PhaseValue(LightCDTimes);
        const Platform::LargeNumber damage = SkillDamage(0.13f);
        SoundExtension::PlaySound(RingSoundId);
        for (int i = 0; i < RayCount; ++i) {
            StrikeRay(i, damage);
            // Checked before the effect too, since the damage just dealt may have ended the boss.
            if (over()) co_return;
            co_await VFXBuffEntityData::Create(Id(), LightingClip, true, Platform::Vector2(0.0f, 0.0f), true,
                                               Platform::Quaternion::Euler(0.0f, 0.0f, 30.0f * static_cast<float>(i)));
            if (over()) co_return;
        }
    }
    // The flag covers the ring alone and is down during the fan. A ring broken off above leaves it
    // set until OnShow clears it.
    m_IsBulletWaiting = false;
    // Tested again because the routine may have been started for the ring alone; a fan that came
    // due while the ring was drawn follows directly.
    if (!(m_ShootCDTime < 0.0f)) co_return;
    m_ShootCDTime = PhaseValue(ShootCDTimes) * (m_Phase == 3 ? QualityFactor() : 1.0f);
    const DRBullet* row = SkillBullet(FanBulletId);
    if (row == nullptr) co_return;
    IDamage* player = m_PlayerTarget;
    if (player == nullptr) co_return;
    // Taken once, so the fan keeps its centre line even if the player moves; the starting point is
    // read per projectile.
    const Platform::Vector2 aim = Planar(player->Crosshair()) - Planar(Crosshair());
    const Platform::LargeNumber damage = SkillDamage(0.3f);
    const float side = Platform::Random::Value() - 0.5f > 0.0f ? 1.0f : -1.0f;
    // Phases 1 and 2 add 100 ms between projectiles, phase 3 sends them without that pause.
    const bool pauses = m_Phase < 3;
    for (int a = 0; a < FanCount; ++a) {
        // With side -1, projectile 2 is turned by -40 degrees and the last one, 17, by -340.
        BulletData* record = BulletData::Create(*row, Planar(Crosshair()), damage, Turned(aim, FanAngle(a) * side),
                                                Constant::Layer::RoleLayerMask, this, player, PropertyType::RangeDamage,
                                                BossBulletDuration, -1, false);
        co_await ShowBullet(*row, record);
        if (over()) co_return;
        if (pauses) {
            co_await Platform::Delay(100);
            if (over()) co_return;
        }
    }
}

void TentacleBoss::StrikeRay(int index, const Platform::LargeNumber& damage) {
    const Platform::Vector2 direction = Turned(Platform::Vector2(6.0f, 0.0f), 30.0f * static_cast<float>(index));
    const int count = Platform::PhysicsWorld::Instance().Raycast(Planar(Crosshair()), direction, m_Hits);
    // The buffer is reused by any query a hit sets off, so the struck are taken first.
    std::array<IDamage*, RayHitBufferSize> struck{};
    size_t found = 0;
    // Bounded by the array as well as by the count, so a full buffer can't write past struck.
    for (int i = 0; i < count && found < struck.size(); ++i) {
        IDamage* hurt = BulletEntityBase::DamageOf(m_Hits[static_cast<size_t>(i)].Collider);
        // The ray starts inside the boss's own collider: it never strikes itself.
        if (hurt != nullptr && hurt != static_cast<IDamage*>(this)) struck[found++] = hurt;
    }
    const Platform::Vector3 at = CachedTransform().Position();
    for (size_t i = 0; i < found; ++i) {
        DamageData* hit = DamageData::Create(damage, this, struck[i], false, Platform::Vector2(at.X, at.Y), Id());
        hit->GetDamageType(PropertyType::LightningDamage, this, struck[i]);
        struck[i]->DoDamage(hit);
        // DoDamage can lead to the boss being hidden or killed, in which case the remaining
        // targets are spared.
        if (!IsShown() || m_IsDead) return;
    }
}

Platform::Vector2 TentacleBoss::EnemyMove(float dis) {
    if (m_MoveDelay > 0.0f) return {};  // standing for its ring: not even the clip changes
    return ChaseMove(dis);
}

}  // namespace GameLogic

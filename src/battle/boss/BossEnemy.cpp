/*
 * Runs a boss whose skills hang on two cooldowns: CountDownSkills lowers them and UseSkills starts
 * a laser or a wind ring once its own is below zero. The ring is a coroutine that outlives the
 * call, so it checks its show token and the volley flag before each projectile. StartAttack either
 * plays a strike or prepares a dash by storing direction, start position and a cleared hit flag.
 * EnemyMove then hands over to Dash for as long as the attack lasts, and Dash both moves the boss
 * and deals the contact damage.
 */
#include "src/battle/boss/BossEnemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/Transform.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

namespace {
Platform::Vector2 Flat(Platform::Vector3 p) { return {p.X, p.Y}; }

}  // namespace

void BossEnemy::OnShow(Platform::ShowRecord* userData) {
    BossBase::OnShow(userData);
    m_ChargeDamage = false;
    m_LastRadio = 1.0f;
    m_Phase = 1;
    m_WindCDTime = 1.5f;
    m_IsBulletWaiting = false;
}

void BossEnemy::InitSkill() {
    BossBase::InitSkill();
    // Dash indexes this buffer up to the count its cast returns, so it has to be sized before the
    // first dash.
    m_RayHits.assign(4, Platform::RaycastHit2D{});
}

std::vector<std::string> BossEnemy::BossClipNames() const {
    return {"Anim_SkeletonBoss_Attack_1", "Anim_SkeletonBoss_Attack_2", "Anim_SkeletonBoss_Dash"};
}

// The index is the position in BossClipNames; reordering the names there means reordering the
// cases here.
void BossEnemy::OnBossClipLoaded(size_t index, Platform::AnimationClipPtr clip) {
    if (index == 0) m_Attack_1_Clip = std::move(clip);
    else if (index == 1) m_Attack_2_Clip = std::move(clip);
    else if (index == 2) m_Dash_Clip = std::move(clip);
}

void BossEnemy::OnPhaseThree() {
    // Same quality condition as Dashes(): at quality 1 the boss keeps its ordinary range, because
    // it goes on striking in phase 3.
    if (m_GameQuality > 1) m_AttackRange = DashAttackRange;
}

// ---- the skill routine ----

void BossEnemy::CountDownSkills(float dt) {
    m_LaserRayCDTime -= dt;
    m_WindCDTime -= dt;
}

// An attack in phase 3 counts as movement because the dash gets its velocity through EnemyMove.
// Quality isn't tested here; at quality 1 EnemyMove returns zero velocity during an attack.
bool BossEnemy::MoveRule() const { return (m_Phase == 3 && m_IsAttacking) || m_AttackCD < 0.0f; }

void BossEnemy::UseSkills(IDamage& target) {
    TryLaser(target);
    if (m_WindCDTime < 0.0f) {
        // Set before the routine starts, since WindRing gives up at its first projectile if the
        // flag is down. Ring size and damage are fixed here: 3, 4 or 5 projectiles in phases 1, 2
        // and 3.
        m_IsBulletWaiting = true;
        m_WindCDTime = PhaseValue(WindCDTimes);
        Platform::Forget(WindRing(Token(), m_Phase + 2, SkillDamage(0.16f)), "BossEnemy.WindRing");
    }
}

void BossEnemy::TryLaser(IDamage& target) {
    if (m_GameQuality < 3 || !(m_LaserRayCDTime < 0.0f) || m_Phase < 2) return;
    // Out of range returns before the cooldown is renewed, so an overdue laser fires as soon as
    // the target comes within about 9.5 units (the square root of 90).
    if (!((Planar(target.Crosshair()) - Planar(Crosshair())).SqrMagnitude() < LaserRange)) return;
    m_LaserRayCDTime = QualityFactor() * PhaseValue(LaserRayCDTimes);
    const DRBullet* row = SkillBullet(LaserBulletId);
    if (row == nullptr) return;
    Platform::Vector2 pos = Planar(target.Trans()) + OnUnitCircle() * LaserSpread;
    // The boss's entity id as skill id marks the laser as one that slows (OnHitEnemy).
    BulletData* record = BulletData::Create(*row, pos, SkillDamage(0.15f), OnUnitCircle() * std::sqrt(Platform::Random::Value()),
                                            Constant::Layer::RoleLayerMask, this, &target, PropertyType::RemoteDamage,
                                            2.0f, Id(), false);
    FireBullet(*row, record, "BossEnemy.Laser");
}

Platform::Task<> BossEnemy::WindRing(Platform::ShowToken token, int count, Platform::LargeNumber damage) {
    const DRBullet* row = SkillBullet(WindBulletId);
    // A missing bullet row skips the loop but still reaches the end, where the flag is cleared.
    for (int i = 0; row != nullptr && i < count; ++i) {
        // Hidden (the flag is cleared at hide) or a new life: the volley is over.
        if (!token.IsAlive() || !m_IsBulletWaiting) co_return;
        // Read anew for each projectile, as the target may change or die during the wait below.
        // Its position is read anew too, so the ring follows a moving target.
        IDamage* target = m_PlayerTarget;
        if (target == nullptr || target->IsDead()) break;
        // With count 4 the angles are 0, 90, 180 and 270 degrees: i = 0 gives the offset (0, 1),
        // straight above the target, and i = 1 gives (-1, 0), to its left.
        float angle = 360.0f / static_cast<float>(count) * static_cast<float>(i) * std::numbers::pi_v<float> / 180.0f;
        Platform::Vector2 offset(-std::sin(angle), std::cos(angle));  // the up vector turned counter-clockwise
        Platform::Vector2 pos = Planar(target->Trans()) + offset * WindRingRadius;
        BulletData* record = BulletData::Create(*row, pos, damage, Platform::Vector2(1.0f, 0.0f),
                                                Constant::Layer::RoleLayerMask, this, target, PropertyType::RangeDamage,
                                                3.0f, -1, false);
        co_await ShowBullet(*row, record);
    }
    // A routine left over from an earlier life must not clear the flag, or it would cut short a
    // ring of the present one.
    if (token.IsAlive()) m_IsBulletWaiting = false;
}

// ---- movement ----

Platform::Vector2 BossEnemy::EnemyMove(float dis) {
    IGame* game = IGame::Instance;
    IDamage* target = m_PlayerTarget;
    if (game == nullptr || game->IsGameOver() || target == nullptr || target->IsDead()) {
        PlayAnim(EnemyAnimType::Idle);
        return {};
    }
    // The property is a percentage: 20 makes the speed 1.2 times MoveSpeed.
    const float speed = MoveSpeed * (1.0f + GetPropertyState(PropertyType::MoveSpeed) * 0.01f);
    Platform::Vector2 toTarget = Planar(target->Trans()) - Position2D();
    if (Dashes()) {
        // Tested before the distance, so a dash isn't halted by coming close to the target.
        if (m_IsAttacking) return Dash();
        if (Stands(dis)) {
            PlayAnim(EnemyAnimType::Idle);
            return {};
        }
        PlayAnim(EnemyAnimType::Walk);
        // toTarget keeps its length, so the product grows with distance. For a MoveSpeed of 2, a
        // speed of 2.4 and a distance of 3 it is 7.2, which the cap brings down to 2.
        Platform::Vector2 v = toTarget * speed;
        // In this phase the walk is capped at the plain speed, whatever the speed property says.
        if (v.SqrMagnitude() > MoveSpeed * MoveSpeed) v = v.Normalized() * MoveSpeed;
        FaceTo(target);
        return v;
    }
    if (m_IsAttacking) return {};
    if (!CanMove()) {
        FaceTo(target);
        return {};
    }
    if (Stands(dis)) {
        PlayAnim(EnemyAnimType::Idle);
        return {};
    }
    return WalkToTarget(*target);
}

// Returns the dash velocity and, until something is hit, sweeps a circle over the path covered
// since the previous call, so that a long frame can't skip a target.
Platform::Vector2 BossEnemy::Dash() {
    Platform::Vector2 velocity = m_ChargeDir * (MoveSpeed * ChargeSpeedMul);
    if (m_ChargeDamage) return velocity;
    const Platform::Vector3 position = CachedTransform().Position();
    const Platform::Vector2 facing(m_FaceRight ? 1.0f : -1.0f, 0.0f);
    const Platform::Vector2 origin = Flat(m_LastPos) + facing + Platform::Vector2(0.0f, 1.5f);
    const float distance = (Flat(position) - Flat(m_LastPos)).Magnitude();
    int count = Platform::PhysicsWorld::Instance().CircleCast(origin, DashRadius, m_ChargeDir, m_RayHits, distance,
                                                               Constant::Layer::RoleLayerMask);
    // Moved on only after origin and distance have been taken from the old value; earlier, the
    // sweep would have no length.
    m_LastPos = position;
    for (int i = 0; i < count; ++i) {
        const Platform::RaycastHit2D& hit = m_RayHits[static_cast<size_t>(i)];
        IDamage* struck = BulletEntityBase::DamageOf(hit.Collider);
        if (struck == nullptr) continue;
        // One dash hurts at most one target: the flag stops later casts and the break ends this
        // loop, while the movement goes on.
        m_ChargeDamage = true;
        // For an attack of 100 at quality 2 this gives 100 * 0.4 * 2 = 80.
        float attack = GetPropertyState(PropertyType::Attack) * 0.4f * static_cast<float>(m_GameQuality);
        DamageData* data = DamageData::Create(Platform::LargeNumber(static_cast<double>(attack)), this, struck, false,
                                              hit.Point, BasicAttackSkillId);
        data->GetDamageType(PropertyType::MeleeDamage, this, struck);
        data->GetDamageType(PropertyType::PhysicalDamage, this, struck);
        struck->DoDamage(data);
        break;
    }
    return velocity;
}

// ---- strikes ----

float BossEnemy::PlayStrike(const Platform::AnimationClipPtr& clip) {
    if (clip && m_AnimPlayer) m_AnimPlayer->Play(clip, 1.0f);
    return clip ? clip->Length : 0.0f;
}

void BossEnemy::StartAttack() {
    IDamage* target = m_PlayerTarget;
    FaceTo(target);
    Platform::Vector2 toTarget = target ? Planar(target->Trans()) - Position2D() : Platform::Vector2{};
    // Without a target, or standing on top of it, the direction is zero instead of a division by
    // almost nothing; a dash then stays in place.
    m_ChargeDir = toTarget.Magnitude() < 0.00001f ? Platform::Vector2{} : toTarget.Normalized();
    m_LastPos = CachedTransform().Position();
    m_ChargeDamage = false;
    m_CanMoveFlag = false;
    float length = 0.0f;
    if (Dashes()) {
        m_CanMoveFlag = true;
        PlayStrike(m_Dash_Clip);
        // The dash lasts a fixed time whatever the clip's length, so it works even if the clip
        // hasn't loaded.
        length = DashDuration;
    } else {
        length = PlayStrike(m_Phase == 1 ? m_Attack_1_Clip : m_Attack_2_Clip);
        SoundExtension::PlaySound(StrikeSoundId);
    }
    m_AnimType = EnemyAnimType::Attack;
    StartStrikeTimes(0.75f, length);
}

void BossEnemy::DelayDoAttack() {
    // A dash deals its damage in Dash(), so the delayed melee hit is left out.
    if (Dashes() || m_Data == nullptr) return;
    StrikeAround(StrikeCenter(1.5f), false);
}

}  // namespace GameLogic

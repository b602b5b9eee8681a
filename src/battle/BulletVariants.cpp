/*
 * Implements the special projectiles and damage areas: orbiting, sweeping, returning, homing,
 * falling and standing ones, blasts, a chain of lightning and a slowing field. Those built on
 * BulletEntityBase let it validate and release the record and replace steps such as Move,
 * EnemyDetect or LoadAsset; LightningchaninBullet and LowSpeedEntity go straight to the Entity
 * hooks and release their record themselves. A variant that needs its own record type casts
 * m_BulletData after the base OnShow and drops that alias in OnHide. Damage may end the show in
 * the middle of a loop, which is why the loops test the record after a hit.
 */
#include "src/battle/BulletVariants.h"

#include <cmath>
#include <exception>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

namespace {
Platform::Vector2 To2D(Platform::Vector3 v) { return {v.X, v.Y}; }
Platform::Vector3 To3D(Platform::Vector2 v) { return {v.X, v.Y, 0.0f}; }
// Falls back to the world origin when the target or its crosshair is missing, so code that aims
// with the result should first make sure that there is a target.
Platform::Vector2 CrosshairOf(IDamage* target) {
    Platform::Transform* aim = target ? target->Crosshair() : nullptr;
    return aim ? To2D(aim->Position()) : Platform::Vector2();
}
Platform::Vector2 TransOf(IDamage* target) {
    Platform::Transform* trans = target ? target->Trans() : nullptr;
    return trans ? To2D(trans->Position()) : Platform::Vector2();
}
void PlaySound(int soundId) {
    if (soundId > 0) SoundExtension::PlaySound(soundId);
}
}  // namespace

// ---- AroundBullet ----

void AroundBullet::OnInit(Platform::ShowRecord* userData) {
    BulletEntityBase::OnInit(userData);
    EnsureColliderBuffer(HitBufferSize);
}

void AroundBullet::OnShow(Platform::ShowRecord* userData) {
    BulletEntityBase::OnShow(userData);
    // An alias of the record the base owns, not a second one. The cast gives null when the base
    // has rejected the record or when it is of another type, and Move then flies like an ordinary
    // projectile.
    m_Data = dynamic_cast<AroundBulletData*>(m_BulletData);
    m_DamageInterval = 0.0f;
    if (m_Data == nullptr) return;
    m_Angle = m_Data->Angle();
    CachedTransform().SetLocalScale(Platform::Vector3::One() * m_Data->Size());
}

void AroundBullet::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    BulletEntityBase::OnHide(isShutdown, userData);
    // The base has just released the record, so the alias would point to an object that is no
    // longer ours.
    m_Data = nullptr;
}

bool AroundBullet::Move(float deltaTime) {
    // Orbits while the record is set to follow; otherwise the base flight with its line cast
    // applies.
    if (m_Data == nullptr || !m_BulletData->IsFollow()) return BulletEntityBase::Move(deltaTime);
    IDamage* owner = m_Data->Owner();
    if (owner == nullptr || owner->IsDead() || owner->Trans() == nullptr) {
        HideSelf();
        return false;
    }
    // The angle falls by 115 a second, which in degrees makes a full lap in about 3.1 s.
    m_Angle -= 115.0f * deltaTime;
    Platform::Vector3 ownerPos = owner->Trans()->Position();
    Platform::Vector3 offset = Platform::Quaternion::Euler(0.0f, 0.0f, m_Angle) * Platform::Vector3::Up();
    // The place is computed anew from the owner in each frame, so no drift builds up and the orbit
    // moves with him. At angle 0 with radius 2 and the owner at (5, 0) the result is (5, 3): two
    // up for the radius and one for the raised centre.
    CachedTransform().SetPosition(ownerPos + offset * m_Data->Radius() + Platform::Vector3(0.0f, 1.0f, 0.0f));
    m_DamageInterval -= deltaTime;
    // The interval is restarted by a hit, not by a scan. After a scan that finds nobody it stays
    // below zero, so the next frame looks again and a new arrival is struck without delay.
    if (m_DamageInterval < 0.0f) {
        int count = Platform::PhysicsWorld::Instance().OverlapCapsule(
            Position2D(), m_BulletData->ExplosionRange(), Platform::CapsuleDirection2D::Horizontal, 0.0f,
            m_HitColliders, m_BulletData->Layer());
        for (int i = 0; i < count; ++i) {
            IDamage* target = DamageOf(m_HitColliders[static_cast<size_t>(i)]);
            if (target == nullptr) continue;
            // The damage is placed at the centre of the orbit, one above the owner, rather than at
            // the bullet.
            DoDamage(target, To2D(ownerPos) + Platform::Vector2(0.0f, 1.0f));
            m_DamageInterval = 0.5f;
            // One target per interval: the first damageable one in the buffer takes the hit, and
            // the others wait for a later scan.
            break;
        }
    }
    return true;
}

// ---- BossWindBullet ----

void BossWindBullet::OnInit(Platform::ShowRecord* userData) {
    BulletEntityBase::OnInit(userData);
    EnsureColliderBuffer(4);
}

void BossWindBullet::OnShow(Platform::ShowRecord* userData) {
    // These resets precede the base OnShow because it calls LoadAsset. A clip load that finished
    // at once would already have set the start clip and its time, and a later reset would wipe
    // them.
    m_StartTime = 0.0f;
    m_DamageInterver = 0.0f;
    m_StartClip.reset();
    m_Dir = {};
    BulletEntityBase::OnShow(userData);
    if (m_BulletData == nullptr) return;
    if (m_Render) m_Render->ClearSprite();
    IDamage* target = m_BulletData->Target();
    if (target != nullptr && target->Crosshair() != nullptr) {
        Platform::Vector2 to = CrosshairOf(target) - Position2D();
        // The direction is fixed here for the whole show, without homing. With no target, or one
        // at the same place, it stays zero and the column stands still.
        m_Dir = to.SqrMagnitude() < 1e-10f ? Platform::Vector3() : To3D(to.Normalized());
    }
}

void BossWindBullet::LoadAsset() {
    Platform::Forget(LoadClips(Token(), m_BulletData->Config()->BulletAsset), "BossWindBullet.LoadAsset");
}

// Loads the start clip and then the main clip, one after the other. Either may be missing: without
// the main clip the column still moves and deals damage, and without the start clip it skips the
// waiting phase.
Platform::Task<> BossWindBullet::LoadClips(Platform::ShowToken token, std::string mainClip) {
    Platform::AnimationClipPtr start = co_await LoadClipFor(token, StartClipName);
    if (!token.IsAlive()) co_return;
    // The result of a co_await is only ever used to initialise a variable: g++ 12 releases it
    // twice when it is assigned or used inside a conditional expression.
    Platform::AnimationClipPtr main;
    if (!mainClip.empty()) {
        Platform::AnimationClipPtr loaded = co_await LoadClipFor(token, mainClip);
        main = std::move(loaded);
    }
    // Checked again because the second load may also have outlasted the show; the members below
    // would then belong to a later show of this instance.
    if (!token.IsAlive()) co_return;
    m_Clip = main;
    if (start) {
        m_StartClip = start;
        if (m_AnimPlayer) m_AnimPlayer->Play(start);
        // A positive time leaves m_CompleteInit false, and OnUpdate sets it when the start clip
        // has run out.
        m_StartTime = start->Length;
    }
    if (m_StartTime <= 0.0f) {
        // Without a start clip the column blows at once rather than never.
        m_CompleteInit = true;
        if (m_Clip && m_AnimPlayer) m_AnimPlayer->Play(m_Clip);
    }
}

void BossWindBullet::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    if (m_BulletData == nullptr) return;
    // Runs before the base update, so the frame in which the start clip ends already moves the
    // column and scans for targets.
    if (m_StartTime > 0.0f) {
        m_StartTime -= elapseSeconds;
        if (m_StartTime <= 0.0f) {
            m_CompleteInit = true;
            if (m_Clip && m_AnimPlayer) m_AnimPlayer->Play(m_Clip);
        }
    }
    BulletEntityBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // Counts on during loading and the start clip as well, so the interval is normally below zero
    // when the column begins to move and its first scan comes at once.
    m_DamageInterver -= elapseSeconds;
}

// Replaces the base Move entirely: no line cast, no homing, no turn. Hits come from a capsule
// centred 1.75 above the position.
bool BossWindBullet::Move(float deltaTime) {
    CachedTransform().Translate(m_Dir * (m_BulletData->MoveSpeed * deltaTime));
    if (m_DamageInterver < 0.0f) {
        int count = Platform::PhysicsWorld::Instance().OverlapCapsule(
            Position2D() + Platform::Vector2(0.0f, 1.75f), {2.0f, 2.0f}, Platform::CapsuleDirection2D::Vertical, 0.0f,
            m_HitColliders, m_BulletData->Layer());
        // Entries beyond count are left over from earlier queries, so the span must end there.
        for (IDamage* target : TargetsOf(std::span(m_HitColliders.data(), static_cast<size_t>(count)))) {
            DoDamage(target, CrosshairOf(target));
            // Set when somebody was struck, so an empty scan is repeated in the next frame instead
            // of after the interval.
            m_DamageInterver = DamageInterver;
            if (m_BulletData == nullptr) return false;
        }
    }
    return true;
}

// ---- RangeFlyBullet ----

void RangeFlyBullet::OnInit(Platform::ShowRecord* userData) {
    BulletEntityBase::OnInit(userData);
    EnsureColliderBuffer(HitBufferSize);
}

void RangeFlyBullet::OnShow(Platform::ShowRecord* userData) {
    BulletEntityBase::OnShow(userData);
    m_Data = dynamic_cast<RangeBulletData*>(m_BulletData);
    m_IsBack = false;
    // False for as long as the projectile is out; OnHide sets it to true, whatever ended the
    // flight.
    CompleteBack = false;
}

void RangeFlyBullet::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    BulletEntityBase::OnHide(isShutdown, userData);
    m_Data = nullptr;
    CompleteBack = true;
}

void RangeFlyBullet::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BulletEntityBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // The base update above may have hidden the projectile or found it not ready. Without CanBack
    // the flight ends by the base lifetime alone.
    if (m_Data == nullptr || !IsShown() || !m_CompleteInit || !m_Data->CanBack()) return;
    if (!m_IsBack) {
        Platform::Vector2 toTurn = To2D(m_Data->TargetPos()) - Position2D();
        // A negative product means that the turning point lies behind. Heading (1, 0) with the
        // point at x = 5 and the projectile at 5.2 gives -0.2, so it turns back now.
        if (Platform::Vector2::Dot(Right2D(), toTurn) < 0.0f) {
            m_IsBack = true;
            IDamage* target = m_Data->Target();
            if (target != nullptr) SetRight2D((CrosshairOf(target) - Position2D()).Normalized());
            m_Data->SetFollow(true, nullptr);
            // Lets the way back strike targets that were already hit on the way out.
            m_HitEnemies.clear();
        }
        return;
    }
    IDamage* target = m_Data->Target();
    // With the target gone there is nothing to come back to.
    if (target == nullptr || Platform::Vector2::Dot(Right2D(), CrosshairOf(target) - Position2D()) <= 0.0f) HideSelf();
}

// Tests the damage capsule at the current position in place of the line cast. A hit does not stop
// the flight by itself, so the projectile passes through its targets and strikes each new one once
// until the hit list is cleared.
bool RangeFlyBullet::EnemyDetect(float /*deltaTime*/) {
    m_LastPos = CachedTransform().Position();
    float factor = 1.0f;
    if (m_IsBack && m_Data != nullptr) {
        // BackDamage is a factor for the way back. At 1 or below the return does no damage at all;
        // at 1.5 it deals one and a half times the normal amount.
        if (m_Data->BackDamage() <= 1.0f) return true;
        factor = m_Data->BackDamage();
    }
    int count = RangeDamageCheck();
    // Worked out at the first new target: most frames of a flight touch nobody.
    std::optional<Platform::LargeNumber> amount;
    for (IDamage* target : TargetsOf(std::span(m_HitColliders.data(), static_cast<size_t>(count)))) {
        if (HasHit(target)) continue;
        if (!amount) amount = m_BulletData->Damage() * static_cast<double>(factor);
        PlayHitSoundOnce();
        m_HitEnemies.push_back(target);
        target->DoDamage(MakeDamage(target, *amount, CrosshairOf(target)));
        if (m_BulletData == nullptr) return false;
    }
    return true;
}

// ---- CircleRangeBullet ----

void CircleRangeBullet::OnShow(Platform::ShowRecord* userData) {
    RangeFlyBullet::OnShow(userData);
    // The first clearing comes after half the duration. With a duration of 2, a target struck in
    // the first second can be struck again in the next one; later clearings are a full duration
    // apart.
    m_ClearTime = m_BulletData ? m_BulletData->Duration() * 0.5f : 0.0f;
}

void CircleRangeBullet::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Skips RangeFlyBullet::OnUpdate on purpose of the path: the out-and-back logic does not run,
    // m_IsBack stays false and the damage factor remains 1.
    BulletEntityBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr || !IsShown() || !m_CompleteInit) return;
    m_ClearTime -= elapseSeconds;
    if (m_ClearTime < 0.0f) {
        m_ClearTime = m_BulletData->Duration();
        m_HitEnemies.clear();
        // Goes with the cleared hit list, so the second round of hits is heard again.
        m_PlaySound = true;
    }
}

bool CircleRangeBullet::Move(float deltaTime) {
    // Detection comes first and may end the show, after which MoveSpeed can no longer be read.
    if (!RangeFlyBullet::EnemyDetect(deltaTime)) return false;
    Platform::Vector2 right = Right2D();
    CachedTransform().Translate(To3D(right) * (m_BulletData->MoveSpeed * deltaTime));
    // Half a turn a second, converted to radians: 0.1 s gives 18 degrees, about 0.314. A full
    // circle takes 2 s at any speed, so MoveSpeed sets the radius, roughly the speed divided by
    // pi.
    float turn = 180.0f * deltaTime * 3.14159265f / 180.0f;
    float c = std::cos(turn), s = std::sin(turn);
    // Rotates the heading counter-clockwise by the angle. The step above used the old heading, so
    // the turn takes effect in the next frame.
    SetRight2D({right.X * c - right.Y * s, right.X * s + right.Y * c});
    return true;
}

// ---- ExplosionEntity ----

void ExplosionEntity::OnInit(Platform::ShowRecord* userData) {
    BulletEntityBase::OnInit(userData);
    EnsureColliderBuffer(ColliderBufferSize);
}

void ExplosionEntity::OnShow(Platform::ShowRecord* userData) {
    m_DamageTime = 0.0f;
    BulletEntityBase::OnShow(userData);
    if (m_BulletData == nullptr) return;
    // The blast is drawn at order 100 until its damage falls due; Damage then moves it to 210, the
    // value OnHide also restores.
    if (m_Render) m_Render->SetSortingOrder(100);
    CachedTransform().SetLocalScale(Platform::Vector3::One() * m_BulletData->ExplosionRangeAdd());
    m_DamageTime = m_BulletData->Config()->SpecialData;
    // SpecialData is the delay of the damage. Without one the blast strikes here, before its clip
    // needs to be loaded. This has to stay the last step, because a hit may end the show.
    if (m_DamageTime <= 0.0f) Damage();
}

void ExplosionEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    BulletEntityBase::OnHide(isShutdown, userData);
    if (m_Render) m_Render->SetSortingOrder(210);
    m_DamageTime = 0.0f;
}

// Takes the asset as a clip whatever the row's SpriteType is.
void ExplosionEntity::LoadAsset() {
    Platform::Forget(LoadClip(Token(), m_BulletData->Config()->BulletAsset), "ExplosionEntity.LoadAsset");
}

Platform::Task<> ExplosionEntity::LoadClip(Platform::ShowToken token, std::string name) {
    Platform::AnimationClipPtr clip = co_await LoadClipFor(token, name);
    if (!token.IsAlive()) co_return;
    if (!clip) {
        Platform::Log::Warning("爆炸动画加载失败 name:{0}", name);
        // Ends the show at once instead of waiting out a lifetime as the base does. The base
        // OnShow may thus return with the record already gone, which OnShow checks for.
        HideSelf();
        co_return;
    }
    m_Clip = clip;
    // The blast lasts as long as its clip, even if the clip is marked as looping.
    m_ShowTime = clip->Length;
    if (m_AnimPlayer) m_AnimPlayer->Play(clip);
    m_CompleteInit = true;
}

void ExplosionEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BulletEntityBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr || !IsShown()) return;
    // This timer is independent of m_CompleteInit, so the delay runs on while the clip is still
    // loading.
    if (m_DamageTime > 0.0f) {
        m_DamageTime -= elapseSeconds;
        if (m_DamageTime <= 0.0f) Damage();
    }
}

void ExplosionEntity::Damage() {
    PlaySound(m_BulletData->Config()->SoundId);
    if (m_Render) m_Render->SetSortingOrder(210);
    int count = ExplosionCheckNonAlloc();
    // One blast hits an entity once, however many of its colliders lie in the capsule.
    std::vector<IDamage*> targets = TargetsOf(std::span(m_HitColliders.data(), static_cast<size_t>(count)));
    for (IDamage* target : targets) {
        DoDamage(target, CrosshairOf(target));
        if (m_BulletData == nullptr) return;
    }
}

// ---- FocusBackBullet ----

void FocusBackBullet::OnShow(Platform::ShowRecord* userData) {
    m_IsBacking = false;
    m_CanBack = false;
    m_Player = {};
    BulletEntityBase::OnShow(userData);
}

void FocusBackBullet::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    BulletEntityBase::OnHide(isShutdown, userData);
    m_Player = {};
    m_CanBack = false;
}

// Must be called after the show has begun, because OnShow clears both values. The player is kept
// as a DamageRef and looked up again when the projectile is due to turn.
void FocusBackBullet::SetIsBack(bool isBack, PlayerEntity* player) {
    m_CanBack = isBack;
    m_Player = DamageRef::Of(player);
}

bool FocusBackBullet::Move(float deltaTime) {
    // Names the base detection, so hits, bounces and the hit explosion work as usual, but the
    // homing part of the base Move is left out.
    if (!BulletEntityBase::EnemyDetect(deltaTime)) return false;
    float speed = m_IsBacking ? 20.0f : m_BulletData->MoveSpeed;
    CachedTransform().Translate(To3D(Right2D()) * (speed * deltaTime));
    return true;
}

void FocusBackBullet::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Repeats the base update in its own form, because here the end of the lifetime may start the
    // way back instead of hiding the projectile.
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr) return;
    if (!m_CompleteInit) {
        CountDownFailedLoad(elapseSeconds);
        return;
    }
    if (m_BulletData->Config()->IsRatate && m_RenderTrasn) m_RenderTrasn->Rotate({0.0f, 0.0f, -10.0f});
    if (!Move(elapseSeconds)) return;
    if (m_ShowTime <= 0.0f) return;
    m_ShowTime -= elapseSeconds;
    if (m_ShowTime > 0.0f) return;
    auto* player = dynamic_cast<PlayerEntity*>(m_Player.Get());
    // Hides when no return was granted, when the player is gone, or when this was already the
    // return, so there is one return per show.
    if (!m_CanBack || m_IsBacking || player == nullptr) {
        HideSelf();
        return;
    }
    m_IsBacking = true;
    IDamage* target = player->TargetEnemy();
    // Aims at the enemy the player has targeted, or at the player if there is none. The point is
    // taken once, and the return does not follow a moving target.
    m_EndPos = To3D(CrosshairOf(target != nullptr ? target : player));
    // The return is a second pass: targets from the way out can be struck again, and the hit sound
    // may play once more.
    m_HitEnemies.clear();
    m_PlaySound = true;
    SetRight2D((To2D(m_EndPos) - Position2D()).Normalized());
    // The return has one second, which at its speed of 20 reaches at most 20 units unless a bounce
    // renews the time.
    m_ShowTime = 1.0f;
}

// ---- FollowBullet ----

void FollowBullet::OnInit(Platform::ShowRecord* userData) {
    BulletEntityBase::OnInit(userData);
    EnsureColliderBuffer(HitBufferSize);
}

void FollowBullet::OnShow(Platform::ShowRecord* userData) {
    BulletEntityBase::OnShow(userData);
    m_Data = dynamic_cast<FollowBulletData*>(m_BulletData);
}

void FollowBullet::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    BulletEntityBase::OnHide(isShutdown, userData);
    m_Enemies.clear();
    m_Data = nullptr;
}

bool FollowBullet::Move(float deltaTime) {
    IDamage* target = m_BulletData->Target();
    // A missing or dead target is replaced by one the running game picks. If there is none, the
    // null is stored too and the search is repeated in the next frame.
    if (target == nullptr || target->IsDead()) {
        IGame* game = IGame::Instance;
        EnemyEntity* enemy = game ? game->GetCloseRandomEnemy() : nullptr;
        m_BulletData->SetTarget(enemy);
        target = enemy;
    }
    // True keeps the countdown of the lifetime going while the projectile waits.
    if (target == nullptr || target->Trans() == nullptr) return true;  // waits in place
    // Worked out before EnemyDetect, because a hit there may kill the target.
    Platform::Vector2 dir = (TransOf(target) - Position2D()).Normalized();
    if (!EnemyDetect(deltaTime)) return false;
    CachedTransform().Translate(To3D(dir) * (m_BulletData->MoveSpeed * deltaTime));
    return true;
}

bool FollowBullet::EnemyDetect(float deltaTime) {
    // Walks from the end, so that an erase shifts only entries already visited. With an empty list
    // the test fails before the index is used.
    for (size_t i = m_Enemies.size(); i-- > 0;) {
        IDamage* enemy = m_Enemies[i].Enemy.Alive();
        m_Enemies[i].Time -= deltaTime;
        // An entry leaves the list when its enemy is gone or its wait is over; in the latter case
        // the scan below can strike that enemy in the same call.
        if (enemy == nullptr || m_Enemies[i].Time < 0.0f) m_Enemies.erase(m_Enemies.begin() + static_cast<long>(i));
    }
    int count = Platform::PhysicsWorld::Instance().OverlapCircle(Position2D(), ContactRadius, m_HitColliders,
                                                                 m_BulletData->Layer());
    m_SoundInterval -= deltaTime;
    if (count == 0) return true;
    float frequency = m_Data ? m_Data->Frequency() : 0.0f;
    // The sound follows its own timer, so it is heard once per interval however many enemies are
    // in contact, and also when those touched are still waiting.
    if (m_SoundInterval < 0.0f) {
        PlaySound(m_BulletData->Config()->SoundId);
        m_SoundInterval = frequency;
    }
    std::vector<IDamage*> targets = TargetsOf(std::span(m_HitColliders.data(), static_cast<size_t>(count)));
    for (IDamage* target : targets) {
        bool waiting = false;
        for (const CheckTime& entry : m_Enemies) waiting = waiting || entry.Enemy.Target == target;
        if (waiting) continue;
        // Starts the wait of this enemy. With a frequency of 0.5 an enemy in steady contact is
        // hurt about twice a second, while another that arrives in between is struck at once.
        m_Enemies.push_back({DamageRef::Of(target), frequency});
        DoDamage(target, {0.0f, 0.0f});
        if (m_BulletData == nullptr) return false;
    }
    return true;
}

// ---- LaserRayBullet ----

void LaserRayBullet::OnShow(Platform::ShowRecord* userData) {
    BulletEntityBase::OnShow(userData);
    if (m_BulletData == nullptr) return;
    m_StartShootTime = m_BulletData->Config()->SpecialData;
    Platform::Transform& t = CachedTransform();
    // First end point of the ray, in the axes of the projectile, which the base OnShow has already
    // turned to the flight direction. Unrotated at (0, 0) it is (0.8, -1.66).
    m_EntPos = t.Position() + t.Right() * 0.8f - t.Up() * 1.66f;
}

void LaserRayBullet::LoadAsset() {
    if (m_Render) m_Render->ClearSprite();
    // The final argument makes the clip length the show time even for a looping clip, so the beam
    // ends with its animation.
    Platform::Forget(LoadClipAsset(Token(), m_BulletData->Config()->BulletAsset, true), "LaserRayBullet.LoadAsset");
}

void LaserRayBullet::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr) return;
    if (!m_CompleteInit) {
        CountDownFailedLoad(elapseSeconds);
        return;
    }
    // The lifetime is counted before the shooting delay, so the delay takes its time out of the
    // show and does not extend it.
    if (m_ShowTime > 0.0f) {
        m_ShowTime -= elapseSeconds;
        if (m_ShowTime <= 0.0f) {
            HideSelf();
            return;
        }
    }
    if (m_StartShootTime > 0.0f) {
        m_StartShootTime -= elapseSeconds;
        // The frame in which the delay runs out still returns here; the first cast follows in the
        // next one.
        return;
    }
    // After the first cast that struck somebody the ray casts no more and its end point stands
    // still. Several targets on that one line are still all damaged by the loop below.
    if (!m_HitEnemies.empty()) return;
    int count = Platform::PhysicsWorld::Instance().Linecast(Position2D(), To2D(m_EntPos), m_Hits, m_BulletData->Layer());
    for (int i = 0; i < count; ++i) {
        IDamage* target = DamageOf(m_Hits[static_cast<size_t>(i)].Collider);
        if (target == nullptr || HasHit(target)) continue;
        m_HitEnemies.push_back(target);
        DoDamage(target, m_Hits[static_cast<size_t>(i)].Point);
        if (m_BulletData == nullptr) return;
    }
    // Sweeps the far end along the projectile's right side while the near end stays at its
    // position, so successive casts cover a fan-shaped area.
    m_EntPos += CachedTransform().Right() * (PerSecondMove * elapseSeconds);
}

// ---- LightningchaninBullet ----

Platform::Vector3 LightningchaninBullet::Point::Position() {
    // A struck enemy that was hidden keeps its last place in the bolt.
    if (Trans != nullptr && (!Holder.HasToken || Holder.Get() != nullptr)) Last = Trans->Position();
    // When the transform is missing or its holder can no longer be found, this is the place stored
    // when the point was made or last read.
    return Last;
}

void LightningchaninBullet::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_Line = Object().GetComponentInChildren<Platform::LineRenderer>(true);
    m_Mat = m_Line ? m_Line->SharedMaterial() : nullptr;
}

void LightningchaninBullet::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    m_BulletData = dynamic_cast<BulletData*>(userData);
    m_ShowTime = 0.5f;
    m_EnemyNumber = 0;
    m_Interval = 0.0f;
    m_Points.fill({});
    IGame* game = IGame::Instance;
    PlayerEntity* player = game ? game->Player() : nullptr;
    if (m_BulletData == nullptr || m_BulletData->Config() == nullptr || player == nullptr ||
        player->Crosshair() == nullptr) {
        if (m_BulletData == nullptr) Platform::Log::Error("LightningchaninBullet: the record is not a BulletData.");
        // The record stays in m_BulletData here, so OnHide still releases it.
        Platform::EntityManager::Instance().HideEntity(Id());
        return;
    }
    // Slot 0 is the player, where the bolt begins; the struck enemies follow from slot 1 in the
    // order of the walk.
    m_Points[0] = {player->Crosshair(), DamageRef::Of(player), player->Crosshair()->Position()};
    Platform::Vector2 origin = CrosshairOf(player);
    // A kill inside a hit may change the mode's list, so the walk reads a copy.
    std::vector<EnemyEntity*> enemies = game->Enemies();
    const BulletData& data = *m_BulletData;
    // Goes from the end of the list and stops when the bolt is full. With more enemies in reach
    // than it can hold, those later in the list are preferred, not the nearest.
    for (size_t i = enemies.size(); i-- > 0 && m_EnemyNumber < MaxEnemyNumber;) {
        EnemyEntity* enemy = enemies[i];
        if (enemy == nullptr || enemy->IsDead() || enemy->Crosshair() == nullptr) continue;
        // Compares squares to avoid a root. The distance is measured from the player for every
        // enemy, not from the one struck before.
        if ((CrosshairOf(enemy) - origin).SqrMagnitude() > Reach * Reach) continue;
        ++m_EnemyNumber;
        // Stored before the damage is dealt, so the bolt still has the enemy's place if the hit
        // kills it.
        m_Points[static_cast<size_t>(m_EnemyNumber)] = {enemy->Crosshair(), DamageRef::Of(enemy),
                                                        enemy->Crosshair()->Position()};
        DamageData* damage = DamageData::Create(data.Damage(), data.OwnerId(), enemy, data.IsEliteEnemy(),
                                                TransOf(enemy), data.IsCritical(), data.SkillId(), data.TrueDamage());
        damage->GetDamageType(data.DamageType(), enemy);
        damage->GetDamageType(data.Config()->DamageType, enemy);
        enemy->DoDamage(damage);
        if (m_BulletData == nullptr) return;  // a hit ended this show
    }
    // Nobody in reach: the show ends without a sound or a visible bolt.
    if (m_EnemyNumber == 0) {
        Platform::EntityManager::Instance().HideEntity(Id());
        return;
    }
    PlaySound(data.Config()->SoundId);
    // The line has a fixed number of points, whatever the number of enemies struck; OnUpdate fills
    // the surplus.
    if (m_Line) m_Line->SetPositionCount(MaxEnemyNumber + 1);
}

void LightningchaninBullet::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr) return;
    m_Interval += elapseSeconds;
    if (m_Interval > 0.06f) {
        m_Interval = 0.0f;
        m_Index += Platform::Random::Range(1, 3);
        // Keeps the index within 0 to 2, which selects the texture offsets 0, 0.33 and 0.66 and
        // makes the bolt flicker.
        if (m_Index >= 3) m_Index = 0;
        if (m_Mat) m_Mat->SetMainTextureOffset({0.0f, 0.33f * static_cast<float>(m_Index)});
    }
    m_ShowTime -= elapseSeconds;
    if (m_ShowTime < 0.0f) {
        Platform::EntityManager::Instance().HideEntity(Id());
        return;
    }
    if (m_Line == nullptr) return;
    for (int k = 0; k <= MaxEnemyNumber; ++k) {
        // Surplus points repeat the last struck enemy. With two enemies struck, points 0 to 2 are
        // real and the rest lie on point 2, so the line adds no visible length.
        int slot = k <= m_EnemyNumber ? k : m_EnemyNumber;
        m_Line->SetPosition(k, m_Points[static_cast<size_t>(slot)].Position());
    }
}

void LightningchaninBullet::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    BulletData* data = m_BulletData;
    m_BulletData = nullptr;
    // The base class of the other bullets does not run here, so the record is released in this
    // place, after the field has been cleared.
    if (data) Platform::ReferencePool::Release(data);
    // Drops the transforms and holders, so that a waiting instance keeps no pointers into objects
    // that may go away.
    m_Points.fill({});
}

// ---- LowSpeedEntity ----

void LowSpeedEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    // Room for three colliders, which bounds how many a single scan can affect.
    m_Hits.assign(3, nullptr);
    m_BuffDatas.clear();
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
}

void LowSpeedEntity::HideSelf() {
    if (IsShown()) Platform::EntityManager::Instance().HideEntity(Id());
}

void LowSpeedEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    m_CompleteInit = false;
    m_LoadFailed = false;
    m_Data = dynamic_cast<BulletData*>(userData);
    // A value below zero makes the first ready frame scan at once.
    m_InterverTime = -1.0f;
    if (m_Data == nullptr || m_Data->Config() == nullptr) {
        Platform::Log::Error("LowSpeedEntity: the record is not a filled BulletData.");
        m_Data = nullptr;
        HideSelf();
        return;
    }
    m_Duration = m_Data->Duration();
    try {
        // OnUpdate reads this row without a null check, so a show whose row cannot be found is
        // hidden here instead of running on.
        m_SkillConfig = &ConfigSystem::Instance().Tables().DREnemySkillTable().Get(m_Data->SkillId());
    } catch (const std::exception& e) {
        Platform::Log::Error("LowSpeedEntity (bullet {0}): enemy skill {1}: {2}", m_Data->Id(), m_Data->SkillId(),
                             e.what());
        m_SkillConfig = nullptr;
        HideSelf();
        return;
    }
    m_BuffDatas.clear();
    // The skill's value travels as a change of move speed. The map is a member because
    // AddBuffState is given its address.
    m_BuffDatas[PropertyType::MoveSpeed] = m_SkillConfig->SkillValue;
    Platform::Forget(LoadClip(Token(), m_Data->Config()->BulletAsset), "LowSpeedEntity.LoadClip");
}

Platform::Task<> LowSpeedEntity::LoadClip(Platform::ShowToken token, std::string name) {
    Platform::AnimationClipPtr clip = co_await EntityExtension::LoadClipForShow(token, name);
    if (!token.IsAlive()) co_return;
    if (!clip) {
        Platform::Log::Warning("Bullet {0}: clip '{1}' did not load.", m_Data->Id(), name);
        m_LoadFailed = true;
        co_return;
    }
    m_Clip = clip;
    // Noted after a successful load only, so OnHide unloads exactly what was loaded.
    m_ClipName = name;
    m_CompleteInit = true;
    if (m_AnimPlayer) m_AnimPlayer->Play(clip);
}

void LowSpeedEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Data == nullptr) return;
    if (!m_CompleteInit) {
        // Without its clip the field never becomes ready; it still ends after its duration.
        if (m_LoadFailed && (m_Duration <= 0.0f || (m_Duration -= elapseSeconds) <= 0.0f)) HideSelf();
        return;
    }
    // A duration of zero or less at the start means no time limit once the clip is there.
    if (m_Duration > 0.0f) {
        m_Duration -= elapseSeconds;
        if (m_Duration <= 0.0f) {
            HideSelf();
            return;
        }
    }
    m_InterverTime -= elapseSeconds;
    if (m_InterverTime >= 0.0f) return;
    Platform::Vector3 p = CachedTransform().Position();
    int count = Platform::PhysicsWorld::Instance().OverlapCapsule(
        {p.X, p.Y}, {3.6f, 1.4f}, Platform::CapsuleDirection2D::Horizontal, 0.0f, m_Hits, m_Data->Layer());
    int skillId = m_Data->SkillId();
    float buffDuration = m_SkillConfig->BuffDuration;
    for (int i = 0; i < count; ++i) {
        IDamage* target = BulletEntityBase::DamageOf(m_Hits[static_cast<size_t>(i)]);
        if (target == nullptr) continue;
        // The pause of 0.07 begins when a target was found; an empty field scans again in every
        // frame.
        m_InterverTime = 0.07f;
        target->AddBuffState(skillId, BuffType::LowMoveSpeed, &m_BuffDatas, buffDuration, 1, nullptr, std::string());
        // Adding the buff may have ended the show, and the record supplies nothing more after
        // that.
        if (m_Data == nullptr) return;
    }
}

void LowSpeedEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    BulletData* data = m_Data;
    m_Data = nullptr;
    if (data) Platform::ReferencePool::Release(data);
    m_SkillConfig = nullptr;
    m_BuffDatas.clear();
    // An empty name means that no clip was loaded in this show, so there is nothing to give back.
    if (!m_ClipName.empty()) Platform::Assets::Unload(m_ClipName);
    m_ClipName.clear();
    m_Clip.reset();
    m_CompleteInit = false;
}

// ---- NotMoveBullet ----

void NotMoveBullet::OnShow(Platform::ShowRecord* userData) {
    m_IntervalTime = 0.0f;
    BulletEntityBase::OnShow(userData);
}

bool NotMoveBullet::Move(float deltaTime) {
    m_IntervalTime -= deltaTime;
    if (m_IntervalTime < 0.0f) {
        // Adds the interval instead of assigning it, so the overshoot is carried over: at -0.01
        // with an interval of 0.5 the next scan comes in 0.49, and the average rate holds.
        m_IntervalTime += m_BulletData->Config()->SpecialData;
        std::vector<Platform::Collider2D*> found = ExplosionCheck();
        // Strikes from the last collider found to the first. The copy keeps the list independent
        // of the scratch vector.
        std::vector<IDamage*> targets = TargetsOf(found, true);
        for (IDamage* target : targets) {
            DoDamage(target, CrosshairOf(target));
            if (m_BulletData == nullptr) return false;
        }
    }
    // Nothing is translated, and true lets the base count down the lifetime.
    return true;
}

// ---- TargetPosBulletEntity ----

void TargetPosBulletEntity::OnShow(Platform::ShowRecord* userData) {
    m_DelayHideTime = 0.0f;
    BulletEntityBase::OnShow(userData);
    if (m_BulletData == nullptr) return;
    IDamage* target = m_BulletData->Target();
    // Without a target the faller lands where it was shown.
    m_TargetPos = target ? CrosshairOf(target) : Position2D();
    // Bounds the fall for a projectile that does not get below its target's height, for example
    // one flying level.
    m_FallTime = m_BulletData->Duration() > 0.0f ? m_BulletData->Duration() : BulletData::BulletDuration;
}

void TargetPosBulletEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr) return;
    if (!m_CompleteInit) {
        CountDownFailedLoad(elapseSeconds);
        return;
    }
    // The phase after the impact: the projectile rests and deals no more damage until the delay is
    // over.
    if (m_DelayHideTime > 0.0f) {
        m_DelayHideTime -= elapseSeconds;
        if (m_DelayHideTime <= 0.0f) HideSelf();
        return;
    }
    CachedTransform().Translate(To3D(Right2D()) * (m_BulletData->MoveSpeed * elapseSeconds));
    // Landing is judged by height alone; a sideways miss still counts as an impact at that height.
    if (Position2D().Y < m_TargetPos.Y) {
        // The explosion replaces both the direct damage and the resting phase, since
        // ShowHitExplosion hides the projectile.
        if (m_BulletData->HitExplosionId() > 0) {
            ShowHitExplosion();
            return;
        }
        std::vector<Platform::Collider2D*> found = ExplosionCheck();
        std::vector<IDamage*> targets = TargetsOf(found, true);
        for (IDamage* target : targets) {
            DoDamage(target, CrosshairOf(target));
            if (m_BulletData == nullptr) return;
        }
        m_DelayHideTime = 0.5f;
        return;
    }
    m_FallTime -= elapseSeconds;
    if (m_FallTime <= 0.0f) HideSelf();
}

// ---- TargetPosBulletEndAnimEntity ----

void TargetPosBulletEndAnimEntity::OnShow(Platform::ShowRecord* userData) {
    // This value also holds the phase: below zero the projectile is falling, above zero the impact
    // clip plays and the value is its remaining time.
    m_HideDelay = -1.0f;
    BulletEntityBase::OnShow(userData);
    m_Data = dynamic_cast<TargetPosBulletData*>(m_BulletData);
    if (m_BulletData == nullptr) return;
    IDamage* target = m_BulletData->Target();
    // Uses the target's own transform, not its crosshair, and is taken once, so a target that
    // moves away is not followed.
    m_EndPos = target ? TransOf(target) : Position2D();
    m_FallTime = m_BulletData->Duration() > 0.0f ? m_BulletData->Duration() : BulletData::BulletDuration;
}

void TargetPosBulletEndAnimEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    BulletEntityBase::OnHide(isShutdown, userData);
    m_Data = nullptr;
}

void TargetPosBulletEndAnimEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BulletEntityBase::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr || !IsShown() || !m_CompleteInit) return;
    // Move returns false, so the base countdown does not run and this method ends the show by
    // itself. The frame of the landing already counts towards the impact clip, because Land runs
    // inside the base update above.
    if (m_HideDelay > 0.0f) {
        m_HideDelay -= elapseSeconds;
        if (m_HideDelay <= 0.0f) HideSelf();
    } else if (m_HideDelay < 0.0f) {
        m_FallTime -= elapseSeconds;
        if (m_FallTime <= 0.0f) HideSelf();
    }
}

bool TargetPosBulletEndAnimEntity::Move(float deltaTime) {
    // Once landed the projectile stays where it is, and Land cannot run a second time.
    if (m_HideDelay >= 0.0f) return false;
    CachedTransform().Translate(To3D(Right2D()) * (m_BulletData->MoveSpeed * deltaTime));
    if (Position2D().Y < m_EndPos.Y) Land();
    return false;
}

void TargetPosBulletEndAnimEntity::Land() {
    // Sets the projectile upright, so that the impact clip is not played at the angle of the fall.
    CachedTransform().SetUp({0.0f, 1.0f, 0.0f});
    const DRBullet& row = *m_BulletData->Config();
    PlaySound(row.SoundId);
    // Without a record of the special type the chance is -1, below any share Random::Value gives.
    // That also guards the use of m_Data inside the branch. A chance of 0.3 leads there in about
    // three landings of ten.
    float radio = m_Data ? m_Data->ExplosionRadio() : -1.0f;
    if (row.Id != NoBigExplosionRow && Platform::Random::Value() <= radio) {
        // Faces the impact left or right with equal chance.
        SetRight2D({Platform::Random::Value() >= 0.5f ? 1.0f : -1.0f, 0.0f});
        const BulletData& data = *m_BulletData;
        // Computed once before the loop, so a hit that ends the show cannot affect the amount:
        // damage 100 with a factor of 2 gives 200 for each target.
        Platform::LargeNumber amount = data.Damage() * static_cast<double>(m_Data->ExplosionDamageAdd());
        std::vector<Platform::Collider2D*> found = ExplosionCheck();
        std::vector<IDamage*> targets = TargetsOf(found, true);
        for (IDamage* target : targets) {
            DamageData* damage = DamageData::Create(amount, data.OwnerId(), target, data.IsEliteEnemy(), TransOf(target),
                                                    data.IsCritical(), data.SkillId(), data.TrueDamage());
            damage->GetDamageType(PropertyType::RangeDamage, target);
            damage->GetDamageType(row.DamageType, target);
            target->DoDamage(damage);
            if (m_BulletData == nullptr) return;
        }
        PlayEndClip("Anim_Skill2033_HitEffect");
        return;
    }
    // Any type other than RemoteDamage strikes the whole damage area; RemoteDamage strikes the
    // chosen target alone, and nobody if it has died meanwhile.
    if (m_BulletData->DamageType() != PropertyType::RemoteDamage) {
        std::vector<Platform::Collider2D*> found = ExplosionCheck();
        std::vector<IDamage*> targets = TargetsOf(found, true);
        for (IDamage* target : targets) {
            DoDamage(target, TransOf(target));
            if (m_BulletData == nullptr) return;
        }
    } else if (IDamage* target = m_BulletData->Target(); target != nullptr && !target->IsDead()) {
        DoDamage(target, TransOf(target));
        if (m_BulletData == nullptr) return;
    }
    // Also reached when nobody was struck, so a miss still shows its impact and ends in the normal
    // way.
    PlayEndClip("Anim_ArcherSkill2032_HitEffect");
}

void TargetPosBulletEndAnimEntity::PlayEndClip(const std::string& name) {
    Platform::AnimationClipPtr clip = Platform::Assets::LoadClip(name);
    if (!clip) {
        // Without the impact clip nothing would end the show.
        HideSelf();
        return;
    }
    // Entered in the base list, so the base OnHide unloads this clip with the others.
    m_LoadedClips.push_back(name);
    if (m_AnimPlayer) m_AnimPlayer->Play(clip);
    // The floor of 0.01 matters: a delay of exactly zero is neither falling nor counting down in
    // OnUpdate, and the show would not end.
    m_HideDelay = clip->Length > 0.0f ? clip->Length : 0.01f;
}

}  // namespace GameLogic

/*
 * Runs a pooled projectile from show to hide. OnShow takes over the record and resets the state of
 * the show, a clip load may finish frames later, and OnUpdate then tests for hits, moves the
 * projectile and counts down its lifetime. Loading, movement, hit testing and damage are virtual,
 * so a variant can replace one step and keep the rest. m_BulletData doubles as the sign that the
 * show is still running: OnHide clears it, and dealing damage can lead to OnHide, so code must
 * check the pointer again after a hit before it reads the record.
 */
#include "src/battle/BulletEntityBase.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/LineRenderer.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IDamage.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

// Goes from collider to component to owning object to entity. A null at either of the first two
// steps gives null, so callers can pass raw query results and skip what comes back empty.
IDamage* BulletEntityBase::DamageOf(const Platform::Collider2D* collider) {
    if (collider == nullptr) return nullptr;
    const Platform::ColliderComponent* component = Platform::ColliderComponent::Of(collider);
    if (component == nullptr) return nullptr;
    return Entity::DamageOf(Platform::EntityManager::Instance().GetEntityOf(component->Owner()));
}

void BulletEntityBase::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_HitEnemies.clear();
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
    m_Render = Object().GetComponentInChildren<Platform::SpriteRenderer>(true);
    m_Trail = Object().GetComponentInChildren<Platform::TrailRenderer>(true);
    m_RenderTrasn = m_Render ? &m_Render->GetTransform() : nullptr;
}

void BulletEntityBase::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    m_PlaySound = true;
    m_HitEnemies.clear();
    m_BulletData = dynamic_cast<BulletData*>(userData);
    m_CompleteInit = false;
    m_LoadFailed = false;
    // The first line cast starts from here. Without the reset it would run from the place where
    // the previous show of this instance ended.
    m_LastPos = CachedTransform().Position();
    if (m_BulletData == nullptr || m_BulletData->Config() == nullptr) {
        // Nothing could ever end such a show, so it ends at once.
        Platform::Log::Error("{0}: the record is not a filled BulletData.", Object().Name());
        m_BulletData = nullptr;
        HideSelf();
        return;
    }
    // The spin in BaseUpdate adds up on the renderer's transform, so a reused instance would
    // otherwise start tilted.
    if (m_RenderTrasn) m_RenderTrasn->SetLocalRotation(Platform::Quaternion::Identity());
    SetRight2D(m_BulletData->Dir());
    m_ShowTime = m_BulletData->Duration();
    m_Bounce = m_BulletData->Bounce();
    if (m_Trail) m_Trail->SetEnabled(true);
    if (m_Bounce > 0) EnsureColliderBuffer(HitBufferSize);
    // Must follow the m_ShowTime assignment: a clip that does not loop replaces the record's
    // duration with its own length, and a load that finished at once would be overwritten in the
    // reverse order.
    LoadAsset();
}

void BulletEntityBase::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    // The player must let go of the clip before it is unloaded.
    if (m_AnimPlayer) m_AnimPlayer->Stop();
    for (const std::string& name : m_LoadedClips) Platform::Assets::Unload(name);
    m_LoadedClips.clear();
    m_Clip.reset();
    // The field is cleared before the record is released, so nothing can reach a released record
    // through it. The local copy is still needed for the sprite check, which therefore has to
    // precede the release.
    BulletData* data = m_BulletData;
    m_BulletData = nullptr;
    // LoadAsset sets no sprite for SpriteType 2, so a picture cleared here would not come back at
    // the next show.
    if (m_Render && !(data && data->Config() && data->Config()->SpriteType == 2)) m_Render->ClearSprite();
    if (data) Platform::ReferencePool::Release(data);
    if (m_Trail) {
        m_Trail->Clear();
        m_Trail->SetEnabled(false);
    }
    m_HitEnemies.clear();
    m_CompleteInit = false;
}

// Decides when the projectile becomes ready. An empty asset name, a named sprite (1) and the
// default case are ready at once; a clip (0) is ready when LoadClipAsset finishes, and until then
// OnUpdate neither moves it nor tests for hits.
void BulletEntityBase::LoadAsset() {
    const DRBullet& row = *m_BulletData->Config();
    if (row.BulletAsset.empty()) {
        m_CompleteInit = true;
        return;
    }
    switch (row.SpriteType) {
        case 0:
            if (m_Render) m_Render->ClearSprite();
            Platform::Forget(LoadClipAsset(Token(), row.BulletAsset), "BulletEntityBase.LoadAsset");
            break;
        case 1:
            if (m_Render) {
                m_Render->ClearSprite();
                m_Render->SetSpriteByName(row.BulletAsset);
            }
            m_CompleteInit = true;
            break;
        default:
            m_CompleteInit = true;
            break;
    }
}

// The name is taken by value because it must outlive the suspension. It is noted once per
// successful load, so OnHide makes exactly one unload for each.
Platform::Task<Platform::AnimationClipPtr> BulletEntityBase::LoadClipFor(Platform::ShowToken token, std::string name) {
    Platform::AnimationClipPtr clip = co_await EntityExtension::LoadClipForShow(token, name);
    if (clip) m_LoadedClips.push_back(name);
    co_return clip;
}

Platform::Task<> BulletEntityBase::LoadClipAsset(Platform::ShowToken token, std::string name,
                                                 bool clipLengthIsShowTime) {
    Platform::AnimationClipPtr clip = co_await LoadClipFor(token, name);
    // Comes before the null check on purpose: a hide during the load also yields a null clip, and
    // by then m_BulletData may be null, which the warning below would dereference.
    if (!token.IsAlive()) co_return;
    if (!clip) {
        Platform::Log::Warning("Bullet {0}: clip '{1}' did not load.", m_BulletData->Id(), name);
        m_LoadFailed = true;
        co_return;
    }
    m_Clip = clip;
    if (m_AnimPlayer) m_AnimPlayer->Play(clip);
    // With a record duration of 3 and a clip of 0.4 that does not loop, the show lasts 0.4; a
    // looping clip leaves the 3 in place unless clipLengthIsShowTime is set.
    if (clipLengthIsShowTime || !clip->Loop) m_ShowTime = clip->Length;
    m_CompleteInit = true;
}

void BulletEntityBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_BulletData == nullptr) return;
    if (!m_CompleteInit) {
        // A projectile whose clip failed would otherwise stay for ever: it ends by its lifetime.
        CountDownFailedLoad(elapseSeconds);
        return;
    }
    BaseUpdate(elapseSeconds);
}

void BulletEntityBase::BaseUpdate(float deltaTime) {
    if (m_BulletData->Config()->IsRatate && m_RenderTrasn) m_RenderTrasn->Rotate({0.0f, 0.0f, -10.0f});
    // False skips the countdown: the show may be over, or a bounce has just restored the full
    // duration.
    if (!Move(deltaTime)) return;
    // A time that starts at zero or below means no time limit, so such a projectile stays until
    // something else hides it.
    if (m_ShowTime > 0.0f) {
        m_ShowTime -= deltaTime;
        if (m_ShowTime <= 0.0f) HideSelf();
    }
}

bool BulletEntityBase::Move(float deltaTime) {
    Platform::Vector2 right = Right2D();
    Platform::Vector2 wanted = right;
    if (m_BulletData->IsFollow()) {
        IDamage* target = m_BulletData->Target();
        if (target == nullptr || target->IsDead() || target->Crosshair() == nullptr) {
            m_BulletData->SetFollow(false, nullptr);
        } else {
            Platform::Vector3 aim = target->Crosshair()->Position();
            Platform::Vector2 to = Platform::Vector2(aim.X, aim.Y) - Position2D();
            // A target at the projectile's own position gives a zero vector. The blend below then
            // shortens the heading without turning it, and SetRight2D ignores a zero result.
            wanted = to.SqrMagnitude() < 1e-10f ? Platform::Vector2() : to.Normalized();
        }
    }
    // Tests the stretch covered by the previous step before taking the next one. After false the
    // record may be gone, so MoveSpeed must not be read.
    if (!EnemyDetect(deltaTime)) return false;
    CachedTransform().Translate(Platform::Vector3(right.X, right.Y, 0.0f) * (m_BulletData->MoveSpeed * deltaTime));
    Platform::Vector2 diff = wanted - right;
    if (diff.SqrMagnitude() >= 1e-10f) {
        // Share of the turn made in this frame: 0.02 s gives 0.26 of the way to the target
        // direction, and from about 0.077 s on it is clamped to 1, a full turn.
        float t = std::clamp(13.0f * deltaTime, 0.0f, 1.0f);
        SetRight2D(right + diff * t);
    }
    return true;
}

bool BulletEntityBase::EnemyDetect(float /*deltaTime*/) {
    Platform::Vector3 now = CachedTransform().Position();
    // Casting from the last position to the present one keeps a fast projectile from jumping over
    // a thin collider: at speed 20 and 0.05 s the line covers the whole unit travelled.
    int count = Platform::PhysicsWorld::Instance().Linecast({m_LastPos.X, m_LastPos.Y}, {now.X, now.Y}, m_Hits,
                                                            m_BulletData->Layer());
    m_LastPos = now;
    for (int i = 0; i < count; ++i) {
        IDamage* target = DamageOf(m_Hits[i].Collider);
        if (target == nullptr || HasHit(target)) continue;
        m_HitEnemies.push_back(target);
        // With a hit explosion this projectile deals no damage itself; the explosion entity takes
        // its place.
        if (m_BulletData->HitExplosionId() > 0) {
            ShowHitExplosion();
            return false;
        }
        PlayHitSoundOnce();
        DoDamage(target, m_Hits[i].Point);
        if (m_BulletData == nullptr) return false;  // the hit ended this show (a kill hid everything)
        m_BulletData->SetFollow(false, nullptr);
        if (m_Bounce >= 1) {
            --m_Bounce;
            EnsureColliderBuffer(HitBufferSize);
            int found = Platform::PhysicsWorld::Instance().OverlapCircle(Position2D(), BounceSearchRadius,
                                                                         m_HitColliders, m_BulletData->Layer());
            IDamage* next = nullptr;
            for (int k = 0; k < found && next == nullptr; ++k) {
                IDamage* candidate = DamageOf(m_HitColliders[static_cast<size_t>(k)]);
                // Takes the first other target in buffer order, which need not be the nearest. One
                // struck earlier in the flight is allowed.
                if (candidate != nullptr && candidate != target) next = candidate;
            }
            if (next == nullptr || next->Crosshair() == nullptr) {
                HideSelf();
                return false;
            }
            // Forgets the older target so that the projectile can return to it. With two bounces
            // between A and B the list goes [A], then [A, B] cut to [B], and A can be struck
            // again.
            if (m_HitEnemies.size() >= 2) m_HitEnemies.erase(m_HitEnemies.begin());
            m_ShowTime = m_BulletData->Duration();
            Platform::Vector3 aim = next->Crosshair()->Position();
            SetRight2D((Platform::Vector2(aim.X, aim.Y) - Position2D()).Normalized());
            // The projectile is still shown, but Move holds the heading from before the bounce, so
            // this frame must not translate.
            return false;
        }
        if (!m_BulletData->Penetrate()) {
            HideSelf();
            return false;
        }
    }
    return true;
}

void BulletEntityBase::ShowHitExplosion() {
    int id = m_BulletData->HitExplosionId();
    const DRBullet* row = nullptr;
    try {
        row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(id);
    } catch (const std::exception& e) {
        Platform::Log::Error("Bullet {0}: {1}", m_BulletData->Id(), e.what());
    }
    if (row == nullptr) {
        Platform::Log::Error("Bullet {0}: no DRBullet row {1} for its hit explosion.", m_BulletData->Id(), id);
    } else {
        // The copy reads the current record, so it has to be made before HideSelf, which leads to
        // its release.
        BulletData* record = BulletData::Copy(*row, Position2D(), {1.0f, 0.0f}, *m_BulletData);
        Platform::Forget(EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row->BulletEntity,
                                                                EntityExtension::LogicType(row->Controller), record),
                         "BulletEntityBase.HitExplosion");
    }
    HideSelf();
}

DamageData* BulletEntityBase::MakeDamage(IDamage* target, const Platform::LargeNumber& amount,
                                         Platform::Vector2 pos) const {
    const BulletData& data = *m_BulletData;
    DamageData* damage = DamageData::Create(amount, data.OwnerId(), target, data.IsEliteEnemy(), pos,
                                            data.IsCritical(), data.SkillId(), data.TrueDamage());
    if (!data.TrueDamage()) {
        damage->GetDamageType(data.DamageType(), target);
        damage->GetDamageType(data.Config()->DamageType, target);
    }
    return damage;
}

void BulletEntityBase::DoDamage(IDamage* target, Platform::Vector2 pos) {
    if (target == nullptr || m_BulletData == nullptr) return;
    const BulletData& data = *m_BulletData;
    DamageData* damage;
    if (data.TrueDamage()) {
        // For true damage the record's value is a share of the target's maximum health: 0.1
        // against 500 makes 50.
        damage = DamageData::Create(data.Damage() * target->MaxHealth(), data.OwnerId(), target, data.IsEliteEnemy(),
                                    pos, data.IsCritical(), data.SkillId(), true);
    } else {
        damage = MakeDamage(target, data.Damage(), pos);
    }
    // Stays the last statement, since a kill can release the record that data refers to.
    target->DoDamage(damage);
}

// Returns the shared scratch vector, which the next call on this instance overwrites. A caller
// that needs the list for longer has to copy it.
const std::vector<IDamage*>& BulletEntityBase::TargetsOf(std::span<Platform::Collider2D* const> colliders,
                                                        bool lastFirst) {
    m_Targets.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        IDamage* target = DamageOf(colliders[lastFirst ? colliders.size() - 1 - i : i]);
        if (target != nullptr && std::find(m_Targets.begin(), m_Targets.end(), target) == m_Targets.end())
            m_Targets.push_back(target);
    }
    return m_Targets;
}

void BulletEntityBase::CountDownFailedLoad(float deltaTime) {
    // A load still in progress is not counted; the time runs only after a failure. A show without
    // a time limit is then hidden at once.
    if (!m_LoadFailed) return;
    if (m_ShowTime <= 0.0f || (m_ShowTime -= deltaTime) <= 0.0f) HideSelf();
}

Platform::Vector2 BulletEntityBase::PositionOf(Platform::Transform* transform) {
    if (transform == nullptr) return {};
    Platform::Vector3 p = transform->Position();
    return {p.X, p.Y};
}

void BulletEntityBase::EnemyExclude(IDamage* exclude) {
    if (exclude != nullptr && !HasHit(exclude)) m_HitEnemies.push_back(exclude);
}

int BulletEntityBase::QueryCapsule(Platform::Vector2 center, Platform::Vector2 size, int layerMask) {
    // An empty buffer has no room for results. One already sized by a variant is left as it is.
    if (m_HitColliders.empty()) EnsureColliderBuffer(HitBufferSize);
    return Platform::PhysicsWorld::Instance().OverlapCapsule(center, size, Platform::CapsuleDirectionFor(size), 0.0f,
                                                             m_HitColliders, layerMask);
}

int BulletEntityBase::ExplosionCheckNonAlloc() {
    Platform::Vector3 offset = m_BulletData->ExplosionOffset();
    return QueryCapsule(Position2D() + Platform::Vector2(offset.X, offset.Y), m_BulletData->ExplosionRange(),
                        m_BulletData->Layer());
}

// Returns a fresh vector, so unlike ExplosionCheckNonAlloc the result is not bound to the size of
// the overlap buffer.
std::vector<Platform::Collider2D*> BulletEntityBase::ExplosionCheck() {
    Platform::Vector3 offset = m_BulletData->ExplosionOffset();
    Platform::Vector2 size = m_BulletData->ExplosionRange();
    return Platform::PhysicsWorld::Instance().OverlapCapsuleAll(Position2D() + Platform::Vector2(offset.X, offset.Y),
                                                                size, Platform::CapsuleDirectionFor(size), 0.0f,
                                                                m_BulletData->Layer());
}

Platform::Vector2 BulletEntityBase::Position2D() const {
    Platform::Vector3 p = CachedTransform().Position();
    return {p.X, p.Y};
}

Platform::Vector2 BulletEntityBase::Right2D() const {
    Platform::Vector3 r = CachedTransform().Right();
    return {r.X, r.Y};
}

void BulletEntityBase::SetRight2D(Platform::Vector2 direction) {
    // Keeps the present heading when the direction is shorter than about 0.00001, as happens when
    // a caller aims at its own position.
    if (direction.SqrMagnitude() < 1e-10f) return;
    CachedTransform().SetRight({direction.X, direction.Y, 0.0f});
}

void BulletEntityBase::HideSelf() {
    // The check lets several end conditions call this in one frame without asking for a second
    // hide.
    if (IsShown()) Platform::EntityManager::Instance().HideEntity(Id());
}

void BulletEntityBase::PlayHitSoundOnce() {
    if (!m_PlaySound || m_BulletData == nullptr) return;
    int soundId = m_BulletData->Config()->SoundId;
    if (soundId <= 0) return;
    SoundExtension::PlaySound(soundId);
    m_PlaySound = false;
}

bool BulletEntityBase::HasHit(const IDamage* target) const {
    return std::find(m_HitEnemies.begin(), m_HitEnemies.end(), target) != m_HitEnemies.end();
}

void BulletEntityBase::EnsureColliderBuffer(size_t size) {
    // Grows but does not shrink, so the allocation is made once and serves later shows of the
    // instance.
    if (m_HitColliders.size() < size) m_HitColliders.resize(size, nullptr);
}

}  // namespace GameLogic

/*
 * Drives a summon from show to hide. OnUpdate counts the timers down first, then lets the variant
 * pick a target, starts an attack if the gates allow it, and otherwise moves. An attack runs on
 * two timers set by PlayAnim: one leads to DoAttack, the other ends the attack. DoDead leaves the
 * summon shown for its death clip, while Remove hides it at once. Both announce the death, and
 * OnHide gives back the clips and the record.
 */
#include "src/battle/summon/SummonBase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/summon/SummonData.h"
#include "src/runtime/Constant.h"
#include "src/runtime/StaticUtility.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"

namespace GameLogic {

namespace {

// A target on the very same spot gives no direction; zero avoids dividing by a length near zero.
Platform::Vector2 UnitOrZero(Platform::Vector2 v) {
    return v.Magnitude() < 0.00001f ? Platform::Vector2{} : v.Normalized();
}

}  // namespace

// ---- SummonBase ----

Platform::Vector2 SummonBase::Planar(const Platform::Transform* transform) {
    if (transform == nullptr) return {};
    const Platform::Vector3 p = transform->Position();
    return {p.X, p.Y};
}

void SummonBase::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_Colliders = Object().GetComponentsInChildren<Platform::ColliderComponent>(true);
    m_Rig = Object().GetComponentInChildren<Platform::PhysicsBody>(true);
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
    m_Sprite = Object().GetComponentInChildren<Platform::SpriteRenderer>(true);
    m_Crosshair = CachedTransform().Find("Crosshair");
    // Without a sprite the summon's own transform is turned instead.
    m_ViewTrans = m_Sprite != nullptr ? &m_Sprite->GetTransform() : &CachedTransform();
    m_Hits.fill(nullptr);
}

void SummonBase::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    // A record of another type gives null here, just as a null record does, and the check below
    // catches both.
    m_Data = dynamic_cast<SummonData*>(userData);
    m_IsAttacking = false;
    m_IsDead = false;
    m_OverAttackTime = 0.0f;
    m_DoDamageDelay = 0.0f;
    m_AttackCD = 0.0f;
    m_HideDelay = 0.0f;
    m_IsIdle = true;
    m_TargetEnemy = {};
    if (m_Data == nullptr || m_Data->Config() == nullptr) {
        // Nothing to fight with: stay dead (inert) until hidden.
        Platform::Log::Error("{0}: the record is not a SummonData with a row.", Object().Name());
        // With m_Data null, OnUpdate stops after the base step and property reads give 0.
        m_Data = nullptr;
        m_IsDead = true;
        return;
    }
    m_CurHealth = MaxHealth();
    // Squared once so range checks need no root: range 3 gives 9, and an offset of (2, 2) gives 8,
    // which is in range.
    m_SqrAttackRange = Row()->AttackRange * Row()->AttackRange;
    m_Duration = m_Data->Duration();
    SetSortingOrder(RestingSortingOrder);
    SetColliders(true);
    m_HealthBar = 1.0f;
    LoadAnimAsset();
}

Platform::AnimationClipPtr SummonBase::LoadClip(const char* suffix, std::string& loadedName) {
    const std::string name = Platform::Format("Anim_{0}_{1}", Row()->AssetName, suffix);
    Platform::AnimationClipPtr clip = Platform::Assets::LoadClip(name);
    // The name is kept only for a clip that loaded, so OnHide unloads exactly what was loaded.
    loadedName = clip ? name : std::string();
    return clip;
}

void SummonBase::LoadAnimAsset() {
    m_IdleAnim = LoadClip("Idle", m_IdleName);
    m_AttackAnim = LoadClip("Attack", m_AttackName);
    if (m_Data->MoveSpeed() > 0.0f) m_MoveAnim = LoadClip("Walk", m_MoveName);
    if (m_AnimPlayer != nullptr) m_AnimPlayer->Play(m_IdleAnim);
    // A summon that cannot be hurt gets no death clip, and so its life ends through Remove in
    // OnUpdate.
    if (m_Data->EnableHurt()) m_DeadAnim = LoadClip("Dead", m_DeadName);
}

bool SummonBase::RunHideDelay(float dt) {
    if (m_HideDelay <= 0.0f) return false;
    m_HideDelay -= dt;
    if (m_HideDelay <= 0.0f) EntityExtension::HideEntity(Platform::EntityManager::Instance(), *this);
    // Also true on the frame that hides the summon, so the caller does not go on with a hidden
    // entity.
    return true;
}

void SummonBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Data == nullptr) return;
    const float dt = elapseSeconds;
    // Ahead of the other timers, so a dying summon neither expires again nor attacks during its
    // death clip.
    if (RunHideDelay(dt)) return;
    // A life shown with zero is not counted down: the summon has no time limit unless
    // UpdateDuration adds one.
    if (m_Duration > 0.0f) {
        m_Duration -= dt;
        if (m_Duration <= 0.0f) {
            if (m_DeadAnim) DoDead();
            else Remove();
            return;
        }
    }
    if (m_DoDamageDelay > 0.0f) {
        m_DoDamageDelay -= dt;
        if (m_DoDamageDelay <= 0.0f) {
            DoAttack();
            // A hit can lead to this summon's own hide, which clears the record and clips that the
            // rest of the frame uses.
            if (!IsShown()) return;
        }
    }
    m_AttackCD -= dt;
    if (m_OverAttackTime > 0.0f) {
        m_OverAttackTime -= dt;
        if (m_OverAttackTime <= 0.0f) {
            // Tells a one-attack summon by what is left of its cooldown. With a clip of 1.2 s, a
            // cooldown of 60 leaves 58.8 and the summon is removed; a cooldown of 2 leaves 0.8 and
            // it goes back to idle.
            if (m_AttackCD > OneAttackCooldown) {
                Remove();
                return;
            }
            m_IsAttacking = false;
            PlayAnim(m_IdleAnim);
            m_IsIdle = true;
        }
    }
    CheckEnemy();
    if (CanAttack()) StartAttack();
    // Tested after StartAttack, so an attack begun this frame keeps the zero velocity it has just
    // set.
    if (!m_IsAttacking) DoMove(dt);
}

bool SummonBase::AttackGates() {
    IGame* game = IGame::Instance;
    if (game == nullptr || game->IsGameOver()) return false;
    PlayerEntity* player = game->Player();
    if (player == nullptr || player->IsDead()) return false;
    return !m_IsAttacking && !IsDead() && m_AttackCD <= 0.0f;
}

bool SummonBase::CanAttack() {
    if (!AttackGates()) return false;
    IDamage* target = m_TargetEnemy.Alive();
    if (target == nullptr) return false;
    // Strictly inside the range, while DoMove stops chasing at the range itself.
    return (Planar(target->Crosshair()) - CrosshairPos()).SqrMagnitude() < m_SqrAttackRange;
}

void SummonBase::StartAttack() {
    m_IsAttacking = true;
    // AttackSpeed is a percentage: Cd 3 with 50 gives 3 / 1.5 = 2 s. It must be set before
    // PlayAnim, which takes the hit delay and clip speed from it.
    m_AttackCD = Row()->Cd / (1.0f + GetPropertyState(PropertyType::AttackSpeed) / 100.0f);
    PlayAnim(m_AttackAnim);
    SetVelocity({});
}

float SummonBase::PlayAnim(const Platform::AnimationClipPtr& clip) {
    if (!clip) return 0.1f;
    // Zero means that nothing was started; a clip already playing is not restarted.
    if (m_AnimPlayer == nullptr || m_AnimPlayer->GetLayer(0)->CurrentClip() == clip) return 0.0f;
    const float length = clip->Length;
    float speed = 1.0f;
    if (clip == m_AttackAnim) {
        const float cooldown = m_AttackCD;
        m_OverAttackTime = length;
        // The hit lands halfway through the swing as it is played. A clip of 1.2 s on a cooldown
        // of 0.8 s runs at speed 1.5 and hits after 0.4 s.
        m_DoDamageDelay = std::min(length, cooldown) * 0.5f;
        if (length > cooldown && cooldown > 0.0f) speed = length / cooldown;
    }
    m_AnimPlayer->Play(clip, speed);
    return length;
}

void SummonBase::FaceTowards(float dx) {
    if (m_ViewTrans == nullptr) return;
    // A dx of exactly zero takes the negative side.
    m_ViewTrans->SetRight(dx > 0.0f ? Platform::Vector3::Right() : -Platform::Vector3::Right());
}

void SummonBase::BackToIdle() {
    // The flag keeps the idle clip from being requested again each frame.
    if (m_IsIdle) return;
    PlayAnim(m_IdleAnim);
    m_IsIdle = true;
}

void SummonBase::DoMove(float deltaTime) {
    IDamage* target = m_TargetEnemy.Alive();
    if (target == nullptr) {
        BackToIdle();
        SetVelocity({});
        return;
    }
    const Platform::Vector2 offset = Planar(target->Crosshair()) - CrosshairPos();
    FaceTowards(offset.X);
    const float speed = m_Data->MoveSpeed();
    if (offset.SqrMagnitude() > m_SqrAttackRange && speed > 0.0f) {
        if (m_IsIdle) {
            PlayAnim(m_MoveAnim);
            m_IsIdle = false;
        }
        // MoveSpeed is a percentage on top of the record's speed: 2 with 50 gives 3.
        const Platform::Vector2 wanted =
            UnitOrZero(offset) * (speed * (1.0f + GetPropertyState(PropertyType::MoveSpeed) / 100.0f));
        const Platform::Vector2 velocity = Velocity();
        // Closes part of the gap to the wanted velocity: a frame of 0.02 s covers 0.4 of it. The
        // clamp keeps frames longer than 0.05 s from overshooting.
        SetVelocity(velocity + (wanted - velocity) * std::clamp(deltaTime * 20.0f, 0.0f, 1.0f));
    } else if (offset.SqrMagnitude() <= m_SqrAttackRange) {
        BackToIdle();
    }
}

void SummonBase::DoDead() {
    // A second call does nothing, so the hide delay is not restarted and the death is not sent
    // again from here.
    if (m_Data == nullptr || m_IsDead) return;
    m_IsDead = true;
    m_CurHealth = Platform::LargeNumber::Zero();
    m_IsAttacking = false;
    // Cancels a hit still pending from an unfinished attack.
    m_DoDamageDelay = 0.0f;
    SetColliders(false);
    SetVelocity({});
    m_HideDelay = PlayAnim(m_DeadAnim);
    // The delay has to be above zero, because RunHideDelay takes zero as no hide pending.
    if (m_HideDelay <= 0.0f) m_HideDelay = 0.1f;
    SendDead();
}

void SummonBase::SendDead() {
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnSummonDeadEventId, this);
}

void SummonBase::Remove() {
    SendDead();
    // Listeners run first, while the summon still has its record; one of them may already have
    // hidden it, hence the check.
    if (IsShown()) EntityExtension::HideEntity(Platform::EntityManager::Instance(), *this);
}

void SummonBase::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    m_IsDead = true;
    for (std::string* name : {&m_IdleName, &m_AttackName, &m_MoveName, &m_DeadName}) {
        if (!name->empty()) Platform::Assets::Unload(*name);
        name->clear();
    }
    m_IdleAnim.reset();
    m_AttackAnim.reset();
    m_MoveAnim.reset();
    m_DeadAnim.reset();
    m_TargetEnemy = {};
    SummonData* data = m_Data;
    // Cleared before the base hide, so property reads during it give 0; the record itself is
    // released last.
    m_Data = nullptr;
    Entity::OnHide(isShutdown, userData);
    ReleaseEntityData(data);
}

Platform::Transform* SummonBase::Crosshair() { return m_Crosshair != nullptr ? m_Crosshair : &CachedTransform(); }

Platform::Vector2 SummonBase::CrosshairPos() { return Planar(Crosshair()); }

const DRSummon* SummonBase::Row() const { return m_Data != nullptr ? m_Data->Config() : nullptr; }

Platform::LargeNumber SummonBase::MaxHealth() {
    return Platform::LargeNumber(static_cast<double>(GetPropertyState(PropertyType::Health)));
}

Platform::LargeNumber SummonBase::HealthRadio() {
    const Platform::LargeNumber max = MaxHealth();
    // Without maximum health the share reads as full, which also avoids a division by zero.
    if (!(max > Platform::LargeNumber::Zero())) return Platform::LargeNumber(1.0);
    return m_CurHealth / max;
}

void SummonBase::DoDamage(DamageData* data) {
    HitPipeline::Receive(this, data, false, [this](DamageData& hit) {
        // Without the hurt flag a summon cannot be hurt: the hit is only released.
        if (m_Data == nullptr || !m_Data->EnableHurt() || IsDead()) return;
        if (!(hit.Damage > Platform::LargeNumber::Zero())) return;
        m_CurHealth -= hit.Damage;
        HitPipeline::Landed(this, hit, hit.Damage);
        // Less than one point counts as dead, so 0.4 left does not keep a summon alive. Otherwise
        // the bar shows the share: 30 of 120 gives 0.25.
        if (m_CurHealth < Platform::LargeNumber(1.0)) {
            DoDead();
            m_HealthBar = 0.0f;
        } else {
            m_HealthBar = HealthRadio().ToFloat();
        }
    });
}

float SummonBase::GetPropertyState(PropertyType property) {
    if (m_Data == nullptr) return 0.0f;
    const auto& properties = m_Data->Properties();
    auto it = properties.find(property);
    return it == properties.end() ? 0.0f : it->second;
}

void SummonBase::UpdateProperty(PropertyType property, float value) {
    if (value == 0.0f || m_Data == nullptr) return;
    // Changes the record's own map, so MaxHealth and move speed follow at their next read, while a
    // cooldown already running keeps its length. Current health is not adjusted.
    StaticUtility::PropertyTool(m_Data->Properties(), property, value);
}

void SummonBase::UpdateDuration(float value) {
    if (!IsDead()) m_Duration += value;
}

int SummonBase::OverlapEnemies(Platform::Vector2 center, float radius) {
    // Fills m_Hits with at most HitSlots colliders; the next query overwrites them, so use the
    // count before querying again.
    return Platform::PhysicsWorld::Instance().OverlapCircle(
        center, radius, std::span<Platform::Collider2D*>(m_Hits.data(), m_Hits.size()), Constant::Layer::EnemyLayerMask);
}

void SummonBase::HitFound(int count, const Platform::LargeNumber& damage, PropertyType attackType, int skillId) {
    // The targets first: a hit may set off queries that reuse the buffer.
    std::array<IDamage*, HitSlots> targets{};
    size_t found = 0;
    // Colliders that lead to no IDamage are skipped, and the rest are packed at the front of the
    // array.
    for (int i = 0; i < count && found < targets.size(); ++i)
        if (IDamage* target = BulletEntityBase::DamageOf(m_Hits[static_cast<size_t>(i)])) targets[found++] = target;
    HitTargets(std::span<IDamage* const>(targets.data(), found), damage, attackType, skillId);
}

void SummonBase::HitTargets(std::span<IDamage* const> targets, const Platform::LargeNumber& damage,
                            PropertyType attackType, int skillId) {
    // Read before the loop, since Row gives null once a hit has hidden this summon.
    const PropertyType rowType = Row() != nullptr ? Row()->DamageType : PropertyType::None;
    // Taken before the first hit, to notice if this show ends in the middle of the loop.
    const Platform::ShowToken life = Token();
    for (IDamage* target : targets) {
        DamageData* hit = DamageData::Create(damage, this, target, false, {0.0f, 0.0f}, skillId);
        if (hit == nullptr) continue;
        // Both types are applied before DoDamage takes the hit over; it is not touched afterwards.
        hit->GetDamageType(attackType, this, target);
        hit->GetDamageType(rowType, this, target);
        target->DoDamage(hit);
        if (!life.IsAlive()) return;
    }
}

void SummonBase::SetSortingOrder(int order) {
    if (m_Sprite != nullptr) m_Sprite->SetSortingOrder(order);
}

void SummonBase::SetColliders(bool enabled) {
    for (Platform::ColliderComponent* collider : m_Colliders)
        if (collider != nullptr) collider->SetEnabled(enabled);
}

void SummonBase::SetVelocity(Platform::Vector2 velocity) {
    // Without a physics body this does nothing and Velocity reads zero, so such a summon stays in
    // place.
    if (m_Rig != nullptr) m_Rig->SetVelocity(velocity);
}

Platform::Vector2 SummonBase::Velocity() const { return m_Rig != nullptr ? m_Rig->Velocity() : Platform::Vector2{}; }

}  // namespace GameLogic

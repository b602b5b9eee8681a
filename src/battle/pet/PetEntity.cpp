/*
 * Moves a pet after its owner and, for the battle kind, adds timed explosions and shots. OnShow
 * copies the show record and loads the clips, and m_CompleteInit lets updates act only once the
 * pet's row was found. The plain pet switches between idle and walk by distance; BotPetEntity puts
 * its own timers around that movement, works with copied owner properties and takes its shooting
 * target from the running game. The owner is reached through Owner(), which tests a token, because
 * the pet may outlast it. OnHide gives the clips back by the names noted when they were loaded.
 */
#include "src/battle/pet/PetEntity.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Assets.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/data/RoleRecords.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/HitPipeline.h"

namespace GameLogic {

namespace {

// Drops the depth, so distances are measured in the plane of play; a null transform gives the
// origin.
Platform::Vector2 Planar(const Platform::Transform* transform) {
    if (transform == nullptr) return {};
    const Platform::Vector3 p = transform->Position();
    return {p.X, p.Y};
}

}  // namespace

PetEntityData::PetEntityData(int petId, bool isShow, PlayerEntity* owner)
    : m_PetId(petId), m_IsShow(isShow), m_Owner(owner) {
    // Taken while the owner is surely there; later the token tells whether the pointer may still
    // be used.
    if (owner != nullptr) m_OwnerToken = owner->Token();
}

// ---- PetEntity ----

void PetEntity::OnInit(Platform::ShowRecord* userData) {
    Entity::OnInit(userData);
    m_AnimPlayer = Object().GetComponentInChildren<Platform::AnimationPlayer>(true);
}

void PetEntity::OnShow(Platform::ShowRecord* userData) {
    Entity::OnShow(userData);
    auto* data = dynamic_cast<PetEntityData*>(userData);
    // A record of another type leaves m_CompleteInit false, so the pet neither loads clips nor
    // moves.
    m_HasData = data != nullptr;
    m_PetData = data != nullptr ? *data : PetEntityData();
    m_CompleteInit = false;
    // Matches the idle clip that LoadAnimAsset starts directly; PlayAnim(true) would do nothing in
    // this state.
    m_IsIdle = true;
    if (!m_HasData) {
        Platform::Log::Error("{0}: the record is not a PetEntityData.", Object().Name());
        return;
    }
    // A virtual call: for a battle pet it loads the explosion clip as well.
    LoadAnimAsset();
}

Platform::AnimationClipPtr PetEntity::LoadPetClip(const std::string& assetName, const char* name,
                                                  std::string& loadedName) {
    // An asset name of Cat with the name Idle gives Anim_Cat_Idle.
    const std::string clipName = Platform::Format("Anim_{0}_{1}", assetName, name);
    Platform::AnimationClipPtr clip = Platform::Assets::LoadClip(clipName);
    // An empty name records that nothing was loaded, so OnHide has nothing to unload for it.
    loadedName = clip ? clipName : std::string();
    return clip;
}

void PetEntity::LoadAnimAsset() {
    const DRPet* row = ConfigSystem::Instance().Tables().DRPetTable().GetOrDefault(m_PetData.m_PetId);
    if (row == nullptr) {
        Platform::Log::Error("Pet {0} has no DRPet row: the pet stays still.", m_PetData.m_PetId);
        return;
    }
    m_IdleClip = LoadPetClip(row->AssetName, "Idle", m_IdleClipName);
    m_WalkClip = LoadPetClip(row->AssetName, "Walk", m_WalkClipName);
    if (m_AnimPlayer != nullptr) m_AnimPlayer->Play(m_IdleClip);
    // Set even when a clip is missing: the pet then still follows, just without that animation.
    m_CompleteInit = true;
}

PlayerEntity* PetEntity::Owner() const {
    // The token is tested before the pointer is handed out, so callers get either a living owner
    // or null and must check on each use.
    if (m_PetData.m_Owner == nullptr || !m_PetData.m_OwnerToken.IsAlive()) return nullptr;
    return m_PetData.m_Owner;
}

void PetEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    // A pet that is only on display keeps playing its idle clip and does not follow.
    if (!m_CompleteInit || m_PetData.m_IsShow) return;
    FollowOwner(elapseSeconds);
}

// Works as a two-state switch with separate limits for starting and stopping. Both are compared
// with the squared distance, which saves a root: an owner 3 across and 4 up is at 25, not 5. The
// frame that starts the walk only changes the clip; movement begins with the next one.
void PetEntity::FollowOwner(float dt) {
    PlayerEntity* owner = Owner();
    if (owner == nullptr) return;
    Platform::Transform& transform = CachedTransform();
    const Platform::Vector2 self = Planar(&transform);
    const Platform::Vector2 target = Planar(&owner->CachedTransform());
    const float sqrDistance = (target - self).SqrMagnitude();
    if (m_IsIdle) {
        if (sqrDistance > StartWalkSqrDistance) PlayAnim(false);
        return;
    }
    Platform::Vector2 direction = target - self;
    // Standing on the owner gives no direction to normalize, so the step is left out.
    if (direction.Magnitude() > 0.00001f) {
        direction = direction.Normalized();
        const Platform::Vector2 step = direction * (FollowSpeed * dt);
        transform.Translate({step.X, step.Y, 0.0f});
    }
    FaceTowards(target.X);
    // Uses the distance from before this frame's step, so the pet stops one frame after it has
    // crossed the limit.
    if (sqrDistance < StopWalkSqrDistance) PlayAnim(true);
}

void PetEntity::FaceTowards(float x) {
    Platform::Transform& transform = CachedTransform();
    // An owner at exactly the same x counts as left.
    const bool right = x > transform.Position().X;
    transform.SetRight(right ? Platform::Vector3::Right() : -Platform::Vector3::Right());
}

void PetEntity::PlayAnim(bool isIdle) {
    // Without this the clip would start over on every call with an unchanged state.
    if (m_IsIdle == isIdle) return;
    m_IsIdle = isIdle;
    if (m_AnimPlayer != nullptr) m_AnimPlayer->Play(isIdle ? m_IdleClip : m_WalkClip);
}

void PetEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    Entity::OnHide(isShutdown, userData);
    // Names are cleared after unloading, so hiding twice does not give a clip back twice.
    if (!m_IdleClipName.empty()) Platform::Assets::Unload(m_IdleClipName);
    if (!m_WalkClipName.empty()) Platform::Assets::Unload(m_WalkClipName);
    m_IdleClipName.clear();
    m_WalkClipName.clear();
    m_IdleClip.reset();
    m_WalkClip.reset();
    m_PetData = PetEntityData();
    m_HasData = false;
    m_CompleteInit = false;
}

// ---- BotPetEntity ----

void BotPetEntity::OnInit(Platform::ShowRecord* userData) {
    PetEntity::OnInit(userData);
    m_PropertyDatas.clear();
    m_Crosshair = CachedTransform().Find("Crosshair");
    m_Hits.fill(nullptr);
    m_Sprite = Object().GetComponentInChildren<Platform::SpriteRenderer>(true);
}

void BotPetEntity::OnShow(Platform::ShowRecord* userData) {
    m_SkillConfig = nullptr;
    m_BulletConfig = nullptr;
    // Zero or less means that no explosion is playing.
    m_LeftExplosionTime = -1.0f;
    // The shot timer starts at 0, so the first update in battle may already shoot.
    m_ShootTime = 0.0f;
    PetEntity::OnShow(userData);
    PlayerEntity* owner = Owner();
    // Needs the record that the base call above has just copied; without a living owner the pet
    // does not fight.
    m_IsBattle = owner != nullptr && owner->IsBattle();
    if (!m_HasData) return;
    Tables& tables = ConfigSystem::Instance().Tables();
    const DRPet* pet = tables.DRPetTable().GetOrDefault(m_PetData.m_PetId);
    m_SkillConfig = pet != nullptr ? tables.DRSkillTable().GetOrDefault(pet->SkillId) : nullptr;
    if (m_SkillConfig == nullptr) {
        Platform::Log::Error("Battle pet {0}: no pet or skill row; it only follows.", m_PetData.m_PetId);
        m_IsBattle = false;
        RefreshAllBuffProperty();
        return;
    }
    int bulletId = 0;
    try {
        // The id is stored as text, and stoi throws when it does not begin with a number. Such a
        // text becomes 0 and goes through the same lookup and null check as a real id.
        bulletId = std::stoi(m_SkillConfig->SkillEntity);
    } catch (const std::exception&) {
        bulletId = 0;
    }
    m_BulletConfig = tables.DRBulletTable().GetOrDefault(bulletId);
    // Only the shots depend on this row; the explosion still works without it.
    if (m_BulletConfig == nullptr)
        Platform::Log::Error("Battle pet {0}: skill {1} names no DRBullet row '{2}'; it does not shoot.",
                             m_PetData.m_PetId, m_SkillConfig->Id, m_SkillConfig->SkillEntity);
    const std::shared_ptr<RoleData>& role = PlayerData::RoleData;
    if (role && role->PetData) {
        auto it = role->PetData->Pets.find(m_PetData.m_PetId);
        if (it != role->PetData->Pets.end() && it->second) {
            // Qualities count from 1 and the list from 0: quality 3 reads index 2, while 0 or less
            // falls back to the first value.
            const size_t index = static_cast<size_t>(std::max(it->second->PetQuality - 1, 0));
            const std::vector<float>& values = m_SkillConfig->SkillValues;
            const float reset = role->PeakDotData ? static_cast<float>(role->PeakDotData->CurResetNumber) : 0.0f;
            // The table holds percent, and each reset adds the base value once more: 150 with two
            // resets gives 150 * 0.01 * 3 = 4.5.
            if (index < values.size()) m_SkillValue = values[index] * 0.01f * (reset + 1.0f);
            else Platform::Log::Error("Battle pet {0}: skill {1} has no value for quality {2}.", m_PetData.m_PetId,
                                      m_SkillConfig->Id, it->second->PetQuality);
        }
    }
    // The first explosion comes after a full cooldown, not right at the show.
    m_ExplosionTime = m_SkillConfig->Cd;
    RefreshAllBuffProperty();
}

void BotPetEntity::LoadAnimAsset() {
    PetEntity::LoadAnimAsset();
    const DRPet* row = ConfigSystem::Instance().Tables().DRPetTable().GetOrDefault(m_PetData.m_PetId);
    if (row != nullptr) m_ExplosionClip = LoadPetClip(row->AssetName, "Explosion", m_ExplosionClipName);
}

void BotPetEntity::PlayAnim(bool isIdle) { PetEntity::PlayAnim(isIdle); }

void BotPetEntity::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    PetEntity::OnHide(isShutdown, userData);
    if (!m_ExplosionClipName.empty()) Platform::Assets::Unload(m_ExplosionClipName);
    m_ExplosionClipName.clear();
    m_ExplosionClip.reset();
    m_SkillConfig = nullptr;
    m_BulletConfig = nullptr;
}

// Takes a snapshot of the owner's values, at the show and again at each explosion, so a buff
// gained in between also reaches the shots only after the next explosion. If the owner is gone the
// map stays empty, attack reads as 0 and the computed damage is 0.
void BotPetEntity::RefreshAllBuffProperty() {
    if (!m_IsBattle) return;
    m_PropertyDatas.clear();
    PlayerEntity* owner = Owner();
    if (owner == nullptr) return;
    static constexpr PropertyType Copied[] = {PropertyType::Attack,         PropertyType::Critical,
                                              PropertyType::CriticalDamage, PropertyType::EliteDamageAdd,
                                              PropertyType::DamageAdd,      PropertyType::RemoteDamage,
                                              PropertyType::RangeDamage,    PropertyType::PhysicalDamage};
    for (PropertyType type : Copied) m_PropertyDatas.insert_or_assign(type, owner->GetPropertyState(type));
}

// A property outside the copied set reads as 0.
float BotPetEntity::GetPropertyState(PropertyType type) {
    auto it = m_PropertyDatas.find(type);
    return it == m_PropertyDatas.end() ? 0.0f : it->second;
}

// A prefab without the Crosshair child aims and explodes from its own position.
Platform::Transform* BotPetEntity::Crosshair() { return m_Crosshair != nullptr ? m_Crosshair : &CachedTransform(); }

void BotPetEntity::DoDamage(DamageData* data) { HitPipeline::Receive(this, data, false); }

void BotPetEntity::SetSortingOrder(int order) {
    if (m_Sprite != nullptr) m_Sprite->SetSortingOrder(order);
}

void BotPetEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Calls Entity directly and skips PetEntity::OnUpdate, which would follow the owner during an
    // explosion too.
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_CompleteInit || m_PetData.m_IsShow) return;
    const float dt = elapseSeconds;
    if (m_LeftExplosionTime > 0.0f) {
        m_LeftExplosionTime -= dt;
        if (m_LeftExplosionTime <= 0.0f) {
            PlayAnim(true);
            SetSortingOrder(RestingSortingOrder);
        }
    }
    // Both timers keep running while the explosion plays, so a shot that falls due meanwhile comes
    // as soon as it ends.
    m_ExplosionTime -= dt;
    m_ShootTime -= dt;
    if (m_LeftExplosionTime <= 0.0f) FollowOwner(dt);
    // A pet left over after its battle only follows.
    if (!m_IsBattle || m_LeftExplosionTime > 0.0f || IGame::Instance == nullptr || m_SkillConfig == nullptr) return;
    if (m_ExplosionTime < 0.0f) {
        Explode();
        // The hits of the explosion may have hidden this pet, and OnHide has then cleared the rows
        // that Shoot reads.
        if (!IsShown()) return;
    }
    if (m_ShootTime < 0.0f) Shoot();
}

void BotPetEntity::Explode() {
    SetSortingOrder(ExplodingSortingOrder);
    // The cooldown runs from the start of the explosion, so the clip's length is part of it.
    m_ExplosionTime = m_SkillConfig->Cd;
    m_LeftExplosionTime = m_ExplosionClip ? m_ExplosionClip->Length : 0.0f;
    RefreshAllBuffProperty();
    // Marks the pet as not idle, or PlayAnim(true) at the end of the explosion would see no change
    // and leave the explosion clip in place.
    m_IsIdle = false;
    if (m_AnimPlayer != nullptr) m_AnimPlayer->Play(m_ExplosionClip);
    const int count = Platform::PhysicsWorld::Instance().OverlapCircle(
        Planar(Crosshair()), ExplosionRadius, std::span<Platform::Collider2D*>(m_Hits.data(), m_Hits.size()),
        Constant::Layer::EnemyLayerMask);
    // The targets first: a hit may set off queries that reuse the buffer.
    std::array<IDamage*, HitSlots> targets{};
    size_t found = 0;
    // Colliders that lead to no damage target are skipped, so found can be smaller than count.
    for (int i = 0; i < count && found < targets.size(); ++i)
        if (IDamage* target = BulletEntityBase::DamageOf(m_Hits[static_cast<size_t>(i)])) targets[found++] = target;
    const float attack = GetPropertyState(PropertyType::Attack);
    // An attack of 100, a BaseRadio of 2 and a skill value of 1.5 make 300 for each target.
    const Platform::LargeNumber damage(static_cast<double>(attack * m_SkillConfig->BaseRadio * m_SkillValue));
    for (size_t i = 0; i < found; ++i) {
        IDamage* target = targets[i];
        DamageData* hit = DamageData::Create(damage, this, target, false, {0.0f, 0.0f}, -1);
        if (hit == nullptr) continue;
        hit->GetDamageType(PropertyType::RangeDamage, this, target);
        hit->GetDamageType(PropertyType::PhysicalDamage, this, target);
        target->DoDamage(hit);
        // A hit can end in this pet being hidden; the remaining targets are then left alone.
        if (!IsShown()) return;
    }
}

void BotPetEntity::Shoot() {
    // Set before the search, so an attempt without a target or out of range also waits a full
    // interval instead of trying again each frame.
    m_ShootTime = ShootInterval;
    IGame* game = IGame::Instance;
    EnemyEntity* enemy = game != nullptr ? game->GetCloseRandomEnemy() : nullptr;
    if (enemy == nullptr || m_BulletConfig == nullptr) return;
    const Platform::Vector2 from = Planar(Crosshair());
    const Platform::Vector2 offset = Planar(enemy->Crosshair()) - from;
    // The negated form also turns away an offset that is not a number.
    if (!(offset.SqrMagnitude() < ShootSqrRange)) return;
    // An enemy exactly on the crosshair gives no direction, so the shot goes right.
    const Platform::Vector2 direction = offset.Magnitude() > 0.0f ? offset.Normalized() : Platform::Vector2{1.0f, 0.0f};
    CachedTransform().SetRight(direction.X >= 0.0f ? Platform::Vector3::Right() : -Platform::Vector3::Right());
    // Moves the start up to one unit along the line of fire: a draw of 0.4 towards the right
    // starts 0.4 to the right of the crosshair.
    const Platform::Vector2 start = from + direction * Platform::Random::Range(0.0f, 1.0f);
    // Unlike the explosion, a shot leaves BaseRadio out: an attack of 100 and a skill value of 1.5
    // give 150.
    const Platform::LargeNumber damage(static_cast<double>(GetPropertyState(PropertyType::Attack) * m_SkillValue));
    BulletData* record = BulletData::Create(*m_BulletConfig, start, damage, direction, Constant::Layer::EnemyLayerMask,
                                            this, enemy, PropertyType::RemoteDamage, BulletDuration, -1, false);
    Platform::Forget(EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(),
                                                            m_BulletConfig->BulletEntity,
                                                            EntityExtension::LogicType(m_BulletConfig->Controller),
                                                            record),
                     "BotPetEntity.Shoot");
}

}  // namespace GameLogic

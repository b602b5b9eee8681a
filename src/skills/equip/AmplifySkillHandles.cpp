/*
 * Runs passive skills that strike, pull, mark or mine enemies on a cooldown or in answer to the
 * role's casts. InitSkill reads the damage factor and, where one is needed, the projectile row,
 * and throws when the configuration lacks them. SkillUpdate then counts time down each frame and
 * starts the work, while OnHitEnemy reacts to hits that carry the skill's own id. Work that must
 * wait for entities to be shown runs in coroutines, which ask a life token after each wait before
 * they touch the handle again.
 */
#include "src/skills/equip/AmplifySkillHandles.h"

#include <array>
#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tween.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/BulletData.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/Entity.h"
#include "src/battle/EntityExtension.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"
#include "src/data/RoleData.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/DamageData.h"
#include "src/skills/core/career/RoleCareerBase.h"
#include "src/skills/core/career/SkillShots.h"
#include "src/skills/ranged/RangedFrame.h"

namespace GameLogic {

using EquipShots::AttackTimes;
using EquipShots::Fire;
using EquipShots::ShootPoint;

namespace {

constexpr float ShotLife = 2.0f;
constexpr float BladeLife = 0.8f;
constexpr Platform::Vector2 Right{1.0f, 0.0f};

// Null for a null player and for one not built on RoleCareerBase; callers have to handle both.
RoleCareerBase* CareerOf(IRoleCareer* player) { return dynamic_cast<RoleCareerBase*>(player); }

// The countdown of a strike at a close enemy: the enemy once it ran out (and the countdown restarts),
// else null; with no enemy near it stays run out, so the next frame tries again.
IDamage* DueEnemy(float& interval, float deltaTime, float cd) {
    interval -= deltaTime;
    // Exactly zero still waits; only a value below zero is due.
    if (interval >= 0.0f) return nullptr;
    IDamage* enemy = ModeEnemies::CloseRandom();
    // Restarts at the full cd and drops the overshoot: with 0.01 left, a frame of 0.02 gives
    // -0.01, and the next wait is cd, not cd - 0.01.
    if (enemy != nullptr) interval = cd;
    return enemy;
}

SkillHandle_7058::TouchQuery& Touch() {
    static SkillHandle_7058::TouchQuery query;
    return query;
}

bool EnemyTouches(Platform::Vector2 center, float radius) {
    // A set query replaces the physics test entirely. Otherwise a single collider on the enemy
    // layers is enough, without asking whether it belongs to a damageable unit.
    if (Touch()) return Touch()(center, radius);
    return Platform::PhysicsWorld::Instance().OverlapCircle(center, radius, Constant::Layer::EnemyLayerMask) !=
           nullptr;
}

}  // namespace

namespace EquipShots {

// Attack is read at the moment of the call, so a value already taken does not follow later
// changes. An Attack of 200 with factor 0.5 gives 100; without a role the damage is 0.
Platform::LargeNumber AttackTimes(IDamage* role, float factor) {
    return Platform::LargeNumber(role == nullptr ? 0.0f : role->GetPropertyState(PropertyType::Attack) * factor);
}

// Prefers the career's own shooting point. A player of another kind falls back to the role's
// position, and without a role the result is the origin.
Platform::Vector2 ShootPoint(IRoleCareer* player, IDamage* role) {
    if (RoleCareerBase* career = CareerOf(player)) return career->ShootPosition();
    return role == nullptr ? Platform::Vector2{} : SkillHit::PositionOf(role->Trans());
}

Platform::Task<Entity*> Fire(const DRBullet& row, BulletData* record) {
    // Lets callers hand over the result of a Create call untested: a null record shows nothing and
    // completes with null.
    if (record == nullptr) co_return nullptr;
    co_return co_await SkillShots::Show(row, record);
}

}  // namespace EquipShots

namespace Amplify {

// The level comes from the role's AmplifyData, not from the level given to InitSkill. Each missing
// piece throws, which leaves the calling InitSkill before it sets its remaining fields.
float Factor(const DRSkill& row) {
    // The copied pointer keeps the role alive while the iterator into its data is in use.
    const std::shared_ptr<RoleData> role = PlayerData::RoleData;
    if (role == nullptr) throw std::runtime_error("no role in play");
    auto it = role->AmplifyData.find(row.Id);
    if (it == role->AmplifyData.end())
        throw std::runtime_error("the role has no amplify level for skill " + std::to_string(row.Id));
    if (row.SkillValues.empty()) throw std::runtime_error("skill " + std::to_string(row.Id) + " has no SkillValues");
    // SkillValues[0] is the percentage at level 1, and each further level adds BaseRadio. With 50,
    // a BaseRadio of 10 and level 3 the factor is (50 + 10 * 2) * 0.01 = 0.7.
    return (row.SkillValues[0] + row.BaseRadio * static_cast<float>(it->second - 1)) * 0.01f;
}

// Throws for a missing row, where SkillShots::Row logs and returns null. The handles keep the
// address of the returned row, so the table must hold it for as long as they run.
const DRBullet& Bullet(int bulletId, int skillId) {
    const DRBullet* row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(bulletId);
    if (row == nullptr)
        throw std::runtime_error("skill " + std::to_string(skillId) + " names DRBullet row " +
                                 std::to_string(bulletId) + ", which is missing");
    return *row;
}

int EntityBullet(const DRSkill& row) {
    const std::optional<int> id = CareerRunes::EntityNumber(row);
    if (!id) throw std::runtime_error("SkillEntity \"" + row.SkillEntity + "\" is not a projectile id");
    return *id;
}

}  // namespace Amplify

// ---- 7050 ----

void SkillHandle_7050::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_DamageAdd = Amplify::Factor(*Skill);
    m_BulletConfig = &Amplify::Bullet(Amplify::EntityBullet(*Skill), Skill->Id);
    m_BulletDatas.clear();
    m_BuffDatas = std::make_unique<BuffValues>();
    (*m_BuffDatas)[Skill->BuffProperty] = -20.0f;
    // Comes last because the lookups above can throw: casts are listened to only once the damage
    // and the projectile are known.
    m_CastHook.On();
}

// Queues one strike at the place where a random close enemy stands now; the position is stored, so
// an enemy that moves on is not followed. Casts of a SkillGroup above 2 queue nothing, nor does a
// cast with no enemy near.
void SkillHandle_7050::OnSkillCast(ActiveSkillHandleBase* handle) {
    if (!IsEnable || handle == nullptr || handle->Skill == nullptr || handle->Skill->SkillGroup > 2) return;
    if (IDamage* enemy = ModeEnemies::CloseRandom()) m_BulletDatas.push_back(SkillHit::PositionOf(enemy->Trans()));
}

void SkillHandle_7050::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    // A new routine starts in each frame that finds something queued, even while earlier ones
    // still wait. They share the queue.
    if (m_BulletConfig != nullptr && !m_BulletDatas.empty()) Platform::Forget(Strikes(RoutineLife(*this)), "SkillHandle_7050");
}

Platform::Task<void> SkillHandle_7050::Strikes(RoutineLife life) {
    // The queue is tested again in each round, since another routine may have emptied it during
    // the wait.
    for (int i = 0; i < StrikesPerRoutine && !m_BulletDatas.empty(); ++i) {
        const Platform::Vector2 at = m_BulletDatas.front();
        // Taken off before the wait, so that no other routine fires the same strike.
        m_BulletDatas.pop_front();
        // With a random value from 0 to 1, X lies between -0.5 and 0.5 and Y stays 0: 0.8 gives
        // 0.3, a strike pointing right, and 0.2 gives -0.3, one pointing left.
        const Platform::Vector2 dir{(Platform::Random::Value() - 0.5f) * Right.X, 0.0f};
        BulletData* record =
            BulletData::Create(*m_BulletConfig, at, AttackTimes(m_PlayerEntity, m_DamageAdd), dir,
                               Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr, PropertyType::RangeDamage,
                               ShotLife, Skill->Id);
        co_await Fire(*m_BulletConfig, record);
        // The handle may have been cleared while the shot was being shown. The routine holds its
        // own copy of the token, so it can ask without touching the handle.
        if (!life.Alive()) co_return;
    }
}

void SkillHandle_7050::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    // Strikes passes Skill->Id to Create, and that id tells this skill's hits from those of other
    // skills.
    if (Skill == nullptr || hurt == nullptr || !SkillHit::HasDamage(data) || data->SkillId != Skill->Id) return;
    hurt->AddBuffState(Skill->Id, Skill->BuffState, m_BuffDatas.get(), Skill->Duration, Skill->BuffFloor, this, "");
}

void SkillHandle_7050::Clear() {
    // Unhooked first, so that no cast can add to the queue during the teardown.
    m_CastHook.Off();
    PassiveSkillHandleBase::Clear();
    m_BulletDatas.clear();
}

// ---- 7051 ----

void SkillHandle_7051::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_DamageAdd = Amplify::Factor(*Skill);
    m_BulletConfig = &Amplify::Bullet(Amplify::EntityBullet(*Skill), Skill->Id);
    // The first strike has to wait a full Cd after InitSkill.
    m_Interval = Skill->Cd;
}

void SkillHandle_7051::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_BulletConfig == nullptr) return;
    IDamage* enemy = DueEnemy(m_Interval, deltaTime, Skill->Cd);
    if (enemy == nullptr) return;
    // The projectile starts on the enemy itself, so no aim is worked out and Right is merely a
    // fixed direction. It is given -1 instead of the skill's id.
    BulletData* record = BulletData::Create(*m_BulletConfig, SkillHit::PositionOf(enemy->Trans()),
                                            AttackTimes(m_PlayerEntity, m_DamageAdd), Right,
                                            Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr,
                                            PropertyType::RangeDamage, ShotLife, -1);
    Platform::Forget(Fire(*m_BulletConfig, record), "SkillHandle_7051");
}

// ---- 7052 ----

void SkillHandle_7052::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    // Runs before the null test, so that a handle initialised again without a row keeps no enemies
    // from its last use.
    m_Enemies.Clear();
    if (Skill == nullptr) return;
    m_DamageAdd = Amplify::Factor(*Skill);
    m_Interval = Skill->Cd;
    // The projectile id is fixed here; SkillEntity is not read for it, unlike in 7050 and 7051.
    m_BulletConfig = &Amplify::Bullet(4000, Skill->Id);
}

void SkillHandle_7052::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    RoleCareerBase* career = CareerOf(m_Player);
    if (Skill == nullptr || m_PlayerEntity == nullptr) return;
    const bool dead = career != nullptr && career->IsDead;
    // Comes before the return below, so the group is updated and told of the death even while the
    // role is dead. The cooldown, in contrast, stands still until the role lives again.
    m_Enemies.Update(deltaTime, SkillHit::PositionOf(m_PlayerEntity->Trans()), Duration, dead);
    if (dead) return;
    m_Interval -= deltaTime;
    if (m_Interval >= 0.0f) return;
    m_Interval = Skill->Cd;
    m_Enemies.Clear();  // the last pull is over
    const Platform::Vector2 center = ShootPoint(m_Player, m_PlayerEntity);
    // One pull takes in at most 64 enemies, as the query fills no more than the span it is given.
    std::array<IDamage*, 64> found{};
    const int n = RoleCareerBase::QueryDamages(center, Skill->Range, Constant::Layer::EnemyLayerMask,
                                               std::span<IDamage*>(found));
    for (int i = n - 1; i >= 0; --i) m_Enemies.Add(found[static_cast<size_t>(i)]);  // bosses and the dead stay
    m_Enemies.Start(Duration);
    Platform::Forget(VFXBuffEntityData::Create(m_Owner == nullptr ? 0 : m_Owner->Id(), "Anim_Skill_5042", true,
                                               {0.0f, 0.5f}, true),
                     "SkillHandle_7052.Effect");
    // The damage is worked out once and passed by value, so the blades of one ring share it even
    // if Attack changes while they are shown one after another.
    Platform::Forget(BladeRing(RoutineLife(*this), AttackTimes(m_PlayerEntity, m_DamageAdd)), "SkillHandle_7052");
}

Platform::Task<void> SkillHandle_7052::BladeRing(RoutineLife life, Platform::LargeNumber damage) {
    // Read once as well: the ring keeps one centre although the role may move between blades.
    const Platform::Vector2 from = ShootPoint(m_Player, m_PlayerEntity);
    for (int i = 0; i < Blades; ++i) {
        // Blade i points 45 * i degrees counter-clockwise from the right, so blade 0 points right,
        // blade 1 diagonally up and blade 2 straight up.
        RangeBulletData* record = RangeBulletData::CreateRangeBullet(
            *m_BulletConfig, from, damage, SkillShots::Turn(Right, 45.0f * static_cast<float>(i)),
            Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr, PropertyType::MeleeDamage, BladeLife, Skill->Id);
        co_await Fire(*m_BulletConfig, record);
        if (!life.Alive()) co_return;
    }
}

void SkillHandle_7052::Clear() {
    PassiveSkillHandleBase::Clear();
    m_Enemies.Clear();
}

// ---- 7056 ----

void SkillHandle_7056::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_DamageUp = Amplify::Factor(*Skill);
    m_Interval = Skill->Cd;
}

void SkillHandle_7056::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr) return;
    m_Interval -= deltaTime;
    if (m_Interval >= 0.0f) return;
    // Restarted before the search, so a round that finds nobody still costs a full Cd. DueEnemy,
    // in contrast, tries again in the next frame.
    m_Interval = Skill->Cd;
    std::array<IDamage*, 64> found{};
    const int n = RoleCareerBase::QueryDamages(ShootPoint(m_Player, m_PlayerEntity), Skill->Range,
                                               Constant::Layer::EnemyLayerMask, std::span<IDamage*>(found));
    for (int i = n - 1; i >= 0; --i) {
        IDamage* enemy = found[static_cast<size_t>(i)];
        if (enemy == nullptr || enemy->IsDead()) continue;
        // The buff is added without a type or values; its effect comes from the damage-up value
        // set on the returned handle. An enemy that returns no handle is passed over.
        BuffHandleBase* buff =
            enemy->AddBuffState(Skill->Id, BuffType::None, nullptr, Skill->Duration, Skill->BuffFloor, nullptr, "");
        if (buff == nullptr) continue;
        buff->SetDamageUpValue(m_DamageUp, PropertyType::None);
        buff->ShowBuffEffect("Anim_Buff_DamageUp", true, {0.0f, 0.0f}, true);
    }
}

// ---- 7057 ----

void SkillHandle_7057::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    if (Skill == nullptr) return;
    m_DamageUp = Amplify::Factor(*Skill);
    m_Interval = Skill->Cd;
    m_BulletConfig = &Amplify::Bullet(BulletId, Skill->Id);
}

void SkillHandle_7057::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_BulletConfig == nullptr) return;
    IDamage* enemy = DueEnemy(m_Interval, deltaTime, Skill->Cd);
    if (enemy == nullptr) return;
    const Platform::Vector2 from = ShootPoint(m_Player, m_PlayerEntity);
    // This shot has to travel from the role, so it aims at the enemy's crosshair. The difference
    // is passed on without being normalised: from (1, 1) to (4, 5) it is (3, 4).
    const Platform::Vector2 aim = SkillHit::PositionOf(enemy->Crosshair());
    BulletData* record = BulletData::Create(*m_BulletConfig, from, AttackTimes(m_PlayerEntity, m_DamageUp),
                                            {aim.X - from.X, aim.Y - from.Y}, Constant::Layer::EnemyLayerMask,
                                            m_PlayerEntity, nullptr, PropertyType::RemoteDamage, ShotLife, Skill->Id);
    // Has to be set before Fire, which hands the record over to be shown.
    if (record != nullptr) record->SetBounce(Bounces);
    Platform::Forget(Fire(*m_BulletConfig, record), "SkillHandle_7057");
}

void SkillHandle_7057::OnHitEnemy(IDamage* hurt, DamageData* data) {
    PassiveSkillHandleBase::OnHitEnemy(hurt, data);
    // Recovery is tied to this skill's own shots, which were created with Skill->Id; other hits
    // restore nothing here.
    if (Skill == nullptr || !SkillHit::HasDamage(data) || data->SkillId != Skill->Id) return;
    RoleCareerBase* career = CareerOf(m_Player);
    if (career == nullptr) return;
    career->DoEnergyRecover(1, false, false);
    // Restores a hundredth of the maximum, 5 for a RoleMaxHealth of 500. The flags mark it as
    // neither a ball nor a level-up.
    career->DoHealthRecover(Platform::LargeNumber(career->RoleMaxHealth * 0.01f), false, false);
}

// ---- 7058 ----

void SkillHandle_7058::SetTouchQuery(TouchQuery query) { Touch() = std::move(query); }

void SkillHandle_7058::InitSkill(Platform::EntityLogic* owner, int skillId, int level) {
    PassiveSkillHandleBase::InitSkill(owner, skillId, level);
    m_Entities.clear();
    m_Scanning = false;
    if (Skill == nullptr) return;
    m_DamageUp = Amplify::Factor(*Skill);
    m_Interval = Skill->Cd;
    m_BulletConfig = &Amplify::Bullet(BulletId, Skill->Id);
}

void SkillHandle_7058::SkillUpdate(float deltaTime) {
    PassiveSkillHandleBase::SkillUpdate(deltaTime);
    if (Skill == nullptr || m_BulletConfig == nullptr) return;
    // One scan at a time: while one waits for a blast's show, later frames skip theirs.
    if (!m_Scanning && !m_Entities.empty()) Platform::Forget(Scan(RoutineLife(*this)), "SkillHandle_7058.Scan");
    // Only the laying of new mines waits for the cooldown; the scan above is considered in each
    // frame.
    m_Interval -= deltaTime;
    if (m_Interval >= 0.0f) return;
    m_Interval = Skill->Cd;
    Platform::Forget(Lay(RoutineLife(*this)), "SkillHandle_7058.Lay");
}

Platform::Task<void> SkillHandle_7058::Scan(RoutineLife life) {
    m_Scanning = true;
    auto& entities = Platform::EntityManager::Instance();
    // Walks from the end, so that erasing the current mine does not shift those still to be
    // visited.
    for (size_t i = m_Entities.size(); i-- > 0;) {
        if (i >= m_Entities.size()) continue;  // mines left while the scan waited
        // A copy, because the entry is erased below while its id and position are still needed.
        const Mine mine = m_Entities[i];
        // Shown no more under its id: the entity may already serve something else, so it is left alone.
        if (!entities.HasEntity(mine.SerialId)) {
            m_Entities.erase(m_Entities.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!EnemyTouches(mine.Position, TriggerRadius)) continue;
        // Off the list before the wait, so that the same mine cannot go off twice.
        m_Entities.erase(m_Entities.begin() + static_cast<std::ptrdiff_t>(i));
        entities.HideEntity(mine.SerialId);
        // The blast uses the role's Attack at this moment, not the one it had when the mine was
        // laid.
        BulletData* record = BulletData::Create(*m_BulletConfig, mine.Position, AttackTimes(m_PlayerEntity, m_DamageUp),
                                                Right, Constant::Layer::EnemyLayerMask, m_PlayerEntity, nullptr,
                                                PropertyType::RangeDamage, ShotLife, -1);
        co_await Fire(*m_BulletConfig, record);
        if (!life.Alive()) co_return;  // Clear resets the flag
    }
    m_Scanning = false;
}

Platform::Task<void> SkillHandle_7058::Lay(RoutineLife life) {
    for (int i = 0; i < 3; ++i) {
        // Read anew for each mine, because the loop waits for each show: if the role walks on, the
        // later mines are laid around its new position.
        const Platform::Vector2 self = m_PlayerEntity == nullptr ? Platform::Vector2{}
                                                                 : SkillHit::PositionOf(m_PlayerEntity->Trans());
        const Platform::Vector2 offset = SkillShots::InsideUnitCircle();
        // The offset is at most 1 long, so mines stay within Range of the role. With a Range of 4,
        // an offset of (0.5, -0.25) puts the mine 2 to the right and 1 below.
        const Platform::Vector2 at{self.X + offset.X * Skill->Range, self.Y + offset.Y * Skill->Range};
        VFXData* record = VFXData::Create("Anim_Skill_7058", -1.0f);
        record->SetPosition({at.X, at.Y, 0.0f});
        VFXEntity* mine = co_await EntityExtension::ShowVFXEntityAsync<VFXEntity>(Platform::EntityManager::Instance(),
                                                                                  MineEntityId, record);
        if (!life.Alive()) co_return;
        // A mine that could not be shown is skipped, and the remaining ones are still laid.
        if (mine == nullptr) continue;
        // The callback keeps this number instead of the pointer, since the entity may be hidden
        // and serve something else before the tween ends.
        const int serial = mine->Id();
        mine->CachedTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        // The mine grows to full size in half a second and is armed only when that completes.
        Platform::Tweens::Scale(mine->CachedTransform(), 1.0f, 0.5f)
            .OnComplete([this, life, serial, at] {
                // The tween can outlast the handle, so the captured token is asked before this is
                // used.
                if (life.Alive()) Arm(serial, at);
            });
    }
}

void SkillHandle_7058::Clear() {
    PassiveSkillHandleBase::Clear();
    m_Entities.clear();
    // A scan that finds its token expired returns without lowering the flag, so it is lowered
    // here.
    m_Scanning = false;
}

}  // namespace GameLogic

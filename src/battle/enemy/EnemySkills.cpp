/*
 * Turns an elite enemy's skill rows into effects on the player and the owner. InitSkill stores
 * owner and row, and each kind then acts at once, from Update or from an event subscription. Casts
 * that fire look up the DRBullet row, build a BulletData per projectile and show it, through the
 * shared Volley coroutine or, for the single explosion, directly. The volley callbacks capture the
 * raw skill pointer and use its owner unchecked, so they rely on the life flag that Clear and the
 * destructor lower. InitSkill must therefore come before a cast.
 */
#include "src/battle/enemy/EnemySkills.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/EventBus.h"
#include "src/battle/BulletData.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

namespace {
Platform::Vector2 OnUnitCircle() {
    const float angle = Platform::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {std::cos(angle), std::sin(angle)};
}

BulletData* MakeBullet(const DRBullet& row, Platform::Vector2 pos, double damage, Platform::Vector2 dir,
                       EnemyEntity* owner, IDamage* target, PropertyType type, float duration, int skillId,
                       bool trueDamage = false) {
    return BulletData::Create(row, pos, Platform::LargeNumber(damage), dir, Constant::Layer::RoleLayerMask, owner,
                              target, type, duration, skillId, trueDamage);
}
}  // namespace

// ---- base ----

EnemySkillBase::EnemySkillBase() : m_Life(std::make_shared<bool>(true)) {}

// Lowers the flag as Clear does, so a volley that outlives the object stops at its next check. The
// subscription holds a raw pointer to this object and has to end before the object does.
EnemySkillBase::~EnemySkillBase() {
    *m_Life = false;
    StopListening();
}

void EnemySkillBase::StopListening() {
    if (!m_StopListening) return;
    m_StopListening();
    m_StopListening = nullptr;
}

void EnemySkillBase::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    m_OwnerEnemy = ownerEnemy;
    m_EnemySkill = config;
}

void EnemySkillBase::Update(float) {}

void EnemySkillBase::CastSkill() {}

void EnemySkillBase::Clear() {
    StopListening();
    // A volley still running sees the flag and ends before its next shot.
    *m_Life = false;
    // The old flag stays false for the volleys that share it. A fresh one lets this object be set
    // up again without waking them.
    m_Life = std::make_shared<bool>(true);
    m_OwnerEnemy = nullptr;
    m_EnemySkill = nullptr;
}

float EnemySkillBase::Attack() const {
    return m_OwnerEnemy ? m_OwnerEnemy->GetPropertyState(PropertyType::Attack) : 0.0f;
}

const DRBullet* EnemySkillBase::SkillBullet() const {
    if (m_EnemySkill == nullptr) return nullptr;
    const DRBullet* row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(m_EnemySkill->BulletId);
    if (row == nullptr)
        Platform::Log::Error("Elite skill {0}: no DRBullet row {1}; the cast fires nothing.", m_EnemySkill->Id,
                             m_EnemySkill->BulletId);
    return row;
}

IDamage* EnemySkillBase::LivingTarget() const {
    IDamage* target = m_OwnerEnemy ? m_OwnerEnemy->PlayerTarget() : nullptr;
    return target != nullptr && !target->IsDead() ? target : nullptr;
}

// RunVolley is static and gets its own share of the flag, so it can read it after this object is
// destroyed. The row is kept by address and must outlive the volley.
void EnemySkillBase::Volley(const DRBullet& row, int count, std::function<BulletData*(int)> make,
                            std::function<void()> then) {
    Platform::Forget(RunVolley(m_Life, &row, count, std::move(make), std::move(then)), "EnemySkill.Volley");
}

Platform::Task<> EnemySkillBase::RunVolley(std::shared_ptr<const bool> life, const DRBullet* row, int count,
                                           std::function<BulletData*(int)> make, std::function<void()> then) {
    for (int i = 0; i < count; ++i) {
        // Checked before make, which dereferences the owner that Clear sets to null.
        if (!*life) co_return;
        BulletData* record = make(i);
        // A shot without a record still uses up its turn: with count 5 and no record at i = 2,
        // four projectiles are shown.
        if (record == nullptr) continue;
        co_await EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row->BulletEntity,
                                                        EntityExtension::LogicType(row->Controller), record);
    }
    // The skill may have gone during the last await, so the flag is read again. With count 0, or
    // no records at all, then() still runs.
    if (*life && then) then();
}

Platform::Vector2 EnemySkillBase::Planar(const Platform::Transform* transform) {
    if (transform == nullptr) return {};
    const Platform::Vector3 p = transform->Position();
    return {p.X, p.Y};
}

// The square root spreads points evenly over the area instead of crowding the centre: with radius
// 2, a draw of 0.25 gives distance 1, so a quarter of the points fall in the inner circle that
// holds a quarter of the area.
Platform::Vector2 EnemySkillBase::InsideCircle(float radius) {
    return OnUnitCircle() * (radius * std::sqrt(Platform::Random::Value()));
}

// ---- slow on hit ----

void EnemyAttackReduceMoveSpeed::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemySkillBase::InitSkill(ownerEnemy, config);
    Listen(Constant::GameEvent::OnHitEventId, &EnemyAttackReduceMoveSpeed::OnHitTarget);
    m_BuffDatas.clear();
    m_BuffDatas[PropertyType::MoveSpeed] = config->SkillValue;
    ownerEnemy->BasicAttackSkillId = config->Id;
}

void EnemyAttackReduceMoveSpeed::OnHitTarget(IDamage* hurt, DamageData* data) {
    if (m_OwnerEnemy == nullptr || hurt == nullptr || data == nullptr) return;
    // The event also reports hits dealt by others, so the attacker's id is compared with the
    // owner's.
    if (!(data->Damage > Platform::LargeNumber(0.0)) || data->OwnerID != m_OwnerEnemy->Id()) return;
    // AddBuffRate is a percentage: 30 becomes 0.3, so about three hits in ten add the buff.
    if (Platform::Random::Value() < m_EnemySkill->AddBuffRate * 0.01f)
        hurt->AddBuffState(m_EnemySkill->Id, BuffType::LowMoveSpeed, &m_BuffDatas, m_EnemySkill->BuffDuration, 1,
                           nullptr, "");
}

void EnemyAttackReduceMoveSpeed::Clear() {
    m_BuffDatas.clear();
    EnemySkillBase::Clear();
}

// ---- changes made at show ----

void EnemyChargeSkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemySkillBase::InitSkill(ownerEnemy, config);
    ownerEnemy->SetIsCharge(true);
}

const Platform::OrderedMap<PropertyType, float>& EnemyPropertySkill::RandomPropertyDatas() {
    // Built on the first call and shared afterwards: one entry at 100, ten reductions at 20 and
    // one at 35.
    static const Platform::OrderedMap<PropertyType, float> datas = [] {
        Platform::OrderedMap<PropertyType, float> m;
        m[PropertyType::Critical] = 100.0f;
        for (PropertyType type : {PropertyType::PhysicalDamageReduce, PropertyType::IceDamageReduce,
                                  PropertyType::FireDamageReduce, PropertyType::LightningDamageReduce,
                                  PropertyType::DivineDamageReduce, PropertyType::ToxinDamageReduce,
                                  PropertyType::RangeDamageReduce, PropertyType::MeleeDamageReduce,
                                  PropertyType::RemoteDamageReduce, PropertyType::DamageReduce})
            m[type] = 20.0f;
        m[PropertyType::DamageAdd] = 35.0f;
        return m;
    }();
    return datas;
}

void EnemyPropertySkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemySkillBase::InitSkill(ownerEnemy, config);
    const auto& datas = RandomPropertyDatas();
    const auto& picked = *(datas.begin() + Platform::Random::Range(0, static_cast<int>(datas.size())));
    // A property the owner already has keeps its value and there is no second draw, so the skill
    // may add nothing.
    if (!ownerEnemy->PropertyDatas().contains(picked.first)) ownerEnemy->SetPropertyData(picked.first, picked.second);
}

// ---- cooldown skills ----

void EnemyCooldownSkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemySkillBase::InitSkill(ownerEnemy, config);
    // Starting at the full cooldown makes the first cast wait that long after show.
    m_CD = config->Cd;
}

void EnemyCooldownSkill::Update(float deltaTime) {
    if (m_OwnerEnemy == nullptr) return;
    if (m_CD > 0.0f) m_CD -= deltaTime;
    IDamage* target = LivingTarget();
    if (target == nullptr || m_CD > 0.0f) return;
    const Platform::Vector2 d = Planar(&m_OwnerEnemy->CachedTransform()) - Planar(target->Trans());
    // Squared lengths save a square root: an offset of (3, 3) gives 18, under 25, and casts, while
    // (3, 4) gives exactly 25 and does not.
    if (d.SqrMagnitude() < CastDistance * CastDistance) CastSkill();
}

void EnemyCooldownSkill::VolleyAtTarget(std::function<BulletData*(const DRBullet&, IDamage&)> make) {
    const DRBullet* row = SkillBullet();
    // Restarted before the row check, so a missing row is logged once per cooldown rather than on
    // each frame.
    m_CD = m_EnemySkill->Cd;
    if (row == nullptr) return;
    Volley(*row, m_EnemySkill->Number, [this, row, make = std::move(make)](int) -> BulletData* {
        // Read anew for each shot, so the volley follows a player who moves. Only null is checked
        // here; whether the target is alive was settled in Update, before the cast.
        IDamage* target = m_OwnerEnemy->PlayerTarget();
        return target ? make(*row, *target) : nullptr;
    });
}

void EnemyDemonSkill::CastSkill() {
    // Damage is worked out as each projectile is made: attack 50 and SkillValue 2 give 100. The
    // target only sets the position; the bullet itself is given a null target.
    VolleyAtTarget([this](const DRBullet& row, IDamage& target) {
        return MakeBullet(row, Planar(target.Trans()) + InsideCircle(m_EnemySkill->RangeValue),
                          static_cast<double>(Attack() * m_EnemySkill->SkillValue), {1.0f, 0.0f}, m_OwnerEnemy,
                          nullptr, PropertyType::RangeDamage, 2.0f, m_OwnerEnemy->BasicAttackSkillId);
    });
}

void EnemyMeteoriteSkill::CastSkill() {
    const DRBullet* row = SkillBullet();
    if (row == nullptr) {
        // Without a row there is no volley whose end could restart the cooldown, so it restarts
        // here; otherwise Update would retry and log on each frame.
        m_CD = m_EnemySkill->Cd;
        return;
    }
    // The target is chosen once for the volley, but resolved again at each shot; if it is gone by
    // then, the shot is skipped.
    const DamageRef target = DamageRef::Of(m_OwnerEnemy->PlayerTarget());
    Volley(
        *row, m_EnemySkill->Number,
        [this, row, target](int) -> BulletData* {
            IDamage* player = target.Get();
            if (player == nullptr) return nullptr;
            // Offset and direction lie on one diagonal: for a player at (2, 3) the meteor starts
            // at (8, 9) and its path leads through (2, 3). Damage is SkillValue alone, without the
            // owner's attack.
            BulletData* record =
                MakeBullet(*row, Planar(player->Trans()) + Platform::Vector2(6.0f, 6.0f), m_EnemySkill->SkillValue,
                           {-1.0f, -1.0f}, m_OwnerEnemy, player, PropertyType::RangeDamage, 2.0f,
                           m_OwnerEnemy->BasicAttackSkillId, true);
            record->SetHitExplosion(HitExplosionId);
            return record;
        },
        [this] { m_CD = m_EnemySkill->Cd; });
}

void EnemyFlySwordSkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemyCooldownSkill::InitSkill(ownerEnemy, config);
    m_IsHori = Platform::Random::Value() - 0.5f > 0.0f;
}

void EnemyFlySwordSkill::CastSkill() {
    VolleyAtTarget([this](const DRBullet& row, IDamage& target) -> BulletData* {
        const float sign = Platform::Random::Value() >= 0.5f ? 1.0f : -1.0f;
        const Platform::Vector2 d = m_IsHori ? Platform::Vector2(sign, 0.0f) : Platform::Vector2(0.0f, sign);
        // The start lies behind the target along the flight: with the player at (2, 3), a
        // horizontal sword with sign 1 starts at (-8, 3) flying right, and with sign -1 at (12, 3)
        // flying left.
        return RangeBulletData::CreateRangeBullet(
            row, Planar(target.Trans()) - d * SwordDistance,
            Platform::LargeNumber(static_cast<double>(Attack() * m_EnemySkill->SkillValue)), d,
            Constant::Layer::RoleLayerMask, m_OwnerEnemy, nullptr, PropertyType::MeleeDamage, 2.0f,
            m_OwnerEnemy->BasicAttackSkillId);
    });
}

// ---- grab ----

void EnemyGrabSkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemySkillBase::InitSkill(ownerEnemy, config);
    m_IsGrabed = false;
    m_Time = -1.0f;
    m_CurrentVelocity = {};
    static constexpr std::array<BuffType, 1> Immune = {BuffType::ImmunePullRepel};
    IDamage* target = ownerEnemy->PlayerTarget();
    const DREnemy* enemyRow = ownerEnemy->GetEnemyData() ? ownerEnemy->GetEnemyData()->Config() : nullptr;
    // A set m_IsGrabed means the single pull is spent. Setting it here rules the pull out for this
    // show; immunity is looked at only now, not when the pull would begin.
    if ((target != nullptr && target->HasBuff(Immune)) || (enemyRow != nullptr && enemyRow->NumberOne > 1))
        m_IsGrabed = true;
}

void EnemyGrabSkill::Update(float deltaTime) {
    if (m_OwnerEnemy == nullptr) return;
    IDamage* target = m_OwnerEnemy->PlayerTarget();
    if (target == nullptr) return;
    const Platform::Vector2 own = Planar(&m_OwnerEnemy->CachedTransform());
    if (!m_IsGrabed && (own - Planar(target->Trans())).SqrMagnitude() < 1.5f * m_OwnerEnemy->AttackRange()) {
        m_Time = PullTime;
        m_IsGrabed = true;
    }
    // m_Time alone decides how long a started pull lasts, since the flag only blocks a new one.
    // Frames of 0.05 s give about four moves.
    if (m_Time > 0.0f) {
        m_Time -= deltaTime;
        Platform::Transform* trans = target->Trans();
        if (trans == nullptr) return;
        // The velocity is kept between frames because the smoothing builds on it. The goal is the
        // owner's present position, so the pull follows an owner that moves.
        const Platform::Vector2 next =
            Platform::Vector2::SmoothDamp(Planar(trans), own, m_CurrentVelocity, PullTime,
                                          std::numeric_limits<float>::infinity(), deltaTime);
        trans->SetPosition({next.X, next.Y, 0.0f});
    }
}

void EnemyGrabSkill::Clear() {
    EnemySkillBase::Clear();
    m_IsGrabed = true;
    m_Time = -1.0f;
}

// ---- death skills ----

void EnemyDeathSkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemySkillBase::InitSkill(ownerEnemy, config);
    Listen(Constant::GameEvent::OnEnemyDieEventId, &EnemyDeathSkill::OnEnemyDie);
}

// The event reports other enemies' deaths too, hence the pointer comparison. The null check also
// means that a cast started here has an owner.
void EnemyDeathSkill::OnEnemyDie(EnemyEntity* enemy, int, int) {
    if (enemy != nullptr && enemy == m_OwnerEnemy) CastSkill();
}

// A missing owner or enemy row counts as 0 parts, which avoids the division and leaves a volley of
// none. Number 10 over 3 parts gives 3 each; the remainder is dropped.
int EnemyDeathSkill::PartNumber() const {
    const DREnemy* enemyRow = m_OwnerEnemy && m_OwnerEnemy->GetEnemyData() ? m_OwnerEnemy->GetEnemyData()->Config()
                                                                          : nullptr;
    const int parts = enemyRow ? enemyRow->NumberOne : 0;
    return parts == 0 ? 0 : m_EnemySkill->Number / parts;
}

// The record is built right here, while the owner is set, so showing it does not depend on the
// life flag and goes on after a Clear. SkillValue is the whole damage; attack plays no part.
void EnemyDeadExplosionSkill::CastSkill() {
    const DRBullet* row = SkillBullet();
    IDamage* target = m_OwnerEnemy->PlayerTarget();
    if (row == nullptr || target == nullptr) return;
    BulletData* record = MakeBullet(*row, Planar(target->Trans()) + InsideCircle(Scatter), m_EnemySkill->SkillValue,
                                    {1.0f, 0.0f}, m_OwnerEnemy, nullptr, PropertyType::RangeDamage, 2.0f, -1, true);
    Platform::Forget(EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row->BulletEntity,
                                                            EntityExtension::LogicType(row->Controller), record),
                     "EnemyDeadExplosionSkill");
}

Platform::Vector2 EnemyDeadLaserRaySkill::DirectionOf(Platform::Vector3 turned) {
    const Platform::Vector2 d(turned.X, turned.Y);
    // Near the poles the beam would have no direction at all.
    return d.SqrMagnitude() < 0.00001f * 0.00001f ? Platform::Vector2(1.0f, 0.0f) : d;
}

Platform::Vector2 EnemyDeadLaserRaySkill::RandomDirection() {
    // A uniformly random rotation carries the unit x vector to a uniformly random point of the sphere.
    const float z = Platform::Random::Range(-1.0f, 1.0f);
    // Evenly drawn heights give even points on a sphere, and r is the radius of the circle at
    // height z: z = 0.6 gives r = 0.8, so the flattened direction has length 0.8, not 1. The max
    // keeps rounding from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Platform::Vector2 around = OnUnitCircle();
    return DirectionOf({around.X * r, around.Y * r, z});
}

void EnemyDeadLaserRaySkill::CastSkill() {
    const DRBullet* row = SkillBullet();
    if (row == nullptr) return;
    Volley(*row, m_EnemySkill->Number, [this, row](int) -> BulletData* {
        IDamage* target = m_OwnerEnemy->PlayerTarget();
        if (target == nullptr) return nullptr;
        // The direction is drawn independently of the place on the ring, so a beam need not point
        // at the player. Damage is the attack alone, without SkillValue.
        return MakeBullet(*row, Planar(target->Trans()) + OnUnitCircle() * RingRadius, Attack(), RandomDirection(),
                          m_OwnerEnemy, target, PropertyType::RemoteDamage, 2.0f, -1);
    });
}

void EnemyDeadShootSkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemyDeathSkill::InitSkill(ownerEnemy, config);
    m_Number = PartNumber();
}

void EnemyDeadShootSkill::CastSkill() {
    const DRBullet* row = SkillBullet();
    if (row == nullptr) return;
    Volley(*row, m_Number, [this, row](int) -> BulletData* {
        IDamage* target = m_OwnerEnemy->PlayerTarget();
        if (target == nullptr) return nullptr;
        const Platform::Vector2 from = Planar(&m_OwnerEnemy->CachedTransform());
        // Each shot is aimed afresh, and the difference is passed on unnormalised: from (1, 1) to
        // an aim of (4, 5) gives (3, 4), of length 5.
        const Platform::Vector2 aim = Planar(target->Crosshair()) + InsideCircle(Scatter);
        return MakeBullet(*row, from, static_cast<double>(Attack() * m_EnemySkill->SkillValue), aim - from,
                          m_OwnerEnemy, target, PropertyType::RemoteDamage, 2.0f, -1);
    });
}

void EnemyDeadSpawnZoneSkill::InitSkill(EnemyEntity* ownerEnemy, const DREnemySkill* config) {
    EnemyDeathSkill::InitSkill(ownerEnemy, config);
    m_Number = PartNumber();
}

Platform::Vector2 EnemyDeadSpawnZoneSkill::ZoneCentre(float rangeValue, Platform::Vector2 player,
                                                      Platform::Vector2 owner) {
    if (rangeValue == 1.0f) return player;
    if (rangeValue == 0.0f) return owner;
    return {};
}

void EnemyDeadSpawnZoneSkill::CastSkill() {
    const DRBullet* row = SkillBullet();
    IDamage* target = m_OwnerEnemy->PlayerTarget();
    if (row == nullptr || target == nullptr) return;
    // Taken once, so all zones of a cast gather at the same spot even if the player moves on.
    const Platform::Vector2 centre = ZoneCentre(m_EnemySkill->RangeValue, Planar(target->Trans()),
                                                Planar(&m_OwnerEnemy->CachedTransform()));
    Volley(*row, m_Number, [this, row, centre](int) -> BulletData* {
        IDamage* player = m_OwnerEnemy->PlayerTarget();
        // RangeValue is the scatter radius as well as the choice of centre: 1 spreads zones within
        // 1 of the player, 0 stacks them on the owner's spot and 5 spreads them within 5 of the
        // origin. A null player does not skip the shot.
        return MakeBullet(*row, centre + InsideCircle(m_EnemySkill->RangeValue),
                          static_cast<double>(Attack() * m_EnemySkill->SkillValue), {1.0f, 0.0f}, m_OwnerEnemy,
                          player, PropertyType::RangeDamage, m_EnemySkill->Duration, m_EnemySkill->Id);
    });
}

// Each entry lists its whole chain of bases, nearest first, so a class given another parent needs
// its Derives calls changed too. EnemyCooldownSkill and EnemyDeathSkill appear only as bases.
void RegisterEnemySkillClasses(Platform::CodeModuleBuilder& module) {
    module.Add<EnemySkillBase>("GameLogic.EnemySkillBase");
    module.Add<EnemyAttackReduceMoveSpeed>("GameLogic.EnemyAttackReduceMoveSpeed").Derives<EnemySkillBase>();
    module.Add<EnemyChargeSkill>("GameLogic.EnemyChargeSkill").Derives<EnemySkillBase>();
    module.Add<EnemyPropertySkill>("GameLogic.EnemyPropertySkill").Derives<EnemySkillBase>();
    module.Add<EnemyDemonSkill>("GameLogic.EnemyDemonSkill").Derives<EnemyCooldownSkill>().Derives<EnemySkillBase>();
    module.Add<EnemyMeteoriteSkill>("GameLogic.EnemyMeteoriteSkill")
        .Derives<EnemyDemonSkill>()
        .Derives<EnemyCooldownSkill>()
        .Derives<EnemySkillBase>();
    module.Add<EnemyFlySwordSkill>("GameLogic.EnemyFlySwordSkill")
        .Derives<EnemyCooldownSkill>()
        .Derives<EnemySkillBase>();
    module.Add<EnemyGrabSkill>("GameLogic.EnemyGrabSkill").Derives<EnemySkillBase>();
    module.Add<EnemyDeadExplosionSkill>("GameLogic.EnemyDeadExplosionSkill")
        .Derives<EnemyDeathSkill>()
        .Derives<EnemySkillBase>();
    module.Add<EnemyDeadLaserRaySkill>("GameLogic.EnemyDeadLaserRaySkill")
        .Derives<EnemyDeathSkill>()
        .Derives<EnemySkillBase>();
    module.Add<EnemyDeadShootSkill>("GameLogic.EnemyDeadShootSkill").Derives<EnemyDeathSkill>().Derives<EnemySkillBase>();
    module.Add<EnemyDeadSpawnZoneSkill>("GameLogic.EnemyDeadSpawnZoneSkill")
        .Derives<EnemyDeathSkill>()
        .Derives<EnemySkillBase>();
}

}  // namespace GameLogic

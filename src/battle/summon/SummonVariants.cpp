/*
 * Implements the attack styles of the summons on top of SummonBase: melee blows, a knight's
 * stronger third blow, aimed bullets, a burst of bullets over time, an explosion and a flying
 * weapon. The usual cycle is that CheckEnemy chooses m_TargetEnemy, StartAttack opens an attack
 * and DoAttack deals it, with m_IsAttacking and m_AttackCD holding back the next choice.
 * DemonSummon and WeaponSummon run their own OnUpdate instead of the base one. Bullets are shown
 * by coroutines that can outlast the summon's show, so they check a show token before touching the
 * summon again.
 */
#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/CodeModule.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IGame.h"
#include "src/battle/summon/SummonBase.h"
#include "src/battle/summon/SummonData.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/runtime/SoundExtension.h"
#include "src/skills/core/DamageData.h"

namespace GameLogic {

namespace {

// Null both when no game is running and when the game offers no enemy; callers store the result
// through DamageRef or test it.
IDamage* CloseRandomEnemy() {
    IGame* game = IGame::Instance;
    return game != nullptr ? game->GetCloseRandomEnemy() : nullptr;
}

// Read anew for each strike or bullet, so the value is the one in force at that moment.
Platform::LargeNumber AttackOf(SummonBase& summon) {
    return Platform::LargeNumber(static_cast<double>(summon.GetPropertyState(PropertyType::Attack)));
}

}  // namespace

// ---- MeleeSummon ----

void MeleeSummon::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    SummonBase::OnUpdate(elapseSeconds, realElapseSeconds);
    // Runs on past zero; CheckEnemy takes a negative value as leave to look for a new target.
    m_CheckInterval -= elapseSeconds;
}

void MeleeSummon::CheckEnemy() {
    if (m_IsAttacking || m_AttackCD > 0.0f) return;
    // A living target is kept until the interval has run out; a dead or lost one is replaced at
    // once.
    if (m_TargetEnemy.Alive() != nullptr && m_CheckInterval >= 0.0f) return;
    m_CheckInterval = CheckInterval;
    // Looks one unit further than the blow reaches: with an AttackRange of 2 the search radius is
    // 3.
    const int count = OverlapEnemies(CrosshairPos(), Row()->AttackRange + 1.0f);
    if (count == 0) {
        m_TargetEnemy = DamageRef::Of(CloseRandomEnemy());
        return;
    }
    // The first collider that belongs to an IDamage wins. If none does, the previous target stays.
    for (int i = 0; i < count; ++i) {
        if (IDamage* target = BulletEntityBase::DamageOf(m_Hits[static_cast<size_t>(i)])) {
            m_TargetEnemy = DamageRef::Of(target);
            return;
        }
    }
}

void MeleeSummon::StartAttack() {
    SummonBase::StartAttack();
    // Restarts the wait so that the target is not swapped just after the attack on it has begun.
    m_CheckInterval = CheckInterval;
}

void MeleeSummon::DoAttack() {
    SoundExtension::PlaySound(1031, this);
    // The blow strikes what lies within AttackRange at this moment, not just m_TargetEnemy.
    HitFound(OverlapEnemies(CrosshairPos(), Row()->AttackRange), AttackOf(*this), PropertyType::MeleeDamage,
             m_Data->SkillId());
}

// ---- KnightSummon ----

void KnightSummon::OnShow(Platform::ShowRecord* userData) {
    MeleeSummon::OnShow(userData);
    // Both fields start over with each show, so a bonus in m_ThreeDamageUp has to be set after
    // OnShow.
    m_AttackNumber = 0;
    m_ThreeDamageUp = 0.0f;
}

void KnightSummon::StartAttack() {
    MeleeSummon::StartAttack();
    // Counted before the test: attacks 1 and 2 are plain, and attack 3 shows the effect here and
    // gets the bonus in DoAttack.
    ++m_AttackNumber;
    if (m_AttackNumber > 2 && m_ThreeDamageUp > 0.0f) {
        const Platform::Vector3 local = Crosshair()->LocalPosition();
        ChildVFXData::Create("Anim_Skill_6071", Id(), {local.X, local.Y}, m_ViewTrans->Rotation(), m_AttackCD);
    }
}

void KnightSummon::DoAttack() {
    SoundExtension::PlaySound(1004, this);
    const Platform::Vector3 right3 = m_ViewTrans->Right();
    const Platform::Vector2 right{right3.X, right3.Y};
    const Platform::LargeNumber attack = AttackOf(*this);
    // Must stay the same test as in StartAttack, or effect and damage would fall on different
    // blows. While m_ThreeDamageUp is 0 the count just grows, so the first attack started after a
    // bonus is set is already a strong one.
    if (m_AttackNumber > 2 && m_ThreeDamageUp > 0.0f) {
        m_AttackNumber = 0;
        // The strong blow is a horizontal capsule centred two units ahead along the view's right
        // axis; the plain one is a circle of LightRadius one unit ahead.
        const int count = Platform::PhysicsWorld::Instance().OverlapCapsule(
            CrosshairPos() + right * 2.0f, m_Size, Platform::CapsuleDirection2D::Horizontal, 0.0f,
            std::span<Platform::Collider2D*>(m_Hits.data(), m_Hits.size()), Constant::Layer::EnemyLayerMask);
        // An attack of 100 with m_ThreeDamageUp at 0.5 deals 100 * 1.5 = 150.
        HitFound(count, attack * static_cast<double>(1.0f + m_ThreeDamageUp), PropertyType::MeleeDamage,
                 m_Data->SkillId());
        return;
    }
    HitFound(OverlapEnemies(CrosshairPos() + right, LightRadius), attack, PropertyType::MeleeDamage,
             m_Data->SkillId());
}

// ---- RemoteSummon ----

void RemoteSummon::OnShow(Platform::ShowRecord* userData) {
    SummonBase::OnShow(userData);
    m_AttackNumber = 1;
    m_BulletConfig = nullptr;
    // m_BulletConfig is cleared before this exit, so a summon without a row cannot shoot with the
    // bullet of an earlier show.
    if (Row() == nullptr) return;
    m_BulletConfig = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(Row()->BulletId);
    if (m_BulletConfig == nullptr)
        Platform::Log::Error("Summon {0}: no DRBullet row {1}; it does not shoot.", Row()->Id, Row()->BulletId);
}

void RemoteSummon::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    // The shot modifiers are reset after the base hide, so the next show of this object starts
    // with plain bullets.
    SummonBase::OnHide(isShutdown, userData);
    m_BulletConfig = nullptr;
    m_Penetrate = false;
    m_ExplosionId = 0;
    m_Dirs.clear();
}

void RemoteSummon::CheckEnemy() {
    // Leaving before the clear keeps the chosen directions intact while an attack is under way.
    if (m_IsAttacking || m_AttackCD > 0.0f) return;
    m_Dirs.clear();
    const int count = OverlapEnemies(CrosshairPos(), Row()->AttackRange);
    if (count == 0) {
        // With nobody in range the summon still gets a target, but m_Dirs stays empty and
        // CanAttack refuses to shoot.
        m_TargetEnemy = DamageRef::Of(CloseRandomEnemy());
        return;
    }
    const Platform::Vector2 from = CrosshairPos();
    for (int i = 0; i < count; ++i) {
        IDamage* target = BulletEntityBase::DamageOf(m_Hits[static_cast<size_t>(i)]);
        if (target == nullptr) continue;
        const Platform::Vector2 offset = Planar(target->Crosshair()) - from;
        // An enemy standing on the summon's own point gives no direction, and normalizing a zero
        // offset is avoided by shooting to the right.
        m_Dirs.push_back(offset.Magnitude() < 0.00001f ? Platform::Vector2{1.0f, 0.0f} : offset.Normalized());
        m_TargetEnemy = DamageRef::Of(target);
        // At most m_AttackNumber directions are gathered, one per collider that yields a target.
        // m_TargetEnemy ends up as the last of them.
        if (static_cast<int>(m_Dirs.size()) >= m_AttackNumber) break;
    }
}

bool RemoteSummon::CanAttack() { return AttackGates() && !m_Dirs.empty(); }

void RemoteSummon::DoAttack() {
    if (m_BulletConfig == nullptr) return;
    // The directions are passed by value because CheckEnemy may clear m_Dirs while Shoot is still
    // waiting for a bullet.
    Platform::Forget(Shoot(Token(), m_Dirs), "RemoteSummon.Shoot");
}

Platform::Task<> RemoteSummon::Shoot(Platform::ShowToken token, std::vector<Platform::Vector2> dirs) {
    // Goes backwards, so the first bullet flies at the enemy that CheckEnemy left in
    // m_TargetEnemy.
    for (auto it = dirs.rbegin(); it != dirs.rend(); ++it) {
        // Checked before each bullet, since the summon may have been hidden during the previous
        // await; the remaining bullets are then dropped.
        if (!token.IsAlive() || m_BulletConfig == nullptr || m_Data == nullptr) co_return;
        const Platform::Vector2 dir = *it;
        // Faces the side of the shot; a direction with X of exactly 0 turns it to the left.
        CachedTransform().SetRight(dir.X > 0.0f ? Platform::Vector3::Right() : -Platform::Vector3::Right());
        const DRBullet& config = *m_BulletConfig;
        BulletData* record = BulletData::Create(config, CrosshairPos(), AttackOf(*this), dir,
                                                Constant::Layer::EnemyLayerMask, this, nullptr, Row()->DamageType,
                                                1.0f, m_Data->SkillId(), false);
        record->SetPenetrate(m_Penetrate);
        record->SetHitExplosion(m_ExplosionId);
        co_await EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), config.BulletEntity,
                                                        EntityExtension::LogicType(config.Controller), record);
    }
}

// ---- DemonSummon ----

void DemonSummon::OnShow(Platform::ShowRecord* userData) {
    SummonBase::OnShow(userData);
    m_IntervalTime = IntervalTime;
    m_DamageInterval = 0.0f;
}

void DemonSummon::StartAttack() {
    m_IsAttacking = true;
    // At zero, the next update that finds m_OverAttackTime positive pushes the value below zero
    // and fires without delay.
    m_DamageInterval = 0.0f;
    m_AttackCD = Row()->Cd;
    PlayAnim(m_AttackAnim);
}

void DemonSummon::CheckEnemy() {
    // Picks again on each step while the summon is ready, and holds the target once an attack or
    // its cooldown runs.
    if (!m_IsAttacking && m_AttackCD <= 0.0f) m_TargetEnemy = DamageRef::Of(CloseRandomEnemy());
}

void DemonSummon::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    // Goes straight to Entity and skips SummonBase::OnUpdate, so the hide delay, cooldown and
    // attack steps are handled below.
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Data == nullptr) return;
    const float dt = elapseSeconds;
    if (RunHideDelay(dt)) return;
    m_AttackCD -= dt;
    if (m_OverAttackTime > 0.0f) {
        m_OverAttackTime -= dt;
        m_DamageInterval -= dt;
        // The interval is refilled only when a bullet is really made. Without an enemy it stays
        // negative and the next frame tries again.
        if (m_DamageInterval < 0.0f) {
            EnemyEntity* enemy = IGame::Instance != nullptr ? IGame::Instance->GetCloseRandomEnemy() : nullptr;
            const DRBullet* config =
                enemy != nullptr ? ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(ShotBulletId) : nullptr;
            if (enemy != nullptr && config == nullptr)
                Platform::Log::Error("Demon summon: no DRBullet row {0}; it does not shoot.", ShotBulletId);
            if (config != nullptr) {
                m_DamageInterval = m_IntervalTime;
                const Platform::Vector2 from = CrosshairPos();
                const Platform::Vector2 offset = Planar(enemy->Crosshair()) - from;
                const Platform::Vector2 dir =
                    offset.Magnitude() < 0.00001f ? Platform::Vector2{1.0f, 0.0f} : offset.Normalized();
                BulletData* record = RangeBulletData::CreateRangeBullet(
                    *config, from, AttackOf(*this), dir, Constant::Layer::EnemyLayerMask, this, enemy,
                    PropertyType::RemoteDamage, 1.0f, m_Data->SkillId());
                Platform::Forget(ShootThenFinish(Token(), record, config->BulletEntity, config->Controller, dt),
                                 "DemonSummon.Shoot");
                // The rest of this frame's step is left to ShootThenFinish; falling through would
                // run FinishStep twice.
                return;
            }
        }
    }
    FinishStep(dt);
}

// The controller name is copied into the coroutine and dt is that of the firing frame, so both are
// still valid after the wait.
Platform::Task<> DemonSummon::ShootThenFinish(Platform::ShowToken token, BulletData* record, int entityId,
                                              std::string controller, float dt) {
    co_await EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), entityId,
                                                    EntityExtension::LogicType(controller), record);
    // FinishStep reads m_Data through DoMove, so it may only run if the same show is still alive.
    if (token.IsAlive() && m_Data != nullptr) FinishStep(dt);
}

void DemonSummon::FinishStep(float dt) {
    if (m_IsAttacking && m_OverAttackTime < 0.0f) {
        m_IsAttacking = false;
        PlayAnim(m_IdleAnim);
        m_IsIdle = true;
    }
    // The target is refreshed before the attack test and the move, so both work with this step's
    // choice.
    CheckEnemy();
    if (SummonBase::CanAttack()) StartAttack();
    DoMove(dt);
}

void DemonSummon::DoMove(float deltaTime) {
    IDamage* target = m_TargetEnemy.Get();
    const float speed = m_Data->MoveSpeed();
    if (target != nullptr) {
        const Platform::Vector2 offset = Planar(target->Crosshair()) - CrosshairPos();
        FaceTowards(offset.X);
        // Compares squares, which spares a root for a target already in range.
        if (offset.SqrMagnitude() > m_SqrAttackRange) {
            if (m_IsIdle && speed > 0.0f && !m_IsAttacking) {
                PlayAnim(m_MoveAnim);
                m_IsIdle = false;
            }
            const float length = offset.Magnitude();
            const Platform::Vector2 unit = length < 0.00001f ? Platform::Vector2{} : offset / length;
            // The MoveSpeed property counts in percent: speed 4 with a property of 25 gives 4 *
            // 1.25 = 5.
            const Platform::Vector2 wanted = unit * (speed * (1.0f + GetPropertyState(PropertyType::MoveSpeed) / 100.0f));
            const Platform::Vector2 velocity = Velocity();
            // Closes part of the gap to the wanted velocity: 0.4 of it at a deltaTime of 0.02. The
            // clamp stops long frames, from 0.05 on, from overshooting.
            SetVelocity(velocity + (wanted - velocity) * std::clamp(deltaTime * 20.0f, 0.0f, 1.0f));
            return;
        }
    }
    // Reached without a target or with one in range. m_IsIdle keeps the idle animation from being
    // restarted each frame.
    if (!m_IsIdle) {
        PlayAnim(m_IdleAnim);
        m_IsIdle = true;
        SetVelocity({});
    }
}

void DemonSummon::HealthRecover(float radio) {
    if (IsDead()) return;
    const Platform::LargeNumber max = MaxHealth();
    // Heals a share of the maximum and caps it: 900 of 1000 with radio 0.2 would be 1100 and
    // becomes 1000.
    m_CurHealth = std::min(max, m_CurHealth + max * static_cast<double>(radio));
    m_HealthBar = HealthRadio().ToFloat();
}

// ---- ExplosionSummon ----

void ExplosionSummon::CheckEnemy() {
    // Holds on to one enemy for as long as it lives, with no timed change of target.
    if (m_IsAttacking || m_AttackCD > 0.0f || m_TargetEnemy.Alive() != nullptr) return;
    m_TargetEnemy = DamageRef::Of(CloseRandomEnemy());
}

void ExplosionSummon::StartAttack() {
    SummonBase::StartAttack();
    SetSortingOrder(ExplodingSortingOrder);
    SoundExtension::PlaySound(1029, this);
    // The damage falls as the attack starts, not in DoAttack, and carries -1 in place of the
    // record's skill id.
    HitFound(OverlapEnemies(CrosshairPos(), Row()->AttackRange), AttackOf(*this), PropertyType::RangeDamage, -1);
}

// ---- WeaponSummon ----

void WeaponSummon::OnInit(Platform::ShowRecord* userData) {
    SummonBase::OnInit(userData);
    m_HitEnemies.clear();
    m_RayHits.fill({});
}

void WeaponSummon::OnShow(Platform::ShowRecord* userData) {
    SummonBase::OnShow(userData);
    // The sweep in DoMove begins at m_LastPos, so it has to start at the place of this show and
    // not where the last one ended.
    m_LastPos = CachedTransform().Position();
    m_Velocity = {};
    m_Interval = 0.1f;
    // A weapon that cannot move pauses half a second (no division by its speed).
    const float speed = m_Data != nullptr ? m_Data->MoveSpeed() : 0.0f;
    // A faster weapon pauses for less time: a row speed of 8 and an actual speed of 10 give 8 / 10
    // * 0.5 = 0.4 seconds.
    m_DelayTime = speed > 0.0f ? Row()->MoveSpeed / speed * 0.5f : 0.5f;
}

void WeaponSummon::OnHide(bool isShutdown, Platform::ShowRecord* userData) {
    SummonBase::OnHide(isShutdown, userData);
    m_HitEnemies.clear();
}

void WeaponSummon::DoDead() {
    // The flag lets the removal run once and also stops OnUpdate from moving the weapon further.
    if (m_Data == nullptr || m_IsDead) return;
    m_IsDead = true;
    SetColliders(false);
    Remove();
}

void WeaponSummon::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_Data == nullptr || m_IsDead) return;
    const float dt = elapseSeconds;
    if (m_Interval > 0.0f) {
        m_Interval -= dt;
        // The end of the pause opens a new pass, in which enemies already struck can be struck
        // again.
        if (m_Interval <= 0.0f) m_HitEnemies.clear();
    }
    // Only a duration that starts above zero runs out here; zero or less sets no limit.
    if (m_Duration > 0.0f) {
        m_Duration -= dt;
        if (m_Duration <= 0.0f) {
            Remove();
            return;
        }
    }
    // No target is taken during the pause, so the weapon glides on before it turns to the next
    // enemy.
    if (m_Interval <= 0.0f && m_TargetEnemy.Alive() == nullptr) m_TargetEnemy = DamageRef::Of(CloseRandomEnemy());
    DoMove(dt);
}

void WeaponSummon::DoMove(float deltaTime) {
    if (m_ViewTrans != nullptr) m_ViewTrans->Rotate({0.0f, 0.0f, TurnDegrees});
    Platform::Transform& transform = CachedTransform();
    IDamage* target = m_TargetEnemy.Alive();
    if (target != nullptr) {
        const Platform::Vector2 offset = Planar(target->Crosshair()) - CrosshairPos();
        // Within one unit the target counts as reached and the pause begins. The local pointer
        // still steers and strikes for the rest of this call.
        if (offset.SqrMagnitude() < 1.0f) {
            m_TargetEnemy = {};
            m_Interval = m_DelayTime;
        }
        const float length = offset.Magnitude();
        const Platform::Vector2 unit = length < 0.00001f ? Platform::Vector2{} : offset / length;
        const Platform::Vector3 wanted{unit.X * m_Data->MoveSpeed(), unit.Y * m_Data->MoveSpeed(), 0.0f};
        // Only a tenth of the gap is closed at a deltaTime of 0.02, so the weapon swings round in
        // a curve instead of turning on the spot.
        m_Velocity = m_Velocity + (wanted - m_Velocity) * std::clamp(deltaTime * 5.0f, 0.0f, 1.0f);
        transform.SetPosition(transform.Position() + m_Velocity * deltaTime);
        const Platform::Vector3 moved = transform.Position() - m_LastPos;
        const Platform::Vector2 step{moved.X, moved.Y};
        const float distance = step.Magnitude();
        // Sweeping the whole stretch since the last frame also finds enemies a fast weapon would
        // jump over. A distance of 0 has no direction to divide out.
        if (distance > 0.0f) {
            const int count = Platform::PhysicsWorld::Instance().CircleCast(
                {m_LastPos.X, m_LastPos.Y}, Row()->AttackRange, step / distance,
                std::span<Platform::RaycastHit2D>(m_RayHits.data(), m_RayHits.size()), distance,
                Constant::Layer::EnemyLayerMask);
            std::vector<IDamage*> struck;
            for (int i = 0; i < count; ++i) {
                IDamage* victim = BulletEntityBase::DamageOf(m_RayHits[static_cast<size_t>(i)].Collider);
                // An enemy with several colliders, or one met in an earlier frame of the same
                // pass, is struck once. The stored pointers are only compared.
                if (victim == nullptr || std::find(m_HitEnemies.begin(), m_HitEnemies.end(), victim) != m_HitEnemies.end())
                    continue;
                m_HitEnemies.push_back(victim);
                struck.push_back(victim);
            }
            HitTargets(struck, AttackOf(*this), PropertyType::RangeDamage, m_Data->SkillId());
        }
    } else {
        // Without a target the speed fades by deltaTime, about 2 percent in a frame of 0.02
        // seconds, and nothing is struck.
        m_Velocity = m_Velocity + (Platform::Vector3{} - m_Velocity) * std::clamp(deltaTime, 0.0f, 1.0f);
        transform.SetPosition(transform.Position() + m_Velocity * deltaTime);
    }
    // Updated in both branches, so a stretch glided without a target is not swept afterwards.
    m_LastPos = transform.Position();
}

// Each class is registered with its full chain of bases up to Entity, so KnightSummon names
// MeleeSummon as well. A change of base class has to be repeated here.
void RegisterSummonClasses(Platform::CodeModuleBuilder& module) {
    module.Add<SummonBase>("GameLogic.SummonBase").Derives<Entity>();
    module.Add<MeleeSummon>("GameLogic.MeleeSummon").Derives<SummonBase>().Derives<Entity>();
    module.Add<KnightSummon>("GameLogic.KnightSummon").Derives<MeleeSummon>().Derives<SummonBase>().Derives<Entity>();
    module.Add<RemoteSummon>("GameLogic.RemoteSummon").Derives<SummonBase>().Derives<Entity>();
    module.Add<DemonSummon>("GameLogic.DemonSummon").Derives<SummonBase>().Derives<Entity>();
    module.Add<ExplosionSummon>("GameLogic.ExplosionSummon").Derives<SummonBase>().Derives<Entity>();
    module.Add<WeaponSummon>("GameLogic.WeaponSummon").Derives<SummonBase>().Derives<Entity>();
}

}  // namespace GameLogic

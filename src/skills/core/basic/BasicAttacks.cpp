// What each career does at the hit moment of its basic attack. Every hit routine is started and not
// awaited; after each wait or projectile show it ends at once if the controller was cleared.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/scene/Transform.h"
#include "platform/framework/EntityManager.h"
#include "src/battle/EnemyEntity.h"
#include "platform/framework/EventBus.h"
#include "platform/tasks/Task.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "src/battle/BulletData.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

namespace {

// The weak_ptr is the routine's own copy, so this test reads nothing from the controller. It has
// to come before any use of a member or of the view after a wait.
bool Gone(const std::weak_ptr<const void>& life) { return life.expired(); }

// An effect rotated as the avatar faces: mirrored about the vertical axis when facing left.
Platform::Vector3 FaceRotation(int face) { return {0.0f, face < 0 ? 180.0f : 0.0f, 0.0f}; }

// A null unit or one without a crosshair gives a default Vector2, so callers need no test of their
// own; the Z coordinate is dropped.
Platform::Vector2 AimPoint(IDamage* unit) {
    Platform::Transform* crosshair = unit == nullptr ? nullptr : unit->Crosshair();
    if (crosshair == nullptr) return {};
    const auto p = crosshair->Position();
    return {p.X, p.Y};
}

// Both a table that cannot be read and a missing row are logged and come back as null, on which
// the attack routines end without firing.
const DRBullet* BulletRow(int id) {
    const DRBullet* row = nullptr;
    try {
        row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(id);
    } catch (const std::exception& e) {
        Platform::Log::Error("Basic attack: the projectile table cannot be read ({0}).", e.what());
        return nullptr;
    }
    if (row == nullptr) Platform::Log::Error("Basic attack: no DRBullet row {0}.", id);
    return row;
}

// The row names both the entity to show and, through Controller, the logic class that drives it.
// Callers resume only once the show has finished, which is why they test the life token right
// after it.
Platform::Task<Entity*> ShowBullet(const DRBullet& row, BulletData* record) {
    co_return co_await EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row.BulletEntity,
                                                              EntityExtension::LogicType(row.Controller), record);
}

// An archer's sprite-drawn arrow looks like the arrow on the paper doll's bow.
void TakeArrowSprite(const DRBullet& row, ICareerView* view, Entity* shown) {
    // Whichever test fails, the bullet keeps its own sprite. A null entity also ends here, since
    // the cast below then gives null.
    if (row.SpriteType != 1 || view == nullptr) return;
    const DRCareer* career = view->CareerConfig();
    if (career == nullptr || career->Career != RoleCareer::Archer) return;
    auto* bullet = dynamic_cast<BulletEntityBase*>(shown);
    Platform::SpriteRenderer* arrow = view->ArrowSprite();
    if (bullet == nullptr || bullet->Render() == nullptr || arrow == nullptr || !arrow->GetSprite()) return;
    bullet->Render()->SetSprite(arrow->GetSprite());
}

}  // namespace

// ---- melee: short-lived melee projectiles at the first enemy in reach ----

namespace {
// Attack, number, angle and range are fixed when the swing starts, while the fan, damage type and
// duration are read from self at each shot. The hits span is the controller's shared buffer and is
// read only before the first wait, so later queries may overwrite it.
Platform::Task<> MeleeRoutine(MeleeCareer* self, std::weak_ptr<const void> life, ICareerView* view, int bulletId,
                              int number, float angle, Platform::LargeNumber attack, std::span<IDamage*> hits,
                              float range, int skillId) {
    const Platform::Vector2 shoot = view->ShootPosition();
    const int count = RoleCareerBase::QueryDamages(shoot, range, Constant::Layer::EnemyLayerMask, hits);
    // Leaving before the sound keeps a swing with no enemy in reach silent.
    if (count <= 0) co_return;
    const DRBullet* row = BulletRow(bulletId);
    IDamage* target = hits[0];
    if (row == nullptr || target == nullptr) co_return;
    view->PlaySound(self->AttackSoundId());
    const Platform::Vector2 aimPoint = AimPoint(target);
    // Start point and aim are taken once, so all shots of this swing leave from the same spot even
    // if the avatar moves. VolleyRoutine differs: it reads the shoot position again for each shot.
    const Platform::Vector2 aim{aimPoint.X - shoot.X, aimPoint.Y - shoot.Y};
    for (int j = 0; j < number; ++j) {
        // The melee row's controller is a range projectile: it reads the range record's own fields.
        BulletData* record = RangeBulletData::CreateRangeBullet(*row, shoot, attack, self->Fan(aim, j),
                                                                Constant::Layer::EnemyLayerMask, view->ViewDamage(),
                                                                target, self->DamageType, self->BulletDuration, skillId);
        co_await ShowBullet(*row, record);
        if (Gone(life)) co_return;
        // With angle 0 the shots are spaced in time; with any other angle each follows as soon as
        // the last one is shown. The j + 1 test skips the pause after the last shot: three shots
        // have two pauses.
        if (j + 1 < number && angle == 0.0f) {
            co_await Platform::Delay(100);
            if (Gone(life)) co_return;
        }
    }
}
}  // namespace

void MeleeCareer::DelayDoAttack() {
    if (m_View == nullptr) return;
    // Worked out now and passed by value, so a property change during the pauses does not alter
    // shots still to come.
    const Platform::LargeNumber attack(Property(PropertyType::Attack) * BasicAttackAdd);
    Platform::Forget(MeleeRoutine(this, LifeToken(), m_View, BulletId(), BulletNumber(), BulletAngle(), attack, Hits(),
                                  AttackRange(), BasicAttackSkillId),
                     "MeleeCareer.DelayDoAttack");
}

// ---- warrior: a whirl of three ticks or one swing ----

void WarriorCareer::StartAttack() {
    m_CDLeftTime = m_AttackCD;
    // Without a view the animation length is 0, so the hit and the end of the attack both fall due
    // at once.
    const float t = m_View == nullptr ? 0.0f : m_View->PlayAttackAnim(m_AttackCD);
    if (m_View != nullptr) m_View->SetAngry(true);
    IsAttacking = true;
    // For an animation of 1.0 the hit comes at 0.5 for the whirl and 0.6 for the other swings.
    // DelayDoAttack compares the same asset name to choose the whirl, so both places must change
    // together.
    m_DoAttackTime = t * (AssetName == "Anim_Warrior_Attack_1001" ? 0.5f : 0.6f);
    m_EndAttackTime = t;
}

Platform::Task<> WarriorCareer::WhirlRoutine(std::weak_ptr<const void> life, Platform::LargeNumber attack) {
    // The wait is capped at 0.2, which holds for an m_AttackCD up to 1; a value of 2 gives 0.1.
    const float interval = std::min(0.2f / m_AttackCD, 0.2f);
    for (int tick = 0; tick < 3; ++tick) {
        // A local array, because the result must last through the wait, during which another query
        // could refill the shared m_Hits.
        std::array<IDamage*, HitSlots> found{};
        const int count = QueryDamages(m_View->ShootPosition(), 2.5f, Constant::Layer::EnemyLayerMask,
                                       std::span<IDamage*>(found.data(), found.size()));
        co_await Platform::WaitForSeconds(interval);
        // Gone comes first because m_View is a member and may be read only while the controller
        // exists.
        if (Gone(life) || m_View == nullptr) co_return;
        for (int i = 0; i < count; ++i) DirectHit(found[static_cast<size_t>(i)], attack, DamageType);
    }
}

void WarriorCareer::DelayDoAttack() {
    if (m_View == nullptr) return;
    // Delivery is synchronous, so what a listener changes in the attack property or BasicAttackAdd
    // already counts in the damage worked out below.
    Platform::EventBus::Instance().Send(Constant::GameEvent::OnBasicAttackEventId);
    m_View->ShowChildEffect(AssetName, {0.0f, 1.0f}, FaceRotation(m_View->RoleFace()), m_AttackCD);
    m_View->PlaySound(1005);
    Platform::LargeNumber attack(Property(PropertyType::Attack) * BasicAttackAdd);
    if (AssetName == "Anim_Warrior_Attack_1001") {
        Platform::Forget(WhirlRoutine(LifeToken(), attack), "WarriorCareer.Whirl");
        // The whirl leaves here, so neither the move to the target nor the health bonus below
        // applies to it.
        return;
    }
    const Platform::Vector2 shoot = m_View->ShootPosition();
    int count = 0;
    if (MoveToTargetPos) {
        if (m_TargetEnemy != nullptr) {
            const Platform::Vector2 aim = AimPoint(m_TargetEnemy);
            const float dx = aim.X - shoot.X;
            const float dy = aim.Y - shoot.Y;
            // Compares squared distances to avoid a root: 9 stands for a distance of 3. An offset
            // of (2, 2) gives 8 and the avatar stays; (3, 1) gives 10 and it moves.
            if (dx * dx + dy * dy > 9.0f && m_TargetEnemy->Trans() != nullptr) {
                const auto p = m_TargetEnemy->Trans()->Position();
                m_View->SetViewPosition({p.X, p.Y});
            }
        }
        // The shoot position is read again because the move above may have changed it; the earlier
        // value would centre the swing on the old spot.
        const Platform::Vector2 centre = m_View->ShootPosition() + Platform::Vector2{0.5f, 0.0f};
        count = QueryCapsule(centre, m_1005Size, Hits());
    } else {
        count = QueryDamages(shoot, 3.0f, Constant::Layer::EnemyLayerMask, Hits());
    }
    // A ratio of 0.05 with 2000 maximum health adds 100 to the damage of each hit.
    if (HealtDamageAddRadio > 0.0f) attack += Platform::LargeNumber(HealtDamageAddRadio * RoleMaxHealth);
    // Either query has filled the shared m_Hits through Hits(); only the first count entries
    // belong to this swing.
    for (int i = 0; i < count; ++i) DirectHit(m_Hits[static_cast<size_t>(i)], attack, DamageType);
}

// ---- two swords: two slashes, or the fire spin ----

Platform::Task<> TwoSwordCareer::SlashRoutine(std::weak_ptr<const void> life, Platform::LargeNumber attack,
                                              Platform::Vector2 dir, bool spin) {
    // Capped at 0.25 for an m_AttackCD up to 1; a value of 2 gives 0.125.
    const float wait = std::min(0.25f / m_AttackCD, 0.25f);
    for (int j = 0; j < 2; ++j) {
        // Testing at the top covers the wait of the previous pass; after the last wait nothing
        // more is read.
        if (Gone(life) || m_View == nullptr) co_return;
        m_View->PlaySound(1005);
        const Platform::Vector2 shoot = m_View->ShootPosition();
        // The spin hits around the avatar, a slash 2 units along dir. The shoot position is read
        // for each pass, so the second slash follows a moving avatar, but its direction stays as
        // it was at the start.
        const Platform::Vector2 centre = spin ? shoot : Platform::Vector2{shoot.X + 2.0f * dir.X, shoot.Y + 2.0f * dir.Y};
        const int count = QueryDamages(centre, spin ? 2.5f : 2.0f, Constant::Layer::EnemyLayerMask, Hits());
        // Only the second slash outside the spin can gain: Critical 30 with TwoDamageAdd 0.01
        // gives 1.3. Each pass queries again, so an enemy in both areas is hit twice.
        const float factor =
            (!spin && j == 1 && TwoDamageAdd > 0.0f) ? 1.0f + Property(PropertyType::Critical) * TwoDamageAdd : 1.0f;
        for (int i = 0; i < count; ++i) DirectHit(m_Hits[static_cast<size_t>(i)], attack, DamageType, factor);
        co_await Platform::WaitForSeconds(wait);
    }
}

void TwoSwordCareer::DelayDoAttack() {
    if (m_View == nullptr) return;
    const Platform::Vector2 shoot = m_View->ShootPosition();
    // This query only decides whether to attack and where to aim; SlashRoutine finds the enemies
    // it hits by itself. With no one in reach there is no effect and no sound.
    const int count = QueryDamages(shoot, AttackRange(), Constant::Layer::EnemyLayerMask, Hits());
    if (count <= 0) return;
    const Platform::LargeNumber attack(Property(PropertyType::Attack) * BasicAttackAdd);
    if (AssetName == "Anim_TwoSword_Bullet_Fire") {
        m_View->ShowChildEffect(AssetName, {0.0f, 1.0f}, FaceRotation(m_View->RoleFace()), m_AttackCD);
        Platform::Forget(SlashRoutine(LifeToken(), attack, {}, true), "TwoSwordCareer.Spin");
        return;
    }
    // Must be read before SlashRoutine starts, because its query refills the same buffer.
    const Platform::Vector2 aim = AimPoint(m_Hits[0]);
    Platform::Vector2 dir{aim.X - shoot.X, aim.Y - shoot.Y};
    const float length = std::sqrt(dir.X * dir.X + dir.Y * dir.Y);
    // Two points that nearly coincide give a zero direction in place of a division by almost zero;
    // the slash is then centred on the shoot point.
    dir = length < 0.00001f ? Platform::Vector2{} : Platform::Vector2{dir.X / length, dir.Y / length};
    // Facing left the effect is mirrored (half a turn about the vertical axis) and then turned from
    // the aim to the left; facing right it is turned from the right to the aim.
    constexpr float ToDegrees = 180.0f / 3.14159265f;
    // Facing right, an aim straight up, (0, 1), gives 90 degrees. Facing left, an aim of (-1, 0)
    // gives 0, as the mirrored effect already points that way, and (-0.6, 0.8) gives about 53.
    const Platform::Vector3 rotation = m_View->RoleFace() < 0
                                           ? Platform::Vector3{0.0f, 180.0f, std::atan2(dir.Y, -dir.X) * ToDegrees}
                                           : Platform::Vector3{0.0f, 0.0f, std::atan2(dir.Y, dir.X) * ToDegrees};
    // The same 2 units along dir as the centre of the slash, raised by 1: a direction of (1, 0)
    // places the effect at (2, 1). Changing one distance without the other parts the picture from
    // the hit.
    m_View->ShowChildEffect(AssetName, {2.0f * dir.X, 1.0f + 2.0f * dir.Y}, rotation, m_AttackCD);
    Platform::Forget(SlashRoutine(LifeToken(), attack, dir, false), "TwoSwordCareer.Slash");
}

// ---- ranged careers: a volley at the enemies in reach ----

Platform::Task<> RemoteCareer::VolleyRoutine(std::weak_ptr<const void> life) {
    if (m_View == nullptr) co_return;
    ICareerView* view = m_View;
    // Kept in the routine's own frame, since the targets are needed across many waits and a later
    // volley may query meanwhile.
    std::array<IDamage*, HitSlots> found{};
    const int count = QueryDamages(view->ShootPosition(), AttackRange(), Constant::Layer::EnemyLayerMask,
                                   std::span<IDamage*>(found.data(), found.size()));
    if (count <= 0) co_return;
    const DRBullet* row = BulletRow(BulletId());
    if (row == nullptr) co_return;
    int shot = 0;
    const Platform::LargeNumber attack(Property(PropertyType::Attack) * BasicAttackAdd);
    for (int i = 0; i < count; ++i) {
        IDamage* target = found[static_cast<size_t>(i)];
        // An empty slot does not count towards MaxAttackEnemy.
        if (target == nullptr) continue;
        ++shot;
        const Platform::Vector2 aimPoint = AimPoint(target);
        const int number = BulletNumber();
        for (int j = 0; j < number; ++j) {
            if (AttackSoundId() > 0) view->PlaySound(AttackSoundId());
            // Read for each shot, so the direction to the fixed aim point is corrected when the
            // avatar moves between shots.
            const Platform::Vector2 shoot = view->ShootPosition();
            BulletData* record =
                BulletData::Create(*row, shoot, attack, Fan({aimPoint.X - shoot.X, aimPoint.Y - shoot.Y}, j),
                                   Constant::Layer::EnemyLayerMask, view->ViewDamage(), target,
                                   PropertyType::RemoteDamage, 2.0f, BasicAttackSkillId, false);
            if (record != nullptr) {
                record->SetBounce(Bounce);
                record->SetPenetrate(Penetrate);
                // Only a fan with a positive angle follows, and the enemy to follow comes from the
                // game, so it need not be the target aimed at.
                if (BulletAngle() > 0.0f && IGame::Instance != nullptr)
                    record->SetFollow(true, IGame::Instance->GetCloseRandomEnemy());
                // The cast drops the fraction: 2.7 becomes 2.
                if (row->SpecialData > 0.0f) record->SetHitExplosion(static_cast<int>(row->SpecialData));
            }
            Entity* shown = co_await ShowBullet(*row, record);
            // The sprite copy below uses the view, a plain pointer that the life token alone
            // vouches for.
            if (Gone(life)) co_return;
            TakeArrowSprite(*row, view, shown);
            // Pauses only between shots at the same target: three shots have two pauses, and the
            // next target's first shot follows without one.
            if (j + 1 < number && BulletAngle() == 0.0f) {
                co_await Platform::Delay(80);
                if (Gone(life)) co_return;
            }
        }
        // Tested after a target has been served, so the first target is shot at even if
        // MaxAttackEnemy is 0. With a limit of 2 and five enemies found, the third is not reached.
        if (shot >= MaxAttackEnemy) break;
    }
}

void RemoteCareer::SpawnBullet() { Platform::Forget(VolleyRoutine(LifeToken()), "RemoteCareer.SpawnBullet"); }

Platform::Task<> AssassinCareer::AssassinRoutine(std::weak_ptr<const void> life) {
    // Rolled once per attack: an ExtraAttackRadio of 0.3 gives a second wave when the roll is
    // below 0.3. The second wave queries the enemies and reads the attack property again.
    const int waves = Platform::Random::Value() < ExtraAttackRadio ? 2 : 1;
    for (int wave = 0; wave < waves; ++wave) {
        if (Gone(life) || m_View == nullptr) co_return;
        ICareerView* view = m_View;
        std::array<IDamage*, HitSlots> found{};
        const int count = QueryDamages(view->ShootPosition(), AttackRange(), Constant::Layer::EnemyLayerMask,
                                       std::span<IDamage*>(found.data(), found.size()));
        if (count > 0) {
            const DRBullet* row = BulletRow(BulletId());
            // Ends the whole attack, not just this wave.
            if (row == nullptr) co_return;
            int shot = 0;
            const Platform::LargeNumber attack(Property(PropertyType::Attack) * BasicAttackAdd);
            const int number = BulletNumber();
            // One index is drawn per wave and shared by all its targets; the test avoids drawing
            // from an empty range when there are no shots.
            const int lucky = number > 0 ? Platform::Random::Range(0, number) : 0;
            // Here the limit is tested before each target, so a MaxAttackEnemy of 0 fires nothing,
            // unlike in VolleyRoutine.
            for (int i = 0; i < count && shot < MaxAttackEnemy; ++i) {
                IDamage* target = found[static_cast<size_t>(i)];
                if (target == nullptr) continue;
                ++shot;
                const Platform::Vector2 aimPoint = AimPoint(target);
                for (int j = 0; j < number; ++j) {
                    // With attack 100, RandomBulletDamageUp 0.5 and lucky 1, the second shot at
                    // each target carries 150 and the others 100.
                    const Platform::LargeNumber damage =
                        j == lucky ? attack * Platform::LargeNumber(1.0f + RandomBulletDamageUp) : attack;
                    const Platform::Vector2 shoot = view->ShootPosition();
                    BulletData* record =
                        BulletData::Create(*row, shoot, damage, Fan({aimPoint.X - shoot.X, aimPoint.Y - shoot.Y}, j),
                                           Constant::Layer::EnemyLayerMask, view->ViewDamage(), target,
                                           PropertyType::RemoteDamage, 1.0f, BasicAttackSkillId, false);
                    if (record != nullptr) record->SetPenetrate(Penetrate);
                    co_await ShowBullet(*row, record);
                    if (Gone(life)) co_return;
                }
            }
        }
        // Also runs after a wave that found no one, so an extra wave may still catch an enemy that
        // comes into reach. The test at the top of the loop covers this wait.
        co_await Platform::Delay(100);
    }
}

void AssassinCareer::SpawnBullet() { Platform::Forget(AssassinRoutine(LifeToken()), "AssassinCareer.SpawnBullet"); }

}  // namespace GameLogic

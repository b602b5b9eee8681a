/*
 * Gives projectile skills their row lookup, show call, target searches and two vector helpers.
 * Each search first asks a replaceable function kept in a function-local static, and falls back to
 * the running mode or the physics world when none is set. Apart from these two functions, no state
 * is kept between calls.
 */
#include "src/skills/core/career/SkillShots.h"

#include <array>
#include <cmath>
#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/physics/Physics.h"
#include "src/battle/BulletEntityBase.h"
#include "src/battle/EnemyEntity.h"
#include "src/battle/EntityExtension.h"
#include "src/battle/interfaces/IGame.h"
#include "src/config/ConfigSystem.h"
#include "src/runtime/Constant.h"

namespace GameLogic::SkillShots {

namespace {

// Built on first use, so setting it does not depend on the order in which source files initialise
// their statics.
EnemyPicker& Picker() {
    static EnemyPicker picker;
    return picker;
}

LineQuery& Line() {
    static LineQuery query;
    return query;
}

}  // namespace

const DRBullet* Row(int bulletId, int skillId) {
    const DRBullet* row = nullptr;
    // An exception from the table becomes the same null that a missing row gives, so callers test
    // one value.
    try {
        row = ConfigSystem::Instance().Tables().DRBulletTable().GetOrDefault(bulletId);
    } catch (const std::exception& e) {
        Platform::Log::Error("Skill {0}: the projectile table cannot be read ({1}).", skillId, e.what());
        return nullptr;
    }
    if (row == nullptr) Platform::Log::Error("Skill {0}: no DRBullet row {1}; nothing is fired.", skillId, bulletId);
    return row;
}

Platform::Task<Entity*> Show(const DRBullet& row, BulletData* record) {
    co_return co_await EntityExtension::ShowBulletEntityAsync(Platform::EntityManager::Instance(), row.BulletEntity,
                                                              EntityExtension::LogicType(row.Controller), record);
}

void SetEnemyPicker(EnemyPicker picker) { Picker() = std::move(picker); }

IDamage* CloseRandomEnemy() {
    // A set picker has the last word: a null from it does not fall through to the mode.
    if (Picker()) return Picker()();
    if (IGame::Instance == nullptr) return nullptr;
    return IGame::Instance->GetCloseRandomEnemy();
}

void SetLineQuery(LineQuery query) { Line() = std::move(query); }

int LineDamages(Platform::Vector2 start, Platform::Vector2 end, std::span<IDamage*> out) {
    if (Line()) return Line()(start, end, out);
    std::array<Platform::RaycastHit2D, 30> hits{};
    const int found = Platform::PhysicsWorld::Instance().Linecast(
        start, end, std::span<Platform::RaycastHit2D>(hits.data(), hits.size()), Constant::Layer::EnemyLayerMask);
    int count = 0;
    // count trails i because hits without a damageable unit are dropped, which leaves no gaps in
    // out.
    for (int i = 0; i < found && static_cast<size_t>(count) < out.size(); ++i) {
        if (IDamage* damage = BulletEntityBase::DamageOf(hits[static_cast<size_t>(i)].Collider)) out[count++] = damage;
    }
    return count;
}

Platform::Vector2 InsideUnitCircle() {
    constexpr float TwoPi = 6.28318531f;
    const float angle = Platform::Random::Value() * TwoPi;
    // The square root keeps the density even: a quarter of the points land within radius 0.5,
    // which holds a quarter of the area.
    const float radius = std::sqrt(Platform::Random::Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Platform::Vector2 Turn(Platform::Vector2 dir, float degrees) {
    // Positive degrees turn counter-clockwise: (1, 0) by 90 gives (0, 1).
    const float r = degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {dir.X * c - dir.Y * s, dir.X * s + dir.Y * c};
}

}  // namespace GameLogic::SkillShots

#pragma once
// What the skills that fire projectiles and sweep lines share: the projectile row (a missing one is
// logged and fails that cast only), the show, the mode's random enemy, a line of enemies and a
// random point in the unit circle. The enemy picker and the line query are replaceable, so that a
// test field without a mode or a physics world answers them.
#include <functional>
#include <span>

#include "platform/engine/physics/Vector2.h"
#include "platform/tasks/Task.h"
#include "src/config/ConfigRows.h"

namespace GameLogic {

class BulletData;
class Entity;
class IDamage;

namespace SkillShots {

// The row, or null with the skill id and the row id logged.
const DRBullet* Row(int bulletId, int skillId);
// Shows the record with the row's entity and controller; completes with the shown entity or null.
Platform::Task<Entity*> Show(const DRBullet& row, BulletData* record);

// A random enemy near the role from the running mode; null without a mode or an enemy.
using EnemyPicker = std::function<IDamage*()>;
void SetEnemyPicker(EnemyPicker picker);
IDamage* CloseRandomEnemy();

// The damageable units a line from start to end crosses on the enemy layers, nearest first, at
// most out.size().
using LineQuery = std::function<int(Platform::Vector2 start, Platform::Vector2 end, std::span<IDamage*> out)>;
void SetLineQuery(LineQuery query);
int LineDamages(Platform::Vector2 start, Platform::Vector2 end, std::span<IDamage*> out);

// A uniform point inside the unit circle (not normalised).
Platform::Vector2 InsideUnitCircle();
// dir turned by degrees about the z axis.
Platform::Vector2 Turn(Platform::Vector2 dir, float degrees);

}  // namespace SkillShots
}  // namespace GameLogic

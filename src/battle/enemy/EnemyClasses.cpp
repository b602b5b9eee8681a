/*
 * Enters the enemy, boss, spawn marker and drop classes into the code module, so that a class name
 * from a table row can be turned into a type. The enemy skills are added through their own
 * function, and the pickup hook for drops is installed in the same pass.
 */
#include "platform/framework/CodeModule.h"
#include "src/battle/boss/BossEnemy.h"
#include "src/battle/boss/SpearBoss.h"
#include "src/battle/boss/TentacleBoss.h"
#include "src/battle/boss/WarriorManBoss.h"
#include "src/battle/enemy/WoodenPile.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/enemy/EnemySkills.h"

namespace GameLogic {

// The enemy logic classes, under the names DREnemy.EnemyController gives ("GameLogic." + class name).
void RegisterEnemyClasses(Platform::CodeModuleBuilder& module) {
    // The name must match the text in the table exactly, prefix included.
    module.Add<EnemyEntity>("GameLogic.EnemyEntity").Derives<Entity>();
    module.Add<ChargeEnemy>("GameLogic.ChargeEnemy").Derives<EnemyEntity>().Derives<Entity>();
    module.Add<RemoteEnemy>("GameLogic.RemoteEnemy").Derives<EnemyEntity>().Derives<Entity>();
    module.Add<SlimeEnemy>("GameLogic.SlimeEnemy").Derives<EnemyEntity>().Derives<Entity>();
    module.Add<BossBase>("GameLogic.BossBase").Derives<EnemyEntity>().Derives<Entity>();
    // The bases are spelled out one by one, from the nearest up to Entity, so a change in a
    // class's ancestry must be repeated in its chain here.
    module.Add<BossEnemy>("GameLogic.BossEnemy").Derives<BossBase>().Derives<EnemyEntity>().Derives<Entity>();
    module.Add<TentacleBoss>("GameLogic.TentacleBoss").Derives<BossBase>().Derives<EnemyEntity>().Derives<Entity>();
    module.Add<WarriorManBoss>("GameLogic.WarriorManBoss").Derives<BossBase>().Derives<EnemyEntity>().Derives<Entity>();
    module.Add<SpearBoss>("GameLogic.SpearBoss").Derives<BossBase>().Derives<EnemyEntity>().Derives<Entity>();
    module.Add<WoodenPile>("GameLogic.WoodenPile").Derives<EnemyEntity>().Derives<Entity>();
    module.Add<SpawnEnemyEntity>("GameLogic.SpawnEnemyEntity").Derives<Entity>();
    module.Add<DropEntity>("GameLogic.DropEntity").Derives<Entity>();
    RegisterEnemySkillClasses(module);
    // Puts the hook in place before a first drop has been initialised; the later calls from
    // DropEntity::OnInit then do nothing.
    DropEntity::InstallPickUp();
}

}  // namespace GameLogic

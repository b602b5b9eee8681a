#include "platform/framework/CodeModule.h"
#include "src/battle/drop/DropEntity.h"
#include "src/battle/enemy/EnemyActor.h"

namespace GameLogic {

// The enemy logic classes, under the names DREnemy.EnemyController gives ("GameLogic." + class name).
void RegisterEnemyClasses(Platform::CodeModuleBuilder& module) {
    module.Add<EnemyActor>("GameLogic.EnemyEntity").Derives<EnemyEntity>().Derives<Entity>();
    module.Add<ChargeEnemy>("GameLogic.ChargeEnemy").Derives<EnemyActor>().Derives<EnemyEntity>().Derives<Entity>();
    module.Add<RemoteEnemy>("GameLogic.RemoteEnemy").Derives<EnemyActor>().Derives<EnemyEntity>().Derives<Entity>();
    module.Add<SlimeEnemy>("GameLogic.SlimeEnemy").Derives<EnemyActor>().Derives<EnemyEntity>().Derives<Entity>();
    module.Add<SpawnEnemyEntity>("GameLogic.SpawnEnemyEntity").Derives<Entity>();
    module.Add<DropEntity>("GameLogic.DropEntity").Derives<Entity>();
    DropEntity::InstallPickUp();
}

}  // namespace GameLogic

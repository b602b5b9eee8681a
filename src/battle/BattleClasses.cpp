// The classes of src/battle in the game module (see src/runtime/GameModule.h): every entity logic
// the battle shows by class name, bases before the classes deriving from them.
#include "src/battle/BulletEntityBase.h"
#include "src/battle/BulletVariants.h"
#include "src/battle/EffectEntities.h"
#include "src/battle/MapEntity.h"
#include "src/battle/PlayerEntity.h"
#include "src/battle/pet/PetEntity.h"
#include "src/battle/summon/SummonBase.h"
#include "src/runtime/GameModule.h"
#include "src/battle/enemy/EnemyEntity.h"
#include "src/battle/mode/AltarEntity.h"
#include "src/battle/mode/BossGame.h"
#include "src/battle/mode/GameBase.h"
#include "src/battle/mode/TowerGame.h"
#include "src/battle/mode/WoodenPileGame.h"

namespace GameLogic {

// Fills the module builder with the battle's classes, each Add naming a class and each Derives a
// base of it. The enemy and summon folders add theirs through their own functions on the same
// builder, called at their place in the sequence. IGame is named as a base here without being
// added. A new battle class shown by name needs its line here or in one of those two lists.
void RegisterBattleClasses(Platform::CodeModuleBuilder& module) {
    module.Add<Entity>();
    module.Add<MapEntity>().Derives<Entity>();
    module.Add<BattleMapEntity>().Derives<Entity>();
    module.Add<CameraEntity>().Derives<Entity>();

    module.Add<VFXEntity>().Derives<Entity>();
    module.Add<ChildEntity>().Derives<Entity>();
    // Names only its direct base; the line for ChildEntity leads on to Entity.
    module.Add<ChildVFXEntity>().Derives<ChildEntity>();
    module.Add<VFXBuffEntity>().Derives<ChildEntity>();
    module.Add<DelayHideEntity>().Derives<Entity>();

    module.Add<BulletEntityBase>().Derives<Entity>();
    module.Add<AroundBullet>().Derives<BulletEntityBase>();
    module.Add<BossWindBullet>().Derives<BulletEntityBase>();
    module.Add<RangeFlyBullet>().Derives<BulletEntityBase>();
    // Sits one level deeper than its neighbours, so RangeFlyBullet has to stay above it.
    module.Add<CircleRangeBullet>().Derives<RangeFlyBullet>();
    module.Add<ExplosionEntity>().Derives<BulletEntityBase>();
    module.Add<FocusBackBullet>().Derives<BulletEntityBase>();
    module.Add<FollowBullet>().Derives<BulletEntityBase>();
    module.Add<LaserRayBullet>().Derives<BulletEntityBase>();
    // This class and LowSpeedEntity stand among the bullets but are listed under Entity, not
    // BulletEntityBase.
    module.Add<LightningchaninBullet>().Derives<Entity>();
    module.Add<LowSpeedEntity>().Derives<Entity>();
    module.Add<NotMoveBullet>().Derives<BulletEntityBase>();
    module.Add<TargetPosBulletEntity>().Derives<BulletEntityBase>();
    module.Add<TargetPosBulletEndAnimEntity>().Derives<BulletEntityBase>();
    RegisterEnemyClasses(module);  // the enemy folder's own list
    module.Add<PlayerEntity>().Derives<Entity>();
    module.Add<PetEntity>().Derives<Entity>();
    // Lists both levels, PetEntity and Entity, as the game modes below do with GameBase and IGame.
    module.Add<BotPetEntity>().Derives<PetEntity>().Derives<Entity>();
    RegisterSummonClasses(module);  // the summon folder's own list
    module.Add<GameBase>().Derives<IGame>();
    module.Add<BossGame>().Derives<GameBase>().Derives<IGame>();
    module.Add<TowerGame>().Derives<GameBase>().Derives<IGame>();
    module.Add<WoodenPileGame>().Derives<GameBase>().Derives<IGame>();
    module.Add<AltarEntity>().Derives<Entity>();
}

}  // namespace GameLogic

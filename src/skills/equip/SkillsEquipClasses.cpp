// The classes of src/skills/equip in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/equip/AmplifySkillHandles.h"
#include "src/skills/equip/EquipHitSkillHandles.h"
#include "src/skills/equip/EquipPropertySkillHandles.h"
#include "src/skills/equip/PetSkillHandles.h"
#include "src/skills/equip/ReactiveSkillHandles.h"

namespace GameLogic {

// Adds passive handle classes to the module builder, one statement per class, and names the bases
// of each through Derives. The function keeps no state: its whole effect is on the builder passed
// in by reference, and a handle without a statement here is not added by this call. Add takes the
// class as a template argument, so a new handle needs its header among the includes above as well
// as its line here.
void RegisterSkillsEquipClasses(Platform::CodeModuleBuilder& module) {
    // The base is written out by hand in each statement, so a handle whose base changes in its
    // header needs the same change here.
    module.Add<EquipSkillHandle_2089>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_5082>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_5092>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_5095>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_5101>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_5102>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7000>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7007>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7028>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_ActiveSkillDamageUp>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_BaseDamageAdd>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_BuffElementDamageAdd>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_CostEnergyAdd>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_PropertyAdd>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_PropertyAddDamage>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_SkillGroupDamageUp>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_OwnerDamageAdd>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_IntervalDamageAdd>().Derives<PassiveSkillHandleBase>();
    module.Add<PetSkillHandle_8001>().Derives<PassiveSkillHandleBase>();
    module.Add<PetSkillHandle_8002>().Derives<PassiveSkillHandleBase>();
    module.Add<PetSkillHandle_8004>().Derives<PassiveSkillHandleBase>();
    module.Add<PetSkillHandle_8006>().Derives<PassiveSkillHandleBase>();
    module.Add<PetSkillHandle_8008>().Derives<PassiveSkillHandleBase>();
    module.Add<PetSkillHandle_8009>().Derives<PassiveSkillHandleBase>();
    module.Add<PetSkillHandle_8010>().Derives<PassiveSkillHandleBase>();
    // The numbers jump from 7052 to 7056 in this group, and further down they stop ascending
    // altogether. Search for the full class name before adding a handle: each class is listed
    // once.
    module.Add<SkillHandle_7050>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_7051>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_7052>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_7056>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_7057>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_7058>().Derives<PassiveSkillHandleBase>();
    module.Add<BaseAttack_WeakenEnemy>().Derives<PassiveSkillHandleBase>();
    module.Add<IntervalRecoverEnergy>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_OnLossHealthAddBuff>().Derives<PassiveSkillHandleBase>();
    module.Add<SkillHandle_ElementWeakness>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7017>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7018>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7033>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_SkillCastAddSkillDamage>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_PickupRecoverEnergy>().Derives<PassiveSkillHandleBase>();
    // This class is also named as a base of EquipSkillHandle_7023 below, so a change to its own
    // base touches both statements.
    module.Add<EquipSkillHandle_SkillCastShoot>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_SkillCastAddBuff>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7032>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7015>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_RecoverMaxHealth>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_OnKillEnemyRecoverHealth>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_OnEnemyDeadBuff>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7012>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_7011>().Derives<PassiveSkillHandleBase>();
    // The one entry with two Derives calls. It names EquipSkillHandle_SkillCastShoot first and
    // then PassiveSkillHandleBase, the base that SkillCastShoot itself is registered with above.
    // Both steps of the chain are spelled out, so moving this class to another parent means
    // checking both calls, not just the first.
    module.Add<EquipSkillHandle_7023>().Derives<EquipSkillHandle_SkillCastShoot>().Derives<PassiveSkillHandleBase>();
    module.Add<EquipSkillHandle_EnemyDieExplosion>().Derives<PassiveSkillHandleBase>();
}

}  // namespace GameLogic

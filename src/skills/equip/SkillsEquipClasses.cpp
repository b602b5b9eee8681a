// The classes of src/skills/equip in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/equip/EquipHitSkillHandles.h"
#include "src/skills/equip/EquipPropertySkillHandles.h"

namespace GameLogic {

void RegisterSkillsEquipClasses(Platform::CodeModuleBuilder& module) {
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
}

}  // namespace GameLogic

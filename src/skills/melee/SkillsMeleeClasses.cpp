// The classes of src/skills/melee in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/melee/SwordShieldBaseSkillHandle.h"
#include "src/skills/melee/TwoSwordBaseSkillHandle.h"
#include "src/skills/melee/WarriorBaseSkillHandle.h"
#include "src/skills/melee/WarriorSkillHandle_1008.h"
#include "src/skills/melee/WarriorSkillHandle_1015.h"
#include "src/skills/melee/WarriorSkillHandle_1026.h"
#include "src/skills/melee/WarriorSkillHandle_1031.h"
#include "src/skills/melee/WarriorSkillHandle_1036.h"
#include "src/skills/melee/WarriorSkillHandle_1041.h"
#include "src/skills/melee/WarriorSkillHandle_1044.h"
#include "src/skills/melee/WarriorSkillHandle_1052.h"
#include "src/skills/melee/WarriorSkillHandle_1112.h"

namespace GameLogic {

void RegisterSkillsMeleeClasses(Platform::CodeModuleBuilder& module) {
    module.Add<WarriorBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1008>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1015>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1026>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1031>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1036>().Derives<PassiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1041>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1044>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1052>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1112>().Derives<PassiveSkillHandleBase>();
}

}  // namespace GameLogic

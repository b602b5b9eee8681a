// The classes of src/skills/melee in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/melee/SwordShieldBaseSkillHandle.h"
#include "src/skills/melee/TwoSwordBaseSkillHandle.h"
#include "src/skills/melee/WarriorBaseSkillHandle.h"
#include "src/skills/melee/WarriorSkillHandle_1008.h"
#include "src/skills/melee/WarriorSkillHandle_1026.h"

namespace GameLogic {

void RegisterSkillsMeleeClasses(Platform::CodeModuleBuilder& module) {
    module.Add<WarriorBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1008>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1026>().Derives<ActiveSkillHandleBase>();
}

}  // namespace GameLogic

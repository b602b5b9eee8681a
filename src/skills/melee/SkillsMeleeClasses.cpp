// The classes of src/skills/melee in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/melee/SwordShieldBaseSkillHandle.h"
#include "src/skills/melee/TwoSwordBaseSkillHandle.h"
#include "src/skills/melee/WarriorBaseSkillHandle.h"

namespace GameLogic {

void RegisterSkillsMeleeClasses(Platform::CodeModuleBuilder& module) {
    module.Add<WarriorBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
}

}  // namespace GameLogic

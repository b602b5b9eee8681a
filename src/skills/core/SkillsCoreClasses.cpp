// The classes of src/skills/core in the game module (see src/runtime/GameModule.h): the handle
// bases, so that concrete handles can name them as their bases.
#include "src/runtime/GameModule.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/SkillHandleBase.h"

namespace GameLogic {

void RegisterSkillsCoreClasses(Platform::CodeModuleBuilder& module) {
    module.Add<SkillHandleBase>();
    module.Add<RoleSkillHandleBase>().Derives<SkillHandleBase>();
    module.Add<ActiveSkillHandleBase>().Derives<RoleSkillHandleBase>();
    module.Add<PassiveSkillHandleBase>().Derives<RoleSkillHandleBase>();
}

}  // namespace GameLogic

// The classes of src/skills/ranged in the game module (see src/runtime/GameModule.h): the frame's
// bases, then each career's handles.
#include "src/runtime/GameModule.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

void RegisterSkillsRangedClasses(Platform::CodeModuleBuilder& module) {
    module.Add<RangedActiveSkill>().Derives<ActiveSkillHandleBase>();
    module.Add<RangedBasicSkill>().Derives<RangedActiveSkill>();
    module.Add<RangedPassiveSkill>().Derives<PassiveSkillHandleBase>();
}

}  // namespace GameLogic

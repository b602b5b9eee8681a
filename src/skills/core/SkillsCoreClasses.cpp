// The classes of src/skills/core in the game module (see src/runtime/GameModule.h): the handle
// bases, so that concrete handles can name them as their bases.
#include "src/runtime/GameModule.h"
#include "src/skills/core/ActiveSkillHandleBase.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/core/SkillHandleBase.h"
#include "src/skills/core/career/Careers.h"

namespace GameLogic {

void RegisterSkillsCoreClasses(Platform::CodeModuleBuilder& module) {
    module.Add<SkillHandleBase>();
    module.Add<RoleSkillHandleBase>().Derives<SkillHandleBase>();
    module.Add<ActiveSkillHandleBase>().Derives<RoleSkillHandleBase>();
    module.Add<PassiveSkillHandleBase>().Derives<RoleSkillHandleBase>();

    module.Add<RoleCareerBase>();
    module.Add<MeleeCareer>().Derives<RoleCareerBase>();
    module.Add<RemoteCareer>().Derives<RoleCareerBase>();
    module.Add<WarriorCareer>().Derives<MeleeCareer>();
    module.Add<TwoSwordCareer>().Derives<MeleeCareer>();
    module.Add<SwordShieldCareer>().Derives<MeleeCareer>();
    module.Add<ArcherCareer>().Derives<RemoteCareer>();
    module.Add<AssassinCareer>().Derives<RemoteCareer>();
    module.Add<MagicCareer>().Derives<RemoteCareer>();
    module.Add<SummonCareer>().Derives<RemoteCareer>();
}

}  // namespace GameLogic

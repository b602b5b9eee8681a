// The summoner's handles in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/summon/SummonBaseSkillHandle.h"
#include "src/skills/summon/SummonSkillHandle_6005.h"

namespace GameLogic {

void RegisterSkillsSummonClasses(Platform::CodeModuleBuilder& module) {
    module.Add<SummonBaseSkillHandle>().Derives<RangedBasicSkill>();
    module.Add<SummonSkillHandle_6005>().Derives<RangedActiveSkill>();
}

}  // namespace GameLogic

// The summoner's handles in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/summon/SummonBaseSkillHandle.h"
#include "src/skills/summon/SummonSkillHandle_6005.h"
#include "src/skills/summon/SummonSkillHandle_6012.h"
#include "src/skills/summon/SummonSkillHandle_6023.h"
#include "src/skills/summon/SummonSkillHandle_6028.h"
#include "src/skills/summon/SummonPassiveSkills.h"
#include "src/skills/summon/SummonSupportSkills.h"

namespace GameLogic {

// Enters the summoner's handles in the game module, each with its direct base. The basic attack
// and the actives hang on the ranged bases, which RegisterSkillsRangedClasses adds, and the
// passives hang on two summoner bases added here. Those two stand ahead of the passives that name
// them.
void RegisterSkillsSummonClasses(Platform::CodeModuleBuilder& module) {
    module.Add<SummonBaseSkillHandle>().Derives<RangedBasicSkill>();
    module.Add<SummonSkillHandle_6005>().Derives<RangedActiveSkill>();
    module.Add<SummonSkillHandle_6012>().Derives<RangedActiveSkill>();
    module.Add<SummonSkillHandle_6023>().Derives<RangedActiveSkill>();
    module.Add<SummonSkillHandle_6028>().Derives<RangedActiveSkill>();
    module.Add<SummonSkillHandle_6038>().Derives<RangedActiveSkill>();
    module.Add<SummonSkillHandle_6041>().Derives<RangedActiveSkill>();
    module.Add<SummonSkillHandle_6050>().Derives<RangedActiveSkill>();
    module.Add<SummonPassiveSkill>().Derives<RangedPassiveSkill>();
    // The middle layer for passives that follow summon records being made and released. It is
    // itself a SummonPassiveSkill, so its children keep the set-up shares and their return at
    // Clear.
    module.Add<SummonKeysPassive>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6020>().Derives<SummonPassiveSkill>();
    // The base named must match the class declaration: 6047, 6073, 6077 and 6111 override
    // UpateSummonKeys and so name SummonKeysPassive, not SummonPassiveSkill.
    module.Add<SummonSkillHandle_6047>().Derives<SummonKeysPassive>();
    module.Add<SummonSkillHandle_6048>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6073>().Derives<SummonKeysPassive>();
    module.Add<SummonSkillHandle_6077>().Derives<SummonKeysPassive>();
    module.Add<SummonSkillHandle_6079>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6088>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6090>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6091>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6104>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6110>().Derives<SummonPassiveSkill>();
    module.Add<SummonSkillHandle_6111>().Derives<SummonKeysPassive>();
}

}  // namespace GameLogic

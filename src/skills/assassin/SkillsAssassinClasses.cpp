// The assassin's skill handles in the game module (see src/runtime/GameModule.h), on the ranged bases.
#include "src/runtime/GameModule.h"
#include "src/skills/assassin/AssassinBaseSkillHandle.h"
#include "src/skills/assassin/AssassinBladeSkills.h"
#include "src/skills/assassin/AssassinPassiveSkills.h"
#include "src/skills/assassin/AssassinShotSkills.h"
#include "src/skills/assassin/AssassinSkillHandle_9008.h"

namespace GameLogic {

// Enters the assassin's handle types into the module builder it is given, each paired with the
// ranged base it derives from: one basic skill, seven active skills and seven passive ones. The
// function keeps no state of its own; its whole effect is on the builder passed in.
void RegisterSkillsAssassinClasses(Platform::CodeModuleBuilder& module) {
    module.Add<AssassinBaseSkillHandle>().Derives<RangedBasicSkill>();
    module.Add<AssassinSkillHandle_9008>().Derives<RangedActiveSkill>();
    module.Add<AssassinSkillHandle_9015>().Derives<RangedActiveSkill>();
    module.Add<AssassinSkillHandle_9026>().Derives<RangedActiveSkill>();
    module.Add<AssassinSkillHandle_9031>().Derives<RangedActiveSkill>();
    module.Add<AssassinSkillHandle_9042>().Derives<RangedActiveSkill>();
    module.Add<AssassinSkillHandle_9045>().Derives<RangedActiveSkill>();
    module.Add<AssassinSkillHandle_9053>().Derives<RangedActiveSkill>();
    // The number of a handle does not tell its kind: 9025 and 9037 are passive although they lie
    // between the active 9015 and 9042. Take the base from the class itself when adding an entry.
    module.Add<AssassinSkillHandle_9025>().Derives<RangedPassiveSkill>();
    module.Add<AssassinSkillHandle_9037>().Derives<RangedPassiveSkill>();
    module.Add<AssassinSkillHandle_9039>().Derives<RangedPassiveSkill>();
    module.Add<AssassinSkillHandle_9057>().Derives<RangedPassiveSkill>();
    module.Add<AssassinSkillHandle_9136>().Derives<RangedPassiveSkill>();
    module.Add<AssassinSkillHandle_9151>().Derives<RangedPassiveSkill>();
    module.Add<AssassinSkillHandle_9154>().Derives<RangedPassiveSkill>();
}

}  // namespace GameLogic

// The classes of src/skills/ranged in the game module (see src/runtime/GameModule.h): the frame's
// bases, then each career's handles.
#include "src/runtime/GameModule.h"
#include "src/skills/ranged/ArcherAreaSkills.h"
#include "src/skills/ranged/ArcherBaseSkillHandle.h"
#include "src/skills/ranged/ArcherPassiveSkills.h"
#include "src/skills/ranged/ArcherSelfBuffSkills.h"
#include "src/skills/ranged/ArcherVolleySkills.h"
#include "src/skills/ranged/RangedSkill.h"

namespace GameLogic {

// Enters the ranged frame's bases and the archer's handles in the game module, each paired with
// the class it derives from. The three ranged bases come before the entries that name them, while
// the two skill bases above them are named here but not added here. A new handle needs its own
// entry, with the same direct base as in its class declaration.
void RegisterSkillsRangedClasses(Platform::CodeModuleBuilder& module) {
    module.Add<RangedActiveSkill>().Derives<ActiveSkillHandleBase>();
    // One level below RangedActiveSkill, so a basic attack counts as an active skill too.
    module.Add<RangedBasicSkill>().Derives<RangedActiveSkill>();
    module.Add<RangedPassiveSkill>().Derives<PassiveSkillHandleBase>();

    // archer
    module.Add<ArcherBaseSkillHandle>().Derives<RangedBasicSkill>();
    module.Add<ArcherSkillHandle_2009>().Derives<RangedActiveSkill>();
    module.Add<ArcherSkillHandle_2016>().Derives<RangedActiveSkill>();
    module.Add<ArcherSkillHandle_2027>().Derives<RangedActiveSkill>();
    module.Add<ArcherSkillHandle_2032>().Derives<RangedActiveSkill>();
    module.Add<ArcherSkillHandle_2042>().Derives<RangedActiveSkill>();
    // A shared base without a number of its own: 2045 and 2053 reach RangedActiveSkill through it,
    // so their entries name it instead.
    module.Add<ArcherTargetBuffSkill>().Derives<RangedActiveSkill>();
    module.Add<ArcherSkillHandle_2045>().Derives<ArcherTargetBuffSkill>();
    module.Add<ArcherSkillHandle_2053>().Derives<ArcherTargetBuffSkill>();
    module.Add<ArcherSkillHandle_2024>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2025>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2036>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2038>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2039>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2040>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2041>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2050>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2051>().Derives<RangedPassiveSkill>();
    module.Add<ArcherSkillHandle_2052>().Derives<RangedPassiveSkill>();
}

}  // namespace GameLogic

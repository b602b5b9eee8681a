// The classes of src/skills/magic in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/magic/MagicAuraSkillHandles.h"
#include "src/skills/magic/MagicBaseSkillHandle.h"
#include "src/skills/magic/MagicMarkSkillHandles.h"
#include "src/skills/magic/MagicPassiveSkillHandles.h"
#include "src/skills/magic/MagicStrikeSkillHandles.h"

namespace GameLogic {

// Names to the module builder the classes of this folder, with the base that each one derives
// from. A new handle needs its header included above and an Add line here with its real direct
// base. The calls return nothing that is kept, so the whole result lies in the builder passed in.
void RegisterSkillsMagicClasses(Platform::CodeModuleBuilder& module) {
    module.Add<MagicBaseSkillHandle>().Derives<RangedBasicSkill>();
    // The number in a class name does not tell its base: 3021 is an active skill here, while 3020
    // just below it in number is a passive one. Go by the class declaration when adding a line.
    module.Add<MagicSkillHandle_3007>().Derives<RangedActiveSkill>();
    module.Add<MagicSkillHandle_3011>().Derives<RangedActiveSkill>();
    module.Add<MagicSkillHandle_3021>().Derives<RangedActiveSkill>();
    module.Add<MagicSkillHandle_3024>().Derives<RangedActiveSkill>();
    module.Add<MagicSkillHandle_3027>().Derives<RangedActiveSkill>();
    module.Add<MagicSkillHandle_3034>().Derives<RangedActiveSkill>();
    module.Add<MagicSkillHandle_3037>().Derives<RangedActiveSkill>();
    module.Add<MagicSkillHandle_3046>().Derives<RangedActiveSkill>();
    // From here on the base is RangedPassiveSkill. A handle that changes from active to passive
    // must have its Derives argument changed along with its declaration.
    module.Add<MagicSkillHandle_3020>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3030>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3040>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3074>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3075>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3076>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3078>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3081>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3083>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3084>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3085>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3086>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3087>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3088>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3098>().Derives<RangedPassiveSkill>();
    module.Add<MagicSkillHandle_3101>().Derives<RangedPassiveSkill>();
}

}  // namespace GameLogic

// The classes of src/skills/melee in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/skills/core/PassiveSkillHandleBase.h"
#include "src/skills/melee/SwordShieldBaseSkillHandle.h"
#include "src/skills/melee/SwordShieldSkillHandle_5009.h"
#include "src/skills/melee/SwordShieldSkillHandle_5016.h"
#include "src/skills/melee/SwordShieldSkillHandle_5024.h"
#include "src/skills/melee/SwordShieldSkillHandle_5025.h"
#include "src/skills/melee/SwordShieldSkillHandle_5027.h"
#include "src/skills/melee/SwordShieldSkillHandle_5032.h"
#include "src/skills/melee/SwordShieldSkillHandle_5037.h"
#include "src/skills/melee/SwordShieldSkillHandle_5042.h"
#include "src/skills/melee/SwordShieldSkillHandle_5045.h"
#include "src/skills/melee/SwordShieldSkillHandle_5052.h"
#include "src/skills/melee/SwordShieldSkillHandle_5053.h"
#include "src/skills/melee/TwoSwordBaseSkillHandle.h"
#include "src/skills/melee/TwoSwordSkillHandle_4009.h"
#include "src/skills/melee/TwoSwordSkillHandle_4016.h"
#include "src/skills/melee/TwoSwordSkillHandle_4027.h"
#include "src/skills/melee/TwoSwordSkillHandle_4031.h"
#include "src/skills/melee/TwoSwordSkillHandle_4042.h"
#include "src/skills/melee/TwoSwordSkillHandle_4045.h"
#include "src/skills/melee/TwoSwordSkillHandle_4053.h"
#include "src/skills/melee/TwoSwordSkillHandle_4037.h"
#include "src/skills/melee/TwoSwordSkillHandle_4052.h"
#include "src/skills/melee/TwoSwordSkillHandle_4076.h"
#include "src/skills/melee/TwoSwordSkillHandle_4083.h"
#include "src/skills/melee/TwoSwordSkillHandle_4094.h"
#include "src/skills/melee/TwoSwordSkillHandle_4097.h"
#include "src/skills/melee/TwoSwordSkillHandle_4108.h"
#include "src/skills/melee/WarriorBaseSkillHandle.h"
#include "src/skills/melee/WarriorSkillHandle_1008.h"
#include "src/skills/melee/WarriorSkillHandle_1015.h"
#include "src/skills/melee/WarriorSkillHandle_1026.h"
#include "src/skills/melee/WarriorSkillHandle_1031.h"
#include "src/skills/melee/WarriorSkillHandle_1036.h"
#include "src/skills/melee/WarriorSkillHandle_1041.h"
#include "src/skills/melee/WarriorSkillHandle_1044.h"
#include "src/skills/melee/WarriorSkillHandle_1052.h"
#include "src/skills/melee/WarriorSkillHandle_1112.h"

namespace GameLogic {

// Tells the module builder which melee handle classes exist and what each derives from. The lines
// run by weapon family: warrior numbers start with 1, two-sword with 4 and sword-and-shield with
// 5. As the types are template arguments, a renamed or removed class stops this function from
// compiling, but a newly written handle that is left out here gives no compile error.
void RegisterSkillsMeleeClasses(Platform::CodeModuleBuilder& module) {
    // The three basic attacks are declared straight under ActiveSkillHandleBase, with no class of
    // their own in between, so they share their base with the cast skills below.
    module.Add<WarriorBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldBaseSkillHandle>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1008>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1015>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1026>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1031>().Derives<ActiveSkillHandleBase>();
    // Active and passive handles are mixed in the warrior block, which runs by number. 1036 and
    // 1112 are its passive ones; the rest derive from ActiveSkillHandleBase.
    module.Add<WarriorSkillHandle_1036>().Derives<PassiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1041>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1044>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1052>().Derives<ActiveSkillHandleBase>();
    module.Add<WarriorSkillHandle_1112>().Derives<PassiveSkillHandleBase>();

    // The two-sword block is split by base instead: first the active handles from 4009 to 4053,
    // then the passive ones. That is why 4037 and 4052 come after 4053.
    module.Add<TwoSwordSkillHandle_4009>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4016>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4027>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4031>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4042>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4045>().Derives<ActiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4053>().Derives<ActiveSkillHandleBase>();
    // The passive part of the two-sword block starts here and ends with 4108. A new passive
    // two-sword handle fits in this run, and its number alone does not show that it is passive.
    module.Add<TwoSwordSkillHandle_4037>().Derives<PassiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4052>().Derives<PassiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4076>().Derives<PassiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4083>().Derives<PassiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4094>().Derives<PassiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4097>().Derives<PassiveSkillHandleBase>();
    module.Add<TwoSwordSkillHandle_4108>().Derives<PassiveSkillHandleBase>();
    // The sword-and-shield block runs by number again, so the base has to be read line by line.
    module.Add<SwordShieldSkillHandle_5009>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5016>().Derives<ActiveSkillHandleBase>();
    // 5024 and 5025 are passive although their neighbours 5016 and 5027 are active; 5037 and 5052
    // are the other passive handles of this block.
    module.Add<SwordShieldSkillHandle_5024>().Derives<PassiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5025>().Derives<PassiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5027>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5032>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5037>().Derives<PassiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5042>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5045>().Derives<ActiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5052>().Derives<PassiveSkillHandleBase>();
    module.Add<SwordShieldSkillHandle_5053>().Derives<ActiveSkillHandleBase>();
}

}  // namespace GameLogic

// The item upgrade screens of src/ui/upgrade (cast, craft, refine) in the game module (see
// src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/upgrade/UICastForm.h"
#include "src/ui/upgrade/UIRefineForm.h"

namespace GameLogic {

void RegisterCastRefineClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UICastForm>().Derives<UGuiForm>();
    module.Add<UICraftForm>().Derives<UGuiForm>();
    module.Add<UIRefineForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

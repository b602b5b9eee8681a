// The classes of src/ui/skill in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/skill/UIPeakForm.h"
#include "src/ui/skill/UISkillForm.h"

namespace GameLogic {

void RegisterSkillScreenClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UISkillForm>().Derives<UGuiForm>();
    module.Add<UISkillInforForm>().Derives<UIPageForm>();
    module.Add<UIPeakForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

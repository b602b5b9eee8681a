// The classes of src/ui/reward in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/reward/RewardClasses.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

void RegisterUiRewardClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIRewardForm>().Derives<UIPageForm>();
}

}  // namespace GameLogic

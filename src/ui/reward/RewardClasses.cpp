// The classes of src/ui/reward in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/reward/RewardClasses.h"
#include "src/ui/reward/RewardPages.h"
#include "src/ui/reward/UIOfflineRewardForm.h"
#include "src/ui/reward/UIRewardForm.h"

namespace GameLogic {

// The base named in each Derives mirrors the C++ declaration: the sign-in and challenge forms sit
// directly on UGuiForm, the month card on UIPageForm. Change a class's base and its line here has
// to follow.
void RegisterUiRewardClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIRewardForm>().Derives<UIPageForm>();
    module.Add<UIOfflineRewardForm>().Derives<UIPageForm>();
    module.Add<UIDailyBonusForm>().Derives<UGuiForm>();
    module.Add<UIChallengeRewardForm>().Derives<UGuiForm>();
    module.Add<UIMonthRewardForm>().Derives<UIPageForm>();
}

}  // namespace GameLogic

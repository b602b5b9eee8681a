// The classes of src/ui/menu in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/menu/UIMenuForm.h"
#include "src/ui/menu/UIReviewForm.h"
#include "src/ui/menu/UISettingForm.h"

namespace GameLogic {

void RegisterMenuClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIMenuForm>().Derives<UGuiForm>();
    module.Add<UIReviewForm>().Derives<UIPageForm>();
    module.Add<UISettingForm>().Derives<UIPageForm>();
    module.Add<UIHomeForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

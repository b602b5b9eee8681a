// The enchanting, amplify and suit screens in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/upgrade/EnchantAmplifyForms.h"

namespace GameLogic {

void RegisterEnchantAmplifyClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIEnchantingForm>().Derives<UGuiForm>();
    module.Add<UIAmplifyForm>().Derives<UGuiForm>();
    module.Add<UISuitForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

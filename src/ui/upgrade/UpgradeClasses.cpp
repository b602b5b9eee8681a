// The classes of src/ui/upgrade in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/upgrade/UpgradeForms.h"

namespace GameLogic {

void RegisterUpgradeClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIEnhanceForm>().Derives<UGuiForm>();
    module.Add<UIForgeForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

// The classes of src/ui/appearance in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/appearance/UIClothForm.h"

namespace GameLogic {

void RegisterAppearanceScreenClasses(Platform::CodeModuleBuilder& module) { module.Add<UIClothForm>().Derives<UGuiForm>(); }

}  // namespace GameLogic

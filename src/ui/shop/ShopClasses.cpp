// The classes of src/ui/shop in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/shop/UIShopForm.h"

namespace GameLogic {

void RegisterShopScreenClasses(Platform::CodeModuleBuilder& module) { module.Add<UIShopForm>().Derives<UGuiForm>(); }

}  // namespace GameLogic

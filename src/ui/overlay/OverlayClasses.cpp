// The classes of src/ui/overlay in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/overlay/UINormalForm.h"

namespace GameLogic {

void RegisterOverlayClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UINormalForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

// The classes of src/ui/pet in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/pet/UIPetForm.h"

namespace GameLogic {

void RegisterPetScreenClasses(Platform::CodeModuleBuilder& module) { module.Add<UIPetForm>().Derives<UGuiForm>(); }

}  // namespace GameLogic

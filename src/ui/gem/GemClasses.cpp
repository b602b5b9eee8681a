// The classes of src/ui/gem in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/gem/UIGemForm.h"

namespace GameLogic {

void RegisterGemScreenClasses(Platform::CodeModuleBuilder& module) { module.Add<UIGemForm>().Derives<UGuiForm>(); }

}  // namespace GameLogic

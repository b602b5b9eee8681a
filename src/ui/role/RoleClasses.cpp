// The classes of src/ui/role in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/role/UIRoleForm.h"

namespace GameLogic {

void RegisterRoleClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIRoleForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

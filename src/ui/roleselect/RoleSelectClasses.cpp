// The classes of src/ui/roleselect in the game module (see src/runtime/GameModule.h).
#include "src/ui/roleselect/RoleSelectClasses.h"

#include "src/runtime/GameModule.h"
#include "src/ui/roleselect/UIRoleSelectForm.h"

namespace GameLogic {

void RegisterUiRoleSelectClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIRoleSelectForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

// The classes of src/ui/battle in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/battle/UIBattleForm.h"
#include "src/ui/battle/UIGameResultForm.h"
#include "src/ui/battle/UITowerBattleForm.h"

namespace GameLogic {

void RegisterUiBattleClasses(Platform::CodeModuleBuilder& module) {
    // Form classes: the form manager makes them by the "Logic" name of their layouts.
    module.Add<UIBattleForm>().Derives<UGuiForm>();
    module.Add<UIGameResultForm>().Derives<UGuiForm>();
    module.Add<UITowerBattleForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

// The classes of src/ui/dungeon in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"
#include "src/ui/dungeon/UIBossForm.h"
#include "src/ui/dungeon/UIDungeonForm.h"

namespace GameLogic {

void RegisterDungeonClasses(Platform::CodeModuleBuilder& module) {
    module.Add<UIDungeonForm>().Derives<UGuiForm>();
    module.Add<UIBossForm>().Derives<UGuiForm>();
    module.Add<UITowerForm>().Derives<UGuiForm>();
}

}  // namespace GameLogic

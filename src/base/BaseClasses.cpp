// The classes of src/base in the game module (see src/runtime/GameModule.h).
#include "src/runtime/GameModule.h"

namespace GameLogic {

void RegisterBaseClasses(Platform::CodeModuleBuilder& module) {
    // The base library defines interfaces and templates only; no class of it is made by name.
    (void)module;
}

}  // namespace GameLogic

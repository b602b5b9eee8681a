#include "src/runtime/GameModule.h"

#include "src/battle/character/Character.h"

namespace GameLogic {

namespace {
Platform::CodeModule BuildGameModule() {
    Platform::CodeModuleBuilder module("GameLogic");
    RegisterBaseClasses(module);
    RegisterRuntimeClasses(module);
    RegisterBattleClasses(module);
    RegisterSkillsCoreClasses(module);
    RegisterUiFrameworkClasses(module);
    // Engine components of the game's entity templates are made by name, like the classes above.
    RegisterCharacterBuilder();
    return module.Build();
}
}  // namespace

const Platform::CodeModule& GameModule() {
    static const Platform::CodeModule module = BuildGameModule();
    return module;
}

Platform::CodeModuleList GameModuleList() { return {&GameModule()}; }

}  // namespace GameLogic

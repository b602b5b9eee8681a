#include "src/runtime/GameModule.h"

namespace GameLogic {

namespace {
Platform::CodeModule BuildGameModule() {
    Platform::CodeModuleBuilder module("GameLogic");
    RegisterBaseClasses(module);
    RegisterRuntimeClasses(module);
    RegisterBattleClasses(module);
    RegisterSkillsCoreClasses(module);
    RegisterUiFrameworkClasses(module);
    return module.Build();
}
}  // namespace

const Platform::CodeModule& GameModule() {
    static const Platform::CodeModule module = BuildGameModule();
    return module;
}

Platform::CodeModuleList GameModuleList() { return {&GameModule()}; }

}  // namespace GameLogic

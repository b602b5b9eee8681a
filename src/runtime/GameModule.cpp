#include "src/runtime/GameModule.h"

#include "src/battle/character/Character.h"

namespace GameLogic {

void RegisterRoleClasses(Platform::CodeModuleBuilder& module);
void RegisterOverlayClasses(Platform::CodeModuleBuilder& module);
void RegisterMenuClasses(Platform::CodeModuleBuilder& module);
void RegisterDungeonClasses(Platform::CodeModuleBuilder& module);
void RegisterUiBattleClasses(Platform::CodeModuleBuilder& module);
void RegisterUiRoleSelectClasses(Platform::CodeModuleBuilder& module);
void RegisterUiRewardClasses(Platform::CodeModuleBuilder& module);

namespace {
Platform::CodeModule BuildGameModule() {
    Platform::CodeModuleBuilder module("GameLogic");
    RegisterBaseClasses(module);
    RegisterRuntimeClasses(module);
    RegisterBattleClasses(module);
    RegisterSkillsCoreClasses(module);
    RegisterSkillsMeleeClasses(module);
    RegisterUiFrameworkClasses(module);
    RegisterRoleClasses(module);
    RegisterOverlayClasses(module);
    RegisterMenuClasses(module);
    RegisterDungeonClasses(module);
    RegisterUiBattleClasses(module);
    RegisterUiRoleSelectClasses(module);
    RegisterUiRewardClasses(module);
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

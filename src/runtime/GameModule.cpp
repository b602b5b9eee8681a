/*
 * Builds the in-process code module on the first GameModule call: the register functions fill a
 * builder folder by folder, then the entry points follow, the game's own before those queued
 * through AddModuleEntryPoint. The queue and the s_Built flag link the two sides. Entry points
 * must be queued before the first call of GameModule or GameModuleList, because the flag closes
 * the queue as the build begins.
 */
#include "src/runtime/GameModule.h"

#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "src/battle/character/Character.h"
#include "src/runtime/GameApp.h"

namespace GameLogic {

// A folder needs both a declaration, here or in GameModule.h, and a call in BuildGameModule. With
// the declaration alone the program still compiles, but the folder's classes are missing from the
// module.
void RegisterRoleClasses(Platform::CodeModuleBuilder& module);
void RegisterOverlayClasses(Platform::CodeModuleBuilder& module);
void RegisterMenuClasses(Platform::CodeModuleBuilder& module);
void RegisterDungeonClasses(Platform::CodeModuleBuilder& module);
void RegisterUiBattleClasses(Platform::CodeModuleBuilder& module);
void RegisterUiRoleSelectClasses(Platform::CodeModuleBuilder& module);
void RegisterUiRewardClasses(Platform::CodeModuleBuilder& module);
void RegisterEquipClasses(Platform::CodeModuleBuilder& module);
void RegisterCastRefineClasses(Platform::CodeModuleBuilder& module);
void RegisterUpgradeClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillScreenClasses(Platform::CodeModuleBuilder& module);
void RegisterPetScreenClasses(Platform::CodeModuleBuilder& module);
void RegisterShopScreenClasses(Platform::CodeModuleBuilder& module);
void RegisterGemScreenClasses(Platform::CodeModuleBuilder& module);
void RegisterAppearanceScreenClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillsAssassinClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillsMagicClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillsSummonClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillsEquipClasses(Platform::CodeModuleBuilder& module);
void RegisterEnchantAmplifyClasses(Platform::CodeModuleBuilder& module);

namespace {
// Constant-initialised, so it already reads false if a static initialiser of another source file
// calls AddModuleEntryPoint.
bool s_Built = false;

// The vector is local to the function so that it is constructed on first use, whatever order the
// source files are initialised in.
std::vector<Platform::CodeEntryPoint>& AddedEntryPoints() {
    static std::vector<Platform::CodeEntryPoint> entries;
    return entries;
}

Platform::CodeModule BuildGameModule() {
    // Set before the first registration, so an entry point added from inside a register function
    // is refused too and the queue cannot grow while the loop below walks it.
    s_Built = true;
    Platform::CodeModuleBuilder module("GameLogic");
    // The order matters: a class takes over the bases of a base listed earlier, so a folder comes
    // after those it derives from.
    RegisterBaseClasses(module);
    RegisterRuntimeClasses(module);
    RegisterBattleClasses(module);
    RegisterSkillsCoreClasses(module);
    RegisterSkillsMeleeClasses(module);
    RegisterSkillsRangedClasses(module);
    RegisterUiFrameworkClasses(module);
    RegisterRoleClasses(module);
    RegisterOverlayClasses(module);
    RegisterMenuClasses(module);
    RegisterDungeonClasses(module);
    RegisterUiBattleClasses(module);
    RegisterUiRoleSelectClasses(module);
    RegisterUiRewardClasses(module);
    RegisterEquipClasses(module);
    RegisterCastRefineClasses(module);
    RegisterUpgradeClasses(module);
    RegisterSkillScreenClasses(module);
    RegisterPetScreenClasses(module);
    RegisterShopScreenClasses(module);
    RegisterGemScreenClasses(module);
    RegisterAppearanceScreenClasses(module);
    RegisterSkillsAssassinClasses(module);
    RegisterSkillsMagicClasses(module);
    RegisterSkillsSummonClasses(module);
    RegisterSkillsEquipClasses(module);
    RegisterEnchantAmplifyClasses(module);
    // Engine components of the game's entity templates are made by name, like the classes above.
    RegisterCharacterBuilder();
    // The launcher hands over through this entry point.
    module.AddEntryPoint("GameApp", "Entrance", [](const std::vector<std::any>& args) { return GameApp::Instance().Entrance(args); });
    // ...after the game's part of the host is set up on the tables of the package in play.
    module.AddEntryPoint("GameApp", "PrepareGame", [](const std::vector<std::any>&) { return GameApp::PrepareGame(); });
    // Taken by non-const reference so that the strings and the callable can be moved out; the
    // clear below then drops the emptied entries.
    for (Platform::CodeEntryPoint& entry : AddedEntryPoints()) {
        module.AddEntryPoint(std::move(entry.TypeName), std::move(entry.Method), std::move(entry.Invoke));
    }
    AddedEntryPoints().clear();
    return module.Build();
}
}  // namespace

const Platform::CodeModule& GameModule() {
    // The initialiser runs once, even with several threads calling, and the address handed out
    // stays the same.
    static const Platform::CodeModule module = BuildGameModule();
    Platform::LoadedCodeModules::Add(&module);
    return module;
}

Platform::CodeModuleList GameModuleList() { return {&GameModule()}; }

bool AddModuleEntryPoint(Platform::CodeEntryPoint entry) {
    if (s_Built) {
        Platform::Log::Error("The entry point {0}.{1} comes after the game module was built.", entry.TypeName, entry.Method);
        return false;
    }
    AddedEntryPoints().push_back(std::move(entry));
    return true;
}

}  // namespace GameLogic

#pragma once
// The in-process game module: the class table of every game class made by name or found by marker.
//
// How a folder of src/ makes its classes known (static registrars in a static library are dropped
// by the linker, so every folder keeps one explicit list):
//   1. src/<folder>/<Folder>Classes.cpp defines
//          void Register<Folder>Classes(Platform::CodeModuleBuilder& module) {
//              module.Add<GameBase>().Derives<IGame>();            // "GameLogic.GameBase"
//              module.Add<TowerGame>().Derives<GameBase>();        // bases before the classes deriving from them
//              module.Add<MyWrapper>().Derives<IMyEvent>().Marker<EventInterfaceImpAttribute>(EEventGroup::GroupLogic);
//          }
//      The full name defaults to the C++ name with dots ("GameLogic.TowerGame"); Add<T>("Other.Name") sets one.
//      Derives<B>() declares each base that callers create the class as (ClassRegistry::Create<B>) or
//      whose markers it inherits; a base listed earlier in the module brings its own bases along.
//   2. Declare the function below and call it in GameModule.cpp, in the order of the folders.
#include "platform/framework/CodeModule.h"

namespace GameLogic {

// Built on first use; lives until the process ends.
const Platform::CodeModule& GameModule();
// The list GameApp.Entrance takes: just the in-process module.
Platform::CodeModuleList GameModuleList();
// An entry point of the build that carries the module beside the game's own (the module the
// executable loads adds its harness); refused (false, logged) once the module has been built.
bool AddModuleEntryPoint(Platform::CodeEntryPoint entry);

void RegisterBaseClasses(Platform::CodeModuleBuilder& module);
void RegisterRuntimeClasses(Platform::CodeModuleBuilder& module);
void RegisterBattleClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillsCoreClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillsMeleeClasses(Platform::CodeModuleBuilder& module);
void RegisterSkillsRangedClasses(Platform::CodeModuleBuilder& module);
void RegisterUiFrameworkClasses(Platform::CodeModuleBuilder& module);

}  // namespace GameLogic

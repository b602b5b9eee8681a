#pragma once
#include "platform/framework/CodeModule.h"

namespace GameLogic {

// Adds the role-select form class to the game module.
void RegisterUiRoleSelectClasses(Platform::CodeModuleBuilder& module);

}  // namespace GameLogic

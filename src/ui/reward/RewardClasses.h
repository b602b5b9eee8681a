#pragma once
#include "platform/framework/CodeModule.h"

namespace GameLogic {

// Adds the reward popup's and the reward pages' form classes to the game module.
void RegisterUiRewardClasses(Platform::CodeModuleBuilder& module);

}  // namespace GameLogic

#pragma once
// The form classes of the game by the "Logic" name their layouts give ("GameLogic.<Class>").
#include "platform/framework/UIFormManager.h"

namespace GameLogic {

void RegisterFormLogics(Platform::UIFormManager& uiComponent);

}  // namespace GameLogic

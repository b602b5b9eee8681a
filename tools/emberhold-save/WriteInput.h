#pragma once
// The input of `emberhold-save write`: one JSON object whose every value is a text, each member one
// entry of the settings file.
#include <string>
#include <string_view>

#include "src/runtime/setting/DefaultSetting.h"

namespace EmberholdSave {

// The entries of the input into the container; false with the message to print otherwise.
bool ReadWriteInput(std::string_view text, GameLogic::DefaultSetting& setting, std::string& error);

}  // namespace EmberholdSave

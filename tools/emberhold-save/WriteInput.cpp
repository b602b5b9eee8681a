/*
 * Turns JSON text into string entries of the caller's settings container, stopping at the first
 * value that is not a string.
 */
#include "tools/emberhold-save/WriteInput.h"

#include <nlohmann/json.hpp>

namespace EmberholdSave {

bool ReadWriteInput(std::string_view text, GameLogic::DefaultSetting& setting, std::string& error) {
    nlohmann::ordered_json input = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (input.is_discarded() || !input.is_object()) {
        error = "Standard input is not a JSON object.";
        return false;
    }
    // Entries before a bad value are already set when this returns false, so the caller must not
    // save the container then.
    for (auto it = input.begin(); it != input.end(); ++it) {
        if (!it.value().is_string()) {
            error = "The value of '" + it.key() + "' is not a JSON string.";
            return false;
        }
        setting.SetString(it.key(), it.value().get_ref<const std::string&>());
    }
    return true;
}

}  // namespace EmberholdSave

#pragma once
// Records to JSON text and back with the settings store's conventions (Platform::Json).
#include <string>
#include <string_view>

#include "platform/core/Json.h"

namespace GameLogic {

class SettingsJsonHelper {
public:
    template <class T>
    static std::string ToJson(const T& record) { return Platform::Json::Serialize(record); }
    // Throws Platform::Json::JsonError when the text does not fit T.
    template <class T>
    static T ToObject(std::string_view json) { return Platform::Json::Deserialize<T>(json); }
};

}  // namespace GameLogic

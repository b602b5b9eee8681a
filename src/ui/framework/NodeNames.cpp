/*
 * Reads the number that follows a known prefix in a node name.
 */
#include "src/ui/framework/NodeNames.h"

#include <charconv>

namespace GameLogic::NodeNames {

std::optional<int> NameNumber(std::string_view name, std::string_view prefix) {
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    int value = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    auto [end, error] = std::from_chars(first, last, value);
    // A number too large for int sets error, and "Skill_10a" stops before the end; both give
    // nothing.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

}  // namespace GameLogic::NodeNames

#pragma once
// Layouts bind some nodes to table rows by name ("Skill_1008", "ShopItem_1003"): the id after the
// name's prefix.
#include <optional>
#include <string_view>

namespace GameLogic::NodeNames {

// The whole number after the prefix, or nothing (another prefix, no digits, or more after them).
std::optional<int> NameNumber(std::string_view name, std::string_view prefix);

}  // namespace GameLogic::NodeNames

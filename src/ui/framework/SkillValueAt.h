#pragma once
// A level's entry of a skill row's SkillValues as the screens read it: an index past the end (a
// saved level above the table, or a short row) gives the last entry and logs, so nothing reads
// out of range.
#include <string_view>

namespace GameLogic {

class DRSkill;

namespace SkillValueAt {
// Entry index of the row's SkillValues; past the end the last entry, below 0 the first, both
// logged with who asked; 0 for a row without values (logged).
float Get(const DRSkill& row, int index, std::string_view who);
}  // namespace SkillValueAt

}  // namespace GameLogic

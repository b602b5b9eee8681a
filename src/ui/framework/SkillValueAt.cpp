/*
 * Reads one SkillValues entry, moving an index outside the range to the nearer end and logging who
 * asked.
 */
#include "src/ui/framework/SkillValueAt.h"

#include "platform/core/Log.h"
#include "src/config/ConfigRows.h"

namespace GameLogic {

float SkillValueAt::Get(const DRSkill& row, int index, std::string_view who) {
    const int count = static_cast<int>(row.SkillValues.size());
    // This has to come before the range check: with a count of 0 the last index would be -1, which
    // becomes huge as a size_t.
    if (count == 0) {
        Platform::Log::Error("{0}: skill {1} has no SkillValues; 0 is shown.", who, row.Id);
        return 0.0f;
    }
    if (index < 0 || index >= count) {
        // With 5 entries, index 7 reads entry 4 and index -1 reads entry 0.
        const int used = index < 0 ? 0 : count - 1;
        Platform::Log::Warning("{0}: skill {1} has no SkillValues entry {2} ({3} entries); entry {4} is shown.", who, row.Id,
                               index, count, used);
        return row.SkillValues[static_cast<size_t>(used)];
    }
    return row.SkillValues[static_cast<size_t>(index)];
}

}  // namespace GameLogic

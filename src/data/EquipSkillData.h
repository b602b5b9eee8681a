#pragma once
// The levels of the skills that worn equipment, suit chains and enchantments grant (the career
// controller's EquipSkillData), and the two skill-handle switches the equipment rules read.
//
// The map is recomputed from every current source on each change instead of being edited per
// item, so taking off one source never drops a skill that another source still grants. Precedence
// is that of the battle-start rebuild: worn items in slot order at their skill level, then suit
// chains at level 1, then enchant slots whose item is not worn at slot level + 1; an id already
// present keeps its first level. Main thread only.
#include <cstdint>

#include "platform/core/OrderedMap.h"

namespace GameLogic {

class RoleData;

class EquipSkillData {
public:
    EquipSkillData() = delete;

    // Skill id -> level.
    static inline Platform::OrderedMap<int32_t, int32_t> Data;
    // Pieces a suit skill needs fewer: 1 while the two-sword skill 4053 is learned and enabled.
    static inline int32_t SuitNeedNumberReduce = 0;
    // Set by the pet skill 8006: every picked-up ordinary item is resolved at once.
    static inline bool AllResolve = false;

    // What the role's current sources grant. Raises the table's ConfigError on a missing row.
    static Platform::OrderedMap<int32_t, int32_t> Compute(const RoleData& role);
    // Recomputes Data and announces each difference on SkillHandleChangeEventId: (false, id, old
    // level) for a skill gone, then (true, id, level) for a skill new or at another level. A
    // missing row is logged and leaves Data unchanged (false).
    static bool Refresh(const RoleData& role);
};

}  // namespace GameLogic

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
#include <functional>

#include "platform/core/OrderedMap.h"
#include "src/data/EquipData.h"
#include "src/data/RoleRecords.h"

namespace GameLogic {

class RoleData;

// What a walk over the skill sources reports. Each source comes before the skill it grants, so a
// caller can add the source's own values in the same order; any callback may be empty.
struct EquipSkillSources {
    std::function<void(const EquipData::EquipItemData& item)> WornItem;
    std::function<void(const EnchantingData::EnchantingItemData& slot)> EnchantSlot;
    std::function<void(int32_t skillId, int32_t level)> Skill;
};

class EquipSkillData {
public:
    EquipSkillData() = delete;

    // Skill id -> level.
    static inline Platform::OrderedMap<int32_t, int32_t> Data;
    // The skill that lets suits grant their skills with one piece fewer.
    static constexpr int32_t SuitReduceSkillId = 4053;
    // Pieces a suit skill needs fewer: 1 while the role in play has that skill learned and enabled,
    // else 0 (also with no role in play). Read afresh by every rule that counts suit pieces.
    static int32_t SuitNeedNumberReduce();
    // Set by the pet skill 8006: every picked-up ordinary item is resolved at once.
    static inline bool AllResolve = false;

    // Walks the role's worn items, suit chains and enchant slots in the precedence above (a skill
    // may be reported twice; the first report wins). Raises the table's ConfigError on a missing row.
    static void Visit(const RoleData& role, const EquipSkillSources& sources);
    // What the role's current sources grant.
    static Platform::OrderedMap<int32_t, int32_t> Compute(const RoleData& role);
    // Recomputes Data and announces each difference on SkillHandleChangeEventId: (false, id, old
    // level) for a skill gone, then (true, id, level) for a skill new or at another level. A
    // missing row is logged and leaves Data unchanged (false).
    static bool Refresh(const RoleData& role);
};

}  // namespace GameLogic

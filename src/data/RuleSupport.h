#pragma once
// Helpers shared by the progression rules: a config row looked up without throwing (a missing row
// or an unreadable table is logged, naming the rule, the table and the key), 64-bit prices that
// refuse what does not fit, and the role in play. Main thread only.
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>

#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "src/config/ConfigSystem.h"
#include "src/data/PlayerData.h"

namespace GameLogic {

class RoleData;

namespace RuleSupport {

// The row of key in table (a Tables accessor), or null with the error logged.
template <class Table, class Key>
const typename Table::RowType* FindRow(const char* rule, const Table& (Tables::*table)(), const Key& key) {
    try {
        const Table& t = (ConfigSystem::Instance().Tables().*table)();
        if (const auto* row = t.GetOrDefault(key)) return row;
        Platform::Log::Error("{0}: {1} has no row {2}; nothing is changed.", rule, Table::TableName, key);
    } catch (const std::exception& e) {
        Platform::Log::Error("{0}: {1} cannot be read ({2}); nothing is changed.", rule, Table::TableName, e.what());
    }
    return nullptr;
}

// a × b, or nullopt when the product leaves 0..int64 max (negative factors included).
inline std::optional<int64_t> Price(int64_t a, int64_t b) {
    if (a < 0 || b < 0) return std::nullopt;
    if (a != 0 && b > std::numeric_limits<int64_t>::max() / a) return std::nullopt;
    return a * b;
}

inline int32_t ClampInt(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The role in play, or null with the rule's refusal logged.
RoleData* RoleInPlay(const char* rule);
// The property refresh of the role in play, when it has a property table.
void RefreshRoleInPlay();
// SkillHandleChangeEventId (added, skill id, level).
void SendSkillChange(bool added, int32_t skillId, int32_t level);

}  // namespace RuleSupport
}  // namespace GameLogic

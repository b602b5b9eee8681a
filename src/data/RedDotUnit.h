#pragma once
// The red-dot units that data rules mark dirty, and the one call they use to do it. The red-dot
// system installs itself as the receiver of the marks; until then marks are only counted (tests
// read them). Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/EnumNames.h"

namespace GameLogic {

enum class RedDotUnit : int32_t {
    INVALIDE = 0, SHOP = 1, SKILL = 2, EQUIP = 3, PEAK = 4, DAILYBONUS = 5, OFFLINEBONUS = 6, PASSBONUS = 7,
    MONTHBONUS = 8, PETFOLLOW = 9, PETUPGRADE = 10, PETEVOLUTION = 11, CLOTHHEAD = 12, CLOTHHAND = 13,
    CLOTHARMOR = 14, CLOTHBELT = 15, CLOTHSHOULDER = 16, CLOTHSHOES = 17,
};
EMBERHOLD_ENUM_NAMES(RedDotUnit, INVALIDE, SHOP, SKILL, EQUIP, PEAK, DAILYBONUS, OFFLINEBONUS, PASSBONUS,
                     MONTHBONUS, PETFOLLOW, PETUPGRADE, PETEVOLUTION, CLOTHHEAD, CLOTHHAND, CLOTHARMOR,
                     CLOTHBELT, CLOTHSHOULDER, CLOTHSHOES)

class RedDotMarks {
public:
    using Receiver = std::function<void(RedDotUnit)>;

    // Reports a possible change of a unit to the red-dot system.
    static void MarkRedDotUnitDirty(RedDotUnit unit);
    // The red-dot manager's MarkRedDotUnitDirty; null to stop forwarding.
    static void SetReceiver(Receiver receiver);

    // Every mark since the last Clear, in order (tests).
    static const std::vector<RedDotUnit>& Marked();
    static void Clear();
};

}  // namespace GameLogic

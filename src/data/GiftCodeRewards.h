#pragma once
// What a redeemed gift code grants. The service's reply carries "content", a text holding a JSON
// array of {"name", "number"} entries; each name the grant table knows gives one thing to the role in
// play or to the account. A reply is applied only once every known entry checks, so a bad entry
// (an id without a row, a number out of its bounds) never leaves half a gift behind; names outside
// the table are skipped.
//
// Bounds are settings: "GiftCode.MaxEntries" (50), "GiftCode.MaxPropNumber" (100000000),
// "GiftCode.MaxLevelGrant" (10, for RewardLevel, EXPAdd, DropRadio, DropHeigh) and
// "GiftCode.MaxMonthDays" (366).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/config/ConfigEnums.h"

namespace GameLogic {

class RoleData;

struct GiftGrant {
    std::string Name;
    nlohmann::json Number;  // as sent: checked to be an integer before use
};

// One line of the reward popup.
struct GiftReward {
    EquipQuality Quality = EquipQuality::None;
    std::string Icon;
    std::string Text;
    bool operator==(const GiftReward&) const = default;
};

class GiftCodeRewards {
public:
    static constexpr const char* InvalidMessage = "礼包内容无效，兑换失败";

    // The entries of a successful reply; nullopt (logged) when "content" is missing or is not a text
    // holding a JSON array of objects.
    static std::optional<std::vector<GiftGrant>> Parse(const nlohmann::json& reply);
    // Empty when every entry may be applied; otherwise why not (for the log, never shown).
    static std::string Check(const std::vector<GiftGrant>& grants);
    // Applies checked entries in order to the role and the account; one popup line per known name.
    static std::vector<GiftReward> Apply(RoleData& role, const std::vector<GiftGrant>& grants);

    // The prop a name stands for: a member name in its exact case, or the decimal value of a member.
    static std::optional<PropType> PropOf(const std::string& name);
};

}  // namespace GameLogic

#pragma once
// The red-dot vocabulary: the marker types, the 20 red-dot names (paths of "|"-separated
// segments) and the callback a screen binds to a name. The units are RedDotUnit of the data layer,
// the one enum by which data rules mark them dirty.
#include <cstdint>
#include <functional>
#include <string>

#include "src/data/RedDotUnit.h"

namespace GameLogic {

// Flags: a unit shows a plain dot, a number, a "new" mark or a mix.
enum class RedDotType : int32_t {
    NONE = 0,
    RED = 1,
    NUMBER = 2,
    RED_NUMBER = 3,
    NEW = 4,
    RED_NEW = 5,
    NUMBER_NEW = 6,
    RED_NUMBER_NEW = 7,
};
std::string ToText(RedDotType type);

constexpr RedDotType operator|(RedDotType a, RedDotType b) {
    return static_cast<RedDotType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(RedDotType value, RedDotType flag) {
    return (static_cast<int32_t>(value) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

// What a bound name receives: the name, the sum over its units, the OR of the lit units' types.
using RedDotRefreshDelegate = std::function<void(const std::string& redDotName, int result, RedDotType type)>;

struct RedDotNames {
    // Main menu.
    static constexpr const char* DAILY_BONUS = "DAILYBONUS";
    static constexpr const char* OFFLINE_BONUS = "OFFLINE_BONUS";
    static constexpr const char* PASS_BONUS = "PASS_BONUS";
    static constexpr const char* MONTH_BONUS = "MONTH_BONUS";
    static constexpr const char* MAIN_UI = "MAIN_UI";
    static constexpr const char* MAIN_UI_SHOP = "MAIN_UI|SHOP";
    static constexpr const char* MAIN_UI_PET = "MAIN_UI|PET";
    static constexpr const char* MAIN_UI_CLOTH = "MAIN_UI|CLOTH";
    // Role.
    static constexpr const char* ROLE_UI_EQUIP = "ROLE_UI_EQUIP";
    static constexpr const char* ROLE_UI_SKILL = "ROLE_UI_SKILL";
    static constexpr const char* PEAK_LEVEL = "ROLE_UI_EQUIP|PEAK_LEVEL";
    // Pets.
    static constexpr const char* PET_FOLLOW = "MAIN_UI|PET|FOLLOW";
    static constexpr const char* PET_UPGRADE = "MAIN_UI|PET|UPGRADE";
    static constexpr const char* PET_EVOLUTION = "MAIN_UI|PET|EVOLUTION";
    // Costume.
    static constexpr const char* CLOTH_ARMOR = "MAIN_UI|CLOTH|ARMOR";
    static constexpr const char* CLOTH_HEAD = "MAIN_UI|CLOTH|HEAD";
    static constexpr const char* CLOTH_HAND = "MAIN_UI|CLOTH|HAND";
    static constexpr const char* CLOTH_SHOES = "MAIN_UI|CLOTH|SHOES";
    static constexpr const char* CLOTH_BELT = "MAIN_UI|CLOTH|BELT";
    static constexpr const char* CLOTH_SHOULDER = "MAIN_UI|CLOTH|SHOULDER";
};

}  // namespace GameLogic

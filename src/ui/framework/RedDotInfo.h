#pragma once
// The two records of the red-dot model: a name with its bound callback, and a unit with its
// calculator and the names it lights.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "src/ui/framework/RedDotDefine.h"

namespace GameLogic {

class RedDotInfo {
public:
    RedDotInfo(std::string redDotName, std::string redDotDes)
        : RedDotName(std::move(redDotName)), RedDotDes(std::move(redDotDes)) {}

    std::string RedDotName;
    std::string RedDotDes;
    RedDotRefreshDelegate RefreshDelegate;

    // Replaces a callback already bound, with an error in the log.
    void Bind(RedDotRefreshDelegate refreshDelegate);
    void UnBind() { RefreshDelegate = nullptr; }
    // Calls the callback when one is bound.
    void TriggerUpdate(int result, RedDotType redDotType);
};

class RedDotUnitInfo {
public:
    using CalculateFunc = std::function<int()>;

    RedDotUnitInfo(GameLogic::RedDotUnit unit, std::string des, CalculateFunc func, GameLogic::RedDotType type)
        : RedDotUnit(unit), RedDotUnitDes(std::move(des)), RedDotType(type), RedDotUnitCalculateFunc(std::move(func)) {}

    GameLogic::RedDotUnit RedDotUnit;
    std::string RedDotUnitDes;
    GameLogic::RedDotType RedDotType;
    // No repeats, in the order added.
    std::vector<std::string> RedDotNameLsit;
    CalculateFunc RedDotUnitCalculateFunc;

    // False (logged) when the name is listed already.
    bool AddRedDotName(std::string_view redDotName);
    // False (logged) when the name is not listed.
    bool RemoveRedDotName(std::string_view redDotName);
};

}  // namespace GameLogic

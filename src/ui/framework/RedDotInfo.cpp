/*
 * Turns red-dot types into log text, holds one refresh callback per name and guards the list of
 * names that a unit lights. Binding over an existing callback is logged but still goes through,
 * while a repeated add or the removal of an absent name is logged and refused. RedDotModel builds
 * its name-to-units map from these lists.
 */
#include "src/ui/framework/RedDotInfo.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace GameLogic {

std::string ToText(RedDotType type) {
    switch (type) {
        case RedDotType::NONE: return "NONE";
        case RedDotType::RED: return "RED";
        case RedDotType::NUMBER: return "NUMBER";
        case RedDotType::RED_NUMBER: return "RED_NUMBER";
        case RedDotType::NEW: return "NEW";
        case RedDotType::RED_NEW: return "RED_NEW";
        case RedDotType::NUMBER_NEW: return "NUMBER_NEW";
        case RedDotType::RED_NUMBER_NEW: return "RED_NUMBER_NEW";
    }
    // A value outside the named cases still yields text: its number.
    return std::to_string(static_cast<int32_t>(type));
}

void RedDotInfo::Bind(RedDotRefreshDelegate refreshDelegate) {
    if (RefreshDelegate) Platform::ConsoleLog::Error("红点名:" + RedDotName + "重复绑定刷新回调!");
    RefreshDelegate = std::move(refreshDelegate);
}

void RedDotInfo::TriggerUpdate(int result, GameLogic::RedDotType redDotType) {
    if (RefreshDelegate) RefreshDelegate(RedDotName, result, redDotType);
}

bool RedDotUnitInfo::AddRedDotName(std::string_view redDotName) {
    if (std::find(RedDotNameLsit.begin(), RedDotNameLsit.end(), redDotName) != RedDotNameLsit.end()) {
        Platform::ConsoleLog::Error("红点运算单元:" + ToText(RedDotUnit) + "重复添加影响红点名:" + std::string(redDotName));
        return false;
    }
    RedDotNameLsit.emplace_back(redDotName);
    return true;
}

bool RedDotUnitInfo::RemoveRedDotName(std::string_view redDotName) {
    auto it = std::find(RedDotNameLsit.begin(), RedDotNameLsit.end(), redDotName);
    if (it == RedDotNameLsit.end()) {
        Platform::ConsoleLog::Error("红点运算单元:" + ToText(RedDotUnit) + "未添加影响红点名:" + std::string(redDotName) +
                                    ",移除失败!");
        return false;
    }
    // Erasing shifts the later names down, so the remaining ones keep their order.
    RedDotNameLsit.erase(it);
    return true;
}

}  // namespace GameLogic

#include "src/data/RolePropertyManager.h"

#include "platform/framework/EventBus.h"
#include "src/runtime/Constant.h"

namespace GameLogic {

float RolePropertyManager::GetProperty(PropertyType type, bool battle) const {
    float value = 0.0f;
    if (auto it = BaseRoleProperty.find(type); it != BaseRoleProperty.end()) value = it->second;
    if (battle) {
        if (auto it = BattleTempProperty.find(type); it != BattleTempProperty.end()) value += it->second;
    }
    return value;
}

void RolePropertyManager::UpdateProperty(PropertyType type, float value) { BaseRoleProperty[type] = value; }

void RolePropertyManager::RefreshProperty() {
    ++RefreshCount;
    Platform::EventBus::Instance().Send(Constant::GameEvent::RolePropertyChangeEventId);
}

}  // namespace GameLogic

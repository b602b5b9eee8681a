/*
 * Forwards property reads to the current manager, sparing callers a null test.
 */
#include "src/data/PlayerData.h"

#include "src/data/RolePropertyManager.h"

namespace GameLogic {

float PlayerData::GetProperty(PropertyType type) {
    return PropertyManager ? PropertyManager->GetProperty(type, false) : 0.0f;
}

}  // namespace GameLogic

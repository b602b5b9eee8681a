#pragma once
// What the paper doll reads of the role's saved appearance: the chosen look of a body part and the
// equipment shown in a slot (a costume piece, else the worn item).
#include <cstdint>
#include <optional>

#include "src/config/ConfigEnums.h"
#include "src/data/RoleRecords.h"

namespace Platform {
class SpriteRenderer;
}

namespace GameLogic {

class RoleData;

namespace RoleView {

// The role's saved look of the part. A part never saved (but the cape) takes the appearance row
// of that part whose sprite the renderer shows now, saves it with the renderer's colour as the
// role's choice and returns it; without a renderer, a sprite or a matching row (and always for an
// unsaved cape) there is none.
std::optional<RoleViewData> GetBodyViewData(RoleData& role, BodyPart part, const Platform::SpriteRenderer* renderer);

// The costume piece chosen for the slot; else, when isShow, the equipment id of the worn item;
// else -1.
int32_t GetClothViewId(const RoleData& role, EquipType type, bool isShow);

}  // namespace RoleView
}  // namespace GameLogic

/*
 * Answers which look a body part has and which equipment id a slot shows. The body lookup reads
 * the role's saved map first and goes to the appearance table only on a miss; a match is written
 * back, so the next call for that part ends at the map. The slot lookup changes nothing on the
 * role.
 */
#include "src/battle/character/RoleView.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/scene/SpriteRenderer.h"
#include "src/battle/character/Character.h"
#include "src/config/ConfigSystem.h"
#include "src/data/RoleData.h"

namespace GameLogic::RoleView {

std::optional<RoleViewData> GetBodyViewData(RoleData& role, BodyPart part, const Platform::SpriteRenderer* renderer) {
    auto saved = role.BodyViewData.find(part);
    if (saved != role.BodyViewData.end()) return saved->second;
    if (part == BodyPart::Cape || !renderer || !renderer->GetSprite()) return std::nullopt;

    // The template's sprite is the "{part}_{asset}" sprite of a row; a bare asset name counts too.
    const std::string shown = renderer->SpriteName();
    const DRBodyVieTable::PartList* rows = nullptr;
    try {
        rows = ConfigSystem::Instance().Tables().DRBodyVieTable().GetPartDatas(part);
    } catch (const std::exception& e) {
        Platform::Log::Error("Character: the appearance table cannot be read ({0}).", std::string(e.what()));
        return std::nullopt;
    }
    if (!rows) return std::nullopt;
    for (const DRBodyView* row : *rows) {
        if (row->SpriteAsset.empty()) continue;
        // The first matching row in table order wins, so its Id is the one saved.
        if (shown == row->SpriteAsset || shown == Character::BodySpriteName(part, row->SpriteAsset)) {
            RoleViewData view{row->Id, renderer->GetColor()};
            // The map is filled before ResaveData, so the role already holds the new look when it
            // is resaved.
            role.BodyViewData.insert_or_assign(part, view);
            role.ResaveData(true, false);
            return view;
        }
    }
    return std::nullopt;
}

int32_t GetClothViewId(const RoleData& role, EquipType type, bool isShow) {
    auto cloth = role.ClothViewData.find(type);
    // A stored id of 0 or less counts as no costume: 0 here with a worn EquipId of 1203 gives 1203
    // when isShow, else -1.
    if (cloth != role.ClothViewData.end() && cloth->second > 0) return cloth->second;
    if (isShow && role.EquipData) {
        auto worn = role.EquipData->EquipedData.find(type);
        if (worn != role.EquipData->EquipedData.end() && worn->second) return worn->second->EquipId;
    }
    return -1;
}

}  // namespace GameLogic::RoleView

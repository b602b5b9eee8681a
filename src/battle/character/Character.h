#pragma once
// The paper doll of the role's avatar: a fixed skeleton of sprite renderers on the avatar's
// template whose sprites are swapped at run time. Character applies the role's appearance (the
// body parts and colours the player chose, the worn equipment or the chosen costume pieces, the
// career's default look for empty slots) and the face expressions of the battle.
//
// On a template the component is written as {"Type": "Character", ...} with its renderers given as
// paths below its own object ("Head", "Arms/ArmR"); they are looked up on first use, since the
// children are built after the component. RegisterCharacterBuilder() makes templates build it.
//
// Faults of the data or of the template (a missing table row, an expression preset missing or
// given twice, a sprite sheet that does not load or names a sub-sprite twice) are logged and leave
// the renderers as they are. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Color.h"
#include "platform/core/EnumNames.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Material.h"
#include "platform/engine/scene/Sprite.h"
#include "platform/tasks/Task.h"
#include "src/config/ConfigEnums.h"
#include "src/data/RoleRecords.h"


namespace Platform {
class SpriteRenderer;
class SpriteMask;
}  // namespace Platform

namespace GameLogic {

class DRBodyView;
class DREquip;

enum class RoleExpression : int32_t { None = 0, Default = 1, Dead = 2, Angry = 3, Hurt = 4 };
EMBERHOLD_ENUM_NAMES(RoleExpression, None, Default, Dead, Angry, Hurt)

// A face preset of the template; a missing sprite leaves that part of the face as it is.
struct Expression {
    Expression() = default;
    Expression(RoleExpression name, Platform::SpritePtr eyebrows, Platform::SpritePtr eyes, Platform::Color eyesColor,
               Platform::SpritePtr mouth)
        : Name(name), Eyebrows(std::move(eyebrows)), Eyes(std::move(eyes)), EyesColor(eyesColor), Mouth(std::move(mouth)) {}

    RoleExpression Name = RoleExpression::None;
    Platform::SpritePtr Eyebrows;
    Platform::SpritePtr Eyes;
    Platform::Color EyesColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::SpritePtr Mouth;
};

class Character : public Platform::Component {
public:
    explicit Character(Platform::GameObject& owner);
    // Takes the template fields; the renderer paths are resolved on first use.
    Character(Platform::GameObject& owner, const nlohmann::json& fields);
    ~Character() override;

    Platform::SpriteRenderer* HeadRenderer = nullptr;
    Platform::SpriteMask* HairMask = nullptr;
    Platform::SpriteRenderer* HairRenderer = nullptr;
    Platform::SpriteRenderer* EyesRenderer = nullptr;
    Platform::SpriteRenderer* EyebrowsRenderer = nullptr;
    Platform::SpriteRenderer* EarsRenderer = nullptr;
    Platform::SpriteRenderer* MouthRenderer = nullptr;
    Platform::SpriteRenderer* BeardRenderer = nullptr;
    std::vector<Platform::SpriteRenderer*> BodyRenderers;
    Platform::SpriteRenderer* HelmetRenderer = nullptr;
    Platform::SpriteRenderer* PrimaryMeleeWeaponRenderer = nullptr;
    Platform::SpriteRenderer* SecondaryMeleeWeaponRenderer = nullptr;
    std::vector<Platform::SpriteRenderer*> ArmorRenderers;
    Platform::SpriteRenderer* CapeRenderer = nullptr;
    Platform::SpriteRenderer* ShieldRenderer = nullptr;
    std::vector<Platform::SpriteRenderer*> BowRenderers;
    std::vector<Platform::SpriteRenderer*> FirearmsRenderers;
    std::vector<Expression> Expressions;
    Platform::MaterialPtr DefaultMaterial;
    Platform::MaterialPtr EyesPaintMaterial;
    Platform::MaterialPtr EquipmentPaintMaterial;

    // The archer's arrow piece (the seventh bow renderer), or null when the template has fewer.
    Platform::SpriteRenderer* ArrowRender() const;
    RoleExpression CurrentExpression() const { return m_Expression; }
    // Sprite sheets held until Clear (tests).
    size_t LoadedAssetCount() const { return m_LoadedAsset.size(); }

    // Once per avatar instance, when it is created.
    void Initialize();
    // When the avatar hides: releases the loaded sprite sheets; the renderers keep their sprites.
    void Clear();
    // Re-applies the saved look (the appearance page closed and dropped its previews).
    void RecoverView();
    // Shows one appearance row on its part, with an optional colour (a preview: nothing is saved).
    void SetBody(const DRBodyView& config);
    void SetBody(const DRBodyView& config, std::optional<Platform::Color> color);
    void SetBodyColor(BodyPart part, Platform::Color color);
    // Shows an equipment row in a slot, or the career's default look when config is null.
    void Equip(const DREquip* config, EquipType type);
    void SetExpression(RoleExpression expression, bool isForce);

    // The object name up to the first "[" ("Leg[R]" -> "Leg").
    static std::string PartName(const std::string& objectName);
    // "{BodyPart}_{SpriteAsset}", the sprite of an appearance row.
    static std::string BodySpriteName(BodyPart part, const std::string& spriteAsset);
    // The renderer part names an armour slot's sprite sheet fills; empty for other slots.
    static const std::vector<std::string>& ArmorPartNames(EquipType type);
    // The equipment id a career shows in an empty slot; 0 for nothing.
    static int32_t CareerDefaultEquipId(RoleCareer career, EquipType type);

private:
    struct Life {
        bool Alive = true;
        uint64_t Generation = 0;  // moved on by Clear: routines started before stop at their next wait
    };

    void Bind();
    void SetBodyRenderSprite(Platform::SpriteRenderer* renderer, const std::optional<RoleViewData>& viewData,
                             bool nullsetNull);
    void ApplySavedView(bool forceDefaultExpression);
    void ApplyMaterials();
    void SetEquipRenderSprite(Platform::SpriteRenderer* renderer, const DREquip* config);
    void StartMapSprites(const std::vector<Platform::SpriteRenderer*>& renderers, const DREquip& config,
                         const std::vector<std::string>* partNames);
    Platform::Task<> MapSprites(std::vector<Platform::SpriteRenderer*> renderers, std::string sheet,
                                std::vector<std::string> partNames, bool allParts);
    void ApplySheet(const std::vector<Platform::SpriteRenderer*>& renderers, const std::string& sheet,
                    const std::vector<Platform::SpritePtr>& sprites, const std::vector<std::string>& partNames,
                    bool allParts);

    std::vector<std::pair<std::string, std::vector<Platform::SpritePtr>>> m_LoadedAsset;
    RoleExpression m_Expression = RoleExpression::None;
    std::shared_ptr<Life> m_Life = std::make_shared<Life>();
    std::unique_ptr<nlohmann::json> m_Fields;  // template fields not yet resolved
};

// Makes entity templates build Character for {"Type": "Character"}; call once at start-up.
void RegisterCharacterBuilder();

}  // namespace GameLogic

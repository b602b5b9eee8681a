#pragma once
// Draws a sprite (a named coloured shape) at its object, tinted by its colour, flipped on request,
// sorted by layer and order. A renderer without a sprite draws nothing.
#include "platform/engine/scene/Material.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Sprite.h"

namespace Platform {

class Transform;

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    explicit SpriteRenderer(GameObject& owner);

    const SpritePtr& GetSprite() const { return m_Sprite; }
    // The first sprite given also becomes the renderer's placeholder shape (see SetSpriteByName).
    void SetSprite(SpritePtr sprite);
    // Sets the sprite of that name from the assets; an empty name clears the sprite. A name no
    // catalog holds keeps the placeholder's shape and size in the name's colour, so a paper doll
    // keeps its outline when parts change.
    void SetSpriteByName(const std::string& name);
    void ClearSprite() { m_Sprite.reset(); }
    std::string SpriteName() const { return m_Sprite ? m_Sprite->Name : std::string(); }

    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

    // The shared material (one object for every renderer given it); Material() makes this
    // renderer's own copy on first use, as the engine does.
    const MaterialPtr& SharedMaterial() const { return m_SharedMaterial; }
    void SetSharedMaterial(MaterialPtr material) { m_SharedMaterial = std::move(material); m_OwnMaterial = false; }
    Material& GetMaterial();

    // "Ignore mask" is None.
    SpriteMaskInteraction MaskInteraction() const { return m_MaskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction m) { m_MaskInteraction = m; }

    void AppendRecords(RenderList& list) const override;

    // The world placement of a transform as a 2D affine map.
    static Affine2 WorldAffine(const Transform& transform);

private:
    SpritePtr m_Sprite;
    SpritePtr m_Placeholder;
    Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool m_FlipX = false;
    bool m_FlipY = false;
    MaterialPtr m_SharedMaterial;
    bool m_OwnMaterial = false;
    SpriteMaskInteraction m_MaskInteraction = SpriteMaskInteraction::None;
};

// A sprite mask: the shape within which "visible inside" renderers of its sorting range show.
// The shape renderer keeps the settings but does not clip (nothing drawn here needs it).
class SpriteMask : public Component {
public:
    explicit SpriteMask(GameObject& owner) : Component(owner) {}

    SpritePtr Sprite;
    bool IsCustomRangeActive = false;
    int FrontSortingOrder = 0;
    int BackSortingOrder = 0;
};

}  // namespace Platform

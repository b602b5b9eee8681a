/*
 * Turns a sprite, the object's world transform and an optional material into one render record, or
 * none when nothing can be drawn. The first sprite set is kept as a placeholder with two uses: it
 * lends its shape to generated sprites and stands in for sheet art that cannot be drawn. A
 * material stays shared until GetMaterial swaps in a private copy.
 */
#include "platform/engine/scene/SpriteRenderer.h"

#include "platform/engine/Assets.h"
#include "platform/engine/render/ArtSheets.h"
#include "platform/engine/render/RenderList.h"
#include "platform/engine/scene/GameObject.h"

namespace Platform {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

SpriteRenderer::SpriteRenderer(GameObject& owner) : Renderer(owner) {}

void SpriteRenderer::SetSprite(SpritePtr sprite) {
    if (!m_Placeholder && sprite) m_Placeholder = sprite;
    m_Sprite = std::move(sprite);
}

void SpriteRenderer::SetSpriteByName(const std::string& name) {
    if (name.empty()) {
        // The placeholder stays, so a later unknown name can still take its shape.
        m_Sprite.reset();
        return;
    }
    SpritePtr sprite = Assets::LoadSprite(name);
    if (sprite && sprite->Generated && m_Placeholder && !m_Placeholder->Generated) {
        // Copied because sprites are shared and const; only the name, tint and flag differ from
        // the placeholder.
        auto shaped = std::make_shared<Sprite>(*m_Placeholder);
        shaped->Name = sprite->Name;
        shaped->Tint = sprite->Tint;
        shaped->Generated = true;
        sprite = shaped;
    }
    SetSprite(std::move(sprite));
}

Material& SpriteRenderer::GetMaterial() {
    // SetSharedMaterial resets the flag, so a newly assigned material is copied again before a
    // caller can change it here.
    if (!m_OwnMaterial) {
        m_SharedMaterial = m_SharedMaterial ? std::make_shared<Material>(*m_SharedMaterial)
                                            : std::make_shared<Material>("Default (Instance)");
        m_OwnMaterial = true;
    }
    return *m_SharedMaterial;
}

Affine2 SpriteRenderer::WorldAffine(const Transform& transform) {
    Matrix3x4 m = transform.LocalToWorldMatrix();
    // Keeps the x and y parts of the translation and first two axes; a half turn about y therefore
    // shows as a negated x axis.
    return {{m.M[0][3], m.M[1][3]}, {m.M[0][0], m.M[1][0]}, {m.M[0][1], m.M[1][1]}};
}

void SpriteRenderer::AppendRecords(RenderList& list) const {
    if (!m_Sprite) return;
    const Sprite* sprite = m_Sprite.get();
    // Sheet art whose sheet the backend could not decode is drawn as the shape it replaced.
    if (sprite->IsSheetArt() && !ArtSheets::IsDrawable(sprite->Cell.Sheet)) {
        if (!m_Placeholder || m_Placeholder->IsSheetArt()) return;
        sprite = m_Placeholder.get();
    }
    RenderRecord r;
    r.Shape = sprite->Shape;
    r.SortingLayer = SortingLayer();
    r.SortingOrder = SortingOrder();
    Affine2 a = WorldAffine(GetTransform());
    if (m_FlipX) a.AxisX = a.AxisX * -1.0f;
    if (m_FlipY) a.AxisY = a.AxisY * -1.0f;
    Vector2 pivot = sprite->Pivot;
    if (sprite->IsSheetArt()) {
        const SpriteCell* cell = &sprite->Cell;
        // A creature turned away is drawn from its other facing rather than mirrored.
        bool mirrored = a.AxisX.X * a.AxisY.Y - a.AxisX.Y * a.AxisY.X < 0.0f;
        if (mirrored && sprite->HasMirrored) {
            cell = &sprite->Mirrored;
            // The other facing is already drawn turned, so the reflection is cancelled: axes (-1,
            // 0) and (0, 1) become (1, 0) and (0, 1).
            a.AxisX = a.AxisX * -1.0f;
        }
        pivot = cell->Pivot;
        r.Sheet = cell->Sheet;
        r.SourceX = cell->X;
        r.SourceY = cell->Y;
        r.SourceW = cell->W;
        r.SourceH = cell->H;
    }
    // Applied after the flips, so an off-centre pivot is reflected together with a shape that has
    // no mirrored cell.
    a.Origin = a.Apply(pivot);
    r.Transform = a;
    r.Size = sprite->Size;
    if (r.Shape == RenderShape::Polygon) r.Points = sprite->Points;
    Color fill = Multiply(m_Color, sprite->Tint);
    if (m_SharedMaterial) {
        fill = Multiply(fill, m_SharedMaterial->GetColor("_Color"));
        float outline = m_SharedMaterial->GetFloat("_OutlineSize");
        // Outlines separate plain shapes; drawn art has its own.
        if (outline > 0.0f && !sprite->IsSheetArt()) {
            r.OutlineWidth = outline;
            r.Outline = m_SharedMaterial->GetColor("_OutlineColor", {1, 1, 1, 1});
        }
    }
    r.Fill = fill;
    list.Add(std::move(r));
}

}  // namespace Platform

#include "platform/engine/scene/SpriteRenderer.h"

#include "platform/engine/Assets.h"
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
        m_Sprite.reset();
        return;
    }
    SpritePtr sprite = Assets::LoadSprite(name);
    if (sprite && sprite->Generated && m_Placeholder && !m_Placeholder->Generated) {
        auto shaped = std::make_shared<Sprite>(*m_Placeholder);
        shaped->Name = sprite->Name;
        shaped->Tint = sprite->Tint;
        shaped->Generated = true;
        sprite = shaped;
    }
    SetSprite(std::move(sprite));
}

Material& SpriteRenderer::GetMaterial() {
    if (!m_OwnMaterial) {
        m_SharedMaterial = m_SharedMaterial ? std::make_shared<Material>(*m_SharedMaterial)
                                            : std::make_shared<Material>("Default (Instance)");
        m_OwnMaterial = true;
    }
    return *m_SharedMaterial;
}

Affine2 SpriteRenderer::WorldAffine(const Transform& transform) {
    Matrix3x4 m = transform.LocalToWorldMatrix();
    return {{m.M[0][3], m.M[1][3]}, {m.M[0][0], m.M[1][0]}, {m.M[0][1], m.M[1][1]}};
}

void SpriteRenderer::AppendRecords(RenderList& list) const {
    if (!m_Sprite) return;
    RenderRecord r;
    r.Shape = m_Sprite->Shape;
    r.SortingLayer = SortingLayer();
    r.SortingOrder = SortingOrder();
    Affine2 a = WorldAffine(GetTransform());
    if (m_FlipX) a.AxisX = a.AxisX * -1.0f;
    if (m_FlipY) a.AxisY = a.AxisY * -1.0f;
    a.Origin = a.Apply(m_Sprite->Pivot);
    r.Transform = a;
    r.Size = m_Sprite->Size;
    if (r.Shape == RenderShape::Polygon) r.Points = m_Sprite->Points;
    Color fill = Multiply(m_Color, m_Sprite->Tint);
    if (m_SharedMaterial) {
        fill = Multiply(fill, m_SharedMaterial->GetColor("_Color"));
        float outline = m_SharedMaterial->GetFloat("_OutlineSize");
        if (outline > 0.0f) {
            r.OutlineWidth = outline;
            r.Outline = m_SharedMaterial->GetColor("_OutlineColor", {1, 1, 1, 1});
        }
    }
    r.Fill = fill;
    list.Add(std::move(r));
}

}  // namespace Platform

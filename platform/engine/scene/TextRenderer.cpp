/*
 * Adds one text record placed by the object's world position alone, so rotation and flips do not
 * turn the text.
 */
#include "platform/engine/scene/TextRenderer.h"

#include <cmath>

#include "platform/engine/render/RenderList.h"
#include "platform/engine/scene/GameObject.h"

namespace Platform {

void TextRenderer::AppendRecords(RenderList& list) const {
    if (Text.empty()) return;
    RenderRecord r;
    r.Shape = RenderShape::Text;
    r.SortingLayer = SortingLayer();
    r.SortingOrder = SortingOrder();
    const Transform& t = GetTransform();
    r.Transform = Affine2::Translation(t.Position().XY());
    // A negative y scale, as under a flipped parent, must not give a negative font size.
    r.FontSize = CharacterSize * std::fabs(t.LossyScale().Y);
    r.Fill = TextColor;
    r.Text = Text;
    r.Align = Alignment;
    list.Add(std::move(r));
}

}  // namespace Platform

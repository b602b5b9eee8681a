#pragma once
// Text drawn in the world at its object (UTF-8; Chinese glyphs come from the CJK font).
#include <string>

#include "platform/core/Color.h"
#include "platform/engine/render/RenderList.h"
#include "platform/engine/scene/Renderer.h"

namespace Platform {

class TextRenderer : public Renderer {
public:
    explicit TextRenderer(GameObject& owner) : Renderer(owner) {}

    std::string Text;
    Color TextColor{1, 1, 1, 1};
    float CharacterSize = 0.5f;  // line height in world units at scale 1
    TextAlign Alignment = TextAlign::Center;

    void AppendRecords(RenderList& list) const override;
};

}  // namespace Platform

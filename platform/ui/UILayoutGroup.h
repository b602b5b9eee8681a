#pragma once
// Arranges the active children of its node from the top left: in a column, a row or a grid of
// cells, in sibling order (so moving a child to the first place moves it to the front of the
// column). With FitContent the node's own rect grows with what it holds (scroll contents). It
// arranges at every UI update; Rebuild arranges at once.
#include "platform/ui/UIWidgets.h"

namespace Platform {

enum class LayoutAxis { Vertical, Horizontal, Grid };

class LayoutGroup : public UIComponent {
public:
    using UIComponent::UIComponent;
    LayoutAxis Axis = LayoutAxis::Vertical;
    float Spacing = 0.0f;
    float PaddingLeft = 0.0f;
    float PaddingTop = 0.0f;
    Vector2 CellSize{100.0f, 100.0f};  // grid cells
    int Columns = 0;                   // grid: 0 fits as many as the width takes
    bool FitContent = false;

    void Rebuild();
    void UIUpdate(float) override { Rebuild(); }
    std::unique_ptr<UIComponent> CloneTo(UINode& node) const override;
    const char* TypeName() const override { return "LayoutGroup"; }
};

}  // namespace Platform

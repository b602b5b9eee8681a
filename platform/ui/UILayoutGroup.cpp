/*
 * Arranges a node's live children in sibling order by overwriting their anchors, size and
 * position. Rebuild walks the children once and hands each rect to Place, while a running extent
 * records how far the content reaches. With FitContent that extent then becomes the node's own
 * height, or its width for a row.
 */
#include "platform/ui/UILayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// Puts a child's rect with its top left corner at (x, y) below the parent's top left corner.
void Place(UINode& child, float x, float y, Vector2 size) {
    // With both anchors on one point, SizeDelta is the whole size. The pivot terms lead from
    // corner to pivot: size 100 by 40, pivot (0.5, 0.5), x 10 and y 20 give (60, -40).
    child.AnchorMin = {0.0f, 1.0f};
    child.AnchorMax = {0.0f, 1.0f};
    child.SizeDelta = size;
    child.AnchoredPosition = {x + child.Pivot.X * size.X, -y - (1.0f - child.Pivot.Y) * size.Y};
}
}  // namespace

void LayoutGroup::Rebuild() {
    UINode& node = Node();
    float width = node.RectSize().X;
    int columns = 1;
    if (Axis == LayoutAxis::Grid) {
        // The last cell needs no spacing after it, so one Spacing is added: width 320, no padding,
        // cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        columns = Columns > 0 ? Columns
                              : std::max(1, static_cast<int>(std::floor((width - PaddingLeft + Spacing) / (CellSize.X + Spacing))));
    }
    float x = PaddingLeft, y = PaddingTop;
    float extent = 0.0f;
    int index = 0;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        UINode* child = node.Child(i);
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        switch (Axis) {
            case LayoutAxis::Vertical: {
                Vector2 size = child->RectSize();
                Place(*child, x, y, size);
                y += size.Y + Spacing;
                extent = y - Spacing;
                break;
            }
            case LayoutAxis::Horizontal: {
                Vector2 size = child->RectSize();
                Place(*child, x, y, size);
                x += size.X + Spacing;
                extent = x - Spacing;
                break;
            }
            case LayoutAxis::Grid: {
                int row = index / columns, column = index % columns;
                Place(*child, PaddingLeft + column * (CellSize.X + Spacing), PaddingTop + row * (CellSize.Y + Spacing), CellSize);
                extent = PaddingTop + (row + 1) * CellSize.Y + row * Spacing;
                break;
            }
        }
        // Skipped children never get here, so a hidden one leaves no empty cell.
        ++index;
    }
    if (!FitContent) return;
    if (Axis == LayoutAxis::Horizontal) {
        node.SetSizeWithCurrentAnchors(true, std::max(0.0f, extent));
    } else {
        node.SetSizeWithCurrentAnchors(false, std::max(0.0f, extent));
    }
}

std::unique_ptr<UIComponent> LayoutGroup::CloneTo(UINode& node) const {
    auto c = std::make_unique<LayoutGroup>(node);
    c->Axis = Axis;
    c->Spacing = Spacing;
    c->PaddingLeft = PaddingLeft;
    c->PaddingTop = PaddingTop;
    c->CellSize = CellSize;
    c->Columns = Columns;
    c->FitContent = FitContent;
    return c;
}

}  // namespace Platform

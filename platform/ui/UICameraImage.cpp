/*
 * Turns the node's rect and the UI clip into window rectangles with y down and appends the source
 * camera's view to the render list at the node's sorting position.
 */
#include "platform/ui/UICameraImage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/scene/Camera.h"

namespace Platform {

void CameraImage::AppendRecords(const UIDrawContext& ctx, RenderList& list) const {
    if (!Camera::IsAlive(Source)) return;
    const float w = ctx.Size.X, h = ctx.Size.Y;
    const Vector2 min{-ctx.Pivot.X * w, -ctx.Pivot.Y * h};
    Vector2 a = ctx.PointToScreen(min);
    Vector2 b = ctx.PointToScreen(min + Vector2{w, h});
    ClipRect rect;
    // The transform may swap the corners, so the smaller coordinate becomes the origin.
    rect.X = std::min(a.X, b.X);
    rect.Y = std::min(a.Y, b.Y);
    rect.Width = std::fabs(b.X - a.X);
    rect.Height = std::fabs(b.Y - a.Y);
    // A scroll view's mask also cuts the view (its clip is y up; the rect is y down).
    ClipRect clip;
    if (ctx.Clipped) {
        clip.Enabled = true;
        clip.X = ctx.Clip.X;
        // With a screen height of 1080, a clip at Y 100 and 200 high starts at 1080 - 300 = 780.
        clip.Y = static_cast<float>(ctx.ScreenHeight) - (ctx.Clip.Y + ctx.Clip.Height);
        clip.Width = ctx.Clip.Width;
        clip.Height = ctx.Clip.Height;
    }
    RenderBuilder::AppendView(list, *Source, rect, clip, ctx.SortingLayer, ctx.SortingOrder);
}

}  // namespace Platform

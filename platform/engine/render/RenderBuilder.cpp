/*
 * Turns the scene into a list of records to draw. Build fills a frame's list from the renderers
 * and then lets the registered providers append to it. AppendView instead gathers the scene into a
 * temporary list with its own camera and size, then converts the world records to screen pixels
 * inside a rect of the caller's list. Providers live in one process-wide table and take no part in
 * AppendView.
 */
#include "platform/engine/render/RenderBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/Renderer.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

namespace {
struct Entry {
    RenderBuilder::ProviderId Id;
    RenderBuilder::Provider Fn;
};
std::vector<Entry>& Providers() {
    static std::vector<Entry> providers;
    return providers;
}
// Ids count up from 1 and are not reused, so removing an old id cannot hit a newer provider.
RenderBuilder::ProviderId s_NextId = 1;
}  // namespace

void RenderBuilder::Build(RenderList& list, const Camera* camera) {
    list.Clear();
    list.Width = Screen::Width();
    list.Height = Screen::Height();
    if (!camera) camera = Camera::Main();
    list.View = camera ? camera->View() : CameraView{};
    for (const Renderer* r : Scene::Instance().Renderers()) {
        if (r->IsActiveAndEnabled()) r->AppendRecords(list);
    }
    // Because of the copy, a provider removed during this pass still runs in it, and one added
    // waits for the next Build.
    auto providers = Providers();  // a provider may add or remove providers
    for (auto& p : providers) p.Fn(list);
}

void RenderBuilder::AppendView(RenderList& list, const Camera& camera, const ClipRect& rect, const ClipRect& clip, int sortingLayer,
                               int sortingOrder) {
    if (rect.Width < 1.0f || rect.Height < 1.0f || !camera.IsActiveAndEnabled()) return;
    ClipRect cut = rect;
    if (clip.Enabled) {
        const float right = std::min(rect.X + rect.Width, clip.X + clip.Width);
        const float bottom = std::min(rect.Y + rect.Height, clip.Y + clip.Height);
        cut.X = std::max(rect.X, clip.X);
        cut.Y = std::max(rect.Y, clip.Y);
        cut.Width = right - cut.X;
        cut.Height = bottom - cut.Y;
        if (cut.Width <= 0.0f || cut.Height <= 0.0f) return;
    }
    // Set even when no clip was given: cut is then the rect itself, which keeps records from
    // spilling over its edges.
    cut.Enabled = true;
    RenderList view;
    view.Width = static_cast<int>(rect.Width);
    view.Height = static_cast<int>(rect.Height);
    view.View = camera.View();
    for (const Renderer* r : Scene::Instance().Renderers()) {
        if (r->IsActiveAndEnabled()) r->AppendRecords(view);
    }
    // A rect 200 pixels high with an orthographic size of 5 gives 200 / 10 = 20 pixels per unit.
    const float ppu = view.PixelsPerUnit();
    // Records far outside the view (the rest of the world) are left out before they are drawn.
    const float reachX = rect.Width / ppu, reachY = rect.Height / ppu;
    // The reach is the full width and height of the view on either side of the centre, twice what
    // is visible. At 20 pixels per unit a rect 300 wide shows 7.5 units each way and keeps origins
    // up to 15 away, so shapes that overlap the edge stay in.
    const Vector2 center = view.View.Center;
    // World y points up and screen y down, hence the minus: the axis (0, 1) becomes (0, -20) at 20
    // pixels per unit.
    auto scaled = [ppu](Vector2 axis) { return Vector2{axis.X * ppu, -axis.Y * ppu}; };
    for (const RenderRecord* source : view.Sorted()) {
        if (source->Space != RenderSpace::World) continue;
        const Vector2 at = source->Transform.Origin;
        if (std::fabs(at.X - center.X) > reachX || std::fabs(at.Y - center.Y) > reachY) continue;
        RenderRecord r = *source;
        r.Space = RenderSpace::Screen;
        r.SortingLayer = sortingLayer;
        r.SortingOrder = sortingOrder;
        const Vector2 origin = view.WorldToPixels(at);
        r.Transform.Origin = {rect.X + origin.X, rect.Y + origin.Y};
        r.Transform.AxisX = scaled(source->Transform.AxisX);
        r.Transform.AxisY = scaled(source->Transform.AxisY);
        // Size and Points stay local, as the scaled axes already enlarge them. Line widths and
        // font size are plain lengths and need the factor themselves; OutlineWidth is in pixels
        // already.
        r.Width *= ppu;
        for (float& w : r.Widths) w *= ppu;
        r.FontSize *= ppu;
        r.Clip = cut;
        // The records now share one layer and order, so the fresh Sequence from Add is what
        // preserves their sorted order.
        list.Add(std::move(r));
    }
}

RenderBuilder::ProviderId RenderBuilder::AddProvider(Provider provider) {
    ProviderId id = s_NextId++;
    Providers().push_back({id, std::move(provider)});
    return id;
}

void RenderBuilder::RemoveProvider(ProviderId id) {
    auto& list = Providers();
    std::erase_if(list, [id](const Entry& e) { return e.Id == id; });
}

}  // namespace Platform

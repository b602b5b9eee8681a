#pragma once
// Builds a frame's render list: the world records of every active, enabled renderer of the scene,
// seen through the main camera, then the records of the providers (the UI adds its screen records
// through one).
#include <cstdint>
#include <functional>

#include "platform/engine/render/RenderList.h"

namespace Platform {

class Camera;

class RenderBuilder {
public:
    using Provider = std::function<void(RenderList&)>;
    using ProviderId = uint64_t;

    // Clears the list and fills it; the view is the camera's (the main camera when null; a default
    // view at the origin when there is none). The list's size is the Screen's.
    static void Build(RenderList& list, const Camera* camera = nullptr);

    // Draws what the camera sees into a rect of the screen (pixels, top left origin): the world
    // records near its view become screen records clipped to the rect, with that sorting, added
    // to the list in their own drawing order. The rect's height spans the camera's orthographic
    // size; `clip` (when enabled) cuts the drawing further; nothing is drawn for an empty rect.
    static void AppendView(RenderList& list, const Camera& camera, const ClipRect& rect, const ClipRect& clip, int sortingLayer,
                           int sortingOrder);

    // Providers run after the scene's renderers, in the order added.
    static ProviderId AddProvider(Provider provider);
    static void RemoveProvider(ProviderId id);
};

// A drawing backend: the sdl window (platform/engine/sdl) or the null backend (platform/engine/null).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderList& list) = 0;
    virtual const char* Name() const = 0;
};

}  // namespace Platform

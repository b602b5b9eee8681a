#pragma once
// Shows what a preview camera sees inside the node's rect (a pet turning on a screen), drawn in the
// UI's order and clipped to the rect, in the window and in headless screenshots alike.
#include "platform/ui/UIWidgets.h"

namespace Platform {

class Camera;

class CameraImage : public Graphic {
public:
    explicit CameraImage(UINode& node) : Graphic(node) { RaycastTarget = false; }
    // The camera to show; a camera that no longer exists shows nothing.
    Camera* Source = nullptr;

    void AppendRecords(const UIDrawContext& context, RenderList& list) const override;
    const char* TypeName() const override { return "CameraImage"; }
};

}  // namespace Platform

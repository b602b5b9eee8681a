#pragma once
// An orthographic camera looking down -z at the plane. The main camera is the enabled camera on an
// active object with the greatest Depth; among equals the first created. Screen points are pixels with the origin at the bottom left,
// as the engine reports them; z of a screen point is the distance along the view.
#include "platform/engine/render/RenderList.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Vector3.h"

namespace Platform {

class Camera : public Component {
public:
    explicit Camera(GameObject& owner);
    ~Camera() override;

    float OrthographicSize = 5.0f;  // half the visible height
    Color BackgroundColor{0.08f, 0.09f, 0.12f, 1.0f};
    // A fallback camera sits below 0 so that any camera an entity brings takes over while shown.
    int Depth = 0;
    // A preview camera draws only into a rect that a screen gives it (RenderBuilder::AppendView),
    // never the whole screen: it is never the main camera.
    bool Preview = false;

    static Camera* Main();
    // Whether the camera still exists (holders of a plain pointer check before use).
    static bool IsAlive(const Camera* camera);

    // The screen in pixels (the render target's size; see Screen).
    int PixelWidth() const;
    int PixelHeight() const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    CameraView View() const;
};

// The size of the render target in pixels; set by the engine from the window or the headless size.
class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace Platform

/*
 * Keeps a shared list of living cameras and converts between world units and screen pixels.
 * Construction and destruction maintain the list, which both the choice of the main camera and the
 * liveness test read. The conversions take the pixel size and the transform's position at the
 * moment of the call, so a stored result goes stale when either changes.
 */
#include "platform/engine/scene/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/scene/GameObject.h"

namespace Platform {

namespace {
std::vector<Camera*>& Cameras() {
    // Never destroyed: cameras may outlive it at exit.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
int s_Width = 1280;
int s_Height = 720;
}  // namespace

int Screen::Width() { return s_Width; }
int Screen::Height() { return s_Height; }
void Screen::SetSize(int width, int height) {
    // At least 1 each way: a height of 0 would make the scale 0, and ScreenToWorldPoint divides by
    // it.
    s_Width = std::max(1, width);
    s_Height = std::max(1, height);
}

Camera::Camera(GameObject& owner) : Component(owner) { Cameras().push_back(this); }

Camera::~Camera() {
    auto& list = Cameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->Preview && c->IsActiveAndEnabled() && (best == nullptr || c->Depth > best->Depth)) best = c;
    }
    return best;
}

bool Camera::IsAlive(const Camera* camera) {
    const auto& list = Cameras();
    // Compares addresses without dereferencing the argument, so a pointer to a destroyed camera
    // may be passed.
    return camera != nullptr && std::find(list.begin(), list.end(), camera) != list.end();
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 c = GetTransform().Position();
    // Pixels per world unit: height 720 and size 5 give 720 / 10 = 72, so a point 2 units right of
    // the camera lands 144 pixels right of the middle.
    float ppu = OrthographicSize > 0 ? PixelHeight() / (2.0f * OrthographicSize) : 1.0f;
    return {PixelWidth() * 0.5f + (world.X - c.X) * ppu, PixelHeight() * 0.5f + (world.Y - c.Y) * ppu, world.Z - c.Z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 c = GetTransform().Position();
    float ppu = OrthographicSize > 0 ? PixelHeight() / (2.0f * OrthographicSize) : 1.0f;
    return {c.X + (screen.X - PixelWidth() * 0.5f) / ppu, c.Y + (screen.Y - PixelHeight() * 0.5f) / ppu, c.Z + screen.Z};
}

CameraView Camera::View() const {
    CameraView v;
    v.Center = GetTransform().Position().XY();
    v.OrthographicSize = OrthographicSize;
    v.Background = BackgroundColor;
    return v;
}

}  // namespace Platform

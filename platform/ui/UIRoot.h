#pragma once
// The UI's root: the node that covers the screen and holds every canvas, the pointer routing
// (mouse and touches from the engine's input reach the topmost raycast target, across canvases by
// sorting layer and order, then drawing order), the frame update of the controls, and the screen
// records the render list receives (so windowed frames and offscreen screenshots both show the UI).
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/render/RenderList.h"
#include "platform/engine/tween/LoopHook.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {

// One graphic as drawn this frame, in drawing order.
struct UIDrawItem {
    Graphic* Target = nullptr;
    UIDrawContext Context;
    bool Raycastable = false;  // under an enabled raycaster, in canvas groups that block raycasts
};

class UIRoot {
public:
    static UIRoot& Instance();

    // The screen size the layouts are made for (a canvas scaler). With one set, the UI is scaled
    // uniformly by the largest factor at which that size still fits the screen, and the root covers
    // the whole screen in those units: a larger or smaller window shows the same screens, the
    // edge-anchored parts at its edges. Zero (the default): layout units are screen pixels.
    void SetReferenceSize(Vector2 size) { m_ReferenceSize = size; }
    Vector2 ReferenceSize() const { return m_ReferenceSize; }
    static float ScaleFor(Vector2 reference, int screenWidth, int screenHeight);

    // The UI scale of the current screen (pixels per layout unit).
    float ScaleFactor() const { return m_Root->LocalScale.X; }
    // Sizes the root to the screen at its scale (each update and draw does it too).
    void FitToScreen();

    // The screen-covering node every canvas hangs under (resized to the screen each update).
    UINode& Root();

    // One UI frame: deletes destroyed nodes, routes the pointer, updates the controls. The frame
    // loop runs it (Install); tests may call it.
    void Update(float realDelta);
    // Adds the frame hook and the render provider (again after a frame-loop reset), and keeps the
    // "Movement" joystick off touches that land on a control.
    void Install();

    // The graphics in drawing order (sorting layer, sorting order, tree order).
    std::vector<UIDrawItem> CollectDrawItems();
    void AppendRecords(RenderList& list);

    // The topmost raycast target at a screen point (pixels, y up), or null.
    Graphic* Raycast(Vector2 screen);
    // Whether the pointer at that point would reach a control (for the on-screen joystick).
    bool IsOverControl(Vector2 screen);

    // Drops every node and pointer state (tests).
    void Reset();

private:
    UIRoot();
    ~UIRoot();
    struct PointerState {
        PointerHandler* Press = nullptr;
        PointerHandler* Drag = nullptr;
        UINode* PressNode = nullptr;
        Vector2 PressPosition;
        Vector2 Last;
        bool Dragging = false;
    };
    void RoutePointers();
    void RouteWheel();
    void PointerDown(int id, Vector2 p);
    void PointerMove(int id, Vector2 p);
    void PointerUp(int id, Vector2 p);
    void ForgetHandlersUnder(const UINode* node);
    void UpdateControls(UINode& node, float dt);

    std::unique_ptr<UINode> m_Root;
    Vector2 m_ReferenceSize;
    std::map<int, PointerState> m_Pointers;
    LoopHook m_Hook;
    uint64_t m_Provider = 0;
    bool m_ProviderAdded = false;
};

}  // namespace Platform

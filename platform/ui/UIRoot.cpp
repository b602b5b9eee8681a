/*
 * Runs the UI tree once a frame and turns it into draw records and pointer events. Drawing and hit
 * testing share one path: Collect walks the tree into draw items, CollectDrawItems sorts them back
 * to front, AppendRecords emits them in that order and Raycast searches them in reverse. Touches
 * go through PointerDown, PointerMove and PointerUp, which keep per finger state in m_Pointers.
 * That state holds raw handler pointers, which ForgetHandlersUnder clears when a node is about to
 * be deleted.
 */
#include "platform/ui/UIRoot.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/render/RenderBuilder.h"
#include "platform/engine/scene/Camera.h"
#include "platform/ui/UILayers.h"

namespace Platform {

namespace {

constexpr float DragThreshold = 10.0f;  // pixels a press moves before it becomes a drag

// State inherited down the tree. Collect takes it by value, so what a node changes reaches its own
// subtree and not its siblings.
struct Walk {
    int Layer = 0;
    int Order = 0;
    bool HasCanvas = false;
    float Alpha = 1.0f;
    bool Blocks = true;
    bool Raycaster = false;
    bool Clipped = false;
    UIRect Clip;
};

// Disjoint rects give a zero size instead of a negative one: spans 0..100 and 150..200 yield a
// width of max(0, 100 - 150) = 0.
UIRect Intersect(const UIRect& a, const UIRect& b) {
    float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    float x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UIRect Bounds(const Affine2& m, Vector2 size, Vector2 pivot) {
    float x = -pivot.X * size.X, y = -pivot.Y * size.Y;
    Vector2 c[4] = {m.Apply({x, y}), m.Apply({x + size.X, y}), m.Apply({x, y + size.Y}), m.Apply({x + size.X, y + size.Y})};
    Vector2 lo = c[0], hi = c[0];
    for (Vector2 p : c) {
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y)};
    }
    return {lo.X, lo.Y, hi.X - lo.X, hi.Y - lo.Y};
}

// Hands the parent's matrix and rect down, so a node's world map is built without climbing to the
// root again. A node's graphics are appended before those of its children, an order the later
// stable sort keeps.
void Collect(UINode& node, const Affine2& parentWorld, Vector2 parentMin, Vector2 parentSize, Walk walk, int screenH,
             std::vector<UIDrawItem>& out) {
    // Only nodes on the UI's layer draw and take the pointer, with their subtrees.
    if (!node.ActiveSelf() || node.IsDestroyed() || node.Layer != UILayer) return;
    Vector2 size;
    Affine2 world = UINode::Compose(parentWorld, node.LocalMatrix(parentMin, parentSize, size));
    // The inherited state is settled in a loop of its own, so a mask, group or canvas also applies
    // to graphics listed before it on the same node.
    for (const auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) {
            // The outermost canvas sets the sorting; a nested one changes it only with
            // OverrideSorting.
            if (canvas->OverrideSorting || !walk.HasCanvas) {
                walk.Layer = canvas->SortingLayer;
                walk.Order = canvas->SortingOrder;
            }
            walk.HasCanvas = true;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
            // Opacities multiply: a 0.5 group inside a 0.5 group draws at 0.25. Raycasts switched
            // off by a group stay off for its whole subtree, as nothing below turns them on again.
            walk.Alpha *= group->Alpha;
            if (!group->BlocksRaycasts) walk.Blocks = false;
        } else if (dynamic_cast<GraphicRaycaster*>(c.get())) {
            walk.Raycaster = true;
        } else if (dynamic_cast<RectMask*>(c.get())) {
            UIRect r = Bounds(world, size, node.Pivot);
            walk.Clip = walk.Clipped ? Intersect(walk.Clip, r) : r;
            walk.Clipped = true;
        }
    }
    for (const auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            UIDrawItem item;
            item.Target = g;
            item.Context.World = world;
            item.Context.Size = size;
            item.Context.Pivot = node.Pivot;
            item.Context.Alpha = walk.Alpha;
            item.Context.SortingLayer = walk.Layer;
            item.Context.SortingOrder = walk.Order;
            item.Context.Clipped = walk.Clipped;
            item.Context.Clip = walk.Clip;
            item.Context.ScreenHeight = screenH;
            item.Raycastable = walk.Raycaster && walk.Blocks && g->RaycastTarget;
            out.push_back(item);
        }
    }
    Vector2 min{-node.Pivot.X * size.X, -node.Pivot.Y * size.Y};
    for (size_t i = 0; i < node.ChildCount(); ++i) Collect(*node.Child(i), world, min, size, walk, screenH, out);
}

// Maps the point back through the inverse of the world matrix. With axes (2, 0) and (0, 2), origin
// (100, 50) and point (120, 70), d is (20, 20), det is 4 and local is (10, 10). A node flattened
// by a zero scale has no inverse and cannot be hit.
bool Hits(const UIDrawItem& item, Vector2 p) {
    if (item.Context.Clipped && !item.Context.Clip.Contains(p)) return false;
    const Affine2& m = item.Context.World;
    float det = m.AxisX.X * m.AxisY.Y - m.AxisY.X * m.AxisX.Y;
    if (std::fabs(det) < 1e-8f) return false;
    Vector2 d = p - m.Origin;
    Vector2 local{(d.X * m.AxisY.Y - d.Y * m.AxisY.X) / det, (m.AxisX.X * d.Y - m.AxisX.Y * d.X) / det};
    Vector2 size = item.Context.Size, pivot = item.Context.Pivot;
    UIRect r{-pivot.X * size.X, -pivot.Y * size.Y, size.X, size.Y};
    return r.Contains(local);
}

// Finds the nearest active handler from the node upwards. With drag set it skips those that do not
// handle dragging, so a press may go to one control and the drag to an ancestor of it.
PointerHandler* HandlerFrom(UINode* node, bool drag) {
    for (UINode* n = node; n; n = n->Parent()) {
        for (const auto& c : n->Components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && h->IsActiveAndEnabled() && (!drag || h->HandlesDrag())) return h;
        }
    }
    return nullptr;
}

}  // namespace

// The smaller ratio makes the whole reference area fit: 1280x720 on a 1920x1200 screen gives
// min(1.5, 1.67) = 1.5. Empty sizes give 1, which keeps the divisions in FitToScreen valid.
float UIRoot::ScaleFor(Vector2 reference, int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0 || reference.X <= 0.0f || reference.Y <= 0.0f) return 1.0f;
    return std::min(static_cast<float>(screenWidth) / reference.X, static_cast<float>(screenHeight) / reference.Y);
}

void UIRoot::FitToScreen() {
    const float scale = ScaleFor(m_ReferenceSize, Screen::Width(), Screen::Height());
    m_Root->AnchorMin = {0.0f, 0.0f};
    m_Root->AnchorMax = {0.0f, 0.0f};
    m_Root->AnchoredPosition = {0.0f, 0.0f};
    m_Root->Pivot = {0.0f, 0.0f};
    m_Root->LocalScale = {scale, scale};
    m_Root->SizeDelta = {static_cast<float>(Screen::Width()) / scale, static_cast<float>(Screen::Height()) / scale};
}

UIRoot& UIRoot::Instance() {
    // Never destroyed: nodes torn down at exit would call into services already gone.
    static UIRoot* root = new UIRoot();
    return *root;
}

// The callbacks look the root up when they run. None may run before this constructor ends, as
// Instance() is still initialising its static then.
UIRoot::UIRoot() : m_Hook(LoopHook::Kind::Update, [] { UIRoot::Instance().Update(Time::UnscaledDeltaTime()); }) {
    m_Root = std::make_unique<UINode>("UI Root");
    FitToScreen();
    UINode::SetDeleteObserver([](const UINode* node) { UIRoot::Instance().ForgetHandlersUnder(node); });
}

UIRoot::~UIRoot() {
    // Cleared first so that deleting the tree does not call back into a root being destroyed.
    UINode::SetDeleteObserver(nullptr);
    m_Root.reset();
}

UINode& UIRoot::Root() { return *m_Root; }

void UIRoot::Install() {
    m_Hook.Ensure();
    // A touch that lands on a control belongs to the interface, not to the movement stick.
    Joystick::Get("Movement").SetTouchFilter([](Vector2 p) { return UIRoot::Instance().IsOverControl(p); });
    // Repeated calls must not add a second provider, which would append every record twice.
    if (!m_ProviderAdded) {
        m_Provider = RenderBuilder::AddProvider([](RenderList& list) { UIRoot::Instance().AppendRecords(list); });
        m_ProviderAdded = true;
    }
}

void UIRoot::Reset() {
    // Pointer state goes first, since it holds raw pointers into the tree deleted below.
    m_Pointers.clear();
    UINode::FlushDestroyed();
    m_Root = std::make_unique<UINode>("UI Root");
    FitToScreen();
    UINode::FlushDestroyed();
}

std::vector<UIDrawItem> UIRoot::CollectDrawItems() {
    FitToScreen();
    std::vector<UIDrawItem> items;
    Affine2 identity;
    Collect(*m_Root, identity, {0.0f, 0.0f}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
            Walk{}, Screen::Height(), items);
    // Stability matters: items of equal layer and order stay in tree order, so children and later
    // siblings paint over what came before.
    std::stable_sort(items.begin(), items.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.Context.SortingLayer != b.Context.SortingLayer) return a.Context.SortingLayer < b.Context.SortingLayer;
        return a.Context.SortingOrder < b.Context.SortingOrder;
    });
    return items;
}

void UIRoot::AppendRecords(RenderList& list) {
    for (const UIDrawItem& item : CollectDrawItems()) item.Target->AppendRecords(item.Context, list);
}

Graphic* UIRoot::Raycast(Vector2 screen) {
    std::vector<UIDrawItem> items = CollectDrawItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->Raycastable && Hits(*it, screen)) return it->Target;
    }
    return nullptr;
}

// A graphic with no active handler on it or above it does not count, so a touch on plain
// decoration is left to the movement stick.
bool UIRoot::IsOverControl(Vector2 screen) {
    Graphic* g = Raycast(screen);
    return g && HandlerFrom(&g->Node(), false) != nullptr;
}

void UIRoot::Update(float realDelta) {
    UINode::FlushDestroyed();
    FitToScreen();
    // Input goes before the controls' update so they see what the handlers changed in the same
    // frame; the last flush then deletes nodes destroyed on the way.
    RoutePointers();
    RouteWheel();
    UpdateControls(*m_Root, realDelta);
    UINode::FlushDestroyed();
}

void UIRoot::UpdateControls(UINode& node, float dt) {
    // Most nodes have no updating component below them: that count is read first (it sits apart
    // from the activation flags).
    if (!node.HasUIUpdateBelow() || !node.ActiveSelf() || node.IsDestroyed()) return;
    // Indexed, with the size read each time, because UIUpdate may add components or children and a
    // growing vector would invalidate iterators.
    for (size_t i = 0; i < node.Components().size(); ++i) {
        UIComponent* c = node.Components()[i].get();
        if (c->HasUIUpdate() && c->Enabled()) c->UIUpdate(dt);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) UpdateControls(*node.Child(i), dt);
}

void UIRoot::RoutePointers() {
    Input& input = Input::Instance();
    std::vector<Touch> touches = input.Touches();
    for (const Touch& t : touches) {
        switch (t.Phase) {
            case TouchPhase::Began: PointerDown(t.FingerId, t.Position); break;
            case TouchPhase::Moved: PointerMove(t.FingerId, t.Position); break;
            case TouchPhase::Ended: PointerUp(t.FingerId, t.Position); break;
            case TouchPhase::Canceled: {
                auto it = m_Pointers.find(t.FingerId);
                if (it != m_Pointers.end()) {
                    PointerEventData e{t.FingerId, t.Position, it->second.PressPosition, {}};
                    if (it->second.Press && it->second.PressNode && !it->second.PressNode->IsDestroyed()) it->second.Press->OnPointerUp(e);
                    m_Pointers.erase(it);
                }
                break;
            }
            default: break;
        }
    }
}

void UIRoot::RouteWheel() {
    Input& input = Input::Instance();
    const float notches = input.MouseScrollDelta();
    if (notches == 0.0f) return;
    // The wheel scrolls the nearest scroll view under the mouse.
    Graphic* hit = Raycast(input.MousePosition());
    for (UINode* n = hit ? &hit->Node() : nullptr; n; n = n->Parent()) {
        auto* scroll = n->GetComponent<ScrollRect>();
        if (scroll && scroll->IsActiveAndEnabled()) {
            scroll->ScrollWheel(notches);
            return;
        }
    }
}

void UIRoot::PointerDown(int id, Vector2 p) {
    PointerState s;
    s.PressPosition = p;
    s.Last = p;
    Graphic* hit = Raycast(p);
    UINode* node = hit ? &hit->Node() : nullptr;
    s.Press = node ? HandlerFrom(node, false) : nullptr;
    s.Drag = node ? HandlerFrom(node, true) : nullptr;
    s.PressNode = s.Press ? &s.Press->Node() : nullptr;
    // A press anywhere but on the focused field ends its edit.
    std::vector<InputField*> fields;
    m_Root->GetComponentsInChildren(fields, false);
    for (InputField* f : fields) {
        if (f->IsFocused() && f != s.Press) f->EndEdit();
    }
    PointerEventData e{id, p, p, {}};
    if (s.Press) s.Press->OnPointerDown(e);
    // A control that drags itself (slider, colour picker) drags from the first move on.
    if (s.Drag && s.Drag == s.Press) {
        s.Dragging = true;
        s.Drag->OnBeginDrag(e);
    }
    m_Pointers[id] = s;
}

void UIRoot::PointerMove(int id, Vector2 p) {
    auto it = m_Pointers.find(id);
    if (it == m_Pointers.end()) return;
    PointerState& s = it->second;
    PointerEventData e{id, p, s.PressPosition, p - s.Last};
    s.Last = p;
    // Distance is taken from the press, so small moves add up: steps of 3 pixels in one direction
    // start the drag on the fourth, at 12.
    if (!s.Dragging && s.Drag && Vector2::Distance(p, s.PressPosition) >= DragThreshold) {
        s.Dragging = true;
        // The drag takes the press over: the button under it will not click.
        if (s.Press && s.Press != s.Drag) {
            s.Press->OnPointerUp(e);
            // With Press null, PointerUp returns before its click test.
            s.Press = nullptr;
        }
        s.Drag->OnBeginDrag(e);
    }
    if (s.Dragging && s.Drag && s.Drag->IsActiveAndEnabled()) s.Drag->OnDrag(e);
}

void UIRoot::PointerUp(int id, Vector2 p) {
    auto it = m_Pointers.find(id);
    if (it == m_Pointers.end()) return;
    PointerState s = it->second;
    // The handlers below work from a copy, which ForgetHandlersUnder does not reach. They must
    // remove nodes with Destroy(), whose deferred deletion keeps these pointers valid until the
    // next flush.
    m_Pointers.erase(it);
    PointerEventData e{id, p, s.PressPosition, p - s.Last};
    if (s.Dragging && s.Drag && s.Drag->IsActiveAndEnabled()) s.Drag->OnEndDrag(e);
    if (!s.Press) return;
    s.Press->OnPointerUp(e);
    // A click needs the release over the pressed control (or a child of it).
    Graphic* hit = Raycast(p);
    if (hit && s.PressNode && hit->Node().IsChildOf(s.PressNode) && s.Press->IsActiveAndEnabled()) {
        s.Press->OnPointerClick(e);
    }
}

// Must run before the node is deleted, while a handler can still be asked for its node. The entry
// itself stays, so later events of that finger still find it and pass over the cleared handler.
void UIRoot::ForgetHandlersUnder(const UINode* node) {
    for (auto& [id, s] : m_Pointers) {
        if (s.PressNode && s.PressNode->IsChildOf(node)) {
            s.Press = nullptr;
            s.PressNode = nullptr;
        }
        if (s.Drag && s.Drag->Node().IsChildOf(node)) s.Drag = nullptr;
    }
}

}  // namespace Platform

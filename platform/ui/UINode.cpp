/*
 * Implements the UI tree: ownership, active state, deferred destruction, rect maths and cloning. A
 * parent owns its children, and a change of parent, active flag or destroyed mark runs
 * NotifyActiveChanged down the subtree, where each component compares its new state with the last
 * one and calls OnEnable or OnDisable. Destroy only queues a node; FlushDestroyed later detaches
 * and frees it. Sizes and matrices are worked out from the ancestors on request, not cached.
 * Cloning first copies the subtree and then redirects references between its nodes.
 */
#include "platform/ui/UINode.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/Camera.h"
#include "platform/engine/tween/Tween.h"

namespace Platform {

namespace {

std::vector<UINode*>& DestroyQueue() {
    static std::vector<UINode*> queue;
    return queue;
}

// Applies b first, then a. If a doubles x and has origin (10, 0), a b with origin (5, 0) ends up
// at (20, 0).
Affine2 Compose(const Affine2& a, const Affine2& b) {
    Affine2 r;
    r.Origin = a.Apply(b.Origin);
    r.AxisX = a.AxisX * b.AxisX.X + a.AxisY * b.AxisX.Y;
    r.AxisY = a.AxisX * b.AxisY.X + a.AxisY * b.AxisY.Y;
    return r;
}

}  // namespace

// ---- UIComponent ----

void UIComponent::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    RefreshActive();
}

bool UIComponent::IsActiveAndEnabled() const { return m_Enabled && m_Node->ActiveInHierarchy(); }

// Null means that the component cannot be copied, and CloneInto then leaves it out of the clone.
std::unique_ptr<UIComponent> UIComponent::CloneTo(UINode&) const { return nullptr; }
void UIComponent::RemapReferences(const std::map<const UINode*, UINode*>&) {}

// Callbacks run only when the combined state flips, so enabling a component under a hidden node
// stays silent until the node is shown. The new state is stored before the callback, so a nested
// refresh does not repeat it.
void UIComponent::RefreshActive() {
    bool now = IsActiveAndEnabled();
    if (now == m_WasActive) return;
    m_WasActive = now;
    if (now) {
        OnEnable();
    } else {
        OnDisable();
    }
    EnabledChanged.Invoke(now);
}

// ---- UINode ----

UINode::UINode(std::string name) : m_Name(std::move(name)) {}

namespace {
// There is one slot for the whole program: setting an observer replaces the previous one.
void (*g_DeleteObserver)(const UINode*) = nullptr;
}

void UINode::SetDeleteObserver(void (*observer)(const UINode*)) { g_DeleteObserver = observer; }

UINode::~UINode() {
    if (g_DeleteObserver) g_DeleteObserver(this);
    Tweens::Kill(this);
    // Components that were live hear OnDisable first (they undo subscriptions there), while the
    // whole tree still exists; then the children go, then the components.
    for (auto& c : m_Components) {
        Tweens::Kill(c.get());
        if (!c->m_WasActive) continue;
        // Cleared first, so a refresh set off by the callback does not call OnDisable a second
        // time.
        c->m_WasActive = false;
        try {
            c->OnDisable();
            c->EnabledChanged.Invoke(false);
        } catch (...) {
            // A failing callback must not escape a destructor; the node goes anyway.
        }
    }
    m_Children.clear();
    m_Components.clear();
    // A node can be freed along with its parent while still queued; its entry must go, or
    // FlushDestroyed would follow a dangling pointer.
    if (m_Destroyed) std::erase(DestroyQueue(), this);
}

UINode* UINode::AddChild(std::string name) { return Adopt(std::make_unique<UINode>(std::move(name))); }

// Takes ownership and returns the raw pointer. A negative index, or one past the end, appends. The
// subtree's update count is added to this node and its ancestors, and the notification comes last
// because active state depends on the new parents.
UINode* UINode::Adopt(std::unique_ptr<UINode> child, int index) {
    if (!child) return nullptr;
    UINode* raw = child.get();
    raw->m_Parent = this;
    if (raw->m_UpdatingBelow > 0) CountUpdating(raw->m_UpdatingBelow);
    if (index < 0 || static_cast<size_t>(index) >= m_Children.size()) {
        m_Children.push_back(std::move(child));
    } else {
        m_Children.insert(m_Children.begin() + index, std::move(child));
    }
    raw->NotifyActiveChanged();
    return raw;
}

std::unique_ptr<UINode> UINode::Detach() {
    if (!m_Parent) return nullptr;
    auto& siblings = m_Parent->m_Children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<UINode> self = std::move(*it);
    siblings.erase(it);
    // Must run while m_Parent is still set: the old ancestors give back what Adopt added.
    if (m_UpdatingBelow > 0) m_Parent->CountUpdating(-m_UpdatingBelow);
    m_Parent = nullptr;
    // Without a parent only the node's own flags count, so a node taken from under a hidden parent
    // can become active here.
    NotifyActiveChanged();
    return self;
}

void UINode::SetParent(UINode* parent, int index) {
    if (parent == m_Parent && index < 0) {
        SetAsLastSibling();
        return;
    }
    // A node cannot go below itself, and an owned node cannot be orphaned here (use Detach).
    if (!parent || parent->IsChildOf(this)) return;
    std::unique_ptr<UINode> self = Detach();
    // From here the index refers to the list without this node, which matters when the parent
    // stays the same.
    if (!self) return;  // a root is not moved
    parent->Adopt(std::move(self), index);
}

int UINode::SiblingIndex() const {
    if (!m_Parent) return 0;
    const auto& s = m_Parent->m_Children;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

// The index is the place in the final list, clamped to its ends: moving A to 2 in A B C D gives B
// C A D.
void UINode::SetSiblingIndex(int index) {
    if (!m_Parent) return;
    auto& s = m_Parent->m_Children;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    std::unique_ptr<UINode> self = std::move(s[static_cast<size_t>(from)]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

void UINode::SetAsLastSibling() {
    if (m_Parent) SetSiblingIndex(static_cast<int>(m_Parent->m_Children.size()) - 1);
}

// Follows one name per step among direct children and takes the first live match, without going
// back to try a later sibling of the same name. Empty steps are skipped, so "a//b" equals "a/b",
// and an empty path returns this node.
UINode* UINode::Find(std::string_view path) const {
    const UINode* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const UINode* next = nullptr;
        for (const auto& c : node->m_Children) {
            if (c->m_Name == step && !c->m_Destroyed) {
                next = c.get();
                break;
            }
        }
        node = next;
    }
    return const_cast<UINode*>(node);
}

// Checks all direct children before descending, so a nearer match wins over one inside an earlier
// sibling. Below that the search goes branch by branch.
UINode* UINode::FindDeep(std::string_view name) const {
    for (const auto& c : m_Children) {
        if (c->m_Name == name && !c->m_Destroyed) return c.get();
    }
    for (const auto& c : m_Children) {
        if (UINode* found = c->FindDeep(name)) return found;
    }
    return nullptr;
}

std::string UINode::Path() const {
    if (!m_Parent) return m_Name;
    return m_Parent->Path() + "/" + m_Name;
}

// A node counts as a child of itself, which SetParent relies on to refuse moving a node into
// itself. A null ancestor gives false.
bool UINode::IsChildOf(const UINode* ancestor) const {
    for (const UINode* n = this; n; n = n->m_Parent) {
        if (n == ancestor) return true;
    }
    return false;
}

bool UINode::ActiveInHierarchy() const {
    for (const UINode* n = this; n; n = n->m_Parent) {
        if (!n->m_Active || n->m_Destroyed) return false;
    }
    return true;
}

void UINode::SetActive(bool active) {
    if (m_Active == active) return;
    m_Active = active;
    NotifyActiveChanged();
}

void UINode::NotifyActiveChanged() {
    for (auto& c : m_Components) c->RefreshActive();
    // Indexed, with the size read again each time, because a callback may add children to this
    // node during the loop.
    for (size_t i = 0; i < m_Children.size(); ++i) m_Children[i]->NotifyActiveChanged();
}

void UINode::SetLayerRecursively(int layer) {
    Layer = layer;
    for (auto& c : m_Children) c->SetLayerRecursively(layer);
}

// The node stays in the tree, and pointers to it stay valid, until FlushDestroyed, but its
// components are disabled at once. The mark is set before notifying, so a repeated call, even from
// OnDisable, cannot queue it twice.
void UINode::Destroy() {
    if (m_Destroyed) return;
    m_Destroyed = true;
    NotifyActiveChanged();
    DestroyQueue().push_back(this);
}

void UINode::FlushDestroyed() {
    // Loops until empty, so nodes that callbacks destroy during the flush go in the same call. If
    // a child and then its parent were queued, the parent is popped first and the child's
    // destructor removes the other entry.
    while (!DestroyQueue().empty()) {
        UINode* node = DestroyQueue().back();
        DestroyQueue().pop_back();
        node->m_Destroyed = false;  // already out of the queue
        if (node->m_Parent) {
            std::unique_ptr<UINode> owned = node->Detach();
            owned.reset();
        }
        // A destroyed root belongs to whoever made it; it stays detached and inactive.
    }
}

void UINode::RemoveComponent(UIComponent* component) {
    auto it = std::find_if(m_Components.begin(), m_Components.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it == m_Components.end()) return;
    Tweens::Kill(component);
    // Keeps m_UpdatingBelow equal to the number of updating components in the subtree, for this
    // node and each ancestor.
    if (component->m_HasUIUpdate) CountUpdating(-1);
    m_Components.erase(it);
}

void UINode::CountUpdating(int delta) {
    for (UINode* n = this; n; n = n->m_Parent) n->m_UpdatingBelow += delta;
}

// ---- rect transform ----

namespace {
struct ParentFrame {
    Vector2 Min;
    Vector2 Size;
};
// The parent's rect in its own space, where the pivot is the origin: 200 by 100 with pivot (0.5,
// 0.5) starts at (-100, -50). A root uses the screen, starting at (0, 0).
ParentFrame FrameOf(const UINode* parent) {
    if (!parent) return {{0.0f, 0.0f}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}};
    Vector2 size = parent->RectSize();
    return {{-parent->Pivot.X * size.X, -parent->Pivot.Y * size.Y}, size};
}
}  // namespace

// The anchors take a share of the parent and SizeDelta adds to it: anchors 0.25 to 0.75 of 400
// with a delta of 20 give 220. Each call climbs to the root.
Vector2 UINode::RectSize() const {
    ParentFrame f = FrameOf(m_Parent);
    return {(AnchorMax.X - AnchorMin.X) * f.Size.X + SizeDelta.X, (AnchorMax.Y - AnchorMin.Y) * f.Size.Y + SizeDelta.Y};
}

UIRect UINode::LocalRect() const {
    Vector2 s = RectSize();
    return {-Pivot.X * s.X, -Pivot.Y * s.Y, s.X, s.Y};
}

// The pivot picks a point between the anchors and AnchoredPosition is the offset from it. In a
// parent 200 wide with a centred pivot, anchors at 0 and an offset of 30 give -100 + 30 = -70.
Vector2 UINode::LocalPosition() const {
    ParentFrame f = FrameOf(m_Parent);
    Vector2 aMin{f.Min.X + AnchorMin.X * f.Size.X, f.Min.Y + AnchorMin.Y * f.Size.Y};
    Vector2 aMax{f.Min.X + AnchorMax.X * f.Size.X, f.Min.Y + AnchorMax.Y * f.Size.Y};
    return {aMin.X + (aMax.X - aMin.X) * Pivot.X + AnchoredPosition.X,
            aMin.Y + (aMax.Y - aMin.Y) * Pivot.Y + AnchoredPosition.Y};
}

void UINode::SetLocalPosition(Vector2 position) { AnchoredPosition += position - LocalPosition(); }

void UINode::StretchToParent() {
    AnchorMin = {0.0f, 0.0f};
    AnchorMax = {1.0f, 1.0f};
    AnchoredPosition = {0.0f, 0.0f};
    SizeDelta = {0.0f, 0.0f};
}

// Solves RectSize for SizeDelta: a width of 300 stretched over a parent of 400 needs -100. A later
// change of the parent's size still changes the result when the anchors are apart.
void UINode::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    ParentFrame f = FrameOf(m_Parent);
    if (horizontal) {
        SizeDelta.X = size - (AnchorMax.X - AnchorMin.X) * f.Size.X;
    } else {
        SizeDelta.Y = size - (AnchorMax.Y - AnchorMin.Y) * f.Size.Y;
    }
}

// Same maths as RectSize, LocalPosition and WorldMatrix, but with the parent's rect passed in and
// the size handed back, so a walk from the top down need not climb to the root for each node.
// Change them together.
Affine2 UINode::LocalMatrix(Vector2 parentMin, Vector2 parentSize, Vector2& size) const {
    Vector2 aMin{parentMin.X + AnchorMin.X * parentSize.X, parentMin.Y + AnchorMin.Y * parentSize.Y};
    Vector2 aMax{parentMin.X + AnchorMax.X * parentSize.X, parentMin.Y + AnchorMax.Y * parentSize.Y};
    size = {aMax.X - aMin.X + SizeDelta.X, aMax.Y - aMin.Y + SizeDelta.Y};
    float r = LocalRotation * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    Affine2 local;
    local.Origin = {aMin.X + (aMax.X - aMin.X) * Pivot.X + AnchoredPosition.X,
                    aMin.Y + (aMax.Y - aMin.Y) * Pivot.Y + AnchoredPosition.Y};
    local.AxisX = Vector2{c, s} * LocalScale.X;
    local.AxisY = Vector2{-s, c} * LocalScale.Y;
    return local;
}

// The qualified name is needed: a plain Compose would find this member and call itself.
Affine2 UINode::Compose(const Affine2& parent, const Affine2& local) { return Platform::Compose(parent, local); }

Affine2 UINode::WorldMatrix() const {
    float r = LocalRotation * 3.14159265358979f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    Affine2 local;
    local.Origin = LocalPosition();
    local.AxisX = Vector2{c, s} * LocalScale.X;
    local.AxisY = Vector2{-s, c} * LocalScale.Y;
    if (!m_Parent) return local;
    return Compose(m_Parent->WorldMatrix(), local);
}

// The upright box around all four transformed corners, so a rotated node gets more than its own
// area: 100 by 40 turned by 90 degrees gives 40 by 100.
UIRect UINode::ScreenRect() const {
    Affine2 m = WorldMatrix();
    UIRect r = LocalRect();
    Vector2 corners[4] = {m.Apply({r.X, r.Y}), m.Apply({r.X + r.Width, r.Y}), m.Apply({r.X, r.Y + r.Height}),
                          m.Apply({r.X + r.Width, r.Y + r.Height})};
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 p : corners) {
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y)};
    }
    return {lo.X, lo.Y, hi.X - lo.X, hi.Y - lo.Y};
}

bool UINode::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Affine2 m = WorldMatrix();
    float det = m.AxisX.X * m.AxisY.Y - m.AxisY.X * m.AxisX.Y;
    // A scale of 0 on the node or an ancestor leaves no inverse; local is then left untouched.
    if (std::fabs(det) < 1e-8f) return false;
    Vector2 d = screen - m.Origin;
    // Inverts the two axes: scale 2, origin (10, 10) and screen point (30, 50) give (10, 20).
    local = {(d.X * m.AxisY.Y - d.Y * m.AxisY.X) / det, (m.AxisX.X * d.Y - m.AxisX.Y * d.X) / det};
    return true;
}

// ---- templates ----

std::unique_ptr<UINode> UINode::CloneInto(std::map<const UINode*, UINode*>& map) const {
    auto copy = std::make_unique<UINode>(m_Name);
    // Records each source with its copy, for the reference pass in Clone.
    map[this] = copy.get();
    copy->m_Active = m_Active;
    copy->Layer = Layer;
    copy->AnchorMin = AnchorMin;
    copy->AnchorMax = AnchorMax;
    copy->Pivot = Pivot;
    copy->AnchoredPosition = AnchoredPosition;
    copy->SizeDelta = SizeDelta;
    copy->LocalScale = LocalScale;
    copy->LocalRotation = LocalRotation;
    copy->LocalZ = LocalZ;
    for (const auto& c : m_Children) {
        if (c->m_Destroyed) continue;
        auto child = c->CloneInto(map);
        // Linked by hand instead of through Adopt, so no component is notified while its
        // references still point into the source tree.
        child->m_Parent = copy.get();
        copy->m_UpdatingBelow += child->m_UpdatingBelow;
        copy->m_Children.push_back(std::move(child));
    }
    for (const auto& c : m_Components) {
        if (auto comp = c->CloneTo(*copy)) {
            comp->m_Enabled = c->m_Enabled;
            // A copy of another class than its source is updated each frame, as any is by default.
            const UIComponent& made = *comp;
            comp->m_HasUIUpdate = typeid(made) != typeid(*c.get()) || c->m_HasUIUpdate;
            if (comp->m_HasUIUpdate) ++copy->m_UpdatingBelow;
            copy->m_Components.push_back(std::move(comp));
        }
    }
    return copy;
}

std::unique_ptr<UINode> UINode::Clone() const {
    std::map<const UINode*, UINode*> map;
    auto copy = CloneInto(map);
    // A second pass is needed because a component may refer to a node that was copied after it;
    // only now is the map complete.
    std::vector<UINode*> stack{copy.get()};
    while (!stack.empty()) {
        UINode* n = stack.back();
        stack.pop_back();
        for (auto& c : n->m_Components) c->RemapReferences(map);
        for (auto& c : n->m_Children) stack.push_back(c.get());
    }
    return copy;
}

UINode* UINode::Instantiate(UINode* parent) const {
    std::unique_ptr<UINode> copy = Clone();
    if (!parent) {
        // Adopt would do this for a parented copy; without it the components of a root copy would
        // never be enabled.
        copy->NotifyActiveChanged();
        return copy.release();  // the caller owns an unparented copy
    }
    return parent->Adopt(std::move(copy));
}

}  // namespace Platform

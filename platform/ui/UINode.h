#pragma once
// The retained UI tree: nodes with rect transforms, holding components (canvas, image, text,
// button...). Inspectable without rendering: everything a screen shows is a field here.
//
// Space: a node's rect lives in its parent's space, y up, with the parent's pivot at the origin
// (the root is the screen in pixels, origin at the bottom left). The screen-space render records
// and the pointer use the same pixels (records flipped to y down).
//
// Ownership: a node owns its children and its components. Destroy() detaches a node at the next
// UI update (or UIRoot::FlushDestroyed), so a click handler may destroy its own row safely; holders
// of raw pointers must drop them then. A node's tweens are killed when it is deleted.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Color.h"
#include "platform/engine/physics/Vector2.h"
#include "platform/engine/render/RenderList.h"

namespace Platform {

class UINode;

// A listener list: AddListener returns an id for RemoveListener; listeners added or removed while
// it is invoked take effect from the next invoke.
template <class... A>
class UIEvent {
public:
    using Listener = std::function<void(A...)>;
    int AddListener(Listener listener) {
        int id = ++m_NextId;
        m_Listeners.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_Listeners, [id](const Entry& e) { return e.Id == id; });
    }
    void RemoveAllListeners() { m_Listeners.clear(); }
    size_t ListenerCount() const { return m_Listeners.size(); }
    void Invoke(A... args) const {
        std::vector<Entry> copy = m_Listeners;
        for (const Entry& e : copy) {
            if (e.Fn) e.Fn(args...);
        }
    }

private:
    struct Entry {
        int Id;
        Listener Fn;
    };
    std::vector<Entry> m_Listeners;
    int m_NextId = 0;
};

// A rectangle: position of its lower left corner and its size.
struct UIRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.X >= X && p.X <= X + Width && p.Y >= Y && p.Y <= Y + Height; }
};

// The base of every component on a node. OnEnable/OnDisable run when the component becomes active
// and enabled in the tree and when it stops being so (node activation, its own Enabled).
class UIComponent {
public:
    explicit UIComponent(UINode& node) : m_Node(&node) {}
    virtual ~UIComponent() = default;
    UIComponent(const UIComponent&) = delete;
    UIComponent& operator=(const UIComponent&) = delete;

    UINode& Node() const { return *m_Node; }
    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Called with the new state each time it changes (after OnEnable / OnDisable).
    UIEvent<bool> EnabledChanged;

    // A copy on another node (templates); null when the component cannot be copied (the instance
    // then lacks it: owners that add their own components add them again after instantiating).
    virtual std::unique_ptr<UIComponent> CloneTo(UINode& node) const;
    // After a whole tree was copied: re-points references into the source tree to the copy.
    virtual void RemapReferences(const std::map<const UINode*, UINode*>& map);
    virtual const char* TypeName() const { return "Component"; }
    // The UI's frame update of an active, enabled component (real seconds), parents first.
    virtual void UIUpdate(float) {}
    // False for a component whose class keeps the empty UIUpdate: the frame update passes it by.
    bool HasUIUpdate() const { return m_HasUIUpdate; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class UINode;
    void RefreshActive();
    UINode* m_Node;
    bool m_Enabled = true;
    bool m_WasActive = false;
    bool m_HasUIUpdate = true;
};

class UINode {
public:
    explicit UINode(std::string name);
    ~UINode();
    UINode(const UINode&) = delete;
    UINode& operator=(const UINode&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    // ---- tree ----
    UINode* Parent() const { return m_Parent; }
    size_t ChildCount() const { return m_Children.size(); }
    UINode* Child(size_t index) const { return index < m_Children.size() ? m_Children[index].get() : nullptr; }
    const std::vector<std::unique_ptr<UINode>>& Children() const { return m_Children; }
    UINode* AddChild(std::string name);
    // Takes a node into this one as its last child (or at index).
    UINode* Adopt(std::unique_ptr<UINode> child, int index = -1);
    // Moves this node under another parent (last child); keeps its rect values as they are.
    void SetParent(UINode* parent, int index = -1);
    // Detaches this node from its parent and hands it over (null for the root).
    std::unique_ptr<UINode> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of child names ("Top/Title"); null when a step is missing.
    UINode* Find(std::string_view path) const;
    // The first descendant of that name, depth first (this node not included).
    UINode* FindDeep(std::string_view name) const;
    // Names from the root down, joined by '/'.
    std::string Path() const;
    bool IsChildOf(const UINode* ancestor) const;  // true for the node itself too

    // ---- activation ----
    bool ActiveSelf() const { return m_Active; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    int Layer = 5;  // the object layer (forms restore it on close)
    void SetLayerRecursively(int layer);

    // ---- destruction (deferred, see the header comment) ----
    void Destroy();
    bool IsDestroyed() const { return m_Destroyed; }
    // Deletes the nodes whose Destroy() was called (the UI's frame update calls it).
    static void FlushDestroyed();
    // Told of every node about to be deleted (the pointer routing drops what it holds of it).
    static void SetDeleteObserver(void (*observer)(const UINode*));

    // ---- rect transform ----
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    Vector2 AnchoredPosition;
    Vector2 SizeDelta{100.0f, 100.0f};
    Vector2 LocalScale{1.0f, 1.0f};
    float LocalRotation = 0.0f;  // degrees about the screen normal, counter-clockwise
    float LocalZ = 0.0f;         // kept for callers that set a 3D local position

    // The size of the rect (anchors spread plus size delta) and the rect in its own space.
    Vector2 RectSize() const;
    UIRect LocalRect() const;  // pivot at the origin
    // The pivot's position in the parent's space (what a 3D engine calls the local position).
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 position);
    // Stretches over the parent (anchors 0..1, no offsets).
    void StretchToParent();
    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // The map from this node's space to the screen (pixels, y up), through every parent.
    Affine2 WorldMatrix() const;
    // This node's map into its parent's space, given the parent's rect (its lower left corner in the
    // parent's space and its size); `size` receives this node's rect size. For top-down passes.
    Affine2 LocalMatrix(Vector2 parentMin, Vector2 parentSize, Vector2& size) const;
    static Affine2 Compose(const Affine2& parent, const Affine2& local);
    // Axis-aligned bounds of the rect on the screen (pixels, y up).
    UIRect ScreenRect() const;
    Vector2 ScreenCenter() const { return ScreenRect().Center(); }
    // A screen point (pixels, y up) in this node's space; false when the map cannot be inverted.
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    Vector2 LocalToScreen(Vector2 local) const { return WorldMatrix().Apply(local); }

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = c.get();
        m_Components.push_back(std::move(c));
        raw->m_HasUIUpdate = !std::is_same_v<decltype(&T::UIUpdate), void (UIComponent::*)(float)>;
        if (raw->m_HasUIUpdate) CountUpdating(1);
        raw->RefreshActive();
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children) {
            if (!includeInactive && !child->m_Active) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_Active) return;
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : m_Children) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const UINode* n = this; n; n = n->m_Parent) {
            if (T* t = n->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<UIComponent>>& Components() const { return m_Components; }
    void RemoveComponent(UIComponent* component);
    // Whether a CanvasGroup sits on this node: walks up the tree every frame skip the others cheaply.
    bool HasCanvasGroup() const { return m_CanvasGroupCount > 0; }
    // Whether this node or one below it holds a component with a frame update: the UI's frame
    // update walks only into such nodes.
    bool HasUIUpdateBelow() const { return m_UpdatingBelow > 0; }

    // ---- templates ----
    // A deep copy (names, rects, activation and the components that can be copied) under a parent
    // (null: unparented), its references into the source tree pointed at the copy.
    UINode* Instantiate(UINode* parent) const;
    std::unique_ptr<UINode> Clone() const;

private:
    friend class CanvasGroup;
    void NotifyActiveChanged();
    void CountUpdating(int delta);  // this node and every parent
    std::unique_ptr<UINode> CloneInto(std::map<const UINode*, UINode*>& map) const;

    std::string m_Name;
    UINode* m_Parent = nullptr;
    int m_CanvasGroupCount = 0;  // kept by CanvasGroup's constructor and destructor
    int m_UpdatingBelow = 0;     // components with a frame update here and below
    std::vector<std::unique_ptr<UINode>> m_Children;
    std::vector<std::unique_ptr<UIComponent>> m_Components;
    bool m_Active = true;
    bool m_Destroyed = false;
};

}  // namespace Platform

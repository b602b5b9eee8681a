/*
 * Runs the tree of windows and widgets: linking, updating and tearing down. A widget takes a root
 * node, joins its parent's ListChild and runs its creation hooks; a window adopts a panel and
 * collects the canvases and raycasters that SetDepth and SetVisible later work on. InternalUpdate
 * walks down the tree and caches which children need updates, and SetUpdateDirty voids those
 * caches up the parent chain. On teardown an element's OnDestroy runs before its own root node is
 * destroyed.
 */
#include "src/ui/framework/UIWindow.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "src/ui/framework/UISystem.h"

namespace GameLogic {

// ---- UIEventSet ----

void UIEventSet::Clear() {
    // m_Keys holds just the subscriptions the bus accepted. m_Next is not reset, so a reused set
    // goes on to new keys.
    for (const auto& [id, key] : m_Keys) Platform::EventBus::Instance().Unsubscribe(id, key);
    m_Keys.clear();
}

// ---- UIBase ----

UIBase::~UIBase() {
    *m_ElementAlive = false;
    RemoveAllUIEvent();
    // Children still listed here are only freed, without OnDestroy or the removal of their nodes;
    // DestroyChildren does that and leaves the list empty.
    for (UIWidget* child : ListChild) delete child;
    ListChild.clear();
}

Platform::UINode* UIBase::FindChild(std::string_view path) const { return FindChild(RootNode(), path); }

Platform::UINode* UIBase::FindChild(Platform::UINode* from, std::string_view path) {
    return from ? from->Find(path) : nullptr;
}

void UIBase::RemoveAllUIEvent() {
    if (!m_EventSet) return;
    UIEventSet* set = m_EventSet;
    // Forgotten before it goes back: the pool hands it out again.
    m_EventSet = nullptr;
    Platform::ReferencePool::Release(set);
}

void UIBase::SetUpdateDirty() {
    // Goes all the way up: an ancestor that had cached this branch as needing no updates would
    // otherwise go on skipping it.
    for (UIBase* e = this; e; e = e->m_Parent) e->m_UpdateListValid = false;
}

// The result tells the parent whether to keep this element in its update list. An unprepared
// element, or a window that is not visible, reports false.
bool UIBase::InternalUpdate() {
    if (!CanUpdate()) return false;
    if (!ListChild.empty()) {
        if (!m_UpdateListValid) {
            m_ListUpdateChild.clear();
            // A full pass updates each child and keeps those that report true. It loops over a
            // copy because a child's OnUpdate may add widgets and reallocate ListChild.
            for (UIWidget* child : std::vector<UIWidget*>(ListChild)) {
                if (child->InternalUpdate()) m_ListUpdateChild.push_back(child);
            }
            m_UpdateListValid = true;
        } else {
            // Results are ignored here, so a child that no longer needs updates stays listed until
            // the next SetUpdateDirty.
            for (UIWidget* child : std::vector<UIWidget*>(m_ListUpdateChild)) child->InternalUpdate();
        }
        if (!m_ListUpdateChild.empty()) {
            OnUpdate();
            return true;
        }
    }
    // Raised before the hook because the base OnUpdate lowers it: an override that does not call
    // the base leaves it true, and the element counts as needing updates.
    HasOverrideUpdate = true;
    OnUpdate();
    return HasOverrideUpdate;
}

void UIBase::DestroyChildren() {
    std::vector<UIWidget*> children;
    // Swapped out first, so hooks that change ListChild do not disturb the loop below.
    children.swap(ListChild);
    m_ListUpdateChild.clear();
    for (UIWidget* child : children) {
        // The child's hook runs while its nodes and subscriptions still exist. Its own children
        // follow inside DestroyWidget, so here parents hear of it before their children.
        child->OnDestroy();
        child->DestroyWidget();
        delete child;
    }
}

// Drops widgets from the back: with 7 in the list and keep at 5, index 6 goes first, then 5. The
// templates pass a copy of their typed list and shorten the original themselves.
void UIBase::RemoveSurplus(std::vector<UIWidget*>& list, size_t keep) {
    while (list.size() > keep) {
        UIWidget* widget = list.back();
        list.pop_back();
        widget->OnDestroy();
        widget->DestroyWidget();
        std::erase(ListChild, widget);
        std::erase(m_ListUpdateChild, widget);
        delete widget;
    }
    SetUpdateDirty();
}

// ---- UIWidget ----

UIWindow* UIWidget::OwnerWindow() const {
    for (UIBase* e = m_Parent; e; e = e->Parent()) {
        // The Type() test is what justifies the static_cast.
        if (e->Type() == UIType::Window) return static_cast<UIWindow*>(e);
    }
    return nullptr;
}

bool UIWidget::Create(UIBase* parentUI, Platform::UINode* root, bool visible) {
    // Fails before the widget is linked to a parent, so the factory's unique_ptr still owns it and
    // frees it. After success ListChild owns it.
    if (!root) {
        Platform::Log::Error("UIWidget {0}: no root object to create the widget on.", m_ClassName);
        return false;
    }
    m_Name = m_ClassName;
    m_Root = root;
    m_Parent = parentUI;
    // Canvases of the widget sort inside their enclosing canvas's depth band.
    if (parentUI) {
        int order = 0;
        for (Platform::UINode* n = root->Parent(); n; n = n->Parent()) {
            if (auto* canvas = n->GetComponent<Platform::Canvas>()) {
                order = canvas->SortingOrder;
                break;
            }
        }
        std::vector<Platform::Canvas*> canvases;
        root->GetComponentsInChildren(canvases, true);
        // The remainder keeps the canvas's own offset: under a canvas at 2000, an order of 105
        // becomes 2000 + 5 = 2005.
        for (Platform::Canvas* canvas : canvases) canvas->SortingOrder = order + canvas->SortingOrder % 100;
        // Linked before the hooks run, so they can already reach OwnerWindow. Updates pass the
        // widget over until IsPrepare is set.
        parentUI->ListChild.push_back(this);
        parentUI->SetUpdateDirty();
    }
    ScriptGenerator();
    BindMemberProperty();
    RegisterEvent();
    OnCreate();
    OnRefresh();
    IsPrepare = true;
    root->SetActive(visible);
    return true;
}

bool UIWidget::CreateByPath(std::string_view location, UIBase* parentUI, Platform::UINode* parent, bool visible) {
    return CreateFromLayout(Platform::UILayout::Load(location), location, parentUI, parent, visible);
}

bool UIWidget::CreateFromLayout(Platform::UILayoutAsset layout, std::string_view location, UIBase* parentUI, Platform::UINode* parent,
                                bool visible) {
    if (!parent && parentUI) parent = parentUI->RootNode();
    if (!layout.Root || !parent) {
        Platform::Log::Error("UIWidget {0}: the layout '{1}' gives no root object.", m_ClassName, location);
        return false;
    }
    Platform::UINode* root = parent->Adopt(std::move(layout.Root));
    // Replaces whatever scale and position the layout's root carries; CreateByPrefab makes no such
    // reset.
    root->LocalScale = {1.0f, 1.0f};
    root->SetLocalPosition({0.0f, 0.0f});
    return Create(parentUI, root, visible);
}

bool UIWidget::CreateByPrefab(UIBase* parentUI, const Platform::UINode* prefab, Platform::UINode* parent, bool visible) {
    if (!parent && parentUI) parent = parentUI->RootNode();
    if (!prefab || !parent) {
        Platform::Log::Error("UIWidget {0}: no template or no parent to copy it under.", m_ClassName);
        return false;
    }
    return Create(parentUI, prefab->Instantiate(parent), visible);
}

void UIWidget::DestroyWidget() {
    // Needs m_Parent still set, or the ancestors' caches would not be voided; Destroy therefore
    // clears it afterwards.
    SetUpdateDirty();
    RemoveAllUIEvent();
    DestroyChildren();
    if (m_Root) m_Root->Destroy();
    m_Root = nullptr;
}

void UIWidget::Destroy() {
    // Without a parent nothing happens. Otherwise the widget deletes itself, so the caller must
    // not use the pointer again.
    if (!m_Parent) return;
    UIBase* parent = m_Parent;
    std::erase(parent->ListChild, this);
    std::erase(parent->m_ListUpdateChild, this);
    OnDestroy();
    DestroyWidget();
    m_Parent = nullptr;
    delete this;
}

// ---- UIWindow ----

void UIWindow::Init(std::string name, int layer, bool fullScreen, std::string assetName, bool fromResources, int hideTimeToClose) {
    m_WindowName = std::move(name);
    m_WindowLayer = layer;
    m_FullScreen = fullScreen;
    m_AssetName = std::move(assetName);
    m_FromResources = fromResources;
    m_HideTimeToClose = hideTimeToClose;
}

// Visibility is the layer of the panel's node, not its active state. Before Complete there is no
// canvas, so the window counts as hidden and is not updated.
bool UIWindow::Visible() const { return m_Canvas && m_Canvas->Node().Layer == UISystem::WINDOW_SHOW_LAYER; }

bool UIWindow::Interactable() const { return m_Raycaster && m_Raycaster->Enabled(); }

void UIWindow::Close() { UISystem::Instance().CloseUI(m_WindowName); }

void UIWindow::SetDepth(int depth) {
    if (!m_Canvas || m_Canvas->SortingOrder == depth) return;
    m_Canvas->SortingOrder = depth;
    int next = depth;
    for (Platform::Canvas* canvas : m_ChildCanvas) {
        if (canvas == m_Canvas) continue;
        // Nested canvases are renumbered in the order they were collected, replacing their own
        // values: a depth of 2000 gives 2005, 2010 and so on.
        next += 5;
        canvas->SortingOrder = next;
    }
    if (m_IsCreate) OnSortDepth(depth);
}

void UIWindow::SetVisible(bool visible) {
    const int layer = visible ? UISystem::WINDOW_SHOW_LAYER : UISystem::WINDOW_HIDE_LAYER;
    // A repeated call with the same state ends here, so OnSetVisible fires on real changes and
    // only once the window is created.
    if (!m_Canvas || m_Canvas->Node().Layer == layer) return;
    m_Canvas->Node().Layer = layer;
    for (Platform::Canvas* canvas : m_ChildCanvas) canvas->Node().Layer = layer;
    for (Platform::GraphicRaycaster* raycaster : m_ChildRaycaster) raycaster->SetEnabled(visible);
    if (m_IsCreate) OnSetVisible(visible);
}

void UIWindow::Complete(std::unique_ptr<Platform::UINode> panel, Platform::UINode* under) {
    m_IsLoadDone = true;
    // typeid on the object yields the derived window class, so the panel is named after that.
    panel->SetName(Platform::TypeShortName(typeid(*this)));
    m_Panel = under->Adopt(std::move(panel));
    m_Panel->SetLocalPosition({0.0f, 0.0f});
    m_Canvas = m_Panel->GetComponent<Platform::Canvas>();
    if (!m_Canvas) throw std::runtime_error("Not found Canvas in panel " + m_WindowName);
    m_Canvas->OverrideSorting = true;
    m_Canvas->SortingOrder = 0;
    m_Canvas->SortingLayer = 0;  // "Default"
    m_Raycaster = m_Panel->GetComponent<Platform::GraphicRaycaster>();
    m_ChildCanvas.clear();
    m_Panel->GetComponentsInChildren(m_ChildCanvas, true);
    m_ChildRaycaster.clear();
    m_Panel->GetComponentsInChildren(m_ChildRaycaster, true);
    // Set before the callback, so that it meets a prepared window.
    IsPrepare = true;
    RunPrepare();
}

void UIWindow::RunPrepare() {
    // Called through a copy: if the callback leads to DestroyWindow, the member is cleared while
    // the function is still running.
    auto prepare = m_PrepareCallback;
    if (prepare) prepare(this);
}

void UIWindow::DestroyWindow() {
    m_IsCreate = false;
    *m_Alive = false;
    RemoveAllUIEvent();
    // Unlike with widgets, the children go before the window's own OnDestroy, which still finds
    // the panel but no child widgets.
    DestroyChildren();
    m_PrepareCallback = nullptr;
    OnDestroy();
    if (m_Panel) m_Panel->Destroy();
    // With these pointers cleared, Visible and Interactable return false and Depth returns 0.
    m_Panel = nullptr;
    m_Canvas = nullptr;
    m_Raycaster = nullptr;
    m_ChildCanvas.clear();
    m_ChildRaycaster.clear();
}

}  // namespace GameLogic

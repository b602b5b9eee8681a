#pragma once
// The elements of the window-stack layer: UIBase (shared by windows and widgets: children with a
// cached update tree, event subscriptions, widget factories), UIWindow (a window that UISystem
// loads, sorts and shows) and UIWidget (a child element of a window or of another widget). This
// layer stands beside the form system and is used only where a UISystem is registered.
#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/framework/CodeModule.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/ReferencePool.h"
#include "platform/tasks/Task.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UINode.h"
#include "platform/ui/UIWidgets.h"

namespace GameLogic {

enum class UILayer : int32_t { Bottom = 0, UI = 1, Top = 2, Tips = 3, System = 4 };
enum class UIType { None = 0, Window = 1, Widget = 2 };

// A window class's layer, asset and hide time, carried in its module's class table.
class WindowAttribute : public Platform::ClassMarker {
public:
    WindowAttribute(int windowLayer, std::string location, bool fullScreen, int hideTimeToClose)
        : WindowLayer(windowLayer), Location(std::move(location)), FullScreen(fullScreen), HideTimeToClose(hideTimeToClose) {}
    WindowAttribute(UILayer windowLayer, std::string location, bool fullScreen, int hideTimeToClose)
        : WindowAttribute(static_cast<int>(windowLayer), std::move(location), fullScreen, hideTimeToClose) {}
    WindowAttribute(UILayer windowLayer, bool fromResources, bool fullScreen, int hideTimeToClose)
        : WindowLayer(static_cast<int>(windowLayer)), FullScreen(fullScreen), FromResources(fromResources), HideTimeToClose(hideTimeToClose) {}
    WindowAttribute(UILayer windowLayer, bool fromResources, std::string location, bool fullScreen, int hideTimeToClose)
        : WindowLayer(static_cast<int>(windowLayer)), Location(std::move(location)), FullScreen(fullScreen), FromResources(fromResources),
          HideTimeToClose(hideTimeToClose) {}

    int WindowLayer = 0;
    std::string Location;
    bool FullScreen = false;
    bool FromResources = false;
    int HideTimeToClose = 0;
};

// The event subscriptions of one element, taken from the reference pool on its first AddUIEvent.
class UIEventSet : public Platform::IReference {
public:
    void Clear() override;
    template <class... P, class F>
    void Add(int eventId, F&& handler) {
        Platform::EventKey key = Platform::EventKey::Tagged(this, ++m_Next);
        if (Platform::EventBus::Instance().SubscribeWith<P...>(eventId, key, std::forward<F>(handler))) m_Keys.emplace_back(eventId, key);
    }
    size_t Count() const { return m_Keys.size(); }

private:
    std::vector<std::pair<int, Platform::EventKey>> m_Keys;
    uint64_t m_Next = 0;
};

class UIWidget;
class UIWindow;

class UIBase {
public:
    UIBase() = default;
    virtual ~UIBase();
    UIBase(const UIBase&) = delete;
    UIBase& operator=(const UIBase&) = delete;

    UIBase* Parent() const { return m_Parent; }
    const std::vector<std::any>& UserDatas() const { return m_UserDatas; }

    // The element's root node (a window's panel, a widget's own root).
    virtual Platform::UINode* RootNode() const = 0;
    virtual UIType Type() const { return UIType::None; }

    bool IsPrepare = false;
    std::vector<UIWidget*> ListChild;  // owned: destroyed with the element
    bool HasOverrideUpdate = true;

    // Hooks, in the order a new element runs them.
    virtual void ScriptGenerator() {}
    virtual void BindMemberProperty() {}
    virtual void RegisterEvent() {}
    virtual void OnCreate() {}
    virtual void OnRefresh() {}
    // An element that does not override this reports that it needs no updates.
    virtual void OnUpdate() { HasOverrideUpdate = false; }
    virtual void OnDestroy() {}
    virtual void OnSortDepth(int) {}
    virtual void OnSetVisible(bool) {}

    // A child node by slash path, from the element's root or from `from`.
    Platform::UINode* FindChild(std::string_view path) const;
    static Platform::UINode* FindChild(Platform::UINode* from, std::string_view path);
    template <class T>
    T* FindChildComponent(std::string_view path) const {
        Platform::UINode* node = FindChild(path);
        return node ? node->GetComponent<T>() : nullptr;
    }

    // A subscription held until the element is destroyed (or RemoveAllUIEvent).
    template <class... P, class F>
    void AddUIEvent(int eventId, F&& handler) {
        if (!m_EventSet) m_EventSet = Platform::ReferencePool::Acquire<UIEventSet>();
        m_EventSet->Add<P...>(eventId, std::forward<F>(handler));
    }
    void RemoveAllUIEvent();
    bool HasUIEvents() const { return m_EventSet != nullptr; }

    // Marks the update lists of this element and of every ancestor out of date.
    void SetUpdateDirty();

    // Widget factories: the widget, or null (logged) on a missing root or path.
    template <class T>
    T* CreateWidget(Platform::UINode* root, bool visible = true);
    template <class T>
    T* CreateWidget(std::string_view path, bool visible = true) {
        return CreateWidget<T>(FindChild(path), visible);
    }
    template <class T>
    T* CreateWidget(Platform::UINode* parent, std::string_view path, bool visible = true) {
        return CreateWidget<T>(FindChild(parent, path), visible);
    }
    template <class T>
    T* CreateWidgetByPath(Platform::UINode* parent, std::string_view location, bool visible = true);
    // The same, the layout read on a later frame; null when the element is gone by then.
    template <class T>
    Platform::Task<T*> CreateWidgetByPathAsync(Platform::UINode* parent, std::string location, bool visible = true);
    template <class T>
    T* CreateWidgetByPrefab(const Platform::UINode* prefab, Platform::UINode* parent = nullptr, bool visible = true);
    template <class T>
    T* CreateWidgetByType(Platform::UINode* parent, bool visible = true) {
        return CreateWidgetByPath<T>(parent, Platform::TypeShortName(typeid(T)), visible);
    }
    template <class T>
    Platform::Task<T*> CreateWidgetByTypeAsync(Platform::UINode* parent, bool visible = true) {
        return CreateWidgetByPathAsync<T>(parent, Platform::TypeShortName(typeid(T)), visible);
    }
    // Makes `list` hold `number` widgets: missing ones made (from the template, else by type),
    // surplus ones removed.
    template <class T>
    void AdjustIconNum(std::vector<T*>& list, int number, Platform::UINode* parent, const Platform::UINode* prefab = nullptr,
                       std::string_view assetPath = {});

    // Starts a routine (not awaited) that fills `list` to `target` widgets: each index reuses its
    // widget or makes one (from the template, else from the layout at assetPath, read
    // asynchronously), runs `update` with it and its index, and waits a frame after every
    // maxNumPerFrame widgets; surplus widgets are removed at the end. The list must live as long as
    // the element; the routine stops when the element is destroyed.
    template <class T>
    void AsyncAdjustIconNum(std::vector<T*>& list, int target, Platform::UINode* parent, const Platform::UINode* prefab = nullptr,
                            std::string assetPath = {}, int maxNumPerFrame = 5, std::function<void(T*, int)> update = nullptr);

    // One update of the element and its children; whether it needs updates at all.
    bool InternalUpdate();

protected:
    friend class UIWidget;
    friend class UISystem;
    // Destroys every child widget (their hooks first).
    void DestroyChildren();
    void RemoveSurplus(std::vector<UIWidget*>& list, size_t keep);
    virtual bool CanUpdate() const { return IsPrepare; }

    UIBase* m_Parent = nullptr;
    std::vector<std::any> m_UserDatas;
    std::vector<UIWidget*> m_ListUpdateChild;
    bool m_UpdateListValid = false;
    UIEventSet* m_EventSet = nullptr;
    // Cleared on destruction: routines of the element (asynchronous widgets) stop on it.
    std::shared_ptr<bool> m_ElementAlive = std::make_shared<bool>(true);
};

class UIWidget : public UIBase {
public:
    UIType Type() const override { return UIType::Widget; }
    Platform::UINode* RootNode() const override { return m_Root; }
    const std::string& Name() const { return m_Name; }
    // The nearest ancestor that is a window, or null.
    UIWindow* OwnerWindow() const;
    bool Visible() const { return m_Root && m_Root->ActiveSelf(); }

    // Takes `root` as the widget's root under parentUI; false (logged) for a missing root.
    bool Create(UIBase* parentUI, Platform::UINode* root, bool visible = true);
    // Builds the root from a layout asset under `parent` (the parent element's root when null).
    bool CreateByPath(std::string_view location, UIBase* parentUI, Platform::UINode* parent = nullptr, bool visible = true);
    // Takes a built layout as the root under `parent` (the parent element's root when null).
    bool CreateFromLayout(Platform::UILayoutAsset layout, std::string_view location, UIBase* parentUI, Platform::UINode* parent,
                          bool visible);
    // Copies a template node under `parent` (the parent element's root when null).
    bool CreateByPrefab(UIBase* parentUI, const Platform::UINode* prefab, Platform::UINode* parent = nullptr, bool visible = true);
    // Removes the widget from its parent and destroys it (only a widget with a parent).
    void Destroy();

protected:
    friend class UIBase;
    // Destroys this widget's subtree and root (the caller unlinks and deletes it).
    void DestroyWidget();
    std::string m_ClassName;

private:
    Platform::UINode* m_Root = nullptr;
    std::string m_Name;
};

class UIWindow : public UIBase {
public:
    UIType Type() const override { return UIType::Window; }
    Platform::UINode* RootNode() const override { return m_Panel; }

    // The values a show takes from the class's WindowAttribute (no code of the game calls it).
    void Init(std::string name, int layer, bool fullScreen, std::string assetName, bool fromResources, int hideTimeToClose);

    const std::string& WindowName() const { return m_WindowName; }
    int WindowLayer() const { return m_WindowLayer; }
    const std::string& AssetName() const { return m_AssetName; }
    virtual bool FullScreen() const { return m_FullScreen; }
    bool FromResources() const { return m_FromResources; }
    int HideTimeToClose() const { return m_HideTimeToClose; }
    int HideTimerId() const { return m_HideTimerId; }
    bool IsLoadDone() const { return m_IsLoadDone; }
    bool IsCreated() const { return m_IsCreate; }
    bool IsHidden() const { return m_Hidden; }

    const std::any* UserData() const { return m_UserDatas.empty() ? nullptr : &m_UserDatas.front(); }
    int Depth() const { return m_Canvas ? m_Canvas->SortingOrder : 0; }
    bool Visible() const;
    bool Interactable() const;
    Platform::Canvas* CanvasOf() const { return m_Canvas; }
    const std::vector<Platform::Canvas*>& ChildCanvases() const { return m_ChildCanvas; }

    // Asks UISystem to close the window's own class.
    virtual void Close();

protected:
    bool CanUpdate() const override { return IsPrepare && Visible(); }

private:
    friend class UISystem;
    void SetDepth(int depth);
    void SetVisible(bool visible);
    // Takes the instantiated panel: canvases, raycasters, the prepare step. Throws when the panel
    // has no canvas.
    void Complete(std::unique_ptr<Platform::UINode> panel, Platform::UINode* under);
    void RunPrepare();
    void DestroyWindow();

    std::function<void(UIWindow*)> m_PrepareCallback;
    bool m_IsCreate = false;
    Platform::UINode* m_Panel = nullptr;
    Platform::Canvas* m_Canvas = nullptr;
    std::vector<Platform::Canvas*> m_ChildCanvas;
    Platform::GraphicRaycaster* m_Raycaster = nullptr;
    std::vector<Platform::GraphicRaycaster*> m_ChildRaycaster;
    std::string m_WindowName;
    int m_WindowLayer = static_cast<int>(UILayer::UI);
    std::string m_AssetName;
    bool m_FullScreen = false;
    bool m_FromResources = false;
    int m_HideTimeToClose = 10;
    int m_HideTimerId = 0;
    bool m_IsLoadDone = false;
    bool m_Hidden = false;  // by HideUI, until the next show
    // Cleared when the window is destroyed, so that a load still under way leaves it alone.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// ---- widget factories ----

template <class T>
T* UIBase::CreateWidget(Platform::UINode* root, bool visible) {
    auto widget = std::make_unique<T>();
    widget->m_ClassName = Platform::TypeShortName(typeid(T));
    if (!widget->Create(this, root, visible)) return nullptr;
    return widget.release();
}

template <class T>
T* UIBase::CreateWidgetByPath(Platform::UINode* parent, std::string_view location, bool visible) {
    auto widget = std::make_unique<T>();
    widget->m_ClassName = Platform::TypeShortName(typeid(T));
    if (!widget->CreateByPath(location, this, parent, visible)) return nullptr;
    return widget.release();
}

template <class T>
T* UIBase::CreateWidgetByPrefab(const Platform::UINode* prefab, Platform::UINode* parent, bool visible) {
    auto widget = std::make_unique<T>();
    widget->m_ClassName = Platform::TypeShortName(typeid(T));
    if (!widget->CreateByPrefab(this, prefab, parent, visible)) return nullptr;
    return widget.release();
}

template <class T>
Platform::Task<T*> UIBase::CreateWidgetByPathAsync(Platform::UINode* parent, std::string location, bool visible) {
    std::shared_ptr<bool> alive = m_ElementAlive;
    Platform::JsonAssetPtr json = co_await Platform::Assets::LoadJsonAsync(location);
    if (!*alive) co_return nullptr;
    Platform::UILayoutAsset layout;
    if (json) {
        layout = Platform::UILayout::Build(json->Root, location);
        Platform::Assets::Unload(location);
    }
    auto widget = std::make_unique<T>();
    widget->m_ClassName = Platform::TypeShortName(typeid(T));
    if (!widget->CreateFromLayout(std::move(layout), location, this, parent, visible)) co_return nullptr;
    co_return widget.release();
}

template <class T>
void UIBase::AsyncAdjustIconNum(std::vector<T*>& list, int target, Platform::UINode* parent, const Platform::UINode* prefab,
                                std::string assetPath, int maxNumPerFrame, std::function<void(T*, int)> update) {
    auto run = [](UIBase* self, std::shared_ptr<bool> alive, std::vector<T*>* list, int target, Platform::UINode* parent,
                  const Platform::UINode* prefab, std::string assetPath, int perFrame,
                  std::function<void(T*, int)> update) -> Platform::Task<> {
        if (assetPath.empty()) assetPath = Platform::TypeShortName(typeid(T));
        perFrame = std::max(1, perFrame);
        for (int i = 0; i < target; ++i) {
            T* widget = nullptr;
            if (static_cast<size_t>(i) < list->size()) {
                widget = (*list)[static_cast<size_t>(i)];
            } else {
                widget = prefab ? self->CreateWidgetByPrefab<T>(prefab, parent) : co_await self->CreateWidgetByPathAsync<T>(parent, assetPath);
                if (!*alive || !widget) co_return;
                list->push_back(widget);
            }
            if (update) update(widget, i);
            if ((i + 1) % perFrame == 0) {
                co_await Platform::NextFrame();
                if (!*alive) co_return;
            }
        }
        if (list->size() > static_cast<size_t>(std::max(0, target))) {
            std::vector<UIWidget*> base(list->begin(), list->end());
            self->RemoveSurplus(base, static_cast<size_t>(std::max(0, target)));
            list->resize(static_cast<size_t>(std::max(0, target)));
        }
    };
    Platform::Forget(run(this, m_ElementAlive, &list, target, parent, prefab, std::move(assetPath), maxNumPerFrame, std::move(update)),
                     "UIBase.AsyncAdjustIconNum");
}

template <class T>
void UIBase::AdjustIconNum(std::vector<T*>& list, int number, Platform::UINode* parent, const Platform::UINode* prefab,
                           std::string_view assetPath) {
    const size_t want = static_cast<size_t>(std::max(0, number));
    while (list.size() < want) {
        T* made = prefab ? CreateWidgetByPrefab<T>(prefab, parent)
                         : CreateWidgetByPath<T>(parent, assetPath.empty() ? Platform::TypeShortName(typeid(T)) : std::string(assetPath));
        if (!made) return;
        list.push_back(made);
    }
    if (list.size() > want) {
        std::vector<UIWidget*> base(list.begin(), list.end());
        RemoveSurplus(base, want);
        list.resize(want);
    }
}

}  // namespace GameLogic

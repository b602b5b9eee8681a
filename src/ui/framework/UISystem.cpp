/*
 * Owns the stack of windows and carries each from show to deletion: it is created through the
 * class registry, pushed by layer, loaded, and then prepared, which sorts depths and visibility.
 * m_Stack holds raw owning pointers, so a window is taken out of it before DestroyWindow deletes
 * it. Loads and hide timers can outlast the call that started them, so after a wait they read
 * shared flags before they touch the system or a window.
 */
#include "src/ui/framework/UISystem.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/AppConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/scene/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRoot.h"
#include "src/runtime/ClassRegistry.h"
#include "src/ui/framework/ErrorLogUI.h"
#include "src/ui/framework/UIController.h"

namespace GameLogic {

namespace {

// Development means built without NDEBUG, the same macro that turns off assert.
bool IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

}  // namespace

UISystem::UISystem() { m_Stack.reserve(128); }

// The flag is cleared first, so a load or hide delay that wakes later returns instead of using the
// destroyed system. Destroy may have run already from OnShutdown; a repeat finds no logger and an
// empty stack.
UISystem::~UISystem() {
    *m_Alive = false;
    Destroy();
}

bool UISystem::OnInit() {
    BaseLogicSys<UISystem>::OnInit();
    Platform::Log::Info("OnInit UISystem");
    m_UICanvasTransform = Platform::UIRoot::Instance().Root().Find("UICanvas");
    m_UICanvas = m_UICanvasTransform ? m_UICanvasTransform->GetComponent<Platform::Canvas>() : nullptr;
    if (!m_UICanvas) {
        Platform::Log::Error("UISystem: there is no \"UIRoot/UICanvas\" with a canvas; the window stack does not start.");
        // With this null, Load parents windows to the UI root instead.
        m_UICanvasTransform = nullptr;
        return false;
    }
    Platform::GameObject* camera = Platform::Scene::Instance().Find("UIRoot/UICamera");
    m_UICamera = camera ? camera->GetComponent<Platform::Camera>() : nullptr;
    if (!m_UICamera) {
        Platform::Log::Error("UISystem: there is no \"UIRoot/UICamera\" with a camera; the window stack does not start.");
        m_UICanvasTransform = nullptr;
        m_UICanvas = nullptr;
        return false;
    }
    m_UICanvasTransform->Layer = Platform::UILayer;  // the layer named "UI"

    const std::string window = Platform::AppConfig::Instance().GetString(ErrorWindowSetting, "AlwaysOpen");
    if (window == "AlwaysOpen") {
        m_EnableErrorLog = true;
    } else if (window == "OnlyOpenWhenDevelopment") {
        m_EnableErrorLog = IsDevelopmentBuild();
    } else if (window == "OnlyOpenInEditor") {
        m_EnableErrorLog = false;  // this build has no editor
    } else {
        // The comparisons are exact, so "alwaysopen" also lands here and keeps the error window
        // closed.
        if (window != "AlwaysClose")
            Platform::Log::Warning("UISystem: {0} = '{1}' is not a window setting; the error window stays closed.", ErrorWindowSetting, window);
        m_EnableErrorLog = false;
    }
    if (m_EnableErrorLog) m_ErrorLogger = std::make_unique<ErrorLogger>(*this);
    UIController::RegisterAllController();
    return true;
}

void UISystem::Destroy() {
    m_ErrorLogger.reset();
    CloseAll();
}

// ---- showing ----

UIWindow* UISystem::ShowUI(const std::string& fullName, std::vector<std::any> userDatas) {
    return Show(fullName, std::move(userDatas), false);
}

UIWindow* UISystem::ShowUIAsync(const std::string& fullName, std::vector<std::any> userDatas) {
    return Show(fullName, std::move(userDatas), true);
}

UIWindow* UISystem::Show(const std::string& fullName, std::vector<std::any> userDatas, bool async) {
    if (UIWindow* window = Find(fullName)) {
        // Push throws on a name already in the stack, so the window is taken out first; pushing it
        // again makes it the top of its layer.
        Pop(window);
        Push(window);
        window->m_UserDatas = std::move(userDatas);
        window->m_PrepareCallback = [this](UIWindow* w) { Prepare(w); };
        window->m_Hidden = false;
        // Without this, a timer from an earlier HideUI would close the window that was just shown
        // again.
        CancelHideTimer(window);
        // A window still loading only receives the new data; no second load is started for it.
        if (window->IsPrepare) window->RunPrepare();
        return window;
    }
    std::unique_ptr<UIWindow> made = CreateInstance(fullName);
    UIWindow* window = made.get();
    // The unique_ptr keeps ownership until Push has succeeded, so a throw there frees the window;
    // after release the stack owns it.
    Push(window);
    made.release();
    window->m_UserDatas = std::move(userDatas);
    window->m_PrepareCallback = [this](UIWindow* w) { Prepare(w); };
    // The window is already in the stack because LoadFailed removes it from there. The search
    // below only compares the pointer, as the window may have been deleted by then.
    Platform::Forget(Load(window, async), "UISystem.ShowUI");
    // A load that failed at once has removed the window already.
    return std::find(m_Stack.begin(), m_Stack.end(), window) != m_Stack.end() ? window : nullptr;
}

std::unique_ptr<UIWindow> UISystem::CreateInstance(const std::string& fullName) {
    const Platform::ClassInfo* info = ClassRegistry::Instance().Find(fullName);
    std::unique_ptr<UIWindow> window = info ? info->New<UIWindow>() : nullptr;
    // An unknown name and a class that yields no UIWindow both end here, before the stack is
    // touched.
    if (!window) throw std::runtime_error("Window " + fullName + " create instance failed.");
    const std::string shortName = info->Name;
    if (const WindowAttribute* attribute = info->FindMarker<WindowAttribute>()) {
        window->Init(fullName, attribute->WindowLayer, attribute->FullScreen, attribute->Location.empty() ? shortName : attribute->Location,
                     attribute->FromResources, attribute->HideTimeToClose);
    } else {
        // A class without the attribute goes to the UI layer, uses its short name as the asset,
        // and closes 10 seconds after being hidden.
        window->Init(fullName, static_cast<int>(UILayer::UI), window->FullScreen(), shortName, false, 10);
    }
    return window;
}

void UISystem::Push(UIWindow* window) {
    if (HasWindow(window->WindowName())) throw std::runtime_error("Window " + window->WindowName() + " is exist.");
    // After the last window of the same layer, else after the last of a lower layer, else at the bottom.
    size_t at = 0;
    // With layers 0, 0, 2 from the bottom, a new 0 matches index 1 and goes in at 2, above its
    // equals. A new 1 has no equal, so the second loop finds the last lower layer, also at index
    // 1, and it goes in at 2 as well.
    for (size_t i = m_Stack.size(); i-- > 0;) {
        if (m_Stack[i]->WindowLayer() == window->WindowLayer()) {
            at = i + 1;
            break;
        }
    }
    // 0 can stand for "no match" because a match gives at least 1; if it is still 0 after the
    // second loop, the window goes to the bottom.
    if (at == 0) {
        for (size_t i = m_Stack.size(); i-- > 0;) {
            if (m_Stack[i]->WindowLayer() < window->WindowLayer()) {
                at = i + 1;
                break;
            }
        }
    }
    m_Stack.insert(m_Stack.begin() + static_cast<std::ptrdiff_t>(at), window);
}

void UISystem::Pop(UIWindow* window) { std::erase(m_Stack, window); }

Platform::Task<> UISystem::Load(UIWindow* window, bool async) {
    // Flags and strings are copied before the wait, since the window may be deleted during it.
    std::shared_ptr<bool> windowAlive = window->m_Alive;
    std::shared_ptr<bool> systemAlive = m_Alive;
    const std::string name = window->WindowName();
    const std::string asset = window->AssetName();
    nlohmann::json layout;
    bool found = false;
    // A window marked FromResources takes this direct path even when shown through ShowUIAsync.
    if (window->FromResources() || !async) {
        if (Platform::JsonAssetPtr json = Platform::Assets::LoadJson(asset)) {
            // The layout is copied out, so the asset can be unloaded before the build.
            layout = json->Root;
            found = true;
            Platform::Assets::Unload(asset);
        }
    } else {
        Platform::JsonAssetPtr json = co_await Platform::Assets::LoadJsonAsync(asset);
        if (!*systemAlive || !*windowAlive) co_return;
        if (json) {
            layout = json->Root;
            found = true;
            Platform::Assets::Unload(asset);
        }
    }
    Platform::UILayoutAsset built;
    if (found) built = Platform::UILayout::Build(layout, asset);
    // A missing asset leaves `built` empty, so it fails in the same way as a layout that builds
    // nothing.
    if (!built.Root) {
        LoadFailed(window, "the layout '" + asset + "' gives no object");
        co_return;
    }
    try {
        window->Complete(std::move(built.Root), m_UICanvasTransform ? m_UICanvasTransform : &Platform::UIRoot::Instance().Root());
    } catch (const std::exception& e) {
        // The failed window leaves the stack, so the next show loads it afresh; the error goes on to
        // where the frame loop catches it.
        LoadFailed(window, e.what());
        throw;
    }
}

void UISystem::LoadFailed(UIWindow* window, const std::string& error) {
    Platform::Log::Error("UISystem: the window {0} did not load: {1}", window->WindowName(), error);
    // A window no longer in the stack has been removed elsewhere and must not be deleted a second
    // time.
    if (std::find(m_Stack.begin(), m_Stack.end(), window) == m_Stack.end()) return;
    Pop(window);
    DestroyWindow(window);
    SortWindowVisible();
}

void UISystem::Prepare(UIWindow* window) {
    SortWindowDepth(window->WindowLayer());
    if (!window->m_IsCreate) {
        // Set before the creation hooks, so a Prepare reached again from inside one of them does
        // not create the window twice. OnRefresh runs on every prepare, the hooks above it on the
        // first alone.
        window->m_IsCreate = true;
        window->ScriptGenerator();
        window->BindMemberProperty();
        window->RegisterEvent();
        window->OnCreate();
    }
    window->OnRefresh();
    SortWindowVisible();
}

void UISystem::SortWindowDepth(int layer) {
    // Layer 2 starts at 4000 and its windows get 4000, 4100, 4200 and so on. Twenty windows fit
    // before the depths reach the base of the next layer.
    int depth = layer * LAYER_DEEP;
    for (UIWindow* window : m_Stack) {
        if (window->WindowLayer() != layer) continue;
        window->SetDepth(depth);
        depth += WINDOW_DEEP;
    }
}

void UISystem::SortWindowVisible() {
    bool covered = false;
    for (size_t i = m_Stack.size(); i-- > 0;) {
        UIWindow* window = m_Stack[i];
        // A window hidden on purpose stays hidden, and covers nothing, until it is shown again.
        if (window->m_Hidden) {
            window->SetVisible(false);
            continue;
        }
        window->SetVisible(!covered);
        // The covering window itself stays visible and those below it are hidden. One that is not
        // yet prepared covers nothing, so the windows beneath stay on screen while it loads.
        if (!covered && window->IsPrepare && window->FullScreen()) covered = true;
    }
}

// ---- closing and hiding ----

void UISystem::CloseUI(const std::string& fullName) {
    UIWindow* window = Find(fullName);
    if (!window) return;
    // Read before the window is deleted; the depth sort below still needs it.
    const int layer = window->WindowLayer();
    Pop(window);
    DestroyWindow(window);
    SortWindowDepth(layer);
    SortWindowVisible();
}

void UISystem::HideUI(const std::string& fullName) {
    UIWindow* window = Find(fullName);
    if (!window) return;
    // A time of 0 or less means the window is not kept hidden but closed at once.
    if (window->HideTimeToClose() <= 0) {
        CloseUI(fullName);
        return;
    }
    window->m_Hidden = true;
    window->SetVisible(false);
    // Hiding a window again restarts its countdown instead of leaving two timers running.
    CancelHideTimer(window);
    // Ids start at 1, because 0 in m_HideTimerId means no timer.
    const int id = ++m_NextTimerId;
    auto cancelled = std::make_shared<bool>(false);
    m_HideTimers[id] = cancelled;
    window->m_HideTimerId = id;
    // The lambda captures nothing: coroutine parameters are copied into the coroutine's frame,
    // while captures would be lost with the lambda object when HideUI returns.
    auto close = [](UISystem* self, std::shared_ptr<bool> alive, std::shared_ptr<bool> cancelled, int id, std::string name,
                    int ms) -> Platform::Task<> {
        co_await Platform::Delay(ms);
        // The alive flag is read before `self` is touched, as the system may be gone after the
        // delay.
        if (!*alive || *cancelled) co_return;
        self->m_HideTimers.erase(id);
        self->CloseUI(name);
    };
    // The time is in seconds and the delay in milliseconds, so 10 becomes 10000.
    Platform::Forget(close(this, m_Alive, cancelled, id, fullName, window->HideTimeToClose() * 1000), "UISystem.HideUI");
}

void UISystem::CancelHideTimer(UIWindow* window) {
    if (window->m_HideTimerId == 0) return;
    auto found = m_HideTimers.find(window->m_HideTimerId);
    if (found != m_HideTimers.end()) {
        *found->second = true;
        m_HideTimers.erase(found);
    }
    window->m_HideTimerId = 0;
}

void UISystem::DestroyWindow(UIWindow* window) {
    // Cancelled while the window still exists, since the timer id is stored in it.
    CancelHideTimer(window);
    window->DestroyWindow();
    delete window;
}

void UISystem::CloseAll() {
    std::vector<UIWindow*> all;
    // The stack is emptied before any teardown, so window code that runs during it finds none of
    // the windows being deleted.
    all.swap(m_Stack);
    for (UIWindow* window : all) DestroyWindow(window);
}

void UISystem::CloseAllWithOut(const UIWindow* keep) {
    for (size_t i = m_Stack.size(); i-- > 0;) {
        // Tearing a window down can close others and shrink the stack, so the index is checked
        // again. If five windows drop to two after the first step, indexes 3 and 2 are skipped and
        // the walk goes on at 1.
        if (i >= m_Stack.size() || m_Stack[i] == keep) continue;
        UIWindow* window = m_Stack[i];
        m_Stack.erase(m_Stack.begin() + static_cast<std::ptrdiff_t>(i));
        DestroyWindow(window);
    }
}

// The same downward walk as CloseAllWithOut, but the window to keep is matched by name, so a name
// that is not in the stack closes them all.
void UISystem::CloseAllWithOutName(const std::string& fullName) {
    for (size_t i = m_Stack.size(); i-- > 0;) {
        if (i >= m_Stack.size() || m_Stack[i]->WindowName() == fullName) continue;
        UIWindow* window = m_Stack[i];
        m_Stack.erase(m_Stack.begin() + static_cast<std::ptrdiff_t>(i));
        DestroyWindow(window);
    }
}

// ---- queries and the update ----

UIWindow* UISystem::Find(const std::string& fullName) const {
    for (UIWindow* window : m_Stack) {
        if (window->WindowName() == fullName) return window;
    }
    return nullptr;
}

bool UISystem::HasWindow(const std::string& fullName) const { return Find(fullName) != nullptr; }

// Top by stack order alone: the window may be hidden or still loading.
UIWindow* UISystem::GetTopWindow() const { return m_Stack.empty() ? nullptr : m_Stack.back(); }

UIWindow* UISystem::GetTopWindow(int layer) const {
    for (size_t i = m_Stack.size(); i-- > 0;) {
        if (m_Stack[i]->WindowLayer() == layer) return m_Stack[i];
    }
    return nullptr;
}

bool UISystem::IsAnyLoading() const {
    return std::any_of(m_Stack.begin(), m_Stack.end(), [](const UIWindow* w) { return !w->IsLoadDone(); });
}

void UISystem::OnUpdate() {
    const size_t count = m_Stack.size();
    for (size_t i = 0; i < m_Stack.size(); ++i) {
        m_Stack[i]->InternalUpdate();
        // A changed count means an update opened or closed a window and the indexes have shifted,
        // so the pass ends and the remaining windows wait for the next call.
        if (m_Stack.size() != count) break;
    }
}

}  // namespace GameLogic

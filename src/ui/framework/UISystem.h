#pragma once
// The window stack: a logic system that keeps its windows ordered by layer (and within a layer by
// the time of the last show), loads their layouts under "UIRoot/UICanvas", gives their canvases
// depths, and shows windows from the top down until a prepared full-screen one, hiding the rest by
// moving their canvases off the UI's layer. The game's start does not register it; whoever does
// provides the "UICanvas" node under the UI root and the "UIRoot/UICamera" scene object.
// Main thread only.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/tasks/Task.h"
#include "platform/ui/UILayers.h"
#include "src/base/BaseLogicSys.h"
#include "src/ui/framework/UIWindow.h"

namespace Platform {
class Camera;
}

namespace GameLogic {

class ErrorLogger;

class UISystem : public BaseLogicSys<UISystem> {
public:
    static constexpr int LAYER_DEEP = 2000;
    static constexpr int WINDOW_DEEP = 100;
    static constexpr int WINDOW_HIDE_LAYER = Platform::HiddenUILayer;
    static constexpr int WINDOW_SHOW_LAYER = Platform::UILayer;
    // When the error window opens: "AlwaysOpen" (default), "OnlyOpenWhenDevelopment",
    // "OnlyOpenInEditor" or "AlwaysClose".
    static constexpr const char* ErrorWindowSetting = "Debugger.ActiveWindow";

    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // Finds the canvas and camera, decides the error capture, registers the controllers. False
    // (logged) when the canvas or camera is missing.
    bool OnInit() override;
    void OnUpdate() override;
    void OnShutdown() override { Destroy(); }
    // Disposes the error capture and closes every window.
    void Destroy();

    // Shows a window of the class of that full name (registered in the class registry), or of T.
    // A failed show (no such window class, a layout without a canvas) throws; its window is removed.
    UIWindow* ShowUI(const std::string& fullName, std::vector<std::any> userDatas = {});
    UIWindow* ShowUIAsync(const std::string& fullName, std::vector<std::any> userDatas = {});
    template <class T>
    T* ShowUI(std::vector<std::any> userDatas = {}) {
        return dynamic_cast<T*>(ShowUI(Platform::TypeFullName(typeid(T)), std::move(userDatas)));
    }
    template <class T>
    T* ShowUIAsync(std::vector<std::any> userDatas = {}) {
        return dynamic_cast<T*>(ShowUIAsync(Platform::TypeFullName(typeid(T)), std::move(userDatas)));
    }
    void CloseUI(const std::string& fullName);
    template <class T>
    void CloseUI() {
        CloseUI(Platform::TypeFullName(typeid(T)));
    }
    void HideUI(const std::string& fullName);
    template <class T>
    void HideUI() {
        HideUI(Platform::TypeFullName(typeid(T)));
    }
    void CloseAll();
    void CloseAllWithOut(const UIWindow* keep);
    template <class T>
    void CloseAllWithOut() {
        CloseAllWithOutName(Platform::TypeFullName(typeid(T)));
    }
    bool HasWindow(const std::string& fullName) const;
    template <class T>
    bool HasWindow() const {
        return HasWindow(Platform::TypeFullName(typeid(T)));
    }
    UIWindow* GetTopWindow() const;
    UIWindow* GetTopWindow(int layer) const;
    UIWindow* GetTopWindow(UILayer layer) const { return GetTopWindow(static_cast<int>(layer)); }
    bool IsAnyLoading() const;

    const std::vector<UIWindow*>& Stack() const { return m_Stack; }
    bool EnableErrorLog() const { return m_EnableErrorLog; }
    Platform::UINode* UICanvasTransform() const { return m_UICanvasTransform; }

private:
    UIWindow* Show(const std::string& fullName, std::vector<std::any> userDatas, bool async);
    std::unique_ptr<UIWindow> CreateInstance(const std::string& fullName);
    void Push(UIWindow* window);
    void Pop(UIWindow* window);
    Platform::Task<> Load(UIWindow* window, bool async);
    void LoadFailed(UIWindow* window, const std::string& error);
    void Prepare(UIWindow* window);
    void SortWindowDepth(int layer);
    void SortWindowVisible();
    void DestroyWindow(UIWindow* window);
    void CancelHideTimer(UIWindow* window);
    void CloseAllWithOutName(const std::string& fullName);
    UIWindow* Find(const std::string& fullName) const;

    bool m_EnableErrorLog = true;
    std::vector<UIWindow*> m_Stack;  // owned; bottom first
    Platform::UINode* m_UICanvasTransform = nullptr;
    Platform::Canvas* m_UICanvas = nullptr;
    Platform::Camera* m_UICamera = nullptr;
    std::unique_ptr<ErrorLogger> m_ErrorLogger;
    // Hide timers by id: the token a pending close reads before it closes.
    std::map<int, std::shared_ptr<bool>> m_HideTimers;
    int m_NextTimerId = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace GameLogic

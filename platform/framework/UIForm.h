#pragma once
// The form logic every screen derives from, and the handle the form manager keeps for an instance.
// The manager (UIFormManager.h) calls the hooks in its fixed order; a derived form calls the base
// hook first. Ownership: the manager owns the form's node tree and its logic; a closed form waits
// in the manager's pool and is reopened without a new OnInit, so per-opening state belongs in
// OnOpen/OnClose. Main thread only.
#include <any>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ui/UINode.h"

namespace Platform {

class UIGroup;
class UIFormLogic;

// A missing node that a form binds: names the form and the node.
struct UIBindError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What the manager knows of one form instance.
struct UIFormHandle {
    int SerialId = 0;
    std::string UIFormAssetName;
    UIGroup* Group = nullptr;
    int DepthInUIGroup = 0;
    bool PauseCoveredUIForm = false;
    UINode* Root = nullptr;  // the instance's node tree
    UIFormLogic* Logic = nullptr;
};

class UIFormLogic {
public:
    virtual ~UIFormLogic() = default;

    // Hooks, in slot order.
    virtual void OnInit(const std::any& userData);
    virtual void OnRecycle() {}
    virtual void ScriptGenerator() {}
    virtual void RegisterEvent() {}
    virtual void OnCreate() {}
    virtual void OnOpen(const std::any& userData);
    virtual void OnClose(bool isShutdown, const std::any& userData);
    virtual void OnPause();
    virtual void OnResume();
    virtual void OnCover() {}
    virtual void OnReveal() {}
    virtual void OnRefocus(const std::any&) {}
    virtual void OnUpdate(float, float) {}
    virtual void OnDepthChanged(int, int) {}
    virtual void InternalSetVisible(bool visible);
    // Closes this form through the manager.
    virtual void Close();

    bool Available() const { return m_Available; }
    bool Visible() const { return m_Visible; }
    void SetVisible(bool visible);
    const UIFormHandle& UIForm() const { return *m_Handle; }
    const std::string& Name() const { return m_Handle->UIFormAssetName; }
    UINode& CachedTransform() const { return *m_Handle->Root; }
    int OriginalLayer() const { return m_OriginalLayer; }

    // The node of that path below the form (or, for a plain name, the first node of that name
    // anywhere in the form); throws UIBindError naming the form and the node when there is none.
    UINode& BindNode(std::string_view nameOrPath) const;
    // The component T on that node; UIBindError when the node or the component is missing.
    template <class T>
    T& Bind(std::string_view nameOrPath) const {
        UINode& node = BindNode(nameOrPath);
        if (T* c = node.GetComponent<T>()) return *c;
        throw UIBindError(BindMessage(nameOrPath, true));
    }

private:
    friend class UIFormManager;
    std::string BindMessage(std::string_view node, bool component) const;
    UIFormHandle* m_Handle = nullptr;
    bool m_Available = false;
    bool m_Visible = false;
    int m_OriginalLayer = 0;
};

}  // namespace Platform

#pragma once
// The UI-form manager: opens form assets (layouts, see platform/ui/UILayout.h) into named UI groups
// ordered by depth, drives their hooks and pools closed instances per asset.
//
// Hook order:
//  1. a new instance (no free pooled one): ScriptGenerator, RegisterEvent, OnCreate, OnInit;
//  2. every open: OnOpen, then the group's top-down re-sort: OnDepthChanged(groupDepth, depth) for
//     every form (the top one has the largest depth), OnResume/OnReveal for the new top form (a
//     form enters paused and covered), OnCover for the form below; forms under a form that pauses
//     covered forms get OnCover and OnPause;
//  3. every frame: OnUpdate(scaled, real) for each group's forms from the top down to the first
//     paused one;
//  4. a close: OnCover and OnPause if not already so, OnClose, the group's re-sort; at the next
//     update OnRecycle, and the instance returns to the pool.
// A new instance loads on the next manager update (IsLoadingUIForm until then); a pooled one opens
// at once. On success the event "OpenUIFormSuccess" is sent on the EventBus with a
// `const OpenUIFormSuccessEventArgs*`. Failures (no such group, no layout, no logic class, a
// missing bound node, a hook that throws) are logged with the asset's name and open nothing.
// Main thread only.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/tween/LoopHook.h"
#include "platform/framework/UIForm.h"

namespace Platform {

struct OpenUIFormSuccessEventArgs {
    UIFormLogic* UIForm = nullptr;
    int SerialId = 0;
    std::string UIFormAssetName;
    const std::any* UserData = nullptr;  // valid during the send only
};

class UIGroup {
public:
    const std::string& Name() const { return m_Name; }
    int Depth() const { return m_Depth; }
    void SetDepth(int depth);
    bool Pause() const { return m_Pause; }
    void SetPause(bool pause);
    int UIFormCount() const { return static_cast<int>(m_Forms.size()); }
    // The top form, or null.
    UIFormLogic* CurrentUIForm() const;
    bool HasUIForm(std::string_view assetName) const;
    UIFormLogic* GetUIForm(std::string_view assetName) const;
    std::vector<UIFormLogic*> GetAllUIForms() const;  // top first
    UINode& Node() const { return *m_Node; }

private:
    friend class UIFormManager;
    struct Info {
        UIFormHandle* Form;
        bool Paused = true;
        bool Covered = true;
    };
    void Add(UIFormHandle* form);
    void Remove(UIFormHandle* form);
    void Refocus(UIFormHandle* form);
    void Refresh();
    void Update(float elapse, float real);
    Info* Find(UIFormHandle* form);

    std::string m_Name;
    int m_Depth = 0;
    bool m_Pause = false;
    std::vector<Info> m_Forms;  // top first
    std::vector<UIFormHandle*> m_UpdateOrder;  // the frame update's copy of the order, reused
    bool m_Updating = false;
    UINode* m_Node = nullptr;
};

class UIFormManager {
public:
    using LogicFactory = std::function<std::unique_ptr<UIFormLogic>()>;
    static UIFormManager& Instance();
    static constexpr const char* OpenUIFormSuccessEvent = "OpenUIFormSuccess";
    static int OpenUIFormSuccessEventId();

    // The logic class a layout's "Logic" names.
    void RegisterLogic(std::string className, LogicFactory factory);
    template <class T>
    void RegisterLogic(std::string className) {
        RegisterLogic(std::move(className), [] { return std::make_unique<T>(); });
    }

    bool AddUIGroup(std::string name, int depth = 0);
    bool HasUIGroup(std::string_view name) const;
    UIGroup* GetUIGroup(std::string_view name) const;
    std::vector<UIGroup*> GetAllUIGroups() const;

    // Opens a form asset; the serial id, or nullopt (logged) when the group does not exist.
    std::optional<int> OpenUIForm(std::string_view assetName, std::string_view groupName, int priority = 0,
                                  bool pauseCoveredUIForm = false, std::any userData = {});
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view assetName) const;
    bool HasUIForm(int serialId) const;
    bool HasUIForm(std::string_view assetName) const;
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(std::string_view assetName) const;
    std::vector<UIFormLogic*> GetUIForms(std::string_view assetName) const;
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    bool IsValidUIForm(const UIFormLogic* form) const;

    // Closes an open form (or cancels a loading one).
    void CloseUIForm(int serialId, std::any userData = {});
    void CloseUIForm(UIFormLogic* form, std::any userData = {});
    void CloseAllLoadedUIForms(std::any userData = {});
    void CloseAllLoadingUIForms();
    void RefocusUIForm(UIFormLogic* form, std::any userData = {});

    // A locked instance stays in the pool when unused instances are released.
    void SetUIFormInstanceLocked(UIFormLogic* form, bool locked);
    // Deletes the pooled instances that are neither in use nor locked.
    void ReleaseUnusedInstances();
    size_t PooledInstanceCount(std::string_view assetName) const;

    // One update: recycles closed forms, completes loads, updates the groups. The frame loop runs it.
    void Update(float elapseSeconds, float realElapseSeconds);
    void Install();
    // Closes everything (as at shutdown) and drops groups, pools and registrations (tests).
    void Shutdown();
    void Reset();

private:
    UIFormManager();
    struct Instance_ {
        std::unique_ptr<UINode> Owned;  // while pooled (detached from the UI)
        std::unique_ptr<UIFormLogic> Logic;
        UIFormHandle Handle;
        bool InUse = false;
        bool Locked = false;
    };
    struct Loading {
        int SerialId;
        std::string AssetName;
        std::string Group;
        int Priority;
        bool PauseCovered;
        std::any UserData;
    };
    Instance_* FindInstance(const UIFormLogic* form) const;
    Instance_* FindOpen(int serialId) const;
    void CompleteLoad(Loading& load);
    void OpenInstance(Instance_& inst, const Loading& load, bool isNew);
    std::unique_ptr<Instance_> CreateInstance(const Loading& load);

    std::map<std::string, LogicFactory, std::less<>> m_Factories;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<std::unique_ptr<Instance_>> m_Instances;
    std::vector<Loading> m_Loading;
    std::vector<Instance_*> m_RecycleQueue;
    int m_NextSerial = 0;
    LoopHook m_Hook;
};

}  // namespace Platform

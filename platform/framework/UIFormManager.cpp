/*
 * Opens, orders, updates and closes forms. OpenUIForm reuses a pooled instance at once or queues a
 * load for the next Update; OpenInstance then puts the form at the front of its group, runs its
 * hooks and sends the success event. UIGroup::Refresh turns the order of a group into depth, cover
 * and pause states. A closed form leaves its group at once, but its instance goes back to the pool
 * only in a later Update. Hooks may call back into the manager, so the loops that run them walk
 * copies and look forms up again.
 */
#include "platform/framework/UIFormManager.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/StringId.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidgets.h"

namespace Platform {

namespace {

// A group's canvas sorts at its depth times this, the step game forms give their own canvases per
// group depth, so forms with and without a canvas of their own keep the groups' order.
constexpr int GroupDepthFactor = 1000;

// Runs one hook; a hook that throws is logged with the form and the hook, and reported as false.
template <class F>
bool Hook(const UIFormHandle& form, const char* hook, F&& call) {
    // UIBindError is itself a std::exception, so its handler has to stand first; its message
    // already names the form. Catching here lets the caller finish its own bookkeeping after a
    // failed hook.
    try {
        call();
        return true;
    } catch (const UIBindError& e) {
        Log::Error("{0}", std::string(e.what()));
    } catch (const std::exception& e) {
        Log::Error("UI form '{0}' failed in {1}: {2}", form.UIFormAssetName, std::string(hook), std::string(e.what()));
    }
    return false;
}

}  // namespace

// ---- UIGroup ----

void UIGroup::SetDepth(int depth) {
    if (m_Depth == depth) return;
    m_Depth = depth;
    // Depth 2 sorts at 2000, which leaves the orders up to 2999 to canvases inside that group.
    if (auto* c = m_Node->GetComponent<Canvas>()) c->SortingOrder = depth * GroupDepthFactor;
    // Forms receive the group depth through OnDepthChanged, which Refresh sends.
    Refresh();
}

void UIGroup::SetPause(bool pause) {
    if (m_Pause == pause) return;
    m_Pause = pause;
    // Refresh starts from m_Pause, so a paused group covers and pauses its forms, and lifting the
    // pause resumes them as their order allows.
    Refresh();
}

// The front of m_Forms is the top form, the one opened or refocused last.
UIFormLogic* UIGroup::CurrentUIForm() const { return m_Forms.empty() ? nullptr : m_Forms.front().Form->Logic; }

bool UIGroup::HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }

UIFormLogic* UIGroup::GetUIForm(std::string_view assetName) const {
    for (const Info& i : m_Forms) {
        if (i.Form->UIFormAssetName == assetName) return i.Form->Logic;
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetAllUIForms() const {
    std::vector<UIFormLogic*> out;
    for (const Info& i : m_Forms) out.push_back(i.Form->Logic);
    return out;
}

UIGroup::Info* UIGroup::Find(UIFormHandle* form) {
    for (Info& i : m_Forms) {
        if (i.Form == form) return &i;
    }
    return nullptr;
}

// A form enters as covered and paused, so the Refresh that follows sees a change and sends
// OnResume and, when it is on top, OnReveal. The caller must run that Refresh.
void UIGroup::Add(UIFormHandle* form) { m_Forms.insert(m_Forms.begin(), Info{form, true, true}); }

// Sends the OnCover and OnPause still owed to the form before it leaves, so an uncovered, running
// form gets both ahead of OnClose. It does not refresh the rest of the group; the caller decides
// on that.
void UIGroup::Remove(UIFormHandle* form) {
    Info* info = Find(form);
    if (!info) return;
    if (!info->Covered) {
        info->Covered = true;
        Hook(*form, "OnCover", [&] { form->Logic->OnCover(); });
    }
    // OnCover may have opened or closed forms, which moves the entries, so the old pointer cannot
    // be used any more.
    info = Find(form);
    if (info && !info->Paused) {
        info->Paused = true;
        Hook(*form, "OnPause", [&] { form->Logic->OnPause(); });
    }
    // Erases by handle, not by position, and does nothing when a hook has already removed the
    // form.
    std::erase_if(m_Forms, [form](const Info& i) { return i.Form == form; });
}

void UIGroup::Refocus(UIFormHandle* form) {
    auto it = std::find_if(m_Forms.begin(), m_Forms.end(), [form](const Info& i) { return i.Form == form; });
    if (it == m_Forms.end()) return;
    // The copy keeps the covered and paused flags, so the next Refresh sends just the hooks for
    // what really changes.
    Info info = *it;
    m_Forms.erase(it);
    m_Forms.insert(m_Forms.begin(), info);
}

// Walks from front to back and sends hooks only where a flag changes, apart from OnDepthChanged,
// which goes out each time. With A, B and C from the front and B pausing what it covers, A gets
// depth 3 and is revealed, B gets 2 and is covered but runs on, and C gets 1 and is covered and
// paused.
void UIGroup::Refresh() {
    bool pause = m_Pause;
    bool cover = false;
    int depth = UIFormCount();
    // A copy of the order: hooks may close or open forms; each step looks its form up again.
    std::vector<UIFormHandle*> order;
    for (const Info& i : m_Forms) order.push_back(i.Form);
    for (UIFormHandle* form : order) {
        // An earlier hook may have closed this form; it is then passed over and uses up no depth.
        if (!Find(form)) continue;
        form->DepthInUIGroup = depth;
        int d = depth--;
        Hook(*form, "OnDepthChanged", [&] { form->Logic->OnDepthChanged(m_Depth, d); });
        // Looked up after the hook, since a form opened or closed in it shifts the entries.
        Info* info = Find(form);
        if (!info) continue;
        if (pause) {
            if (!info->Covered) {
                // The flag changes before the hook runs, so a Refresh nested inside the hook does
                // not send OnCover a second time.
                info->Covered = true;
                Hook(*form, "OnCover", [&] { form->Logic->OnCover(); });
                if (!(info = Find(form))) continue;
            }
            if (!info->Paused) {
                info->Paused = true;
                Hook(*form, "OnPause", [&] { form->Logic->OnPause(); });
            }
        } else {
            if (info->Paused) {
                info->Paused = false;
                Hook(*form, "OnResume", [&] { form->Logic->OnResume(); });
                if (!(info = Find(form))) continue;
            }
            // Takes effect from the next form on: a form pauses those behind it, not itself.
            if (form->PauseCoveredUIForm) pause = true;
            if (cover) {
                if (!info->Covered) {
                    info->Covered = true;
                    Hook(*form, "OnCover", [&] { form->Logic->OnCover(); });
                }
            } else {
                if (info->Covered) {
                    info->Covered = false;
                    Hook(*form, "OnReveal", [&] { form->Logic->OnReveal(); });
                }
                // The first form that is not paused stays uncovered; those behind it are covered.
                cover = true;
            }
        }
    }
}

void UIGroup::Update(float elapse, float real) {
    // Walks a copy (a form's update may open or close forms); a nested update gets its own.
    std::vector<UIFormHandle*> own;
    // Only the outermost call uses the shared buffer, which saves an allocation per frame. A
    // nested call that cleared it would destroy the order the outer loop is still walking.
    const bool outer = !m_Updating;
    std::vector<UIFormHandle*>& order = outer ? m_UpdateOrder : own;
    m_Updating = true;
    order.clear();
    for (const Info& i : m_Forms) order.push_back(i.Form);
    for (UIFormHandle* form : order) {
        Info* info = Find(form);
        if (!info) continue;
        // Once Refresh begins to pause, it goes on to the back of the group, so nothing behind
        // this form needs an update either.
        if (info->Paused) break;
        Hook(*form, "OnUpdate", [&] { form->Logic->OnUpdate(elapse, real); });
    }
    order.clear();
    if (outer) m_Updating = false;
}

// ---- UIFormManager ----

UIFormManager& UIFormManager::Instance() {
    // Never destroyed, like the UI root its forms hang under.
    static UIFormManager* manager = new UIFormManager();
    return *manager;
}

UIFormManager::UIFormManager()
    : m_Hook(LoopHook::Kind::Update, [] { UIFormManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }) {}

int UIFormManager::OpenUIFormSuccessEventId() { return StringId::Get(OpenUIFormSuccessEvent); }

void UIFormManager::Install() {
    UIRoot::Instance().Install();
    m_Hook.Ensure();
}

void UIFormManager::RegisterLogic(std::string className, LogicFactory factory) {
    m_Factories[std::move(className)] = std::move(factory);
}

bool UIFormManager::AddUIGroup(std::string name, int depth) {
    // Names must be unique because groups are found by name, and the first match wins.
    if (name.empty() || HasUIGroup(name)) return false;
    auto group = std::make_unique<UIGroup>();
    group->m_Name = name;
    // Set directly, not through SetDepth, which needs the node and would also refresh; the canvas
    // gets its order below.
    group->m_Depth = depth;
    UINode* node = UIRoot::Instance().Root().AddChild("UIGroup_" + name);
    node->StretchToParent();
    auto* canvas = node->AddComponent<Canvas>();
    canvas->OverrideSorting = true;
    canvas->SortingOrder = depth * GroupDepthFactor;
    group->m_Node = node;
    m_Groups.push_back(std::move(group));
    return true;
}

bool UIFormManager::HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }

UIGroup* UIFormManager::GetUIGroup(std::string_view name) const {
    for (const auto& g : m_Groups) {
        if (g->m_Name == name) return g.get();
    }
    return nullptr;
}

std::vector<UIGroup*> UIFormManager::GetAllUIGroups() const {
    std::vector<UIGroup*> out;
    for (const auto& g : m_Groups) out.push_back(g.get());
    return out;
}

std::optional<int> UIFormManager::OpenUIForm(std::string_view assetName, std::string_view groupName, int priority,
                                             bool pauseCoveredUIForm, std::any userData) {
    if (assetName.empty()) {
        Log::Error("UI form asset name is invalid.");
        return std::nullopt;
    }
    if (!HasUIGroup(groupName)) {
        Log::Error("UI group '{0}' is not exist (opening '{1}').", std::string(groupName), std::string(assetName));
        return std::nullopt;
    }
    // The serial id is given out before anything is loaded, so the caller can ask about the form
    // or cancel it while it waits.
    Loading load{++m_NextSerial, std::string(assetName), std::string(groupName), priority, pauseCoveredUIForm,
                 std::move(userData)};
    for (auto& inst : m_Instances) {
        // A form closed this frame is still in use until Update recycles it, so opening its asset
        // again right away creates a second instance.
        if (!inst->InUse && inst->Handle.UIFormAssetName == assetName) {
            OpenInstance(*inst, load, false);
            // Returns the id of this load, not m_NextSerial: the hooks just run may have opened
            // other forms and moved the counter.
            return load.SerialId;
        }
    }
    m_Loading.push_back(std::move(load));
    return m_NextSerial;
}

// Builds layout and logic together or returns null after logging the reason; nothing is registered
// with the manager yet, so a failure leaves nothing to undo.
std::unique_ptr<UIFormManager::Instance_> UIFormManager::CreateInstance(const Loading& load) {
    UILayoutAsset layout = UILayout::Load(load.AssetName);
    if (!layout.Root) {
        Log::Error("Open UI form '{0}' failure: its layout does not load.", load.AssetName);
        return nullptr;
    }
    auto factory = m_Factories.find(layout.Logic);
    if (factory == m_Factories.end()) {
        Log::Error("Open UI form '{0}' failure: no form logic '{1}'.", load.AssetName, layout.Logic);
        return nullptr;
    }
    auto inst = std::make_unique<Instance_>();
    inst->Logic = factory->second();
    if (!inst->Logic) {
        Log::Error("Open UI form '{0}' failure: no form logic '{1}'.", load.AssetName, layout.Logic);
        return nullptr;
    }
    // Owned holds the node tree while it hangs under no group. Handle.Root points to the same tree
    // in both states.
    inst->Owned = std::move(layout.Root);
    inst->Handle.UIFormAssetName = load.AssetName;
    inst->Handle.Root = inst->Owned.get();
    inst->Handle.Logic = inst->Logic.get();
    // Has to be set before any hook, because the form reaches its name and nodes through the
    // handle.
    inst->Logic->m_Handle = &inst->Handle;
    return inst;
}

void UIFormManager::OpenInstance(Instance_& inst, const Loading& load, bool isNew) {
    UIGroup* group = GetUIGroup(load.Group);
    if (!group) {
        Log::Error("UI group '{0}' is not exist (opening '{1}').", load.Group, load.AssetName);
        return;
    }
    // Marked before the hooks run, so a hook that opens the same asset does not pick this instance
    // from the pool.
    inst.InUse = true;
    UIFormHandle& h = inst.Handle;
    h.SerialId = load.SerialId;
    h.Group = group;
    h.PauseCoveredUIForm = load.PauseCovered;
    h.DepthInUIGroup = 0;
    // A new or recycled tree is handed over to the group's node; one that already hangs elsewhere
    // is moved.
    if (inst.Owned) group->Node().Adopt(std::move(inst.Owned));
    else if (h.Root->Parent() != &group->Node()) h.Root->SetParent(&group->Node());
    h.Root->SetAsLastSibling();
    UIFormLogic& logic = *inst.Logic;
    if (isNew) {
        // The chain stops at the first hook that fails. A pooled instance skips all four and goes
        // straight to OnOpen.
        bool ok = Hook(h, "ScriptGenerator", [&] { logic.ScriptGenerator(); }) &&
                  Hook(h, "RegisterEvent", [&] { logic.RegisterEvent(); }) &&
                  Hook(h, "OnCreate", [&] { logic.OnCreate(); }) &&
                  Hook(h, "OnInit", [&] { logic.OnInit(load.UserData); });
        if (!ok) {
            Log::Error("Open UI form '{0}' failure.", load.AssetName);
            // The tree is taken back so that it goes together with its logic. The erase destroys
            // inst, and h and logic with it, so nothing may touch them afterwards. The form never
            // joined the group and gets no OnClose.
            inst.Owned = h.Root->Detach();
            std::erase_if(m_Instances, [&](const auto& p) { return p.get() == &inst; });
            return;
        }
    }
    // The form joins before OnOpen, so it already counts as open there and can even close itself.
    // Refresh comes after, because the base OnResume shows a form only once OnOpen has made it
    // available. A failing OnOpen is logged and the form stays open.
    group->Add(&h);
    Hook(h, "OnOpen", [&] { logic.OnOpen(load.UserData); });
    group->Refresh();
    // The event carries a pointer to this local, so a listener must copy what it wants to keep.
    OpenUIFormSuccessEventArgs args{&logic, h.SerialId, h.UIFormAssetName, &load.UserData};
    const OpenUIFormSuccessEventArgs* sent = &args;
    EventBus::Instance().Send(OpenUIFormSuccessEventId(), sent);
}

void UIFormManager::CompleteLoad(Loading& load) {
    auto created = CreateInstance(load);
    if (!created) return;
    Instance_* inst = created.get();
    // Registered before opening, since hooks may look the instance up and a failed opening erases
    // it from this list. The raw pointer survives growth of the list because the instance has its
    // own allocation.
    m_Instances.push_back(std::move(created));
    OpenInstance(*inst, load, true);
}

bool UIFormManager::IsLoadingUIForm(int serialId) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const Loading& l) { return l.SerialId == serialId; });
}

bool UIFormManager::IsLoadingUIForm(std::string_view assetName) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(), [&](const Loading& l) { return l.AssetName == assetName; });
}

UIFormManager::Instance_* UIFormManager::FindOpen(int serialId) const {
    for (const auto& g : m_Groups) {
        // Searches the groups and not m_Instances, so a closed form that still carries its old
        // serial id is not found.
        for (const auto& i : g->m_Forms) {
            if (i.Form->SerialId == serialId) return FindInstance(i.Form->Logic);
        }
    }
    return nullptr;
}

UIFormManager::Instance_* UIFormManager::FindInstance(const UIFormLogic* form) const {
    for (const auto& inst : m_Instances) {
        if (inst->Logic.get() == form) return inst.get();
    }
    return nullptr;
}

bool UIFormManager::HasUIForm(int serialId) const { return FindOpen(serialId) != nullptr; }
bool UIFormManager::HasUIForm(std::string_view assetName) const { return GetUIForm(assetName) != nullptr; }

UIFormLogic* UIFormManager::GetUIForm(int serialId) const {
    Instance_* inst = FindOpen(serialId);
    return inst ? inst->Logic.get() : nullptr;
}

UIFormLogic* UIFormManager::GetUIForm(std::string_view assetName) const {
    for (const auto& g : m_Groups) {
        if (UIFormLogic* f = g->GetUIForm(assetName)) return f;
    }
    return nullptr;
}

std::vector<UIFormLogic*> UIFormManager::GetUIForms(std::string_view assetName) const {
    std::vector<UIFormLogic*> out;
    for (const auto& g : m_Groups) {
        for (const auto& i : g->m_Forms) {
            if (i.Form->UIFormAssetName == assetName) out.push_back(i.Form->Logic);
        }
    }
    return out;
}

std::vector<UIFormLogic*> UIFormManager::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> out;
    for (const auto& g : m_Groups) {
        for (UIFormLogic* f : g->GetAllUIForms()) out.push_back(f);
    }
    return out;
}

// Only compares the pointer and does not read through it, so it can be asked about a form that has
// been released.
bool UIFormManager::IsValidUIForm(const UIFormLogic* form) const {
    for (const auto& g : m_Groups) {
        for (const auto& i : g->m_Forms) {
            if (i.Form->Logic == form) return true;
        }
    }
    return false;
}

void UIFormManager::CloseUIForm(int serialId, std::any userData) {
    auto loading = std::find_if(m_Loading.begin(), m_Loading.end(), [&](const Loading& l) { return l.SerialId == serialId; });
    // A form still waiting to load has no instance, so dropping the request is enough and no hook
    // runs.
    if (loading != m_Loading.end()) {
        m_Loading.erase(loading);
        return;
    }
    Instance_* inst = FindOpen(serialId);
    if (!inst) {
        Log::Warning("Can not find UI form '{0}'.", serialId);
        return;
    }
    CloseUIForm(inst->Logic.get(), std::move(userData));
}

void UIFormManager::CloseUIForm(UIFormLogic* form, std::any userData) {
    if (!form || !IsValidUIForm(form)) {
        Log::Warning("UI form is invalid or not open.");
        return;
    }
    Instance_* inst = FindInstance(form);
    UIFormHandle& h = inst->Handle;
    UIGroup* group = h.Group;
    // Removal comes before OnClose, so a form that closes itself again in OnClose is turned away
    // by the check above. The Refresh afterwards resumes and reveals what lay behind.
    group->Remove(&h);
    Hook(h, "OnClose", [&] { form->OnClose(false, userData); });
    group->Refresh();
    // The close may come from the form's own code, so logic and nodes have to outlive this call; a
    // later Update recycles them.
    m_RecycleQueue.push_back(inst);
}

void UIFormManager::CloseAllLoadedUIForms(std::any userData) {
    for (UIFormLogic* f : GetAllLoadedUIForms()) {
        // The list is a snapshot, and closing one form may have closed others on it.
        if (IsValidUIForm(f)) CloseUIForm(f, userData);
    }
}

void UIFormManager::CloseAllLoadingUIForms() { m_Loading.clear(); }

void UIFormManager::RefocusUIForm(UIFormLogic* form, std::any userData) {
    if (!form || !IsValidUIForm(form)) return;
    Instance_* inst = FindInstance(form);
    UIGroup* group = inst->Handle.Group;
    group->Refocus(&inst->Handle);
    // Keeps the node order in step with the group's, as OpenInstance does for a form it opens.
    inst->Handle.Root->SetAsLastSibling();
    group->Refresh();
    Hook(inst->Handle, "OnRefocus", [&] { form->OnRefocus(userData); });
}

void UIFormManager::SetUIFormInstanceLocked(UIFormLogic* form, bool locked) {
    if (Instance_* inst = FindInstance(form)) inst->Locked = locked;
}

void UIFormManager::ReleaseUnusedInstances() {
    // Closed forms still in the recycle queue count as in use, so the queue's pointers stay valid.
    // Releasing destroys the logic, which ends pointers to it that callers kept.
    std::erase_if(m_Instances, [](const auto& inst) { return !inst->InUse && !inst->Locked; });
}

size_t UIFormManager::PooledInstanceCount(std::string_view assetName) const {
    return static_cast<size_t>(std::count_if(m_Instances.begin(), m_Instances.end(), [&](const auto& inst) {
        return !inst->InUse && inst->Handle.UIFormAssetName == assetName;
    }));
}

void UIFormManager::Update(float elapseSeconds, float realElapseSeconds) {
    std::vector<Instance_*> recycle;
    // Swapping first means that forms closed by an OnRecycle hook wait for the next Update instead
    // of changing the list under the loop.
    recycle.swap(m_RecycleQueue);
    for (Instance_* inst : recycle) {
        Hook(inst->Handle, "OnRecycle", [&] { inst->Logic->OnRecycle(); });
        // Takes the tree out of the group and back into the instance; only then does the instance
        // become free for reuse.
        inst->Owned = inst->Handle.Root->Detach();
        inst->InUse = false;
    }
    if (!m_Loading.empty()) {
        std::vector<Loading> loads;
        // Forms that a hook asks to load now land in the emptied queue and are handled in the next
        // Update.
        loads.swap(m_Loading);
        // Higher priority opens first and equal ones keep the order of the calls: ids 1, 2 and 3
        // with priorities 0, 5 and 0 open as 2, 1, 3. In a shared group the last one opened ends
        // up in front.
        std::stable_sort(loads.begin(), loads.end(), [](const Loading& a, const Loading& b) { return a.Priority > b.Priority; });
        for (Loading& load : loads) CompleteLoad(load);
    }
    // Goes by index because a form's update may add a group and reallocate the vector. Forms
    // opened above get their first OnUpdate in this same pass.
    for (size_t i = 0; i < m_Groups.size(); ++i) m_Groups[i]->Update(elapseSeconds, realElapseSeconds);
}

void UIFormManager::Shutdown() {
    m_Loading.clear();
    for (UIFormLogic* f : GetAllLoadedUIForms()) {
        if (!IsValidUIForm(f)) continue;
        Instance_* inst = FindInstance(f);
        UIGroup* group = inst->Handle.Group;
        // No Refresh follows, so forms behind are not resumed or revealed just before they are
        // closed themselves.
        group->Remove(&inst->Handle);
        Hook(inst->Handle, "OnClose", [&] { f->OnClose(true, std::any{}); });
        m_RecycleQueue.push_back(inst);
    }
    // Also covers forms closed earlier that no Update has recycled yet.
    for (Instance_* inst : m_RecycleQueue) {
        Hook(inst->Handle, "OnRecycle", [&] { inst->Logic->OnRecycle(); });
    }
    m_RecycleQueue.clear();
    for (auto& inst : m_Instances) {
        // Takes back the trees still hanging under group nodes, so that they are destroyed along
        // with their logic.
        if (!inst->Owned && inst->Handle.Root) inst->Owned = inst->Handle.Root->Detach();
    }
    m_Instances.clear();
}

void UIFormManager::Reset() {
    // Must come first: it detaches the form trees before the group nodes above them are destroyed.
    Shutdown();
    for (auto& g : m_Groups) g->m_Node->Destroy();
    UINode::FlushDestroyed();
    m_Groups.clear();
    m_Factories.clear();
    // The counter is raised before use, so the next form opened gets id 1 again.
    m_NextSerial = 0;
}

}  // namespace Platform

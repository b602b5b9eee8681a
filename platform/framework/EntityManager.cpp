/*
 * Carries an entity through its life: a show checks the id, takes an instance from a pool or
 * builds one from a template, registers it and runs its hooks; a hide undoes this and returns the
 * instance to its pool. Shown instances are registered twice, by serial id for lookups and in a
 * show-ordered list for the frame update. Hooks may call back into the manager, so state is
 * changed before they run and instances are looked up again after them. The remaining tables hold
 * raw pointers to instances owned by one list, so they are cleared together with it.
 */
#include "platform/framework/EntityManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Assets.h"
#include "platform/engine/FrameLoop.h"
#include "platform/core/Clock.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {

// One scene object with the logic that drives it. Acquire makes it and it is reused until
// CheckScene or Reset drops all instances. Between calls it is either registered as shown or
// waiting in its pool, not both.
struct EntityManager::Pooled {
    std::string Group;
    std::string AssetName;
    GameObject* Object = nullptr;
    std::unique_ptr<EntityLogic> Logic;
    // The class name the logic was made for; ShowLoaded compares it to decide whether the logic
    // can be reused.
    std::string LogicType;
    // Serial id of the parent, 0 when not attached. The parent's Children holds the reverse link,
    // and both sides are changed together.
    int ParentId = 0;
    std::vector<int> Children;
    bool Hiding = false;
    size_t OrderSlot = 0;  // index in m_ShownOrder while shown
    std::vector<Pooled*>* Pool = nullptr;  // its group's pool for its template
};

namespace {
// Runs a hook and turns an exception into a log line, so the bookkeeping after the call still
// happens. In Hide, for example, an instance whose OnHide throws still reaches its pool. Whatever
// the hook changed before it threw stays changed.
template <class F>
void Guarded(const char* hook, const EntityLogic& logic, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error("Entity '{0}' ({1}) failed in {2}: {3}", logic.Id(), logic.EntityAssetName(), hook, std::string(e.what()));
    } catch (...) {
        Log::Error("Entity '{0}' ({1}) failed in {2}.", logic.Id(), logic.EntityAssetName(), hook);
    }
}
}  // namespace

bool ShowToken::IsAlive() const { return EntityManager::Instance().IsAlive(*this); }

Transform& EntityLogic::CachedTransform() const { return m_Object->GetTransform(); }

// A hidden logic keeps its last id, which another instance may be using by now, so without the
// shown test this could answer with that other entity's parent.
EntityLogic* EntityLogic::Parent() const { return m_Shown ? EntityManager::Instance().GetParentEntity(m_Id) : nullptr; }

const std::vector<std::string>& EntityManager::StandardGroups() {
    static const std::vector<std::string> groups = {"Bullet", "Summon", "Enemy", "Map", "Other", "Role", "VFX"};
    return groups;
}

EntityManager& EntityManager::Instance() {
    static EntityManager manager;
    return manager;
}

EntityManager::EntityManager() {
    for (const auto& g : StandardGroups()) AddGroup(g);
}

EntityManager::~EntityManager() = default;

bool EntityManager::AddGroup(const std::string& name) {
    // Refusing a known name also protects its root: assigning null again would lose the object
    // that its instances hang under.
    if (name.empty() || m_Groups.count(name)) return false;
    m_Groups[name] = nullptr;  // its root object is made on first use
    return true;
}

bool EntityManager::HasGroup(std::string_view name) const { return m_Groups.find(name) != m_Groups.end(); }

// Looks for each group root among the scene's roots by address alone, without dereferencing a
// pointer that may be gone. One missing root is enough to drop all instances. No OnHide runs for
// them, and the loaded templates stay cached.
void EntityManager::CheckScene() {
    // The scene may have been cleared under the manager (tests): its objects are gone with it.
    bool lost = false;
    for (auto& [name, root] : m_Groups) {
        if (!root) continue;
        bool found = false;
        for (size_t i = 0; i < Scene::Instance().RootCount(); ++i) {
            if (Scene::Instance().GetRoot(i) == root) found = true;
        }
        if (!found) lost = true;
    }
    if (!lost) return;
    Log::Warning("The entity objects were destroyed with the scene; every entity is dropped.");
    for (auto& [name, root] : m_Groups) root = nullptr;
    for (auto& instance : m_Instances) instance->Object = nullptr;
    // Pending async shows find their ticket gone when they resume and complete with null.
    m_Loading.clear();
    m_Pools.clear();
    m_Shown.clear();
    m_ShownOrder.clear();
    m_ShownHoles = 0;
    m_ByObject.clear();
    m_Instances.clear();
}

// Closes the holes in place and keeps the show order: [A, null, B, null, C] becomes [A, B, C] with
// slots 0, 1, 2. The write index never passes the read position, so no unread entry is
// overwritten. It must not run while Update walks the list by index, since entries would move
// below the index and be skipped.
void EntityManager::CompactShownOrder() {
    if (m_ShownHoles == 0) return;
    size_t out = 0;
    for (Pooled* instance : m_ShownOrder) {
        if (!instance) continue;
        instance->OrderSlot = out;
        m_ShownOrder[out++] = instance;
    }
    m_ShownOrder.resize(out);
    m_ShownHoles = 0;
}

Transform& EntityManager::GroupRoot(const std::string& group) {
    // A reference into the map, so the new root is stored by the assignment below. The lookup
    // would also add an unknown name; callers pass groups that CheckShow has already accepted.
    GameObject*& root = m_Groups[group];
    if (!root) {
        root = GameObject::Create("Entity Group - " + group);
        root->SetKeepAcrossScenes(true);
    }
    return root->GetTransform();
}

EntityManager::Pooled* EntityManager::Find(int serialId) const {
    auto it = m_Shown.find(serialId);
    return it == m_Shown.end() ? nullptr : it->second;
}

bool EntityManager::CheckShow(int serialId, const EntityLogicType& logicType, const std::string& group) {
    // Comes first so that ids of entities lost with the scene count as free again.
    CheckScene();
    // A loading id is taken too, which reserves it until the pending show completes or is
    // cancelled.
    if (m_Shown.count(serialId) || m_Loading.count(serialId)) {
        Log::Error("Entity id '{0}' is already exist.", serialId);
        return false;
    }
    if (!HasGroup(group)) {
        Log::Error("Entity group '{0}' is not exist.", group);
        return false;
    }
    if (!logicType.Valid()) {
        Log::Error("Entity logic type of entity '{0}' is invalid.", serialId);
        return false;
    }
    return true;
}

EntityTemplatePtr EntityManager::Template(const std::string& assetName) {
    // Kept while the manager lives, so a pool that grows does not read its template again.
    auto it = m_Templates.find(assetName);
    if (it != m_Templates.end()) return it->second;
    EntityTemplatePtr t = Assets::LoadTemplate(assetName);
    // A failed load is not remembered, so the next show of that name tries again.
    if (t) m_Templates[assetName] = t;
    return t;
}

// Takes the most recently hidden instance of this group and template, or builds a new one under
// the group root. A reused instance still carries its old logic; a new one has none. Returns null
// when the template can't be loaded or instantiated.
EntityManager::Pooled* EntityManager::Acquire(const std::string& group, const std::string& assetName) {
    auto& pool = m_Pools[{group, assetName}];  // node-based: the address stays valid
    if (!pool.empty()) {
        Pooled* instance = pool.back();
        pool.pop_back();
        return instance;
    }
    EntityTemplatePtr t = Template(assetName);
    if (!t) return nullptr;
    GameObject* object = nullptr;
    try {
        object = t->Instantiate(&GroupRoot(group));
    } catch (const TemplateError& e) {
        Log::Error("Entity template '{0}' is malformed at '{1}': {2}", assetName, e.Member, e.Reason);
        return nullptr;
    }
    auto instance = std::make_unique<Pooled>();
    instance->Group = group;
    instance->AssetName = assetName;
    instance->Object = object;
    instance->Pool = &pool;
    m_ByObject[object] = instance.get();
    // The list holds pointers, so an instance keeps its address when the list grows, and the raw
    // pointers in the other tables stay valid.
    m_Instances.push_back(std::move(instance));
    return m_Instances.back().get();
}

EntityLogic* EntityManager::ShowEntity(int serialId, const EntityLogicType& logicType, const std::string& assetName,
                                       const std::string& group, ShowRecord* userData) {
    if (!CheckShow(serialId, logicType, group)) return nullptr;
    return ShowLoaded(serialId, logicType, assetName, group, userData);
}

// Names and logic type are taken by value because the coroutine runs on after the caller's
// arguments are gone. The show record is only a pointer and must live until the task completes.
Task<EntityLogic*> EntityManager::ShowEntityAsync(int serialId, EntityLogicType logicType, std::string assetName,
                                                  std::string group, ShowRecord* userData) {
    if (!CheckShow(serialId, logicType, group)) co_return nullptr;
    // Tells apart two pending shows of one id. Show 7 gets ticket 1, a hide cancels it, and a
    // second show of 7 gets ticket 2; when the first resumes it finds 2 instead of 1, returns null
    // and leaves the second alone.
    uint64_t ticket = ++m_LastTicket;
    m_Loading[serialId] = ticket;
    bool ready = PooledCount(group, assetName) > 0 || m_Templates.count(assetName) != 0;
    if (ready) {
        // Waits even when nothing has to be loaded, so a caller sees the same later completion in
        // both cases.
        co_await NextFrame();
    } else {
        EntityTemplatePtr t = co_await Assets::LoadTemplateAsync(assetName);
        if (t) {
            // Another show may have cached the same template during the wait. The extra load is
            // then given back, leaving one load per cached name to match the one Unload in Reset.
            if (!m_Templates.emplace(assetName, t).second) Assets::Unload(assetName);
        } else {
            // The load logged the missing or malformed template.
            auto stale = m_Loading.find(serialId);
            if (stale != m_Loading.end() && stale->second == ticket) m_Loading.erase(stale);
            Log::Warning("Can not show entity '{0}': the template '{1}' is missing.", serialId, assetName);
            co_return nullptr;
        }
    }
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end() || it->second != ticket) co_return nullptr;  // hidden while loading: nothing more
    // Must go before the show: HideEntity looks at pending shows first, so a hook hiding its own
    // entity would otherwise only cancel this entry and leave the entity shown.
    m_Loading.erase(it);
    co_return ShowLoaded(serialId, logicType, assetName, group, userData);
}

EntityLogic* EntityManager::ShowLoaded(int serialId, const EntityLogicType& logicType, const std::string& assetName,
                                       const std::string& group, ShowRecord* userData) {
    Pooled* instance = Acquire(group, assetName);
    if (!instance) {
        Log::Warning("Can not show entity '{0}': the template '{1}' is missing.", serialId, assetName);
        return nullptr;
    }
    bool fresh = false;
    // A pooled logic is kept only if it was made under the same class name. Otherwise a new one
    // replaces it, and only a new one gets OnInit.
    if (!instance->Logic || instance->LogicType != logicType.Name) {
        instance->Logic = logicType.Create();
        instance->LogicType = logicType.Name;
        if (!instance->Logic) {
            Log::Error("Entity logic type '{0}' made no logic.", logicType.Name);
            // Nothing is registered yet, so returning the instance to its pool is enough. It has
            // no logic now, and the next show will try to create one.
            instance->Pool->push_back(instance);
            return nullptr;
        }
        fresh = true;
    }
    EntityLogic& logic = *instance->Logic;
    logic.m_Id = serialId;
    logic.m_AssetName = assetName;
    logic.m_Group = group;
    logic.m_Object = instance->Object;
    // A new number per show, so tokens kept from earlier shows of this logic stop matching.
    logic.m_Generation = ++m_LastGeneration;
    logic.m_Shown = true;
    instance->ParentId = 0;
    instance->Children.clear();
    // Registered before the hooks run, so OnInit and OnShow can already look up, attach or hide
    // this entity.
    m_Shown[serialId] = instance;
    instance->OrderSlot = m_ShownOrder.size();
    m_ShownOrder.push_back(instance);
    instance->Object->SetName(Format("[Entity {0}]", serialId));
    instance->Object->SetActive(true);
    // Taken before the hooks, because a hook may hide the entity and the instance may even be
    // shown again under another id. Comparing with this copy tells whether this very show
    // survived.
    ShowToken token = logic.Token();
    if (fresh) Guarded("OnInit", logic, [&] { logic.OnInit(userData); });
    Guarded("OnShow", logic, [&] { logic.OnShow(userData); });
    return IsAlive(token) ? &logic : nullptr;
}

void EntityManager::HideEntity(int serialId, ShowRecord* userData) {
    if (m_Loading.erase(serialId)) return;  // its pending show completes with null
    Pooled* instance = Find(serialId);
    if (!instance) {
        Log::Warning("Can not find entity '{0}'.", serialId);
        return;
    }
    Hide(*instance, false, userData);
}

// Takes an instance out of use: children, parent link, registration, OnHide, then the pool. The
// order matters, since the detach hooks need both sides still shown while OnHide already sees the
// entity as no longer alive.
void EntityManager::Hide(Pooled& instance, bool isShutdown, ShowRecord* userData) {
    EntityLogic& logic = *instance.Logic;
    if (!logic.m_Shown || instance.Hiding) return;  // a hook asking again while this hide runs
    instance.Hiding = true;
    // Attached children go first, then the link to a parent.
    std::vector<int> children = instance.Children;
    for (int childId : children) {
        if (Pooled* child = Find(childId)) Hide(*child, isShutdown, userData);
    }
    if (instance.ParentId != 0) Detach(instance, userData);
    logic.m_Shown = false;
    m_Shown.erase(logic.m_Id);
    if (instance.OrderSlot < m_ShownOrder.size() && m_ShownOrder[instance.OrderSlot] == &instance) {
        m_ShownOrder[instance.OrderSlot] = nullptr;
        ++m_ShownHoles;
        // Compacts once more than half the slots are holes: 3 of 5 does (6 > 5), 2 of 4 does not
        // (4 > 4). During an update it is left to the end of the outer pass.
        if (!m_Updating && m_ShownHoles * 2 > m_ShownOrder.size()) CompactShownOrder();
    }
    Guarded("OnHide", logic, [&] { logic.OnHide(isShutdown, userData); });
    instance.Hiding = false;
    instance.Object->GetTransform().SetParent(&GroupRoot(instance.Group), false);
    instance.Object->SetActive(false);
    // Last, so that an OnHide showing the same template can't be handed this instance while it is
    // still being put away.
    instance.Pool->push_back(&instance);
}

std::vector<int> EntityManager::ShownIds() const {
    std::vector<int> ids;
    ids.reserve(m_Shown.size());
    for (Pooled* instance : m_ShownOrder) {
        if (instance) ids.push_back(instance->Logic->m_Id);
    }
    return ids;
}

// Hides newest first from a snapshot of ids, as hiding changes the list. An id already hidden
// along with its parent is no longer found and is skipped. Entities that hooks show under new ids
// during the pass stay shown.
void EntityManager::HideAllLoadedEntities() {
    std::vector<int> ids = ShownIds();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (Pooled* instance = Find(*it)) Hide(*instance, false, nullptr);
    }
}

void EntityManager::HideAllLoadingEntities() { m_Loading.clear(); }

bool EntityManager::HasEntity(int serialId) const { return m_Shown.count(serialId) != 0; }

bool EntityManager::IsLoadingEntity(int serialId) const { return m_Loading.count(serialId) != 0; }

EntityLogic* EntityManager::GetEntity(int serialId) const {
    Pooled* instance = Find(serialId);
    return instance ? instance->Logic.get() : nullptr;
}

// Climbs from the object to the nearest entity object. For something inside an attached child this
// gives the child, not its parent. If that nearest entity is hidden the answer is null; the climb
// does not go on to an outer one.
EntityLogic* EntityManager::GetEntityOf(const GameObject& object) const {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        auto it = m_ByObject.find(&t->Owner());
        if (it != m_ByObject.end()) return it->second->Logic && it->second->Logic->m_Shown ? it->second->Logic.get() : nullptr;
    }
    return nullptr;
}

std::vector<EntityLogic*> EntityManager::GetEntities(std::string_view assetName) const {
    std::vector<EntityLogic*> out;
    for (Pooled* instance : m_ShownOrder) {
        if (instance && instance->AssetName == assetName) out.push_back(instance->Logic.get());
    }
    return out;
}

size_t EntityManager::PooledCount(std::string_view group, std::string_view assetName) const {
    auto it = m_Pools.find(std::make_pair(std::string(group), std::string(assetName)));
    return it == m_Pools.end() ? 0 : it->second.size();
}

// The id alone is not enough, as it may be shown again: a token with id 5 and generation 3 is dead
// once id 5 is back with generation 8.
bool EntityManager::IsAlive(const ShowToken& token) const {
    Pooled* instance = Find(token.SerialId);
    return instance && instance->Logic->m_Shown && instance->Logic->m_Generation == token.Generation;
}

// All checks come before the first change, so a refused attach leaves an existing attachment as it
// was.
bool EntityManager::AttachEntity(int childId, int parentId, std::string_view path, ShowRecord* userData) {
    Pooled* child = Find(childId);
    Pooled* parent = Find(parentId);
    if (!child || !parent) {
        Log::Error("Can not attach entity '{0}' to entity '{1}': both must be shown.", childId, parentId);
        return false;
    }
    if (childId == parentId) {
        Log::Error("Can not attach entity '{0}' to itself.", childId);
        return false;
    }
    // Climbs from the new parent to the top. If 2 is attached to 1, attaching 1 under 2 visits 2,
    // then 1, which is the child itself, and is refused. Without this, hiding and later climbs
    // could go round in a circle.
    for (Pooled* p = parent; p; p = p->ParentId ? Find(p->ParentId) : nullptr) {
        if (p == child) {
            Log::Error("Can not attach entity '{0}' under its own child '{1}'.", childId, parentId);
            return false;
        }
    }
    Transform* target = &parent->Object->GetTransform();
    if (!path.empty()) {
        target = target->Find(path);
        if (!target) {
            Log::Error("Can not find transform '{0}' of entity '{1}'.", std::string(path), parentId);
            return false;
        }
    }
    // A child has one parent at a time; the old one gets its detach hooks before the new link
    // exists.
    if (child->ParentId != 0) Detach(*child, userData);
    child->Object->GetTransform().SetParent(target, true);
    child->ParentId = parentId;
    parent->Children.push_back(childId);
    Guarded("OnAttached", *parent->Logic, [&] { parent->Logic->OnAttached(*child->Logic, *target, userData); });
    Guarded("OnAttachTo", *child->Logic, [&] { child->Logic->OnAttachTo(*parent->Logic, *target, userData); });
    return true;
}

bool EntityManager::AttachEntity(int childId, int parentId, std::string_view path, Vector3 localOffset,
                                 ShowRecord* userData) {
    if (!AttachEntity(childId, parentId, path, userData)) return false;
    // Looked up again because the attach hooks have already run and may have hidden the child. The
    // result is still true, since the attachment did take place.
    if (Pooled* child = Find(childId)) {
        child->Object->GetTransform().SetLocalPosition(localOffset);
        child->Object->GetTransform().SetLocalRotation(Quaternion::Identity());
    }
    return true;
}

void EntityManager::Detach(Pooled& child, ShowRecord* userData) {
    Pooled* parent = Find(child.ParentId);
    // Cleared before the hooks, so a hook that detaches the same child again finds nothing to do.
    // The link is also gone when the parent can't be found, in which case no hook runs.
    child.ParentId = 0;
    child.Object->GetTransform().SetParent(&GroupRoot(child.Group), true);
    if (!parent) return;
    std::erase(parent->Children, child.Logic->m_Id);
    Guarded("OnDetached", *parent->Logic, [&] { parent->Logic->OnDetached(*child.Logic, userData); });
    Guarded("OnDetachFrom", *child.Logic, [&] { child.Logic->OnDetachFrom(*parent->Logic, userData); });
}

void EntityManager::DetachEntity(int childId, ShowRecord* userData) {
    Pooled* child = Find(childId);
    if (!child || child->ParentId == 0) return;
    Detach(*child, userData);
}

void EntityManager::DetachChildEntities(int parentId, ShowRecord* userData) {
    Pooled* parent = Find(parentId);
    if (!parent) return;
    // A copy, since each detach erases its id from the parent's own list.
    std::vector<int> children = parent->Children;
    for (int id : children) DetachEntity(id, userData);
}

EntityLogic* EntityManager::GetParentEntity(int childId) const {
    Pooled* child = Find(childId);
    if (!child || child->ParentId == 0) return nullptr;
    Pooled* parent = Find(child->ParentId);
    return parent ? parent->Logic.get() : nullptr;
}

std::vector<EntityLogic*> EntityManager::GetChildEntities(int parentId) const {
    std::vector<EntityLogic*> out;
    if (Pooled* parent = Find(parentId)) {
        for (int id : parent->Children) {
            if (Pooled* c = Find(id)) out.push_back(c->Logic.get());
        }
    }
    return out;
}

void EntityManager::Update(float elapse, float realElapse) {
    // Walks the list in place: a hide during the pass only empties a slot, and entities shown
    // during it are appended past the count taken here. A nested update (a hook driving frames)
    // walks the same list; only the outer one closes the holes.
    const bool outer = !m_Updating;
    m_Updating = true;
    const size_t count = m_ShownOrder.size();
    // With 3 entries at the start, one shown by a hook lands at index 3 and waits for the next
    // pass. The second bound covers a hook that empties the list, as a reset does.
    for (size_t i = 0; i < count && i < m_ShownOrder.size(); ++i) {
        Pooled* instance = m_ShownOrder[i];
        if (!instance) continue;
        EntityLogic& logic = *instance->Logic;
        Guarded("OnUpdate", logic, [&] { logic.OnUpdate(elapse, realElapse); });
    }
    if (outer) {
        m_Updating = false;
        CompactShownOrder();
    }
}

void EntityManager::InstallFrameHook() {
    // The times are read inside the callback, so each frame passes its own values.
    FrameLoop::Instance().AddUpdate([this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

// Returns the manager to an empty state but keeps the group names. The generation and ticket
// counters run on, so old tokens and still waiting shows can't match anything made later.
void EntityManager::Reset() {
    // Must come first: if the scene has already destroyed the objects, the hides below would touch
    // them.
    CheckScene();
    std::vector<int> ids = ShownIds();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (Pooled* instance = Find(*it)) Hide(*instance, true, nullptr);
    }
    m_Loading.clear();
    m_Pools.clear();
    m_Shown.clear();
    m_ShownOrder.clear();
    m_ShownHoles = 0;
    m_ByObject.clear();
    // Logics go before the group roots, so their destructors run while the scene objects still
    // exist.
    for (auto& instance : m_Instances) instance->Logic.reset();
    for (auto& [name, root] : m_Groups) {
        GameObject::Destroy(root);
        root = nullptr;
    }
    m_Instances.clear();
    for (auto& [name, t] : m_Templates) Assets::Unload(name);
    m_Templates.clear();
}

}  // namespace Platform

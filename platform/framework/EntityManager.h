#pragma once
// The entity manager: entities are scene objects made from entity templates, driven by a logic
// object of the game's own class, kept in named groups and pooled per template when hidden.
//
// Ownership: the manager owns every entity (its scene object and its logic). A hidden entity goes
// back to its group's pool for its template and may be shown again, under a new serial id, with a
// new show record. The show record (user data) stays the caller's: the manager only hands it to
// the hooks. Anything that completes after a show (a task, a tween, a load) must keep the
// entity's ShowToken and check IsAlive() before it touches the entity again.
// An entity's scene object belongs to the manager: hide the entity, never destroy its object. The
// objects live under the group roots ("Entity Group - <name>"), which are kept across scene changes.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/scene/Vector3.h"
#include "platform/framework/IdGenerator.h"
#include "platform/tasks/Task.h"

namespace Platform {

class GameObject;
class Transform;
class EntityManager;

// The base of every show record (user data of a show, attach or detach), so that logics can tell
// their own record type (dynamic_cast).
class ShowRecord {
public:
    virtual ~ShowRecord() = default;
};

// One show of one entity: true while that entity is still shown by that same show.
struct ShowToken {
    int SerialId = 0;
    uint64_t Generation = 0;
    bool IsAlive() const;
    bool operator==(const ShowToken&) const = default;
};

// The base of the game's entity logics. One logic object lives on one pooled instance; it is made
// (and OnInit runs) the first time that instance is shown with its class, and kept for later shows.
class EntityLogic {
public:
    virtual ~EntityLogic() = default;
    EntityLogic(const EntityLogic&) = delete;
    EntityLogic& operator=(const EntityLogic&) = delete;

    int Id() const { return m_Id; }  // serial id of the current (or last) show
    const std::string& EntityAssetName() const { return m_AssetName; }
    const std::string& GroupName() const { return m_Group; }
    GameObject& Object() const { return *m_Object; }
    Transform& CachedTransform() const;
    bool IsShown() const { return m_Shown; }
    ShowToken Token() const { return {m_Id, m_Generation}; }
    // The entity this one is attached to, or null.
    EntityLogic* Parent() const;
    // A number the game's logic base class gives its objects, so that hot paths can tell them
    // without a type test across the module boundary (0: no class said).
    uint32_t ClassTag() const { return m_ClassTag; }

    // Hooks, in the order the manager calls them.
    virtual void OnInit(ShowRecord* /*userData*/) {}
    virtual void OnShow(ShowRecord* /*userData*/) {}
    virtual void OnHide(bool /*isShutdown*/, ShowRecord* /*userData*/) {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    // This entity received a child / lost one.
    virtual void OnAttached(EntityLogic& /*child*/, Transform& /*parentTransform*/, ShowRecord* /*userData*/) {}
    virtual void OnDetached(EntityLogic& /*child*/, ShowRecord* /*userData*/) {}
    // This entity was attached to a parent (its transform is already under parentTransform) / left it.
    virtual void OnAttachTo(EntityLogic& /*parent*/, Transform& /*parentTransform*/, ShowRecord* /*userData*/) {}
    virtual void OnDetachFrom(EntityLogic& /*parent*/, ShowRecord* /*userData*/) {}

protected:
    EntityLogic() = default;
    void SetClassTag(uint32_t tag) { m_ClassTag = tag; }

private:
    friend class EntityManager;
    uint32_t m_ClassTag = 0;
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_Group;
    GameObject* m_Object = nullptr;
    uint64_t m_Generation = 0;
    bool m_Shown = false;
};

// A logic class as the caller names it: the platform cannot see the game's class table, so the
// caller passes the class name and a constructor.
struct EntityLogicType {
    std::string Name;
    std::function<std::unique_ptr<EntityLogic>()> Create;

    bool Valid() const { return !Name.empty() && static_cast<bool>(Create); }
    template <class T>
    static EntityLogicType Of(std::string name) {
        return {std::move(name), [] { return std::unique_ptr<EntityLogic>(new T()); }};
    }
};

class EntityManager {
public:
    static EntityManager& Instance();

    // The groups of the set-up ("Bullet", "Summon", "Enemy", "Map", "Other", "Role", "VFX") exist
    // from the start; more may be added.
    static const std::vector<std::string>& StandardGroups();
    bool AddGroup(const std::string& name);
    bool HasGroup(std::string_view name) const;

    // A fresh serial id: 1, 2, 3, ... for the life of the process.
    int GenerateSerialId() { return m_SerialIds.Next(); }

    // Shows at once: null (logged) when the id is in use, the group or logic class is unknown, or the
    // template does not load (warning naming it); null also when the logic hid itself while shown.
    EntityLogic* ShowEntity(int serialId, const EntityLogicType& logicType, const std::string& assetName,
                            const std::string& group, ShowRecord* userData);
    // Shows on a later frame (the template loads in between); the task completes with the shown
    // logic, or null for the failures above and for a show cancelled by a hide before it completed.
    Task<EntityLogic*> ShowEntityAsync(int serialId, EntityLogicType logicType, std::string assetName,
                                       std::string group, ShowRecord* userData);

    // Hides a shown entity (its attached children first) or cancels a loading one. An unknown id
    // logs a warning.
    void HideEntity(int serialId, ShowRecord* userData = nullptr);
    void HideEntity(EntityLogic& entity, ShowRecord* userData = nullptr) { HideEntity(entity.Id(), userData); }
    void HideAllLoadedEntities();
    void HideAllLoadingEntities();
    // Both: every shown entity hidden, every pending show cancelled (the scene change does this).
    void HideAll() {
        HideAllLoadingEntities();
        HideAllLoadedEntities();
    }

    bool HasEntity(int serialId) const;  // shown
    bool IsLoadingEntity(int serialId) const;
    EntityLogic* GetEntity(int serialId) const;  // shown, or null
    // The shown entity whose object is this one or an ancestor of it (a query's collider object).
    EntityLogic* GetEntityOf(const GameObject& object) const;
    std::vector<EntityLogic*> GetEntities(std::string_view assetName) const;
    size_t ShownCount() const { return m_Shown.size(); }
    size_t PooledCount(std::string_view group, std::string_view assetName) const;
    bool IsAlive(const ShowToken& token) const;

    // Attaches a shown child under a transform of a shown parent: the parent's own transform for an
    // empty path, else the descendant at that slash path. The child keeps its world pose, or with
    // the local-offset form sits at that local position with no local rotation. An attached entity
    // is hidden with its parent. False (logged) when either is not shown, the path is missing, or
    // the attachment would make a cycle.
    bool AttachEntity(int childId, int parentId, std::string_view parentTransformPath = {}, ShowRecord* userData = nullptr);
    bool AttachEntity(int childId, int parentId, std::string_view parentTransformPath, Vector3 localOffset,
                      ShowRecord* userData);
    void DetachEntity(int childId, ShowRecord* userData = nullptr);
    void DetachChildEntities(int parentId, ShowRecord* userData = nullptr);
    std::vector<EntityLogic*> GetChildEntities(int parentId) const;
    EntityLogic* GetParentEntity(int childId) const;

    // Calls OnUpdate of every shown entity in show order (entities shown during the pass wait for
    // the next frame). A hook that throws is logged; the frame goes on.
    void Update(float elapseSeconds, float realElapseSeconds);
    // Hooks Update into the frame loop's per-frame step (once per frame loop set-up).
    void InstallFrameHook();

    // Hides everything (with isShutdown) and destroys every entity and pool (tests, shutdown).
    void Reset();

private:
    struct Pooled;
    EntityManager();
    ~EntityManager();

    Pooled* Acquire(const std::string& group, const std::string& assetName);
    EntityTemplatePtr Template(const std::string& assetName);
    EntityLogic* ShowLoaded(int serialId, const EntityLogicType& logicType, const std::string& assetName,
                            const std::string& group, ShowRecord* userData);
    bool CheckShow(int serialId, const EntityLogicType& logicType, const std::string& group);
    void CheckScene();
    void Hide(Pooled& instance, bool isShutdown, ShowRecord* userData);
    void Detach(Pooled& child, ShowRecord* userData);
    Transform& GroupRoot(const std::string& group);
    Pooled* Find(int serialId) const;
    std::vector<int> ShownIds() const;  // in show order

    IdGenerator m_SerialIds;
    std::unordered_map<const GameObject*, Pooled*> m_ByObject;
    uint64_t m_LastGeneration = 0;
    std::map<std::string, GameObject*, std::less<>> m_Groups;  // group -> its root object
    std::vector<std::unique_ptr<Pooled>> m_Instances;        // every instance ever made
    std::unordered_map<int, Pooled*> m_Shown;
    // Shown instances in show order. A hide empties its slot (null) rather than shifting the list,
    // so the frame update walks it in place without a copy or a lookup; holes are closed when no
    // update walks the list.
    std::vector<Pooled*> m_ShownOrder;
    size_t m_ShownHoles = 0;
    bool m_Updating = false;
    void CompactShownOrder();
    std::map<std::pair<std::string, std::string>, std::vector<Pooled*>, std::less<>> m_Pools;
    std::map<std::string, EntityTemplatePtr, std::less<>> m_Templates;
    std::unordered_map<int, uint64_t> m_Loading;  // serial id -> ticket of its pending show
    uint64_t m_LastTicket = 0;
};

}  // namespace Platform

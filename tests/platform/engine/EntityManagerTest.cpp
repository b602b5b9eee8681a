/*
 * Exercises the entity manager through its whole cycle: an entity is shown from a template into a
 * named group, updated, attached to another, hidden into a pool and shown again from there.
 * CountingLogic records how often its hooks run, and those counts, with the pool sizes, tell reuse
 * from new construction. Shows that load asynchronously finish when the test runs frames on the
 * frame loop. The manager, scene, scheduler and loop are shared by the process, and the fixture
 * resets them together with the counters.
 */
#include <gtest/gtest.h>

#include "EngineTestAssets.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/framework/EntityManager.h"
#include "platform/tasks/TaskScheduler.h"

namespace Platform {
namespace {

struct Record : ShowRecord {
    Vector3 Position;
};

// Counts its hooks; every instance shares the counters of its class.
struct CountingLogic : EntityLogic {
    static inline int Inits = 0;
    static inline int Shows = 0;
    static inline int Hides = 0;
    static inline int Updates = 0;
    void OnInit(ShowRecord*) override { ++Inits; }
    void OnShow(ShowRecord* data) override {
        ++Shows;
        // dynamic_cast on a null pointer gives null, so a show without a record leaves the
        // position alone.
        if (auto* r = dynamic_cast<Record*>(data)) CachedTransform().SetLocalPosition(r->Position);
    }
    void OnHide(bool, ShowRecord*) override { ++Hides; }
    void OnUpdate(float, float) override { ++Updates; }
    static void ResetCounts() { Inits = Shows = Hides = Updates = 0; }
};

// A second logic class with no hooks of its own, used to make a pooled instance change its logic.
struct OtherLogic : EntityLogic {};

class EntityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Instance().Reset();
        TaskScheduler::Instance().Reset();
        // The counters are static and outlive a test, so they start from zero here.
        CountingLogic::ResetCounts();
        m_Assets.Write("entities/Shot.json", R"({
  "Root": {
    "Components": [ { "Type": "SpriteRenderer", "Shape": "Circle", "Size": [0.5, 0.5], "Color": "#FF0000" } ],
    "Children": [ { "Name": "Body", "Children": [ { "Name": "ShootPoint", "Position": [1, 0] } ] } ]
  }
})");
    }
    void TearDown() override {
        // The manager lets go of its entities before the scene that holds their objects is
        // cleared.
        EntityManager::Instance().Reset();
        Scene::Instance().Clear();
        TaskScheduler::Instance().Reset();
        FrameLoop::Instance().Reset();
    }
    EntityManager& Manager() { return EntityManager::Instance(); }
    const EntityLogicType Counting = EntityLogicType::Of<CountingLogic>("Test.CountingLogic");

    Testing::TestAssetFolder m_Assets{"entity-manager"};
};

TEST_F(EntityManagerTest, ShowNamesAndPlacesThenHidePoolsTheInstanceForTheNextShow) {
    Record record;
    record.Position = {3, 4, 0};
    int first = Manager().GenerateSerialId();
    EntityLogic* a = Manager().ShowEntity(first, Counting, "Shot", "Bullet", &record);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Object().Name(), Format("[Entity {0}]", first));
    EXPECT_TRUE(a->Object().ActiveInHierarchy());
    EXPECT_EQ(a->CachedTransform().Position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(Manager().GetEntity(first), a);

    // The first entity is still shown, so the pool is empty and this show has to build a second
    // instance.
    int second = Manager().GenerateSerialId();
    EntityLogic* b = Manager().ShowEntity(second, Counting, "Shot", "Bullet", &record);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(&a->Object(), &b->Object());

    GameObject* pooledObject = &a->Object();
    Manager().HideEntity(first);
    EXPECT_FALSE(Manager().HasEntity(first));
    EXPECT_FALSE(pooledObject->ActiveSelf());
    // The group comes first here and the asset second, the reverse of ShowEntity.
    EXPECT_EQ(Manager().PooledCount("Bullet", "Shot"), 1u);

    int third = Manager().GenerateSerialId();
    EntityLogic* c = Manager().ShowEntity(third, Counting, "Shot", "Bullet", nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(&c->Object(), pooledObject);  // reused
    EXPECT_EQ(c->Object().Name(), Format("[Entity {0}]", third));
    EXPECT_EQ(CountingLogic::Inits, 2);  // once per pooled instance, not per show
    EXPECT_EQ(CountingLogic::Shows, 3);
    EXPECT_EQ(CountingLogic::Hides, 1);

    // Another logic class on the same pooled instance makes a new logic (and runs its OnInit).
    Manager().HideEntity(third);
    EntityLogic* d = Manager().ShowEntity(Manager().GenerateSerialId(), EntityLogicType::Of<OtherLogic>("Test.Other"),
                                          "Shot", "Bullet", nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(dynamic_cast<OtherLogic*>(d), nullptr);
}

TEST_F(EntityManagerTest, AsyncShowCompletesOnALaterFrame) {
    int id = Manager().GenerateSerialId();
    Task<EntityLogic*> task = Manager().ShowEntityAsync(id, Counting, "Shot", "Enemy", nullptr);
    EXPECT_FALSE(task.IsCompleted());
    // Until the frame runs the id counts as loading, not as shown; afterwards the two answers
    // swap.
    EXPECT_TRUE(Manager().IsLoadingEntity(id));
    EXPECT_FALSE(Manager().HasEntity(id));
    FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_NE(task.Result(), nullptr);
    EXPECT_EQ(task.Result()->Id(), id);
    EXPECT_TRUE(Manager().HasEntity(id));
    EXPECT_FALSE(Manager().IsLoadingEntity(id));
}

TEST_F(EntityManagerTest, HideBeforeTheAsyncShowCompletesCancelsIt) {
    int id = Manager().GenerateSerialId();
    Task<EntityLogic*> task = Manager().ShowEntityAsync(id, Counting, "Shot", "VFX", nullptr);
    // Hiding an id that is still loading cancels the show: the task completes with null and OnShow
    // does not run.
    Manager().HideEntity(id);
    FrameLoop::Instance().RunFrames(2, 1.0f / 60.0f);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_FALSE(Manager().HasEntity(id));
    EXPECT_EQ(CountingLogic::Shows, 0);

    // Hide all also cancels what is still loading.
    int other = Manager().GenerateSerialId();
    Task<EntityLogic*> late = Manager().ShowEntityAsync(other, Counting, "Shot", "VFX", nullptr);
    Manager().ShowEntity(Manager().GenerateSerialId(), Counting, "Shot", "VFX", nullptr);
    Manager().HideAll();
    FrameLoop::Instance().RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(late.Result(), nullptr);
    EXPECT_EQ(Manager().ShownCount(), 0u);
}

// Plays the part of late work owned by a show. The token is passed by value and stays with the
// coroutine, whereas touched points into the caller, which must run enough frames for this to
// finish before it returns.
Task<> TouchLater(ShowToken token, int* touched) {
    co_await Delay(100);
    // The check has to come after the wait, since the owner can be hidden while this is suspended.
    if (!token.IsAlive()) co_return;  // the owner is gone or re-shown
    ++*touched;
}

TEST_F(EntityManagerTest, ShowTokenTellsALateCompletionItsOwnerIsGoneEvenWhenThePoolReShowsIt) {
    int id = Manager().GenerateSerialId();
    EntityLogic* e = Manager().ShowEntity(id, Counting, "Shot", "Bullet", nullptr);
    ASSERT_NE(e, nullptr);
    ShowToken token = e->Token();
    EXPECT_TRUE(token.IsAlive());

    int touched = 0;
    Forget(TouchLater(token, &touched), "test");
    Manager().HideEntity(id);
    // Same pooled instance, same logic object, a new show.
    EntityLogic* again = Manager().ShowEntity(Manager().GenerateSerialId(), Counting, "Shot", "Bullet", nullptr);
    // The pool gives back the same pointer, so comparing pointers cannot tell the two shows apart;
    // the token can, because it belongs to one show.
    ASSERT_EQ(again, e);
    EXPECT_FALSE(token.IsAlive());
    EXPECT_TRUE(again->Token().IsAlive());
    // Twelve frames of 1/60 s make 0.2 s, enough for the delay to end, as the second round's count
    // of 1 shows.
    FrameLoop::Instance().RunFrames(12, 1.0f / 60.0f);
    EXPECT_EQ(touched, 0);

    // While the show lasts, the same completion does touch it.
    Forget(TouchLater(again->Token(), &touched), "test");
    FrameLoop::Instance().RunFrames(12, 1.0f / 60.0f);
    EXPECT_EQ(touched, 1);
}

TEST_F(EntityManagerTest, AttachedChildFollowsItsParentPointAndIsHiddenWithIt) {
    int parentId = Manager().GenerateSerialId();
    int childId = Manager().GenerateSerialId();
    EntityLogic* parent = Manager().ShowEntity(parentId, Counting, "Shot", "Role", nullptr);
    EntityLogic* child = Manager().ShowEntity(childId, Counting, "Shot", "VFX", nullptr);
    ASSERT_TRUE(parent && child);
    parent->CachedTransform().SetPosition({10, 0, 0});
    parent->CachedTransform().SetLocalRotation(Quaternion::Euler(0, 180, 0));  // facing left

    EXPECT_FALSE(Manager().AttachEntity(childId, parentId, "Body/Missing", {0, 0, 0}, nullptr));
    ASSERT_TRUE(Manager().AttachEntity(childId, parentId, "Body/ShootPoint", {0.5f, 0, 0}, nullptr));
    EXPECT_EQ(child->Parent(), parent);
    Vector3 p = child->CachedTransform().Position();
    EXPECT_NEAR(p.X, 8.5f, 1e-4f);  // 10 - 1 - 0.5: the mirrored parent turns the offsets too
    // The child already hangs below this parent, so attaching the parent to it would close a loop.
    EXPECT_FALSE(Manager().AttachEntity(parentId, childId, {}, nullptr));  // no cycles

    parent->CachedTransform().SetPosition({20, 0, 0});
    EXPECT_NEAR(child->CachedTransform().Position().X, 18.5f, 1e-4f);

    Manager().DetachEntity(childId);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_NEAR(child->CachedTransform().Position().X, 18.5f, 1e-4f);  // world pose kept
    parent->CachedTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->CachedTransform().Position().X, 18.5f, 1e-4f);

    ASSERT_TRUE(Manager().AttachEntity(childId, parentId, {}, nullptr));
    // Hiding a parent hides its attached child too, so the two entities give two OnHide calls.
    Manager().HideEntity(parentId);
    EXPECT_FALSE(Manager().HasEntity(childId));
    EXPECT_FALSE(Manager().HasEntity(parentId));
    EXPECT_EQ(CountingLogic::Hides, 2);
}

// Hides its parent from its own hide hook, as a routine ending on its owner's hide may.
struct HidesParentLogic : CountingLogic {
    // Counts through the base class first, then hides the parent, which in the test is in the
    // middle of its own hide at that moment; the null check covers a parent the manager no longer
    // returns.
    void OnHide(bool shutdown, ShowRecord* data) override {
        CountingLogic::OnHide(shutdown, data);
        if (EntityLogic* p = EntityManager::Instance().GetEntity(ParentId)) EntityManager::Instance().HideEntity(*p);
    }
    static inline int ParentId = 0;
};

struct HidesItselfLogic : EntityLogic {
    void OnShow(ShowRecord*) override { EntityManager::Instance().HideEntity(Id()); }
};

TEST_F(EntityManagerTest, HooksThatHideAgainDuringAHideOrShowAreHarmless) {
    int parentId = Manager().GenerateSerialId();
    int childId = Manager().GenerateSerialId();
    ASSERT_NE(Manager().ShowEntity(parentId, Counting, "Shot", "Role", nullptr), nullptr);
    ASSERT_NE(Manager().ShowEntity(childId, EntityLogicType::Of<HidesParentLogic>("Test.HidesParent"), "Shot", "VFX", nullptr),
              nullptr);
    HidesParentLogic::ParentId = parentId;
    ASSERT_TRUE(Manager().AttachEntity(childId, parentId));
    // The parent's hide reaches the child, whose OnHide asks to hide the parent again. That inner
    // call must do nothing, or the parent would be counted or pooled twice.
    Manager().HideEntity(parentId);
    EXPECT_EQ(CountingLogic::Hides, 2);  // each once
    EXPECT_EQ(Manager().PooledCount("Role", "Shot"), 1u);
    EXPECT_EQ(Manager().PooledCount("VFX", "Shot"), 1u);

    int self = Manager().GenerateSerialId();
    // The entity is already hidden when OnShow returns, so the show yields null and the instance
    // goes to the pool.
    EXPECT_EQ(Manager().ShowEntity(self, EntityLogicType::Of<HidesItselfLogic>("Test.HidesItself"), "Shot", "Enemy", nullptr),
              nullptr);
    EXPECT_FALSE(Manager().HasEntity(self));
    EXPECT_EQ(Manager().PooledCount("Enemy", "Shot"), 1u);
}

TEST_F(EntityManagerTest, BadShowsAreLoggedAndYieldNothing) {
    LogCapture log;
    // A missing template is a warning; an unknown group and an id already in use are errors. Each
    // of these shows returns null.
    EXPECT_EQ(Manager().ShowEntity(Manager().GenerateSerialId(), Counting, "NoSuchTemplate", "Enemy", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchTemplate"));
    EXPECT_EQ(Manager().ShowEntity(Manager().GenerateSerialId(), Counting, "Shot", "NoSuchGroup", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchGroup"));
    int id = Manager().GenerateSerialId();
    ASSERT_NE(Manager().ShowEntity(id, Counting, "Shot", "Enemy", nullptr), nullptr);
    EXPECT_EQ(Manager().ShowEntity(id, Counting, "Shot", "Enemy", nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already exist"));
    // Hiding an id that is not shown logs a warning with that id.
    Manager().HideEntity(987654);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "987654"));

    Task<EntityLogic*> missing = Manager().ShowEntityAsync(Manager().GenerateSerialId(), Counting, "Nope", "Enemy", nullptr);
    FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_EQ(missing.Result(), nullptr);
}

TEST_F(EntityManagerTest, EntitiesAndTheirPoolsSurviveASceneChange) {
    int kept = Manager().GenerateSerialId();
    EntityLogic* e = Manager().ShowEntity(kept, Counting, "Shot", "Map", nullptr);
    // One entity stays shown and one waits in the pool, so both kinds go through the scene change.
    int pooled = Manager().GenerateSerialId();
    Manager().ShowEntity(pooled, Counting, "Shot", "Map", nullptr);
    Manager().HideEntity(pooled);
    GameObject::Create("Scenery");
    // Loading a scene drops plain objects such as Scenery, but neither shown entities nor pooled
    // instances.
    Scene::Instance().Load("Battle");
    EXPECT_EQ(Scene::Instance().Find("Scenery"), nullptr);
    ASSERT_EQ(Manager().GetEntity(kept), e);
    EXPECT_TRUE(e->Object().ActiveInHierarchy());
    EXPECT_NE(Manager().ShowEntity(Manager().GenerateSerialId(), Counting, "Shot", "Map", nullptr), nullptr);
    // The two inits are those of the first two shows; a third would mean the pool had been lost
    // with the old scene.
    EXPECT_EQ(CountingLogic::Inits, 2);  // the pooled instance came back
}

TEST_F(EntityManagerTest, UpdateRunsEveryShownEntityEachFrame) {
    // Installed after SetUp has reset the frame loop. The asynchronous tests above run frames
    // without it, so loading does not depend on this hook.
    Manager().InstallFrameHook();
    Manager().ShowEntity(Manager().GenerateSerialId(), Counting, "Shot", "Enemy", nullptr);
    int hidden = Manager().GenerateSerialId();
    Manager().ShowEntity(hidden, Counting, "Shot", "Enemy", nullptr);
    FrameLoop::Instance().RunFrames(3, 1.0f / 60.0f);
    // Two shown entities over three frames give 6; with one hidden, a fourth frame adds 1.
    EXPECT_EQ(CountingLogic::Updates, 6);
    Manager().HideEntity(hidden);
    FrameLoop::Instance().RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(CountingLogic::Updates, 7);
}

}  // namespace
}  // namespace Platform

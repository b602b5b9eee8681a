/*
 * Checks how a pool hands objects back: plain C++ objects wait in queues keyed by their class,
 * scene objects under a holder named after their asset, and both come out in the order they went
 * in. The first two tests move ownership into the pool and prove reuse by comparing raw addresses.
 * The scene tests share the process-wide Scene instance, where the pool keeps its own
 * "PoolManager" root, so they end with a scene clear to leave nothing behind for the next test.
 */
#include "src/base/PoolManager.h"

#include <gtest/gtest.h>

#include <string>

namespace GameLogic {
namespace {

struct Plain {
    int Value = 0;
};

// The virtual destructor makes the type polymorphic, so the real class can be found through a
// Shape pointer and deleting through it runs the derived destructor.
struct Shape {
    virtual ~Shape() = default;
};
struct Round : Shape {
    ~Round() override { ++s_Deleted; }
    static inline int s_Deleted = 0;
};

TEST(PoolManagerTest, PlainObjectsAreQueuedByTheirOwnClassName) {
    PoolManager pools;
    EXPECT_FALSE(pools.CheckObjectCache<Plain>());
    auto first = pools.GetObject<Plain>();  // nothing queued: a new one
    first->Value = 1;
    auto second = std::make_unique<Plain>();
    second->Value = 2;
    // The address is noted before the move, because the smart pointer is empty afterwards.
    Plain* firstRaw = first.get();
    pools.PushObject(std::move(first));
    pools.PushObject(std::move(second));
    EXPECT_TRUE(pools.CheckObjectCache<Plain>());

    auto taken = pools.GetObject<Plain>();  // first in, first out
    EXPECT_EQ(taken.get(), firstRaw);
    // The temporary dies at the end of this statement and does not go back to the queue, so two
    // pushes and two takes leave nothing waiting.
    EXPECT_EQ(pools.GetObject<Plain>()->Value, 2);
    EXPECT_FALSE(pools.CheckObjectCache<Plain>());

    // An object pushed through its base waits under its own class.
    std::unique_ptr<Shape> round = std::make_unique<Round>();
    Shape* roundRaw = round.get();
    pools.PushObject(std::move(round));
    EXPECT_FALSE(pools.CheckObjectCache<Shape>());
    ASSERT_TRUE(pools.CheckObjectCache<Round>());
    // GetObject makes a new object when none waits, so the same address is what proves the reuse.
    EXPECT_EQ(pools.GetObject<Round>().get(), roundRaw);
}

TEST(PoolManagerTest, ClearingDropsAndDeletesTheQueuedObjects) {
    PoolManager pools;
    // The counter is static and also counts the Round that dies in the test above, so it has to
    // start from zero here.
    Round::s_Deleted = 0;
    pools.PushObject(std::make_unique<Round>());
    pools.PushObject(std::make_unique<Round>());
    pools.PushObject(std::make_unique<Plain>());
    pools.ClearObject<Round>();
    EXPECT_EQ(Round::s_Deleted, 2);
    // Clearing one class leaves the queues of other classes alone.
    EXPECT_TRUE(pools.CheckObjectCache<Plain>());
    pools.Clear(false, true);
    EXPECT_FALSE(pools.CheckObjectCache<Plain>());
}

}  // namespace
}  // namespace GameLogic

#include "platform/core/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace GameLogic {
namespace {

TEST(PoolManagerSceneTest, GivenBackObjectsWaitInactiveUnderTheirHolderAndComeBackFirstInFirstOut) {
    Platform::Scene& scene = Platform::Scene::Instance();
    PoolManager pools;
    Platform::GameObject* first = Platform::GameObject::Create("Enemy_Slime");
    Platform::GameObject* second = Platform::GameObject::Create("Enemy_Slime");
    pools.PushGameObject(first);
    pools.PushGameObject(second);

    // Both objects have the same path, and the lookup gives the earlier child, so the holder keeps
    // them in the order they were pushed.
    ASSERT_EQ(scene.Find("PoolManager/Enemy_Slime/Enemy_Slime"), first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(pools.CheckGameObjectCache("Enemy_Slime"));

    scene.Load("Battle");  // the pool root is kept across the change
    // Made after the load, since an object not marked to be kept would go away with the old scene.
    Platform::GameObject* parent = Platform::GameObject::Create("Map");
    Platform::GameObject* taken = pools.GetGameObject("Enemy_Slime", &parent->GetTransform());
    EXPECT_EQ(taken, first);
    EXPECT_TRUE(taken->ActiveSelf());
    EXPECT_EQ(taken->GetTransform().Parent(), &parent->GetTransform());

    EXPECT_EQ(pools.GetGameObject("Enemy_Slime"), second);  // no parent: back among the scene's roots
    EXPECT_EQ(second->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(pools.CheckGameObjectCache("Enemy_Slime"));
    scene.Clear();
}

TEST(PoolManagerSceneTest, ClearingAnAssetDestroysItsWaitingObjectsAndAMissingAssetGivesNull) {
    Platform::Scene& scene = Platform::Scene::Instance();
    PoolManager pools;
    pools.PushGameObject(Platform::GameObject::Create("Bullet_Arrow"));
    pools.ClearGameObject("Bullet_Arrow");
    EXPECT_EQ(scene.Find("PoolManager/Bullet_Arrow"), nullptr);
    EXPECT_FALSE(pools.CheckGameObjectCache("Bullet_Arrow"));

    // The capture must exist before the call, or the message naming the asset would be missed.
    Platform::LogCapture capture;
    EXPECT_EQ(pools.GetGameObject("No_Such_Asset"), nullptr);
    EXPECT_TRUE(capture.Contains("No_Such_Asset"));

    // A cleared scene takes the pools with it; the pool starts over rather than touching them.
    pools.PushGameObject(Platform::GameObject::Create("Bullet_Arrow"));
    scene.Clear();
    EXPECT_FALSE(pools.CheckGameObjectCache("Bullet_Arrow"));
    pools.PushGameObject(Platform::GameObject::Create("Bullet_Arrow"));
    // The full path is looked up to show that root and holder were both built again.
    EXPECT_NE(scene.Find("PoolManager/Bullet_Arrow/Bullet_Arrow"), nullptr);
    scene.Clear();
}

}  // namespace
}  // namespace GameLogic

/*
 * Checks that scene objects and the physics world agree through the components that join them.
 * Each test builds objects in the shared scene, then compares transforms, body positions and
 * overlap queries, stepping the shared world by hand where motion matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/PhysicsBody.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {
namespace {

class PhysicsBodyTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Scene and world are singletons that outlive a test, so anything left in them would be
        // found by the next test's queries.
        Scene::Instance().Clear();
        PhysicsWorld::Instance().Clear();
    }
    static ColliderDesc Circle(float radius) {
        ColliderDesc d;
        d.Shape = ColliderShape::Circle;
        d.Radius = radius;
        return d;
    }
};

TEST_F(PhysicsBodyTest, BodyAndTransformFollowEachOther) {
    GameObject* o = GameObject::Create("Enemy");
    o->SetLayer(Layers::Enemy);
    auto* body = o->AddComponent<PhysicsBody>(BodyType::Dynamic);
    o->AddComponent<ColliderComponent>(Circle(0.5f));

    // The simulation moves the object.
    body->SetVelocity({5, 0});
    // 5 units/s for 0.02 s is 0.1 units, and the step itself has to write that back to the
    // transform.
    PhysicsWorld::Instance().Step(0.02f);
    EXPECT_NEAR(o->GetTransform().Position().X, 0.1f, 1e-4f);

    // Moving the object places the body there before the next step (a teleport).
    o->GetTransform().SetPosition({10, 3, 0});
    // With no velocity left the step adds no motion of its own, so the body must end exactly where
    // the transform was put.
    body->SetVelocity({0, 0});
    PhysicsWorld::Instance().Step(0.02f);
    EXPECT_NEAR(body->Body().Position().X, 10.0f, 1e-4f);
    EXPECT_NEAR(body->Body().Position().Y, 3.0f, 1e-4f);
    // Room for two, so that a duplicate hit would show up as a count of 2.
    Collider2D* found[2];
    ASSERT_EQ(PhysicsWorld::Instance().OverlapCircle({10, 3}, 0.1f, found, Layers::LayerBit(Layers::Enemy)), 1);
    EXPECT_EQ(&ColliderComponent::Of(found[0])->Owner(), o);
}

TEST_F(PhysicsBodyTest, ChildCollidersJoinTheParentBodyAndSwitchLikeComponents) {
    GameObject* root = GameObject::Create("Boss");
    root->GetTransform().SetPosition({0, 0, 0});
    root->AddComponent<PhysicsBody>(BodyType::Kinematic);
    GameObject* head = GameObject::Create("Head", &root->GetTransform());
    head->GetTransform().SetLocalPosition({0, 2, 0});
    head->SetLayer(Layers::Enemy);
    // The head has no PhysicsBody of its own, so its collider must join the body of its parent.
    auto* collider = head->AddComponent<ColliderComponent>(Circle(0.5f));
    EXPECT_EQ(&collider->Body()->Owner(), root);

    Collider2D* found[2];
    const int32_t mask = Layers::LayerBit(Layers::Enemy);
    EXPECT_EQ(PhysicsWorld::Instance().OverlapCircle({0, 2}, 0.1f, found, mask), 1);
    collider->SetEnabled(false);
    EXPECT_EQ(PhysicsWorld::Instance().OverlapCircle({0, 2}, 0.1f, found, mask), 0);
    collider->SetEnabled(true);
    root->SetActive(false);  // a hidden entity is found by no query
    EXPECT_EQ(PhysicsWorld::Instance().OverlapCircle({0, 2}, 0.1f, found, mask), 0);
    root->SetActive(true);
    EXPECT_EQ(PhysicsWorld::Instance().OverlapCircle({0, 2}, 0.1f, found, mask), 1);

    // Destroying the child removes its collider from the body.
    GameObject::Destroy(head);
    EXPECT_EQ(PhysicsWorld::Instance().OverlapCircle({0, 2}, 0.1f, found, mask), 0);
    // The body itself stays with the root; just the child's collider is gone from its list.
    EXPECT_TRUE(root->GetComponent<PhysicsBody>()->Body().Colliders().empty());
}

}  // namespace
}  // namespace Platform

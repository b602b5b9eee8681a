/*
 * Exercises the 2D physics world: layer masks, casts, overlaps, body motion, contact reports and
 * sleeping, and at the end the smoothing of a Vector2. Most tests use a fixture that gives each
 * one its own PhysicsWorld, while the frame loop test uses the singleton and has to clear it
 * itself. Queries are expected to see a new or changed collider at once, without a step. Movement,
 * pose exchange with owners and contact reports are looked at after calls to Step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/physics/Layers.h"
#include "platform/engine/physics/Physics.h"

using namespace Platform;

namespace {

// Absolute tolerance for computed distances and speeds. Values that must come out exact, such as
// the zero distance of a cast that starts inside a collider, are compared with EXPECT_EQ instead.
constexpr float Eps = 1e-3f;

class PhysicsTest : public ::testing::Test {
protected:
    // Makes a new body for each collider, so two calls never share one. The body is reached
    // through the returned collider's Body(), and the position belongs to the body, not to an
    // offset of the collider.
    Collider2D* Circle(Vector2 at, float radius, int layer = Layers::Enemy, BodyType type = BodyType::Static) {
        ColliderDesc desc;
        desc.Shape = ColliderShape::Circle;
        desc.Radius = radius;
        desc.Layer = layer;
        return World.CreateBody(type, at)->AddCollider(desc);
    }
    Collider2D* Box(Vector2 at, Vector2 size, int layer = Layers::Enemy) {
        ColliderDesc desc;
        desc.Shape = ColliderShape::Box;
        desc.Size = size;
        desc.Layer = layer;
        return World.CreateBody(BodyType::Static, at)->AddCollider(desc);
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // world and default settings.
    PhysicsWorld World;
};

TEST(LayersTest, NamesMasksAndUnknowns) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Enemy"), Layers::Enemy);
    // Names are case sensitive. An unknown or empty name gives -1, which must not be used as a
    // shift count.
    EXPECT_EQ(Layers::NameToLayer("enemy"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(Layers::PickUp), "PickUp");
    // Layer 3 has no name and 40 lies beyond the 32 bits of a mask; both give an empty string
    // instead of failing.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(40), "");
    EXPECT_EQ(Layers::GetMask({"Player", "Summon"}), (1 << Layers::Player) | (1 << Layers::Summon));
    // An unknown name adds no bit to the mask and leaves the known ones in place.
    EXPECT_EQ(Layers::GetMask({"Enemy", "NoSuchLayer"}), 1 << Layers::Enemy);
    EXPECT_EQ(Layers::DefaultRaycastMask() & (1 << Layers::IgnoreRaycast), 0);
}

TEST_F(PhysicsTest, LinecastReturnsEveryHitNearestFirstWithPointsAndNormals) {
    // Made far to near, so creation order is not the answer.
    Collider2D* far = Circle({8.0f, 0.0f}, 0.5f);
    Collider2D* near = Circle({2.0f, 0.0f}, 0.5f);
    Collider2D* mid = Box({5.0f, 0.0f}, {1.0f, 1.0f});
    // It covers x from 3 to 4, between near and mid, so ignoring the mask would give a fourth hit.
    Circle({3.5f, 0.0f}, 0.5f, Layers::Player);  // not on the mask

    auto hits = World.LinecastAll({0.0f, 0.0f}, {10.0f, 0.0f}, Layers::GetMask({"Enemy"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Collider, near);
    EXPECT_EQ(hits[1].Collider, mid);
    EXPECT_EQ(hits[2].Collider, far);
    // Each shape reaches 0.5 to the left of its centre, so the line enters at 2 - 0.5 = 1.5, 5 -
    // 0.5 = 4.5 and 8 - 0.5 = 7.5. Fraction is the distance over the length of the line: 4.5 / 10
    // = 0.45.
    EXPECT_NEAR(hits[0].Point.X, 1.5f, Eps);
    EXPECT_NEAR(hits[1].Point.X, 4.5f, Eps);
    EXPECT_NEAR(hits[2].Point.X, 7.5f, Eps);
    EXPECT_NEAR(hits[1].Distance, 4.5f, Eps);
    EXPECT_NEAR(hits[1].Fraction, 0.45f, Eps);
    for (const auto& h : hits) {
        EXPECT_NEAR(h.Normal.X, -1.0f, Eps);
        EXPECT_NEAR(h.Normal.Y, 0.0f, Eps);
    }

    // A small buffer keeps the nearest ones.
    RaycastHit2D buffer[2];
    // Three colliders compete for two slots. The return value counts the entries written, not all
    // the hits there were, and the far circle is the one dropped although it was created first.
    EXPECT_EQ(World.Linecast({0.0f, 0.0f}, {10.0f, 0.0f}, buffer, Layers::GetMask({"Enemy"})), 2);
    EXPECT_EQ(buffer[0].Collider, near);
    EXPECT_EQ(buffer[1].Collider, mid);

    // Reversed, the order reverses.
    auto back = World.LinecastAll({10.0f, 0.0f}, {0.0f, 0.0f}, Layers::GetMask({"Enemy"}));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].Collider, far);
    // Coming from the right, the line enters the far circle on its other side, at 8 + 0.5 = 8.5.
    EXPECT_NEAR(back[0].Point.X, 8.5f, Eps);
}

// A crowd stacked on one spot: every member is hit at the same distance, from outside or from a
// start inside them, and the order among them is their creation order, cast after cast.
TEST_F(PhysicsTest, LinecastThroughAStackGivesEqualHitsInCreationOrder) {
    std::vector<Collider2D*> stack;
    for (int i = 0; i < 40; ++i) stack.push_back(Circle({5.0f, 0.0f}, 0.5f));
    Collider2D* beyond = Circle({8.0f, 0.0f}, 0.5f);
    const int32_t enemy = Layers::GetMask({"Enemy"});
    // The first start lies outside the stack, the second at its very centre. In both cases the 40
    // distances are equal, so sorting by distance alone would leave their order open; the creation
    // order has to break the tie.
    for (Vector2 start : {Vector2{0.0f, 0.0f}, Vector2{5.0f, 0.0f}}) {
        auto hits = World.LinecastAll(start, {10.0f, 0.0f}, enemy);
        // The 40 stacked circles and the one beyond, which is farther away from both starts and so
        // has to come last.
        ASSERT_EQ(hits.size(), stack.size() + 1);
        for (size_t i = 0; i < stack.size(); ++i) EXPECT_EQ(hits[i].Collider, stack[i]) << "start " << start.X << ", hit " << i;
        EXPECT_EQ(hits.back().Collider, beyond);
    }
}

TEST_F(PhysicsTest, LinecastFromInsideAColliderHitsItAtTheStartAndCapsuleCountsOnce) {
    ColliderDesc capsule;
    capsule.Shape = ColliderShape::Capsule;
    capsule.Size = {1.0f, 3.0f};  // vertical: circles at y = +-1
    capsule.Layer = Layers::Enemy;
    Collider2D* c = World.CreateBody(BodyType::Static, {0.0f, 0.0f})->AddCollider(capsule);

    // No mask is passed, and the default one includes the Enemy layer. The capsule is 3 high, so
    // the line coming from below enters it at y = -1.5.
    auto hits = World.LinecastAll({0.0f, -3.0f}, {0.0f, 3.0f});
    ASSERT_EQ(hits.size(), 1u);  // three fixtures, one collider
    EXPECT_EQ(hits[0].Collider, c);
    EXPECT_NEAR(hits[0].Point.Y, -1.5f, Eps);

    // The start is the centre of the capsule. The hit is reported at the start itself, with a
    // distance of exactly 0, and not at the side where the line leaves the shape at x = 0.5.
    auto inside = World.LinecastAll({0.0f, 0.0f}, {3.0f, 0.0f});
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].Distance, 0.0f);
    EXPECT_EQ(inside[0].Point, (Vector2{0.0f, 0.0f}));
}

TEST_F(PhysicsTest, UnlimitedRaycastSkipsTheIgnoreRaycastLayer) {
    Circle({3.0f, 0.0f}, 0.5f, Layers::IgnoreRaycast);
    Collider2D* far = Circle({500.0f, 0.0f}, 0.5f, Layers::Default);

    // The direction is 2 long, yet the expected distance is 500 - 0.5 = 499.5: distances are in
    // world units and do not depend on the length of the direction. Without a distance argument
    // the ray has no limit.
    RaycastHit2D hit = World.Raycast({0.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Collider, far);
    EXPECT_NEAR(hit.Distance, 499.5f, 1e-2f);

    // Asked for explicitly, the skipped layer is found.
    RaycastHit2D ignored = World.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, PhysicsWorld::Infinity,
                                         Layers::GetMask({"Ignore Raycast"}));
    ASSERT_TRUE(ignored);
    EXPECT_NEAR(ignored.Distance, 2.5f, Eps);

    // A limited ray stops short.
    EXPECT_FALSE(World.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 100.0f));
}

TEST_F(PhysicsTest, CapsuleOverlapIsHorizontalWhenWiderAndHasRoundEnds) {
    // Small enough that each probe tests nearly a single point, but its radius still counts
    // towards the reach of the capsule.
    constexpr float probe = 0.05f;
    Collider2D* alongX = Circle({1.9f, 0.0f}, probe);
    Collider2D* alongY = Circle({0.0f, 1.9f}, probe);
    // The right round end is centred on (1.5, 0) with radius 0.5, so a probe is touched up to 0.5
    // + 0.05 = 0.55 away. This one is sqrt(0.3^2 + 0.45^2) = 0.54 away and is found; the next is
    // sqrt(0.4^2 + 0.45^2) = 0.60 away and is not.
    Collider2D* nearCorner = Circle({1.8f, 0.45f}, probe);  // inside the round end
    Circle({1.9f, 0.45f}, probe);                          // inside the bounding box only

    Vector2 wide{4.0f, 1.0f};
    ASSERT_EQ(CapsuleDirectionFor(wide), CapsuleDirection2D::Horizontal);
    auto found = World.OverlapCapsuleAll({0.0f, 0.0f}, wide, CapsuleDirectionFor(wide), 0.0f);
    // Overlap results come in creation order, so the expected list can be compared as a whole.
    EXPECT_EQ(found, (std::vector<Collider2D*>{alongX, nearCorner}));

    Vector2 tall{1.0f, 4.0f};
    ASSERT_EQ(CapsuleDirectionFor(tall), CapsuleDirection2D::Vertical);
    found = World.OverlapCapsuleAll({0.0f, 0.0f}, tall, CapsuleDirectionFor(tall), 0.0f);
    EXPECT_EQ(found, (std::vector<Collider2D*>{alongY}));

    // Turned a quarter, the wide capsule reaches along y.
    found = World.OverlapCapsuleAll({0.0f, 0.0f}, wide, CapsuleDirection2D::Horizontal, 90.0f);
    EXPECT_EQ(found, (std::vector<Collider2D*>{alongY}));
}

TEST_F(PhysicsTest, CircleOverlapFormsAgreeAndHonourBufferMaskAndEnabledState) {
    std::vector<Collider2D*> made;
    for (int i = 0; i < 5; ++i) made.push_back(Circle({static_cast<float>(i) * 0.1f, 0.0f}, 0.2f));
    Circle({0.0f, 0.0f}, 0.2f, Layers::Player);
    Collider2D* outside = Circle({3.0f, 0.0f}, 0.5f);

    const int32_t enemy = Layers::GetMask({"Enemy"});
    // The five centres run from x = 0 to 0.4, all within the radius. The Player circle at the
    // origin drops out by its layer, the circle at x = 3 by its distance.
    EXPECT_EQ(World.OverlapCircleAll({0.0f, 0.0f}, 1.0f, enemy), made);
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 1.0f, enemy), made[0]);

    Collider2D* buffer[3] = {};
    // Five colliders match but the buffer holds three: the count stops at its size, and the
    // earliest created are kept.
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 1.0f, buffer, enemy), 3);
    EXPECT_EQ(buffer[2], made[2]);

    made[0]->SetEnabled(false);
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 1.0f, enemy), made[1]);
    made[0]->SetEnabled(true);
    // Enabling a collider again gives it back its old place in the order; it does not go to the
    // end as if newly made.
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 1.0f, enemy), made[0]);

    // Touching circles: 3 - 0.5 = 2.5 is exactly the reach of a radius 2.5 query.
    EXPECT_EQ(World.OverlapCircleAll({0.0f, 0.0f}, 2.49f, enemy).size(), 5u);
    EXPECT_EQ(World.OverlapCircleAll({0.0f, 0.0f}, 2.51f, enemy).back(), outside);
}

// The answer lets a caller skip a query, so it may name a body only when no other body's collider
// could be found on the mask: disabled colliders and bodies out of the simulation do not count.
TEST_F(PhysicsTest, SoleBodyOnMaskNamesABodyOnlyWhenNoOtherCouldBeFound) {
    const int32_t roles = Layers::GetMask({"Player", "Summon"});
    // Null stands for none as well as for more than one, as the two-body case below shows. A
    // caller must not read it as an empty mask.
    EXPECT_EQ(World.SoleBodyOnMask(roles), nullptr) << "nothing on the mask";

    Collider2D* avatar = Circle({0.0f, 0.0f}, 0.3f, Layers::Player, BodyType::Dynamic);
    RigidBody2D& avatarBody = avatar->Body();
    ColliderDesc second;
    // Only the layer is set, since no query looks at the shape here; what matters is that the body
    // now has two colliders on the mask.
    second.Layer = Layers::Player;
    avatarBody.AddCollider(second);
    Circle({5.0f, 0.0f}, 0.3f);  // an enemy: off the mask
    EXPECT_EQ(World.SoleBodyOnMask(roles), &avatarBody) << "two colliders of one body";

    Collider2D* pet = Circle({1.0f, 0.0f}, 0.3f, Layers::Summon, BodyType::Dynamic);
    EXPECT_EQ(World.SoleBodyOnMask(roles), nullptr) << "a second body on another of the mask's layers";
    EXPECT_EQ(World.SoleBodyOnMask(Layers::GetMask({"Summon"})), &pet->Body());
    pet->SetEnabled(false);
    EXPECT_EQ(World.SoleBodyOnMask(roles), &avatarBody) << "a disabled collider cannot be found";
    pet->SetEnabled(true);
    pet->Body().SetSimulated(false);
    EXPECT_EQ(World.SoleBodyOnMask(roles), &avatarBody) << "nor one of a body out of the simulation";
    pet->Body().SetSimulated(true);
    // Back in the simulation the pet counts again, so the answer must follow each switch and not
    // keep an earlier result.
    EXPECT_EQ(World.SoleBodyOnMask(roles), nullptr);

    // This disables just the first of the avatar's two colliders, and the pet's only one.
    avatar->SetEnabled(false);
    pet->SetEnabled(false);
    EXPECT_EQ(World.SoleBodyOnMask(roles), &avatarBody) << "its other collider is still there";
}

TEST_F(PhysicsTest, CircleCastDistancesAgainstBoxEdgeCornerAndCircle) {
    Collider2D* box = Box({5.0f, 0.0f}, {2.0f, 2.0f});           // left face at x = 4
    Collider2D* circle = Circle({10.0f, 0.6f}, 0.5f);            // centres meet at distance 1
    Collider2D* corner = Box({20.0f, 1.3f}, {2.0f, 2.0f});       // lower left corner (19, 0.3)

    auto hits = World.CircleCastAll({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].Collider, box);
    // The circle's centre stops 0.5 short of the face at x = 4, so Distance and Centroid.X are
    // both 3.5. Point lies on the box that was hit, at x = 4, not at the centre of the moving
    // circle.
    EXPECT_NEAR(hits[0].Distance, 3.5f, Eps);
    EXPECT_NEAR(hits[0].Point.X, 4.0f, Eps);
    EXPECT_NEAR(hits[0].Normal.X, -1.0f, Eps);
    EXPECT_NEAR(hits[0].Centroid.X, 3.5f, Eps);

    EXPECT_EQ(hits[1].Collider, circle);
    // Solved for the first contact: t = 10 - sqrt(1 - 0.36) = 10 - 0.8 = 9.2.
    EXPECT_NEAR(hits[1].Distance, 9.2f, Eps);  // (10 - t)^2 + 0.6^2 = 1

    EXPECT_EQ(hits[2].Collider, corner);
    // The box's lower edge is at y = 0.3, so the circle meets the corner and not the face: t = 19
    // - sqrt(0.25 - 0.09) = 19 - 0.4 = 18.6. Treating the box as grown by the radius with square
    // corners would give 18.5.
    EXPECT_NEAR(hits[2].Distance, 18.6f, Eps);  // (19 - t)^2 + 0.3^2 = 0.5^2
    EXPECT_NEAR(hits[2].Point.X, 19.0f, Eps);
    EXPECT_NEAR(hits[2].Point.Y, 0.3f, Eps);

    // The distance limits the sweep; a buffer keeps the nearest.
    EXPECT_EQ(World.CircleCastAll({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, 9.0f).size(), 1u);
    RaycastHit2D one[1];
    EXPECT_EQ(World.CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, one, 100.0f), 1);
    EXPECT_EQ(one[0].Collider, box);

    // Starting in contact hits at once.
    RaycastHit2D touching = World.CircleCast({3.8f, 0.0f}, 0.5f, {1.0f, 0.0f}, 1.0f);
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching.Distance, 0.0f);
}

TEST_F(PhysicsTest, ZeroDirectionOrSizeFindsNothing) {
    // This circle covers the origin, where every call below starts, so a result of zero comes from
    // the arguments and not from an empty world.
    Circle({0.0f, 0.0f}, 1.0f);
    Collider2D* buffer[4];
    RaycastHit2D hits[4];
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 0.0f, buffer), 0);
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, -1.0f, buffer), 0);
    // A single zero side is enough to make the capsule find nothing.
    EXPECT_EQ(World.OverlapCapsule({0.0f, 0.0f}, {0.0f, 2.0f}, CapsuleDirection2D::Vertical, 0.0f, buffer), 0);
    EXPECT_EQ(World.Linecast({0.0f, 0.0f}, {0.0f, 0.0f}, hits), 0);
    EXPECT_EQ(World.Raycast({0.0f, 0.0f}, {0.0f, 0.0f}, hits), 0);
    EXPECT_EQ(World.CircleCast({0.0f, 0.0f}, 0.5f, {0.0f, 0.0f}, hits), 0);
    EXPECT_EQ(World.CircleCast({0.0f, 0.0f}, 0.0f, {1.0f, 0.0f}, hits), 0);
    // Direction and radius are valid here; a distance of zero must mean no sweep at all, not even
    // a hit on the collider at the start.
    EXPECT_EQ(World.CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, hits, 0.0f), 0);
    // An empty span has no room for a result, so the answer is 0 although the circle is in reach.
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 1.0f, std::span<Collider2D*>()), 0);
}

TEST_F(PhysicsTest, PolygonCollidersConcaveAndDegenerate) {
    ColliderDesc l;
    l.Shape = ColliderShape::Polygon;
    l.Points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // an L, concave
    Collider2D* shape = World.CreateBody(BodyType::Static, {})->AddCollider(l);
    EXPECT_EQ(World.OverlapCircle({0.5f, 1.5f}, 0.1f), shape);
    EXPECT_EQ(World.OverlapCircle({1.5f, 0.5f}, 0.1f), shape);
    // The straight line from (2, 1) to (1, 2) runs through this point, so a collider that had
    // taken the convex hull of the points would be found here.
    EXPECT_EQ(World.OverlapCircle({1.5f, 1.5f}, 0.1f), nullptr);  // the notch

    ColliderDesc flat;
    flat.Shape = ColliderShape::Polygon;
    flat.Points = {{5, 0}, {6, 0}, {7, 0}};  // no area: found nowhere, no crash
    World.CreateBody(BodyType::Static, {})->AddCollider(flat);
    // The query sits right on the middle point of the flat outline, so finding nothing means the
    // shape as a whole was left out.
    EXPECT_EQ(World.OverlapCircle({6.0f, 0.0f}, 0.5f), nullptr);
}

TEST_F(PhysicsTest, VelocityForceAndImpulseAtTheFixedStep) {
    RigidBody2D* body = World.CreateBody(BodyType::Dynamic, {0.0f, 0.0f});
    ColliderDesc desc;
    body->AddCollider(desc);
    body->SetVelocity({5.0f, 0.0f});
    for (int i = 0; i < 10; ++i) World.Step(Time::FixedDeltaTime);
    EXPECT_NEAR(body->Position().X, 1.0f, Eps);  // 5 units/s for 0.2 s
    EXPECT_NEAR(body->Rotation(), 0.0f, Eps);

    // Clears the speed left from the first part, so the next reading shows the force alone.
    body->SetVelocity({});
    body->SetMass(2.0f);
    body->AddForce({10.0f, 0.0f});
    World.Step(Time::FixedDeltaTime);
    EXPECT_NEAR(body->Velocity().X, 0.1f, Eps);  // 10 / 2 x 0.02
    World.Step(Time::FixedDeltaTime);
    // The speed neither grows nor falls in the second step: the force is used up, and nothing
    // slows the body down.
    EXPECT_NEAR(body->Velocity().X, 0.1f, Eps);  // a force lasts one step

    body->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, without a step: 0.1 + 4 / 2 = 2.1.
    EXPECT_NEAR(body->Velocity().X, 2.1f, Eps);

    RigidBody2D* wall = World.CreateBody(BodyType::Static, {});
    // Neither a force nor a velocity may move a static body, so its position is compared exactly.
    wall->AddForce({100.0f, 0.0f});
    wall->SetVelocity({1.0f, 0.0f});
    World.Step(Time::FixedDeltaTime);
    EXPECT_EQ(wall->Position(), (Vector2{0.0f, 0.0f}));
}

// Every change that rebuilds a collider's fixtures must leave a dynamic body its mass: a body left
// with none takes no impulse (and in a crowd pressing on it the solver's numbers went non-finite).
TEST_F(PhysicsTest, ABodyKeepsItsMassThroughColliderChanges) {
    // One row of the table: a name for the failure message and the change to make. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers.
    struct Change {
        const char* Name;
        void (*Apply)(RigidBody2D&, Collider2D&);
    };
    // Each row ends with its change in place. One of them leaves the body with all colliders
    // disabled, and the body has to keep its mass even then.
    const Change changes[] = {
        {"disabled and enabled", [](RigidBody2D&, Collider2D& c) { c.SetEnabled(false); c.SetEnabled(true); }},
        {"all colliders disabled", [](RigidBody2D& b, Collider2D&) { b.SetCollidersEnabled(false); }},
        {"scaled", [](RigidBody2D&, Collider2D& c) { c.SetScale({2.0f, 2.0f}); }},
        {"moved", [](RigidBody2D&, Collider2D& c) { c.SetOffset({0.0f, 0.3f}); }},
        {"made a trigger", [](RigidBody2D&, Collider2D& c) { c.SetTrigger(true); }},
        {"reshaped", [](RigidBody2D&, Collider2D& c) {
             ColliderDesc box;
             box.Shape = ColliderShape::Box;
             box.Size = {1.0f, 0.5f};
             c.SetShape(box);
         }},
        {"a second collider removed", [](RigidBody2D& b, Collider2D&) { b.RemoveCollider(b.AddCollider(ColliderDesc{})); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        // The bodies pile up on one spot over the loop, but the world is never stepped, so they
        // cannot push each other and spoil the reading.
        RigidBody2D* body = World.CreateBody(BodyType::Dynamic, {0.0f, 0.0f});
        // The mass is set before the collider is added, so both the adding and the change after it
        // have to preserve it.
        body->SetMass(2.0f);
        Collider2D* collider = body->AddCollider(ColliderDesc{});
        change.Apply(*body, *collider);
        body->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
        // 4 / 2 = 2, read straight after the impulse.
        EXPECT_NEAR(body->Velocity().X, 2.0f, Eps);
    }
}

// An owner that keeps the last pose the world gave it and lists the reports it hears in order. A
// test moves the object by writing Pose and then setting Moved.
struct RecordingOwner : PhysicsBodyOwner {
    Vector2 Pose;
    bool Moved = false;
    std::vector<std::string> Events;
    // Returning false tells the world that the owner has not moved, and leaves the position as
    // passed in. Moved is cleared on reading, so each move is handed over once. The rotation is
    // not touched.
    bool PullPose(Vector2& position, float&) override {
        if (!Moved) return false;
        position = Pose;
        Moved = false;
        return true;
    }
    // Writes the same field a test uses for a move, but leaves Moved alone, so the world's own
    // update does not come back as a move by the owner.
    void PushPose(Vector2 position, float) override { Pose = position; }
    void OnTriggerEnter2D(Collider2D&, Collider2D&) override { Events.push_back("trigger enter"); }
    void OnTriggerExit2D(Collider2D&, Collider2D&) override { Events.push_back("trigger exit"); }
    void OnCollisionEnter2D(Collider2D&, Collider2D&) override { Events.push_back("collision enter"); }
    void OnCollisionExit2D(Collider2D&, Collider2D&) override { Events.push_back("collision exit"); }
};

TEST_F(PhysicsTest, OwnersSyncPosesAndHearTriggersOncePerColliderPair) {
    RecordingOwner mover, zone;
    RigidBody2D* body = World.CreateBody(BodyType::Dynamic, {-3.0f, 0.0f}, 0.0f, &mover);
    ColliderDesc capsule;
    capsule.Shape = ColliderShape::Capsule;
    capsule.Size = {2.0f, 1.0f};
    capsule.Direction = CapsuleDirection2D::Horizontal;
    body->AddCollider(capsule);

    ColliderDesc trigger;
    trigger.Shape = ColliderShape::Box;
    trigger.Size = {2.0f, 2.0f};
    // A trigger reports contacts without blocking, so the mover is expected to cross the zone at
    // full speed.
    trigger.IsTrigger = true;
    World.CreateBody(BodyType::Static, {0.0f, 0.0f}, 0.0f, &zone)->AddCollider(trigger);

    body->SetVelocity({10.0f, 0.0f});
    // 60 steps of 0.02 s at 10 units/s cover 12 units, from x = -3 to 9. The capsule starts with
    // its tip at -2, left of the zone that begins at -1, and ends well clear of it on the right.
    for (int i = 0; i < 60; ++i) World.Step(Time::FixedDeltaTime);
    EXPECT_NEAR(mover.Pose.X, -3.0f + 12.0f, 0.01f);
    // A capsule is made of several fixtures that enter the zone one after another. The owner must
    // still hear one enter and one exit for the pair of colliders, and so must the owner of the
    // zone.
    EXPECT_EQ(mover.Events, (std::vector<std::string>{"trigger enter", "trigger exit"}));
    EXPECT_EQ(zone.Events, (std::vector<std::string>{"trigger enter", "trigger exit"}));

    // The owner moved the object: the body follows before the next step.
    body->SetVelocity({});
    mover.Pose = {0.0f, 0.0f};
    mover.Moved = true;
    // The body stood at x = 9, and this one step takes over the owner's pose and also reports the
    // contact at the new place.
    World.Step(Time::FixedDeltaTime);
    EXPECT_NEAR(body->Position().X, 0.0f, Eps);
    EXPECT_EQ(zone.Events.back(), "trigger enter");

    // Disabling reports the exit; destroying the body afterwards reports nothing more.
    body->SetCollidersEnabled(false);
    // The exit is looked for after a step, not straight after the colliders are disabled.
    World.Step(Time::FixedDeltaTime);
    EXPECT_EQ(zone.Events.back(), "trigger exit");
    // Taken after the exit has been reported, so a second exit caused by the destruction would
    // raise the count.
    size_t seen = zone.Events.size();
    World.DestroyBody(body);
    World.Step(Time::FixedDeltaTime);
    EXPECT_EQ(zone.Events.size(), seen);
}

// A crowd asking for zero velocity every frame must be able to fall asleep (asleep, the world
// reports no pose for it), and a real velocity must still wake a sleeper.
TEST_F(PhysicsTest, RestingBodiesSleepThroughTheSameVelocityAndWakeForANewOne) {
    // Sleep is seen from outside by counting pose updates: a body that is awake gets them, a
    // sleeping one does not.
    struct CountingOwner : PhysicsBodyOwner {
        int Pushes = 0;
        void PushPose(Vector2, float) override { ++Pushes; }
    };
    CountingOwner owners[3];
    std::vector<RigidBody2D*> crowd;
    for (int i = 0; i < 3; ++i) {
        crowd.push_back(World.CreateBody(BodyType::Dynamic, {static_cast<float>(i) * 0.9f, 0.0f}, 0.0f, &owners[i]));
        crowd.back()->AddCollider(ColliderDesc{});  // touching neighbours: one island
    }
    auto steps = [&](int n, Vector2 wanted) {
        for (int s = 0; s < n; ++s) {
            // The velocity is set again before every step, as a caller does each frame. If setting
            // the same value counted as activity, the bodies would never come to rest.
            for (RigidBody2D* b : crowd) b->SetVelocity(wanted);
            World.Step(Time::FixedDeltaTime);
        }
    };
    // 60 steps of 0.02 s are 1.2 s, so the crowd is asleep with time to spare.
    steps(60, {});  // over the half second a still island needs to sleep
    // Settling down may have pushed some poses; from here on, none is allowed.
    for (CountingOwner& o : owners) o.Pushes = 0;
    steps(30, {});
    for (CountingOwner& o : owners) EXPECT_EQ(o.Pushes, 0);

    // Directed away from the neighbours on the right, so nothing blocks the move and X must fall
    // below its starting value of 0.
    crowd[0]->SetVelocity({-1.0f, 0.0f});
    World.Step(Time::FixedDeltaTime);
    EXPECT_GT(owners[0].Pushes, 0);
    EXPECT_LT(crowd[0]->Position().X, 0.0f);
}

TEST_F(PhysicsTest, LayerCollisionMatrixKeepsBodiesApart) {
    RecordingOwner a;
    RigidBody2D* body = World.CreateBody(BodyType::Dynamic, {-2.0f, 0.0f}, 0.0f, &a);
    ColliderDesc desc;
    desc.Layer = Layers::Player;
    body->AddCollider(desc);
    Box({0.0f, 0.0f}, {1.0f, 4.0f}, Layers::Enemy);
    // Set after both bodies were made, so the matrix has to apply to colliders that already exist.
    World.SetLayerCollision(Layers::Player, Layers::Enemy, false);
    // Asked with the layers swapped: the setting holds for the pair, whichever comes first.
    EXPECT_FALSE(World.GetLayerCollision(Layers::Enemy, Layers::Player));
    body->SetVelocity({5.0f, 0.0f});
    for (int i = 0; i < 50; ++i) World.Step(Time::FixedDeltaTime);
    // 50 steps at 5 units/s cover 5 units, from -2 to 3. The box spans -0.5 to 0.5 and would have
    // stopped the body before it.
    EXPECT_NEAR(body->Position().X, 3.0f, 0.01f);  // passed through the wall
    EXPECT_TRUE(a.Events.empty());
}

TEST_F(PhysicsTest, LayerPairsFromASettingSkipWhatTheyCannotRead) {
    // Has to exist before the call below, because the warnings are logged while the text is read.
    LogCapture log;
    // Spaces around an entry are dropped and the empty entry is passed over. A name without a
    // partner and an unknown layer are each skipped with a warning, and the other pairs still
    // apply, so the result is 2.
    EXPECT_EQ(World.IgnoreLayerPairs(" Enemy/Enemy , Player/PickUp,,Enemy,Nowhere/Enemy"), 2);
    EXPECT_FALSE(World.GetLayerCollision(Layers::Enemy, Layers::Enemy));
    EXPECT_FALSE(World.GetLayerCollision(Layers::PickUp, Layers::Player));
    // Both layers appear in the text, but not as a pair, so they go on colliding.
    EXPECT_TRUE(World.GetLayerCollision(Layers::Enemy, Layers::Player));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Enemy' is not two layer names"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Nowhere/Enemy'"));
    EXPECT_EQ(World.IgnoreLayerPairs(""), 0);
}

// Destroys a chosen body from inside the report of a contact with it, while the world is still
// busy with its step.
struct DestroyingOwner : PhysicsBodyOwner {
    PhysicsWorld* World = nullptr;
    RigidBody2D* Victim = nullptr;
    int Enters = 0;
    void OnTriggerEnter2D(Collider2D&, Collider2D& other) override {
        ++Enters;
        if (&other.Body() == Victim) {
            World->DestroyBody(Victim);  // a pickup taken on contact
            // The pointer is dead from here on; clearing it keeps a later report from being
            // compared with a body that no longer exists.
            Victim = nullptr;
        }
    }
};

TEST_F(PhysicsTest, AReportMayDestroyTheOtherBody) {
    DestroyingOwner picker;
    picker.World = &World;
    RigidBody2D* player = World.CreateBody(BodyType::Dynamic, {}, 0.0f, &picker);
    player->AddCollider(ColliderDesc{});
    ColliderDesc pickup;
    pickup.IsTrigger = true;
    pickup.Layer = Layers::PickUp;
    RecordingOwner other;
    // The victim has its own recording owner, so a report delivered to it after the destruction
    // would be seen.
    picker.Victim = World.CreateBody(BodyType::Static, {0.8f, 0.0f}, 0.0f, &other);
    picker.Victim->AddCollider(pickup);
    World.Step(Time::FixedDeltaTime);
    EXPECT_EQ(picker.Enters, 1);
    EXPECT_TRUE(other.Events.empty());  // its report came after it was gone
    EXPECT_EQ(World.BodyCount(), 1u);
    // A further step after the destruction must neither fail on the contact that vanished nor
    // bring the body back.
    World.Step(Time::FixedDeltaTime);
    // The mask takes in all layers, so the pickup's layer cannot be the reason for the empty
    // answer.
    EXPECT_EQ(World.OverlapCircle({1.1f, 0.0f}, 0.1f, Layers::AllMask), nullptr);
}

TEST_F(PhysicsTest, LayerAndScaleChangesReachQueries) {
    Collider2D* c = Circle({0.0f, 0.0f}, 0.5f, Layers::Enemy);
    c->SetLayer(Layers::Player);
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 0.1f, Layers::GetMask({"Enemy"})), nullptr);
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 0.1f, Layers::GetMask({"Player"})), c);
    // A layer beyond the mask's bits is refused and the collider stays on its last valid one.
    c->SetLayer(99);  // refused, kept
    EXPECT_EQ(c->Layer(), Layers::Player);
    c->SetScale({3.0f, 3.0f});
    // Scaled by 3, the radius of 0.5 becomes 1.5, so a point at x = 1.4 is now inside.
    EXPECT_EQ(World.OverlapCircle({1.4f, 0.0f}, 0.01f), c);
    c->SetTrigger(true);
    World.SetQueriesHitTriggers(false);
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 0.1f), nullptr);
    // Triggers are switched back on first, so the empty answer below can only come from the body
    // leaving the simulation.
    World.SetQueriesHitTriggers(true);
    c->Body().SetSimulated(false);
    EXPECT_EQ(World.OverlapCircle({0.0f, 0.0f}, 0.1f), nullptr);
}

// A query on layers with few colliders tests them one by one instead of walking the tree; both
// ways must find the same colliders, points and distances. The same queries run with a few role
// colliders (one by one) and again after many far-away ones join the layer (the tree walk).
TEST_F(PhysicsTest, QueriesOnFewCollidersMatchTheTreeWalk) {
    // A dense block of enemies in the middle of the queried area, none of them on the mask, so
    // both ways have to pass them over.
    for (int i = 0; i < 60; ++i) Circle({static_cast<float>(i % 8) * 0.2f - 0.7f, static_cast<float>(i / 8) * 0.2f - 0.7f}, 0.3f);
    Collider2D* role = Circle({0.4f, 0.1f}, 0.5f, Layers::Player, BodyType::Dynamic);
    Collider2D* wall = Box({-1.5f, 0.0f}, {0.4f, 3.0f}, Layers::Summon);
    ColliderDesc capsule;
    capsule.Shape = ColliderShape::Capsule;
    capsule.Size = {0.5f, 1.5f};
    capsule.Layer = Layers::Player;
    Collider2D* tall = World.CreateBody(BodyType::Kinematic, {1.5f, 0.5f})->AddCollider(capsule);
    ColliderDesc polygon;
    polygon.Shape = ColliderShape::Polygon;
    polygon.Points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.3f}, {0.0f, 1.0f}};
    polygon.Layer = Layers::Summon;
    Collider2D* concave = World.CreateBody(BodyType::Static, {-0.5f, -2.0f})->AddCollider(polygon);
    Collider2D* hidden = Circle({0.0f, 0.0f}, 0.5f, Layers::Player);
    // The body stays in the world with its collider on a queried layer, right at the origin, yet
    // no query may return it.
    hidden->Body().SetSimulated(false);
    Collider2D* moved = Circle({0.0f, 1.0f}, 0.2f, Layers::Enemy);
    // Made on one layer and then moved to another: it has to be found under the new one whichever
    // way the query runs.
    moved->SetLayer(Layers::Player);
    Collider2D* gone = Circle({0.2f, 0.2f}, 0.2f, Layers::Player);
    // A destroyed collider must not be left behind in what either way searches.
    World.DestroyBody(&gone->Body());
    // Moved after its creation and with no step in between, so the queries must use the new
    // position at once.
    role->Body().SetPosition({0.3f, 0.0f});

    const int32_t roles = Layers::GetMask({"Player", "Summon"});
    struct Found {
        std::vector<Collider2D*> Circle, Capsule;
        std::vector<RaycastHit2D> Line, Cast, FromInside;
    };
    auto run = [&] {
        Found f;
        f.Circle = World.OverlapCircleAll({0.0f, 0.0f}, 1.2f, roles);
        f.Capsule = World.OverlapCapsuleAll({0.0f, -1.0f}, {4.0f, 1.0f}, CapsuleDirection2D::Horizontal, 30.0f, roles);
        f.Line = World.LinecastAll({-3.0f, 0.4f}, {3.0f, 0.6f}, roles);
        f.Cast = World.CircleCastAll({-3.0f, -1.8f}, 0.25f, {1.0f, 0.3f}, 8.0f, roles);
        // Starts at the centre of role, so the case of a cast from inside a collider is compared
        // as well.
        f.FromInside = World.LinecastAll({0.3f, 0.0f}, {0.3f, 3.0f}, roles);
        return f;
    };
    auto same = [](const std::vector<RaycastHit2D>& a, const std::vector<RaycastHit2D>& b, const char* what) {
        // Differing sizes end the lambda here, before the loop could index past the shorter list.
        ASSERT_EQ(a.size(), b.size()) << what;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].Collider, b[i].Collider) << what << " " << i;
            // Compared for exact equality, without a tolerance: a query must not change its
            // numbers when the layer grows and the other way takes over.
            EXPECT_EQ(a[i].Fraction, b[i].Fraction) << what << " " << i;
            EXPECT_EQ(a[i].Point, b[i].Point) << what << " " << i;
            EXPECT_EQ(a[i].Normal, b[i].Normal) << what << " " << i;
        }
    };

    const Found few = run();
    // The radius of 1.2 just misses two colliders: the wall's right face is at x = -1.3 and the
    // left side of tall at x = 1.25. The two upper tips of concave, at (-0.5, -1) and (0.5, -1),
    // are 1.12 away and in reach. The list is in creation order, without hidden and gone.
    EXPECT_EQ(few.Circle, (std::vector<Collider2D*>{role, concave, moved}));
    auto crossed = [&](Collider2D* c) {
        return std::any_of(few.Line.begin(), few.Line.end(), [c](const RaycastHit2D& h) { return h.Collider == c; });
    };
    EXPECT_TRUE(crossed(wall));
    EXPECT_TRUE(crossed(tall));
    EXPECT_FALSE(crossed(hidden));
    EXPECT_FALSE(few.Capsule.empty());
    EXPECT_FALSE(few.Line.empty());
    EXPECT_FALSE(few.Cast.empty());
    ASSERT_FALSE(few.FromInside.empty());
    EXPECT_EQ(few.FromInside.front().Collider, role);
    EXPECT_EQ(few.FromInside.front().Distance, 0.0f);

    // Placed from x = 1000 on, where no query reaches, so they change the number of colliders on
    // the layer but not the right answers.
    for (int i = 0; i < 40; ++i) Circle({1000.0f + static_cast<float>(i), 0.0f}, 0.3f, Layers::Player);
    const Found many = run();
    EXPECT_EQ(many.Circle, few.Circle);
    EXPECT_EQ(many.Capsule, few.Capsule);
    same(many.Line, few.Line, "line");
    same(many.Cast, few.Cast, "circle cast");
    same(many.FromInside, few.FromInside, "line from inside");
}

// Uses the singleton because that is the world the frame loop steps; no step is called by hand
// here.
TEST(PhysicsWorldInstanceTest, StepsOnTheFrameLoopsPhysicsStep) {
    // Loop and world are shared with other tests, so both are reset before and after to start from
    // known state and leave nothing behind.
    FrameLoop::Instance().Reset();
    PhysicsWorld& world = PhysicsWorld::Instance();
    world.Clear();
    RigidBody2D* body = world.CreateBody(BodyType::Dynamic, {});
    body->AddCollider(ColliderDesc{});
    body->SetVelocity({1.0f, 0.0f});
    FrameLoop::Instance().RunFrames(10, 0.05f);  // 0.5 s: 25 steps of 0.02 s
    // The tolerance is one step's travel, 0.02, and a little more, as rounding while the frame
    // times add up may shift one step across the end of the run.
    EXPECT_NEAR(body->Position().X, 0.5f, 0.021f);
    world.Clear();
    FrameLoop::Instance().Reset();
}

}  // namespace

namespace {

TEST(SmoothDampTest, ApproachesWithoutOvershootAndRespectsMaxSpeed) {
    Vector2 position{0.0f, 0.0f}, velocity;
    const Vector2 target{10.0f, 0.0f};
    float last = 0.0f;
    for (int i = 0; i < 120; ++i) {
        // The velocity is passed by reference and carries over from call to call; a fresh one each
        // time would start the motion from rest again. 120 calls of 1/60 s make 2 s.
        position = Vector2::SmoothDamp(position, target, velocity, 0.3f, 1000.0f, 1.0f / 60.0f);
        EXPECT_GE(position.X, last);  // monotone
        EXPECT_LE(position.X, 10.0f);
        last = position.X;
    }
    EXPECT_NEAR(position.X, 10.0f, 0.01f);

    Vector2 slowVelocity;
    Vector2 slow = Vector2::SmoothDamp({0.0f, 0.0f}, {100.0f, 0.0f}, slowVelocity, 0.3f, 5.0f, 0.1f);
    // At most 5 units/s for 0.1 s gives 0.5 units, however far off the target is.
    EXPECT_LE(slow.X, 5.0f * 0.1f + 1e-4f);
    // With no time passed the position comes back exactly as given.
    EXPECT_EQ(Vector2::SmoothDamp({1.0f, 2.0f}, target, velocity, 0.3f, 10.0f, 0.0f), (Vector2{1.0f, 2.0f}));
}

}  // namespace

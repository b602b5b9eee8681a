/*
 * Checks how a game object's world pose and active state follow from its own values and those of
 * its ancestors, against results worked out by hand. The objects live in the one shared Scene,
 * which the fixture empties after each test, so root counts cover just the running test's objects.
 * Two of the tables build a fresh tree for each row, while the one for active flags carries its
 * state from row to row. Poses are compared within a small tolerance, flags and pointers exactly.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace Platform {
namespace {

// Absolute tolerance per axis. Turns by 90 or 180 degrees go through float sines and cosines,
// which leave tiny remainders where the exact result is 0, so an exact comparison would fail.
constexpr float Eps = 1e-4f;

// Prints the whole vector when one axis is off. The failure is reported at a line in here, so the
// loops below add a SCOPED_TRACE to tell which row it came from.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.X, expected.X, Eps) << ToText(actual);
    EXPECT_NEAR(actual.Y, expected.Y, Eps) << ToText(actual);
    EXPECT_NEAR(actual.Z, expected.Z, Eps) << ToText(actual);
}

class SceneTransformTest : public ::testing::Test {
protected:
    // Several tests leave their objects behind and rely on this. A leftover root would upset the
    // next test's root count.
    void TearDown() override { Scene::Instance().Clear(); }
};

TEST_F(SceneTransformTest, WorldPositionFollowsParentRotationScaleAndMirror) {
    // The child has no rotation of its own, so ExpectedRight is the parent's rotation applied to
    // (1, 0, 0); scale does not lengthen it.
    struct Case {
        const char* Name;
        Vector3 ParentEuler;
        Vector3 ParentScale;
        Vector3 ChildLocal;
        Vector3 ExpectedWorld;
        Vector3 ExpectedRight;
    };
    // World position is parent position + rotation * (scale * local). In "turn and scale", (1, 0,
    // 0) scales to (2, 0, 0), turns to (0, 2, 0) and lands on (10, 7, 0). In "mirrored and turned"
    // the z turn comes first, giving (0.866, 0.5, 0), and the y turn then flips x; the other order
    // would give a y of -0.5.
    const Case cases[] = {
        {"plain", {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {11, 5, 0}, {1, 0, 0}},
        {"turn 90 about z", {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {10, 6, 0}, {0, 1, 0}},
        {"scaled 2", {0, 0, 0}, {2, 3, 1}, {1, 1, 0}, {12, 8, 0}, {1, 0, 0}},
        {"turn and scale", {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {10, 7, 0}, {0, 1, 0}},
        {"mirrored about the vertical axis", {0, 180, 0}, {1, 1, 1}, {1, 0.5f, 0}, {9, 5.5f, 0}, {-1, 0, 0}},
        {"mirrored and turned", {0, 180, 30}, {1, 1, 1}, {1, 0, 0}, {10 - 0.8660254f, 5.5f, 0},
         {-0.8660254f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject* parent = GameObject::Create("Parent");
        parent->GetTransform().SetLocalPosition({10, 5, 0});
        parent->GetTransform().SetLocalRotation(Quaternion::Euler(c.ParentEuler));
        parent->GetTransform().SetLocalScale(c.ParentScale);
        GameObject* child = GameObject::Create("Child", &parent->GetTransform());
        child->GetTransform().SetLocalPosition(c.ChildLocal);
        ExpectNear(child->GetTransform().Position(), c.ExpectedWorld);
        ExpectNear(child->GetTransform().Right(), c.ExpectedRight);
        // Setting the world position back gives the same local position.
        child->GetTransform().SetPosition(c.ExpectedWorld);
        // Setting a world position has to undo the parent's pose. For "scaled 2", (12, 8) minus
        // (10, 5) is (2, 3), and dividing by the scale (2, 3) gives back (1, 1).
        ExpectNear(child->GetTransform().LocalPosition(), c.ChildLocal);
        GameObject::Destroy(parent);
    }
}

TEST_F(SceneTransformTest, SettingTheRightAxisTurnsInThePlaneOrMirrors) {
    GameObject* o = GameObject::Create("Shot");
    Transform& t = o->GetTransform();
    t.SetRight({0, 1, 0});
    ExpectNear(t.EulerAngles(), {0, 0, 90});
    // (0.6, 0.8) already has length 1, so the axis can be read back unchanged. Up is Right turned
    // by a further 90 degrees: (-0.8, 0.6).
    t.SetRight({0.6f, 0.8f, 0});
    ExpectNear(t.Right(), {0.6f, 0.8f, 0});
    ExpectNear(t.Up(), {-0.8f, 0.6f, 0});
    // Straight left is the mirror turn about the vertical axis, not an upside-down half turn.
    t.SetRight({-1, 0, 0});
    ExpectNear(t.EulerAngles(), {0, 180, 0});
    // Up tells the two turns apart: a half turn about z would also point Right to the left, but
    // would leave Up at (0, -1, 0).
    ExpectNear(t.Up(), {0, 1, 0});
    t.SetRight({0, 0, 0});  // no direction: unchanged
    ExpectNear(t.Right(), {-1, 0, 0});
}

TEST_F(SceneTransformTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 45}, Vector3{0, 180, 0}, Vector3{0, 180, 300}, Vector3{10, 20, 30}}) {
        Quaternion q = Quaternion::Euler(e);
        // Compares the rotations and not the angles, since different angles can describe the same
        // turn: (0, 180, 0) equals (180, 0, 180).
        EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(q.EulerAngles()), q)) << ToText(e);
    }
}

TEST_F(SceneTransformTest, ReparentingKeepsWorldPoseOrLocalValues) {
    GameObject* a = GameObject::Create("A");
    a->GetTransform().SetLocalPosition({5, 0, 0});
    a->GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    GameObject* b = GameObject::Create("B");
    b->GetTransform().SetLocalPosition({1, 1, 0});
    // Keeping the world pose means new local values: (1, 1) minus (5, 0) is (-4, 1), which turned
    // back by 90 degrees is a local position of (1, 4, 0).
    ASSERT_TRUE(b->GetTransform().SetParent(&a->GetTransform(), true));
    ExpectNear(b->GetTransform().Position(), {1, 1, 0});
    EXPECT_EQ(Scene::Instance().RootCount(), 1u);
    // Here the local values stay, so the object jumps in the world from (1, 1, 0) to (1, 4, 0).
    // Without a parent, world and local position are the same.
    ASSERT_TRUE(b->GetTransform().SetParent(nullptr, false));
    ExpectNear(b->GetTransform().Position(), b->GetTransform().LocalPosition());
    EXPECT_EQ(Scene::Instance().RootCount(), 2u);
    // A cycle is refused.
    b->GetTransform().SetParent(&a->GetTransform());
    // b is already under a. With a under b as well, a walk up the parents would never reach a
    // root.
    EXPECT_FALSE(a->GetTransform().SetParent(&b->GetTransform()));
}

// World values are cached: every way of changing an ancestor must reach a grandchild read before.
TEST_F(SceneTransformTest, CachedWorldPoseFollowsEveryAncestorChange) {
    struct Case {
        const char* Name;
        // A plain function pointer, so the rows cannot capture anything; they get the transforms
        // of the tree built for their row as arguments.
        void (*Change)(Transform& root, Transform& middle);
        Vector3 ExpectedWorld;
        Vector3 ExpectedRight;
    };
    // Root at (10, 0), middle at (1, 0) under it, leaf at (1, 0) under that: leaf at (12, 0).
    const Case cases[] = {
        {"root moved", [](Transform& r, Transform&) { r.SetLocalPosition({0, 5, 0}); }, {2, 5, 0}, {1, 0, 0}},
        {"root turned", [](Transform& r, Transform&) { r.SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         {10, 2, 0}, {0, 1, 0}},
        {"root rotated by Rotate", [](Transform& r, Transform&) { r.Rotate({0, 0, 90}); }, {10, 2, 0}, {0, 1, 0}},
        {"root euler set", [](Transform& r, Transform&) { r.SetLocalEulerAngles({0, 180, 0}); }, {8, 0, 0},
         {-1, 0, 0}},
        {"root scaled", [](Transform& r, Transform&) { r.SetLocalScale({3, 3, 1}); }, {16, 0, 0}, {1, 0, 0}},
        {"middle world position set", [](Transform&, Transform& m) { m.SetPosition({0, 0, 0}); }, {1, 0, 0},
         {1, 0, 0}},
        {"middle world rotation set",
         [](Transform&, Transform& m) { m.SetRotation(Quaternion::Euler(0, 0, 90)); }, {11, 1, 0}, {0, 1, 0}},
        {"middle moved to the roots keeping locals", [](Transform&, Transform& m) { m.SetParent(nullptr, false); },
         {2, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject* root = GameObject::Create("Root");
        root->GetTransform().SetLocalPosition({10, 0, 0});
        GameObject* middle = GameObject::Create("Middle", &root->GetTransform());
        middle->GetTransform().SetLocalPosition({1, 0, 0});
        GameObject* leaf = GameObject::Create("Leaf", &middle->GetTransform());
        leaf->GetTransform().SetLocalPosition({1, 0, 0});
        Transform& t = leaf->GetTransform();
        ExpectNear(t.Position(), {12, 0, 0});  // fills the caches
        ExpectNear(t.Right(), {1, 0, 0});
        c.Change(root->GetTransform(), middle->GetTransform());
        ExpectNear(t.Position(), c.ExpectedWorld);
        ExpectNear(t.Right(), c.ExpectedRight);
        // The leaf's own origin must map to its world position, so a point transform still working
        // with old values shows up here.
        ExpectNear(t.TransformPoint({0, 0, 0}), c.ExpectedWorld);
        // Read while the objects still exist. In one row the middle has left the root's tree and
        // must be destroyed by itself; in the others it goes with the root.
        const bool middleIsRoot = middle->GetTransform().Parent() == nullptr;
        GameObject::Destroy(root);
        if (middleIsRoot) GameObject::Destroy(middle);
    }
}

TEST_F(SceneTransformTest, PathLookupActiveFlagsAndSceneChange) {
    GameObject* root = GameObject::Create("Avatar");
    GameObject* body = GameObject::Create("Body", &root->GetTransform());
    GameObject* head = GameObject::Create("Head", &body->GetTransform());
    // A transform's path starts below the transform itself, while the scene's path further down
    // begins with the root's name. FindDeep takes a bare name and reaches past the direct
    // children.
    EXPECT_EQ(root->GetTransform().Find("Body/Head"), &head->GetTransform());
    EXPECT_EQ(root->GetTransform().Find("Body/Nope"), nullptr);
    EXPECT_EQ(root->GetTransform().FindDeep("Head"), &head->GetTransform());
    EXPECT_EQ(Scene::Instance().Find("Avatar/Body/Head"), head);

    body->SetActive(false);
    // Switching off a parent leaves the child's own flag alone, so the child comes back as it was
    // when the parent does.
    EXPECT_TRUE(head->ActiveSelf());
    EXPECT_FALSE(head->ActiveInHierarchy());

    GameObject* kept = GameObject::Create("Entity Group - Role");
    kept->SetKeepAcrossScenes(true);
    Scene::Instance().Load("Battle");
    // Loading a scene drops the roots that are not marked to be kept. The Avatar tree is gone from
    // here on, so root, body and head must not be used any more.
    EXPECT_EQ(Scene::Instance().RootCount(), 1u);
    EXPECT_EQ(Scene::Instance().GetRoot(0), kept);
}

// A component that does nothing: what its active-and-enabled flag says is under test.
struct Probe : Component {
    explicit Probe(GameObject& owner) : Component(owner) {}
};

// The flag is cached (and each component's active-and-enabled flag with it): a change of parent
// or of any ancestor's active flag must reach every descendant and its components, and a ticking
// component under an inactive parent must not tick.
TEST_F(SceneTransformTest, ActiveInHierarchyFollowsParentChanges) {
    GameObject* shown = GameObject::Create("Shown");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    GameObject* item = GameObject::Create("Item", &shown->GetTransform());
    GameObject* leaf = GameObject::Create("Leaf", &item->GetTransform());
    GameObject* born = GameObject::Create("Born", &hidden->GetTransform());
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    EXPECT_FALSE(born->ActiveInHierarchy());  // made under an inactive parent
    // Two probes on the same object, one enabled and one not, separate a component's own flag from
    // the state of its object.
    Probe* onLeaf = leaf->AddComponent<Probe>();
    Probe* offLeaf = leaf->AddComponent<Probe>();
    offLeaf->SetEnabled(false);
    Probe* onBorn = born->AddComponent<Probe>();
    EXPECT_TRUE(onLeaf->IsActiveAndEnabled());
    EXPECT_FALSE(onBorn->IsActiveAndEnabled());  // added under an inactive parent

    struct Case {
        const char* What;
        // These lambdas capture the test's objects, which a plain function pointer could not do.
        std::function<void()> Change;
        bool ItemActive;
        bool LeafActive;
    };
    // The rows are steps of one sequence and cannot be reordered or run alone. Row two activates
    // "Hidden", which stays active to the end, so the last row can move the leaf there and see it
    // active while the item, still under the inactive "Shown", is not.
    const Case cases[] = {
        {"moved under an inactive parent", [&] { item->GetTransform().SetParent(&hidden->GetTransform()); }, false, false},
        {"that parent activated", [&] { hidden->SetActive(true); }, true, true},
        {"the grandparent's child deactivated", [&] { item->SetActive(false); }, false, false},
        {"moved to the root while inactive itself", [&] { item->GetTransform().SetParent(nullptr); }, false, false},
        {"activated at the root", [&] { item->SetActive(true); }, true, true},
        {"leaf off, back under an active parent", [&] { leaf->SetActive(false); item->GetTransform().SetParent(&shown->GetTransform()); }, true, false},
        {"old root deactivated", [&] { leaf->SetActive(true); shown->SetActive(false); }, false, false},
        {"leaf moved out to an active parent", [&] { leaf->GetTransform().SetParent(&hidden->GetTransform()); }, false, true},
    };
    for (const Case& c : cases) {
        c.Change();
        EXPECT_EQ(item->ActiveInHierarchy(), c.ItemActive) << c.What;
        EXPECT_EQ(leaf->ActiveInHierarchy(), c.LeafActive) << c.What;
        EXPECT_EQ(onLeaf->IsActiveAndEnabled(), c.LeafActive) << c.What;
        EXPECT_FALSE(offLeaf->IsActiveAndEnabled()) << c.What;
        // "Born" never leaves "Hidden", so its probe has to follow that object alone: off in the
        // first row, on from the second.
        EXPECT_EQ(onBorn->IsActiveAndEnabled(), hidden->ActiveInHierarchy()) << c.What;
    }
    // Enabled or disabled while its object is active or not.
    offLeaf->SetEnabled(true);
    // The leaf ended the table under the active "Hidden", so that object's flag now decides for
    // this probe.
    EXPECT_TRUE(offLeaf->IsActiveAndEnabled());
    hidden->SetActive(false);
    EXPECT_FALSE(offLeaf->IsActiveAndEnabled());
    // Under an inactive object the probe's own flag is merely stored. Activating the object must
    // then bring the probe on without another SetEnabled call.
    offLeaf->SetEnabled(false);
    offLeaf->SetEnabled(true);
    EXPECT_FALSE(offLeaf->IsActiveAndEnabled());
    hidden->SetActive(true);
    EXPECT_TRUE(offLeaf->IsActiveAndEnabled());
    // "Shown" still holds the item, while "Hidden" holds the born object and the leaf, so these
    // two calls cover all five objects.
    GameObject::Destroy(shown);
    GameObject::Destroy(hidden);
}

}  // namespace
}  // namespace Platform

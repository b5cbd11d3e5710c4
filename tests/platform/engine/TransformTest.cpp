/*
 * Checks transforms against poses worked out by hand: facing, parent and child placement, lookup
 * by name, activity and the change counters. Objects are made through GameObject::Create, and the
 * fixture holds a Runtime for each test. The counter tests read a version, make a change and read
 * again, so the order of reads and sets is part of what they check. Versions are compared only for
 * equality, not by how far they rose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

// A failed check doesn't stop the test, so a bad vector reports all of its wrong components.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime rt;
};

TEST_F(TransformTest, YawOf120TurnsForwardToTheRightAndBack) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetRotation(Quaternion::Euler(0, 120, 0));
    // Yaw turns +z towards +x, so forward is (sin, 0, cos) of the angle: 120 degrees gives (0.866,
    // 0, -0.5), and the opposite yaw flips only x.
    ExpectNear(t->Forward(), {0.8660254f, 0, -0.5f});
    t->SetRotation(Quaternion::Euler(0, -120, 0));
    ExpectNear(t->Forward(), {-0.8660254f, 0, -0.5f});
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{350, 5, 90}}) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Different angle triples can describe one rotation, so the rotations are compared and not
        // the angles.
        EXPECT_LT(Quaternion::Angle(q, back), 0.01f);
    }
}

TEST_F(TransformTest, ChildFollowsParentPose) {
    Transform* parent = GameObject::Create("p")->transform();
    Transform* child = GameObject::Create("c", parent)->transform();
    child->SetLocalPosition({1, 0, 0});
    parent->SetPosition({0, 2, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    // The child's offset (1, 0, 0) is scaled to (2, 0, 0), turned by the yaw to (0, 0, -2), then
    // moved up by 2.
    ExpectNear(child->Position(), {0, 2, -2});
    ExpectNear(parent->InverseTransformPoint(child->Position()), {1, 0, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseWhenAsked) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    a->SetPosition({5, 0, 0});
    b->SetPosition({1, 1, 1});
    b->SetParent(a, true);
    ExpectNear(b->Position(), {1, 1, 1});
    // Keeping the world pose rewrites the local one: 1 - 5 gives x = -4. With false, as below, the
    // local values stay and become the world position once there is no parent.
    ExpectNear(b->LocalPosition(), {-4, 1, 1});
    b->SetParent(nullptr, false);
    ExpectNear(b->Position(), {-4, 1, 1});
}

TEST_F(TransformTest, ParentingIntoOwnSubtreeIsRefused) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b", a)->transform();
    a->SetParent(b);
    // Accepting the call would close a cycle, so both links must stay as they were.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(TransformTest, FindByPathAndDeep) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* hips = GameObject::Create("hips", root)->transform();
    Transform* spine = GameObject::Create("spine", hips)->transform();
    EXPECT_EQ(root->Find("hips/spine"), spine);
    // Find starts at the direct children, so a grandchild's bare name gives null; FindDeep goes
    // down the levels.
    EXPECT_EQ(root->Find("spine"), nullptr);
    EXPECT_EQ(root->FindDeep("spine"), spine);
}

TEST_F(TransformTest, DeactivatingParentDeactivatesChildrenInHierarchy) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    p->SetActive(false);
    // The child's own flag is untouched while its parent is off, so it comes back with the parent
    // and needs no call of its own.
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    p->SetActive(true);
    EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(TransformTest, HierarchyVersionRisesOnlyWhenAParentChanges) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    unsigned v = Transform::HierarchyVersion();
    b->SetPosition({1, 2, 3});
    b->SetParent(nullptr);  // already a root
    EXPECT_EQ(Transform::HierarchyVersion(), v);
    b->SetParent(a);
    EXPECT_NE(Transform::HierarchyVersion(), v);
    // Read again so that the last check sees only the effect of creating an object under a parent.
    v = Transform::HierarchyVersion();
    GameObject::Create("c", a);
    EXPECT_NE(Transform::HierarchyVersion(), v);
}

// A change that is not read before the next one marks a subtree once; whoever has read a
// version sees it rise at the next change, however deep below the change it sits.
TEST_F(TransformTest, AVersionOnceReadRisesWithTheNextChangeAbove) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid", root)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    leaf->SetLocalPosition({0, 1, 0});
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const unsigned seen = leaf->Version();
        // In pass 0 both sets write zeros, and the version must still rise. In pass 2 the leaf
        // ends at x = 2 and y = 2 + 1 = 3.
        root->SetPosition({static_cast<float>(step), 0, 0});
        mid->SetLocalPosition({0, static_cast<float>(step), 0});  // the subtree is dirty already
        EXPECT_NE(leaf->Version(), seen);
        ExpectNear(leaf->Position(), {static_cast<float>(step), step + 1.0f, 0});
    }
    const unsigned still = leaf->Version();
    EXPECT_EQ(leaf->Version(), still) << "reading changes nothing";
}

// Setting what a transform holds already keeps its subtree's world values, but the versions
// below rise as for any set (the physics sync follows them), and the next real change is seen.
TEST_F(TransformTest, SettingTheSameValueRaisesTheVersionsBelowAndKeepsTheWorld) {
    struct Case {
        const char* name;
        void (*setSame)(Transform*);
    };
    const Case cases[] = {
        {"local position", [](Transform* t) { t->SetLocalPosition(t->LocalPosition()); }},
        {"local rotation", [](Transform* t) { t->SetLocalRotation(t->LocalRotation()); }},
        {"local scale", [](Transform* t) { t->SetLocalScale(t->LocalScale()); }},
        {"world position", [](Transform* t) { t->SetPosition(t->Position()); }},
        {"world rotation", [](Transform* t) { t->SetRotation(t->Rotation()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* root = GameObject::Create("root")->transform();
        root->SetPosition({1, 2, 0});
        root->SetRotation({0, 0, 1, 0});  // half a turn, its own normalised form bit for bit
        Transform* leaf = GameObject::Create("leaf", root)->transform();
        leaf->SetLocalPosition({0, 1, 0});
        const Vector3 before = leaf->Position();
        const unsigned rootSeen = root->Version(), leafSeen = leaf->Version();
        c.setSame(root);
        EXPECT_NE(root->Version(), rootSeen);
        EXPECT_NE(leaf->Version(), leafSeen);
        EXPECT_EQ(leaf->Position(), before);

        // The half turn about z sends the leaf's offset (0, 1, 0) to (0, -1, 0), so the leaf lies
        // at (1, 1, 0) before this move and at (5, 1, 0) after it.
        root->SetLocalPosition({5, 2, 0});
        ExpectNear(leaf->Position(), {5, 1, 0});
    }
}

// Bit for bit: a zero that changes sign is a change.
TEST_F(TransformTest, AZeroThatChangesSignIsAChange) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetLocalPosition({0.0f, 1, 0});
    // signbit is needed because 0.0f == -0.0f holds: an ordinary comparison would pass even if the
    // second set were skipped as equal.
    EXPECT_FALSE(std::signbit(t->Position().x));
    t->SetLocalPosition({-0.0f, 1, 0});
    EXPECT_TRUE(std::signbit(t->Position().x));
}

TEST_F(TransformTest, WorldPointsBackToLocalFollowTheParentAsItMoves) {
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child", parent)->transform();
    parent->SetLocalScale({2, 2, 2});
    for (float x : {0.0f, 3.0f, -5.0f}) {
        parent->SetPositionAndRotation({x, 1, 0}, Quaternion::Euler(0, 90, 0));
        // The child's local position comes out as (0, 1, 0.5) in each pass. An inverse left over
        // from x = 0 would put the child at (7, 3, 0) in the second pass instead of (4, 3, 0).
        child->SetPosition({x + 1, 3, 0});
        ExpectNear(child->Position(), {x + 1, 3, 0});
        ExpectNear(parent->InverseTransformPoint({x, 1, 0}), {0, 0, 0});
    }
}

TEST_F(TransformTest, LookRotationFacesTheTarget) {
    Transform* t = GameObject::Create("t")->transform();
    t->SetPosition({0, 0, 0});
    t->LookAt({3, 0, 0});
    ExpectNear(t->Forward(), {1, 0, 0});
}

}  // namespace

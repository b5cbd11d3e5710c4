/*
 * Tests helpers that flatten and measure vectors, and helpers that search or mark a tree of game
 * objects. The vector tests are plain arithmetic, while the tree tests share one small hierarchy
 * with an inactive branch. That branch is the point of most tree checks: it is entered only when
 * the caller asks for inactive objects.
 */
#include <string>

#include "VfxFixture.h"
#include "game/effects/GameObjectExtensions.h"
#include "game/effects/Vector3Extensions.h"
#include "platform/engine/Transform.h"

using namespace GameLib;
using engine::GameObject;
using engine::Vector3;

namespace {

TEST(Vector3ExtensionsTest, FlattensOntoTheAxisPlanes) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector3Extensions::GetXY(v), (Vector3{1, 2, 0}));
    EXPECT_EQ(Vector3Extensions::GetXZ(v), (Vector3{1, 0, 3}));
    EXPECT_EQ(Vector3Extensions::GetYZ(v), (Vector3{0, 2, 3}));
    EXPECT_EQ(Vector3Extensions::CopyValue(v), v);
}

TEST(Vector3ExtensionsTest, DistancesAndRange) {
    const Vector3 a{1, 1, 0}, b{4, 5, 0};
    // The points differ by 3 and 4, so the square is 9 + 16 = 25 and the distance 5.
    EXPECT_FLOAT_EQ(Vector3Extensions::SqrDistance(a, b), 25.0f);
    EXPECT_FLOAT_EQ(Vector3Extensions::Distance(a, b), 5.0f);
    EXPECT_TRUE(Vector3Extensions::InRange(a, b, 5.01f));
    EXPECT_FALSE(Vector3Extensions::InRange(a, b, 5.0f)) << "the range itself is out";
    // The comparison is strict, so with a range of 0 even a point and itself are out of range.
    EXPECT_FALSE(Vector3Extensions::InRange(a, a, 0.0f));
}

// Root
//   Arm            (inactive)
//     Hand
//   Leg
//     Hand
class GameObjectExtensionsTest : public VfxFixture {
protected:
    // Members are initialised in the order they are declared, so each parent must stand above the
    // children that take its transform.
    GameObject* root = rt.CreateGameObject("Root");
    GameObject* arm = rt.CreateGameObject("Arm", root->transform());
    GameObject* armHand = rt.CreateGameObject("Hand", arm->transform());
    GameObject* leg = rt.CreateGameObject("Leg", root->transform());
    GameObject* legHand = rt.CreateGameObject("Hand", leg->transform());

    // Only Arm is switched off; its Hand is inactive merely through its parent.
    GameObjectExtensionsTest() { arm->SetActive(false); }
};

TEST_F(GameObjectExtensionsTest, FindChildSearchesTheObjectAndItsDescendants) {
    struct Case {
        const char* name;
        bool includeInactive;
        GameObject* expected;
    };
    // Two objects are named Hand. With inactive ones included, the one under Arm is found because
    // Arm is the earlier child; without them, the search skips that branch and reaches the one
    // under Leg. An empty name finds nothing.
    const Case cases[] = {
        {"Root", false, root},   {"Leg", false, leg},     {"Hand", false, legHand},
        {"Hand", true, armHand}, {"Arm", false, nullptr}, {"Arm", true, arm},
        {"Foot", true, nullptr}, {"", true, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameObjectExtensions::FindChild(root, c.name, c.includeInactive), c.expected)
            << c.name << (c.includeInactive ? " with inactive" : "");
    EXPECT_EQ(GameObjectExtensions::FindChild(nullptr, "Root", true), nullptr);
    EXPECT_EQ(GameObjectExtensions::FindChild(arm, "Hand", false), nullptr)
        << "an inactive object is not searched at all";
}

TEST_F(GameObjectExtensionsTest, SetTagAndLayerReachInactiveObjectsOnlyWhenAsked) {
    GameObjectExtensions::SetTagAllChild(root, "Enemy", false);
    GameObjectExtensions::SetLayerAllChild(root, 7, false);
    for (GameObject* go : {root, leg, legHand}) {
        EXPECT_EQ(go->Tag(), "Enemy") << go->Name();
        EXPECT_EQ(go->Layer(), 7) << go->Name();
    }
    for (GameObject* go : {arm, armHand}) {
        EXPECT_EQ(go->Tag(), "Untagged") << go->Name();
        EXPECT_EQ(go->Layer(), 0) << go->Name();
    }

    // New values are used this time, so the check also shows that objects marked in the first pass
    // are overwritten.
    GameObjectExtensions::SetTagAllChild(root, "Player", true);
    GameObjectExtensions::SetLayerAllChild(root, 6, true);
    for (GameObject* go : {root, arm, armHand, leg, legHand}) {
        EXPECT_EQ(go->Tag(), "Player") << go->Name();
        EXPECT_EQ(go->Layer(), 6) << go->Name();
    }
    GameObjectExtensions::SetLayerAllChild(nullptr, 6, true);  // nothing to do
}

}  // namespace

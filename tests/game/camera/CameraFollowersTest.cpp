/*
 * Exercises three components that follow something: one trails a target through a dead zone, one
 * moves to a target's point on the screen, and one rides on the main camera and casts directions
 * onto a plane. Each test places its objects, runs frames and reads the resulting positions. The
 * last two depend on a tagged main camera, so it is created before them.
 */
#include "CameraFixture.h"
#include "game/camera/CameraVectorToTouchPlane.h"
#include "game/camera/Follow2D.h"
#include "game/camera/FollowTargetMargen.h"
#include "platform/render/Camera.h"

using namespace TavrikBattle;
using engine::Vector3;
using Morvane::_TARGET_MODE_;
using Morvane::FollowTargetMargen;

namespace {

class FollowerTest : public CameraFixture {
protected:
    // The dead zone lets the target stray 2 sideways and 1 up or down before the follower reacts.
    // Depth has no slack.
    void SetUp() override {
        CameraFixture::SetUp();
        target = Make("Target")->transform();
        follower = Make("Follower")->AddComponent<FollowTargetMargen>();
        follower->MinMargin = {-2, -1, 0};
        follower->MaxMargin = {2, 1, 0};
        follower->Target = target;
    }
    render::Camera* MainCamera(Vector3 pos) {
        engine::GameObject* go = Make("MainCamera", pos);
        go->SetTag(render::Camera::kMainCameraTag);
        return go->AddComponent<render::Camera>();
    }
    Vector3 FollowerPos() const { return follower->transform()->Position(); }

    engine::Transform* target = nullptr;
    FollowTargetMargen* follower = nullptr;
};

// An axis moves only when the target moves along it and has passed the margin on that side. In the
// first row 5 - 2 = 3, in the third -5 + 2 = -3, and in the last 4 - 1 = 3.
TEST_F(FollowerTest, ArrangeVecPushesOnlyAlongTheTargetsMotion) {
    struct Case {
        Vector3 pos, targetPos, velocity, expected;
    } cases[] = {
        {{0, 0, 0}, {5, 0, 0}, {1, 0, 0}, {3, 0, 0}},     // moving right, too far behind
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0}},     // moving right, inside the zone
        {{0, 0, 0}, {-5, 0, 0}, {-1, 0, 0}, {-3, 0, 0}},  // moving left
        {{0, 0, 0}, {5, 5, 0}, {0, 0, 0}, {0, 0, 0}},     // still: left alone
        {{0, 0, 0}, {0, 4, 0}, {0, 1, 0}, {0, 3, 0}},     // each axis on its own margin
    };
    for (const Case& c : cases)
        ExpectNear(follower->ArrangeVec(c.pos, c.targetPos, c.velocity), c.expected);
}

TEST_F(FollowerTest, FollowModeKeepsTheTargetInsideTheDeadZone) {
    // The follower starts at exactly its offset from the target, so later movement comes only from
    // the dead zone. At x = 1.5 the target is still inside it; at x = 5 it drags the follower to 5
    // - 2 = 3.
    follower->Offset = {0, 0, -10};
    follower->transform()->SetPosition({0, 0, -10});
    Frames(1);
    target->SetPosition({1.5f, 0, 0});
    Frames(1);
    ExpectNear(FollowerPos(), {0, 0, -10});
    target->SetPosition({5, 0, 0});
    Frames(1);
    ExpectNear(FollowerPos(), {3, 0, -10});
    target->SetPosition({4, 0, 0});  // coming back inside the zone pulls nothing
    Frames(1);
    ExpectNear(FollowerPos(), {3, 0, -10});
}

TEST_F(FollowerTest, GoToModeTravelsAtItsSpeed) {
    follower->SetTargetMode(_TARGET_MODE_::TARGET_GOTO);
    follower->MinMoveSpeed = 0.5f;
    Frames(1);
    target->SetPosition({10, 0, 0});
    // The speed is a distance per frame: 8 / 60 = 0.13, which the floor raises to 0.5. That is why
    // the next frame moves exactly 0.5.
    follower->SetMovingSpeed();  // goal 8 away, over the default second: slower than the floor
    EXPECT_FLOAT_EQ(follower->MovingSpeed(), 0.5f);
    EXPECT_FALSE(follower->IsGetTarget());
    Frames(1);
    ExpectNear(FollowerPos(), {0.5f, 0, 0});
    follower->MinMoveSpeed = 20.0f;
    follower->SetMovingSpeed();
    // The goal follows the target after the speed is set: 11 - 2 = 9. From 0.5 that is 8.5 away,
    // less than the step of 20.
    target->SetPosition({11, 0, 0});
    Frames(1);
    ExpectNear(FollowerPos(), {9, 0, 0});  // nearer than a step: lands on the goal
}

TEST_F(FollowerTest, Follow2DMovesItsShareOfTheWayToTheTargetsScreenPoint) {
    MainCamera({0, 0, -10});
    auto* badge = Make("Badge")->AddComponent<Follow2D>();
    badge->Target = target;
    badge->Pow = 0.5f;
    // This one call moves the badge twice. Half the way and then half the rest makes 0.75 of the
    // screen's centre (270, 480), which is (202.5, 360).
    Frames(1);  // before its first frame, then its first frame
    ExpectNear(badge->transform()->Position(), {202.5f, 360.0f, 0}, 1e-2f);
    badge->Pow = 3.0f;  // held to the whole way
    Frames(1);
    ExpectNear(badge->transform()->Position(), {270.0f, 480.0f, 0}, 1e-2f);
}

// The first frame makes the component a child of the camera and clears its own turn. From then on
// a screen point at depth 10 maps to a world point 10 in front of the camera: the centre gives the
// origin.
TEST_F(FollowerTest, TouchPlaneRidesOnTheCameraAndIntersectsTheQuadsPlane) {
    render::Camera* cam = MainCamera({0, 0, -10});
    auto* touch = Make("Touch", {3, 3, 3})->AddComponent<CameraVectorToTouchPlane>();
    touch->transform()->SetEulerAngles({0, 45, 0});
    Frames(1);
    EXPECT_EQ(touch->transform()->Parent(), cam->transform());
    ExpectNear(touch->transform()->LocalEulerAngles(), {0, 0, 0});
    ExpectNear(touch->ReturnPointToWorldPosition({270, 480}, 10), {0, 0, 0}, 1e-3f);

    touch->CalculateIntersectPoint({0, 1, 1});  // no quad yet: nothing
    ExpectNear(touch->intersectPoint, {});
    touch->_quad = Make("Quad", {0, 0, 5})->transform();
    touch->_pointer = Make("Pointer")->transform();
    // The ray leaves the camera at z = -10 and the plane stands at z = 5, so the direction is
    // scaled by 15: (0, 7.5, 15) from the camera, or (0, 7.5, 5) in the world.
    touch->CalculateIntersectPoint({0, 0.5f, 1});
    ExpectNear(touch->intersectPoint, {0, 7.5f, 5});
    ExpectNear(touch->_pointer->Position(), {0, 7.5f, 5});
    touch->CalculateIntersectPoint({1, 0, 0});  // along the plane: no crossing, nothing moves
    ExpectNear(touch->intersectPoint, {0, 7.5f, 5});
}

}  // namespace

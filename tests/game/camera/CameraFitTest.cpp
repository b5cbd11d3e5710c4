/*
 * Checks how a camera is slid, without turning, until a set of world points fits between margins
 * of its picture. The first suite drives the fit object alone: FitByMove sets the goals and
 * ManualUpdate then carries the lens towards them, so goals can be read before anything moves. The
 * second suite puts a CameraController on the lens and lets frames or FixCamera run the same kind
 * of fit from a list of transforms. The last test takes the box that clamps a position by itself.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CameraFixture.h"
#include "game/camera/CameraController.h"
#include "game/camera/TargetGroupFitController.h"
#include "game/effects/MoveLimiter.h"
#include "platform/engine/Mathf.h"

using namespace TavrikBattle;
using engine::Vector3;

namespace {

// Half of a 60 degree view up and down: at depth z the picture reaches z * 0.577 above and below
// its centre, and that times the aspect to each side.
const float kTan30 = std::tan(30.0f * engine::Mathf::Deg2Rad);

// Runs the fit object with no controller around it, so a failure here lies in the fit itself and
// not in how frames drive it.
class CameraFitTest : public CameraFixture {
protected:
    // Fits, snaps, and gives the points in the camera's frame afterwards.
    std::vector<Vector3> FitAndLook(VirtualCamera* lens, TargetGroupFitController& fit,
                                    const std::vector<Vector3>& world) {
        // The fit leaves the lens where it is; the step of 1 takes it the whole way. The points
        // have to be transformed after that step, or they would be seen from the old place.
        fit.FitByMove(world);
        fit.ManualUpdate(1.0f);
        std::vector<Vector3> local;
        for (Vector3 p : world)
            local.push_back(lens->transform()->InverseTransformPoint(p));
        return local;
    }
};

// --- the fit ---------------------------------------------------------------------------------

class SideMarginFitTest : public CameraFitTest, public ::testing::WithParamInterface<Vector3> {};

TEST_P(SideMarginFitTest, TwoPointsAtOneDepthLandOnTheSideMarginLines) {
    VirtualCamera* lens = MakeLens({1, 2, -3}, 9.0f / 16.0f, GetParam());
    // 10 apart across the view, at one depth: the width decides in a portrait view
    const Vector3 a = lens->transform()->TransformPoint({-5, 0, 10});
    const Vector3 b = lens->transform()->TransformPoint({5, 0, 10});
    TargetGroupFitController fit(lens);
    fit.MargenTop = 0.1f;
    fit.MargenBottom = 0.3f;
    fit.MargenSide = 0.4f;
    auto local = FitAndLook(lens, fit, {a, b});

    // The half-view shrinks by the top margin (1 - 0.1) and then by the side margin (1 - 0.4):
    // 0.577 * 0.9 * 0.5625 * 0.6 is about 0.175. Points 5 to each side therefore end about 28.5 in
    // front of the lens.
    const float sR = kTan30 * 0.9f * (9.0f / 16.0f) * 0.6f;
    EXPECT_NEAR(local[0].x / local[0].z, -sR, 1e-4f);
    EXPECT_NEAR(local[1].x / local[1].z, sR, 1e-4f);
    EXPECT_NEAR(local[0].z, local[1].z, 1e-3f);
    // the camera slid without turning
    ExpectNear(lens->transform()->Forward(),
               engine::Quaternion::Euler(GetParam()) * Vector3::Forward());
    ExpectNear(lens->transform()->Up(), engine::Quaternion::Euler(GetParam()) * Vector3::Up());
}

INSTANTIATE_TEST_SUITE_P(Turns, SideMarginFitTest,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{10, 30, 0}),
                         [](const auto& info) {
                             // Googletest takes letters, digits and underscores in these names, so
                             // a negative angle would not do: its minus sign would get into the
                             // name. The two turns give Pitch0Yaw0 and Pitch10Yaw30.
                             const Vector3 t = info.param;
                             return "Pitch" + std::to_string(static_cast<int>(t.x)) + "Yaw" +
                                    std::to_string(static_cast<int>(t.y));
                         });

// One point has no spread, so no distance is needed to hold it and the goal falls on the point
// itself, whatever the margins and the turn.
TEST_F(CameraFitTest, ASinglePointIsItsOwnGoal) {
    for (Vector3 turn : {Vector3{0, 0, 0}, Vector3{-15, 40, 5}}) {
        VirtualCamera* lens = MakeLens({0, 1, -6}, 0.5625f, turn);
        TargetGroupFitController fit(lens);
        fit.MargenTop = 0.1f;
        fit.MargenBottom = 0.3f;
        fit.MargenSide = 0.4f;
        fit.FitByMove({{1, 2, 3}});
        ExpectNear(fit.PositionGoal(), {1, 2, 3}, 1e-3f);
    }
}

TEST_F(CameraFitTest, FarApartTheWidthDecidesTheDistanceAndTheHeightStillCentres) {
    const float aspect = 9.0f / 16.0f;
    VirtualCamera* lens = MakeLens({0, 0, 0}, aspect);
    TargetGroupFitController fit(lens);
    fit.FitByMove({{-4, 0, 5}, {4, 2, 5}});
    // across: both on the view's edges; the distance is the one the width needs
    EXPECT_NEAR(fit.PositionGoal().x, 0.0f, 1e-4f);
    // The width needs 4 / (0.577 * 0.5625), about 12.3, so the goal is near z = -7.3. The height,
    // 1 to each side of its middle, would be content with about 1.7, and the larger distance wins.
    EXPECT_NEAR(fit.PositionGoal().z, 5.0f - 4.0f / (kTan30 * aspect), 1e-3f);
    // up and down: placed by the height's own fit, halfway between the points
    EXPECT_NEAR(fit.PositionGoal().y, 1.0f, 1e-4f);
}

TEST_F(CameraFitTest, TheLookPointKeepsItsDistanceStraightAhead) {
    VirtualCamera* lens = MakeLens({0, 0, -2}, 0.5625f, {0, 20, 0});
    TargetGroupFitController fit(lens);
    const Vector3 oldLook = fit.TargetGoal();
    ExpectNear(oldLook, Vector3{0, 0, -2} + lens->transform()->Forward());
    fit.FitByMove({{-1, 1, 0}, {0.7f, 1, 0}});
    const Vector3 ahead = fit.TargetGoal() - fit.PositionGoal();
    // The length kept is the one from the old look point to the new position, not the 1 it started
    // with; the look point is then laid out that far along the unturned view.
    EXPECT_NEAR(ahead.Magnitude(), Vector3::Distance(oldLook, fit.PositionGoal()), 1e-4f);
    ExpectNear(ahead.Normalized(), lens->transform()->Forward());
}

TEST_F(CameraFitTest, NoPointsOrNoViewLeftKeepTheGoals) {
    VirtualCamera* lens = MakeLens({0, 1, -5});
    TargetGroupFitController fit(lens);
    fit.FitByMove({});
    ExpectNear(fit.PositionGoal(), {0, 1, -5});
    // a top margin of the whole half-view leaves no view to fit into
    fit.MargenTop = 1.0f;
    // The usable half-view becomes 1 - 1 = 0 times its size, and no distance fits two separate
    // points into that. The goals from before must stand, the look point still 1 ahead at z = -4.
    fit.FitByMove({{-1, 1, 0}, {1, 1, 0}});
    ExpectNear(fit.PositionGoal(), {0, 1, -5});
    ExpectNear(fit.TargetGoal(), {0, 1, -4});
}

TEST_F(CameraFitTest, AStepCoversItsShareHeldToTheWholeWay) {
    struct Case {
        float pow;
        float share;
    } cases[] = {{0.25f, 0.25f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}};
    // Each case gets its own lens at the origin, since a step moves it. The goal is the point (4,
    // 0, 4), so 0.25 ends at (1, 0, 1), while 2 is held to 1 and -1 to 0.
    for (const Case& c : cases) {
        VirtualCamera* lens = MakeLens({0, 0, 0});
        TargetGroupFitController fit(lens);
        fit.FitByMove({{4, 0, 4}});
        const Vector3 goal = fit.PositionGoal();
        fit.ManualUpdate(c.pow);
        ExpectNear(lens->transform()->Position(), goal * c.share);
        ExpectNear(fit.position, goal * c.share);
    }
}

// --- the controller --------------------------------------------------------------------------

class CameraControllerTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        left = Make("Left", {-1, 1, 0})->transform();
        right = Make("Right", {0.7f, 1, 0})->transform();
        lens = MakeLens({0, 1, -10});
        // The controller sits on the lens's own object, so a limiter added there later clamps the
        // same transform that the controller moves.
        controller = lens->gameObject()->AddComponent<CameraController>();
        controller->TargetCamera = lens;
        controller->TargetList = {left, right};
        controller->MargenTop = 0.1f;
        controller->MargenBottom = 0.3f;
        controller->MargenSide = 0.4f;
    }
    Vector3 CameraPos() const { return lens->transform()->Position(); }

    engine::Transform* left = nullptr;
    engine::Transform* right = nullptr;
    VirtualCamera* lens = nullptr;
    CameraController* controller = nullptr;
};

TEST_F(CameraControllerTest, StiffnessCoversItsShareOfTheWayEachFrame) {
    controller->Stiffness = 0.2f;
    const Vector3 start = CameraPos();
    Frames(1);
    const Vector3 goal = controller->FitController()->PositionGoal();
    // If the goal lay next to the start, the share checks would pass without proving anything.
    ASSERT_GT(Vector3::Distance(start, goal), 1.0f);
    ExpectNear(CameraPos(), start + (goal - start) * 0.2f);
    Frames(1);
    // The second frame covers 0.2 of the 0.8 still left: 0.2 + 0.16 = 0.36. This also needs the
    // goal to stay put while the camera comes nearer.
    ExpectNear(CameraPos(), start + (goal - start) * 0.36f);
}

TEST_F(CameraControllerTest, FixCameraSnapsToTheGoal) {
    controller->FixCamera();
    ExpectNear(CameraPos(), controller->FitController()->PositionGoal());
    // The tracked positions follow the order of TargetList, so index 1 is the right-hand target.
    ASSERT_EQ(controller->TrackedPositions().size(), 2u);
    ExpectNear(controller->TrackedPositions()[1], {0.7f, 1, 0});
}

TEST_F(CameraControllerTest, AnEmptyTargetListLeavesTheCameraWhereItIs) {
    controller->TargetList.clear();
    Frames(3);
    controller->FixCamera();
    ExpectNear(CameraPos(), {0, 1, -10});
    // A list holding nothing but a null entry has to count as empty, not be followed.
    controller->TargetList = {nullptr};
    controller->FixCamera();
    ExpectNear(CameraPos(), {0, 1, -10});
}

TEST_F(CameraControllerTest, FrozenOrSwitchedOffItDoesNotFollow) {
    controller->IsMove = false;
    Frames(3);
    ExpectNear(CameraPos(), {0, 1, -10});
    controller->IsMove = true;
    controller->SetEnabled(false);
    Frames(3);
    ExpectNear(CameraPos(), {0, 1, -10});
    // Switching it back on shows that the camera had somewhere to go, so the stillness above came
    // from the two switches.
    controller->SetEnabled(true);
    Frames(1);
    EXPECT_GT(Vector3::Distance(CameraPos(), {0, 1, -10}), 0.1f);
}

TEST_F(CameraControllerTest, TheLimiterClampsEachMove) {
    auto* limiter = lens->gameObject()->AddComponent<MoveLimiter>();
    limiter->Max = {100, 100, -8};
    controller->Stiffness = 1.0f;
    Frames(1);
    // The goal lies beyond the box and stays unclamped; with Stiffness 1 the camera would land on
    // it, so the -8 below can come from the limiter alone.
    EXPECT_GT(controller->FitController()->PositionGoal().z, -8.0f);
    EXPECT_FLOAT_EQ(CameraPos().z, -8.0f);
}

TEST_F(CameraControllerTest, SeparatingFightersPushTheCameraBackAndMeetingOnesPullItIn) {
    controller->FixCamera();
    const float near = CameraPos().z;
    // The pair widens from 1.7 to 7 apart. FixCamera reads the transforms anew at each call, so no
    // frames are needed between the moves.
    right->SetPosition({6, 1, 0});
    controller->FixCamera();
    const float far = CameraPos().z;
    EXPECT_LT(far, near - 3.0f);
    right->SetPosition({0.7f, 1, 0});
    controller->FixCamera();
    EXPECT_NEAR(CameraPos().z, near, 1e-4f);
}

// --- the limiter -----------------------------------------------------------------------------

TEST_F(CameraFixture, MoveLimiterClampsEachAxisIntoItsBox) {
    struct Case {
        Vector3 in, out;
    } defaults[] = {{{99, -99, 0}, {99, -99, 0}},
                    {{-100, 100, 42}, {-100, 100, 42}},
                    {{150, 0, -101}, {100, 0, -100}}};
    auto* limiter = Make("Limited")->AddComponent<MoveLimiter>();
    // The box starts out as -100 to 100 on each axis: a value on the bound stays as it is, while
    // 150 and -101 are brought back to it.
    for (const Case& c : defaults) {
        limiter->transform()->SetPosition(c.in);
        limiter->FixPosition();
        ExpectNear(limiter->transform()->Position(), c.out);
    }
    limiter->Min = {-1, 0, -20};
    limiter->Max = {1, 5, -2};
    // Each axis breaks a different bound: x 3 comes down to 1, y -1 up to 0 and z 0 down to -2.
    limiter->transform()->SetPosition({3, -1, 0});
    Frames(1);  // it also runs by itself after the frame's updates
    ExpectNear(limiter->transform()->Position(), {1, 0, -2});
}

}  // namespace

/*
 * Drives the on-screen limb handles with simulated touches and checks which handle is picked, what
 * the drag does to the limb and what goes out on the event bus. A typical test presses, moves and
 * releases, one frame each, then reads the handle, the limb's components and the event log.
 * Follow, anchor and spring share one anchor object: follow is on at rest, the anchor alone during
 * a drag, anchor and spring together in flight. Several tests clear the log before the step they
 * count, because earlier frames report too.
 */
#include <cmath>

#include "tests/game/limbs/LimbFixture.h"

using namespace TavrikBattle;
using engine::Vector2;
using engine::Vector3;
using GameLib::GameEventType;
using JointId = JointAnchor::JointId;

namespace {

using AnchorPointTest = MiniLimbFixture;

// --- picking ---------------------------------------------------------------------------------

TEST_F(AnchorPointTest, ATouchPicksTheNearestShownHandleWhereverItIs) {
    struct Case {
        const char* what;
        Vector2 a, b;  // the handles' screen positions
        bool showA, showB;
        Vector2 touch;
        int expected;  // index into limbs, -1 for none
    };
    // Both axes count: for the touch at (260, 400), B is about 303 pixels away and A is 340. The
    // tie at (200, 50) lies 100 across and 50 up or down from both handles, so list order decides.
    const Case cases[] = {
        {"nearer to A", {100, 100}, {300, 100}, true, true, {150, 120}, 0},
        {"nearer to B", {100, 100}, {300, 100}, true, true, {260, 400}, 1},
        {"far from both still picks", {100, 100}, {300, 100}, true, true, {5000, -900}, 1},
        {"a tie goes to the first in the list", {100, 100}, {300, 100}, true, true, {200, 50}, 0},
        {"a hidden handle is passed over", {100, 100}, {300, 100}, false, true, {100, 100}, 1},
        {"nothing shown, nothing picked", {100, 100}, {300, 100}, false, false, {100, 100}, -1},
    };
    for (const Case& c : cases) {
        // Marker positions are forced and Pick is called without a frame in between, since an idle
        // handle would move back over its limb end on the next frame.
        limbs[0].point->SetMarkerPos(c.a);
        limbs[1].point->SetMarkerPos(c.b);
        limbs[0].point->IsShow = c.showA;
        limbs[1].point->IsShow = c.showB;
        JointAnchorPoint* picked = controller->Pick(c.touch);
        EXPECT_EQ(picked, c.expected < 0 ? nullptr : limbs[static_cast<size_t>(c.expected)].point)
            << c.what;
    }
}

TEST_F(AnchorPointTest, IdleHandlesSitOverTheirLimbEnds) {
    for (const Limb& l : limbs) {
        EXPECT_TRUE(l.point->IsShow);
        const Vector2 s = Screen(l.end->Position());
        EXPECT_NEAR(l.point->ScreenPosition().x, s.x, 1e-3f);
        EXPECT_NEAR(l.point->ScreenPosition().y, s.y, 1e-3f);
        EXPECT_NEAR(l.point->transform()->Position().x, s.x, 1e-3f);
    }
    // The limb end moves: the handle follows on the next frame.
    limbs[0].root->SetPosition({0.5f, 1.5f, 0});
    // A root at (0.5, 1.5, 0) puts the end one unit lower, at (0.5, 0.5, 0), without any touch
    // being involved.
    Frames(1);
    EXPECT_NEAR(limbs[0].point->ScreenPosition().x, Screen(limbs[0].end->Position()).x, 1e-3f);
}

// --- the drag --------------------------------------------------------------------------------

TEST_F(AnchorPointTest, ATouchStartsTheDragOfThatLimbAndHidesTheOthers) {
    Limb& a = limbs[0];
    Down(a.end->Position() + Vector3{0.1f, 0, 0});
    EXPECT_EQ(a.point->GetState(), JointAnchorPoint::State::Drag);
    EXPECT_TRUE(a.anchor->Enabled());
    EXPECT_FALSE(a.spring->Enabled());
    EXPECT_FALSE(a.follow->Enabled());
    EXPECT_TRUE(a.point->IsShow);
    EXPECT_FALSE(limbs[1].point->IsShow);
    EXPECT_FALSE(limbs[1].point->gameObject()->ActiveSelf());

    // Hide the others (passing itself), then the drag start and the root.
    const int off = bus.IndexOf(GameEventType::CommandAnchorPointOff);
    // The test has to stop on -1, which would become a huge index in the next check. Knowing that
    // off is not negative also makes the order check below fail when no drag start was logged.
    ASSERT_GE(off, 0);
    EXPECT_EQ(*std::any_cast<JointAnchorPoint*>(&bus.events[static_cast<size_t>(off)].second),
              a.point);
    EXPECT_LT(off, bus.IndexOf(GameEventType::NotificationDragStart));
    EXPECT_LT(bus.IndexOf(GameEventType::NotificationDragStart),
              bus.IndexOf(GameEventType::NotificationDragRootPos));
    EXPECT_EQ(bus.Count(GameEventType::NotificationDragStart), 1);
}

TEST_F(AnchorPointTest, TheDraggedLimbEndFollowsTheFingerWithinItsReach) {
    const Limb& a = limbs[0];
    const Vector3 root = a.root->Position();
    struct Case {
        float distance;  // of the finger from the root, straight left
        float anchorDistance;
        float pow;
    };
    // The reach is 3 and the pow is measured against 98 % of it, 2.94. At 1.5 it is about 0.51. At
    // 2.95 the anchor snaps out to 3 while the pow still uses 2.95, about 1.003. At 6 the pull is
    // held to 3 first.
    const Case cases[] = {
        {1.5f, 1.5f, 1.5f / 2.94f},
        {2.9f, 2.9f, 2.9f / 2.94f},
        {2.95f, 3.0f, 2.95f / 2.94f},  // past 98 %: full stretch
        {6.0f, 3.0f, 3.0f / 2.94f},    // the handle stays on the circle: about 1.02
    };
    // One press serves the whole table. There is no release between cases, so each one starts from
    // the pull of the one before.
    Down(a.end->Position());
    for (const Case& c : cases) {
        bus.Clear();
        Move(root + Vector3{-c.distance, 0, 0});
        Frames(1);  // a frame of the drag from where the handle now is
        const std::string at = "finger " + std::to_string(c.distance);
        ExpectNear(a.anchor->transform()->Position(), root + Vector3{-c.anchorDistance, 0, 0},
                   2e-3f, at);
        ExpectNear(a.point->LastPosition, a.anchor->transform()->Position(), 1e-5f, at);
        ASSERT_NE(bus.Last<float>(GameEventType::NotificationDragPow), nullptr);
        EXPECT_NEAR(*bus.Last<float>(GameEventType::NotificationDragPow), c.pow, 2e-3f) << at;
        ExpectNear(*bus.Last<Vector3>(GameEventType::NotificationDragPos),
                   a.anchor->transform()->Position(), 1e-5f, at);
        ExpectNear(*bus.Last<Vector3>(GameEventType::NotificationDragRootPos), root, 1e-5f, at);
        // The drag reports every frame.
        EXPECT_EQ(bus.Count(GameEventType::NotificationDragPow), 2) << at;
    }
    // Beyond the reach the handle itself is held on the circle.
    const Vector2 onCircle = Screen(root + Vector3{-3, 0, 0});
    EXPECT_NEAR(a.point->ScreenPosition().x, onCircle.x, 0.05f);
    EXPECT_NEAR(a.point->ScreenPosition().y, onCircle.y, 0.05f);
}

TEST_F(AnchorPointTest, FullStretchChargesAfterThreeSecondsAndALooserFrameRestartsIt) {
    const Limb& a = limbs[0];
    const Vector3 root = a.root->Position();
    Down(a.end->Position());
    Move(root + Vector3{-5, 0, 0});
    // Move already ran one frame at full stretch, so this makes 174 frames, and 174 / 60 = 2.9 s
    // is just short of the charge.
    Frames(173);  // about 2.9 s at full stretch
    EXPECT_NEAR(a.point->ChargeTime(), 2.9f, 0.03f);
    // A pull of 2 is below 2.94, so the charge time drops to zero at once rather than pausing. If
    // it only paused, the second stretch would complete the charge almost immediately.
    Move(root + Vector3{-2, 0, 0});  // one frame inside 98 %
    EXPECT_EQ(a.point->ChargeTime(), 0.0f);
    Move(root + Vector3{-5, 0, 0});
    Frames(173);
    EXPECT_EQ(bus.Count(GameEventType::NotificationChargeMax), 0);
    // These bring the second stretch to 186 frames, or 3.1 s, which crosses the limit.
    Frames(12);
    EXPECT_EQ(bus.Count(GameEventType::NotificationChargeMax), 1);
    EXPECT_EQ(*bus.Last<JointId>(GameEventType::NotificationChargeMax), JointId::HandR);
    Frames(120);
    EXPECT_EQ(bus.Count(GameEventType::NotificationChargeMax), 1) << "once per charge";

    // A charged release is the EX attack: no spring, the handle stays in the drag.
    bus.Clear();
    Up(root + Vector3{-5, 0, 0});
    EXPECT_EQ(bus.Count(GameEventType::NotificationExAttackPlayer), 1);
    EXPECT_EQ(bus.Count(GameEventType::NotificationAttackPlayer), 0);
    EXPECT_LT(bus.IndexOf(GameEventType::NotificationExAttackPlayer),
              bus.IndexOf(GameEventType::NotificationDragEnd));
    EXPECT_EQ(a.point->GetState(), JointAnchorPoint::State::Drag);
    EXPECT_FALSE(a.spring->Enabled());
    // Its per-frame step keeps the limb at the release point, clamped to the reach.
    ExpectNear(a.anchor->transform()->Position(), root + Vector3{-3, 0, 0}, 2e-3f);
    // The EX attack's end puts the handle back to idle.
    GameLib::GameEventManager::SendEvent(GameEventType::NotificationExAttackEndPlayer,
                                         JointId::HandL);
    EXPECT_EQ(a.point->GetState(), JointAnchorPoint::State::Drag) << "another limb's end";
    GameLib::GameEventManager::SendEvent(GameEventType::NotificationExAttackEndPlayer,
                                         JointId::HandR);
    EXPECT_EQ(a.point->GetState(), JointAnchorPoint::State::Idle);
    EXPECT_FALSE(a.anchor->Enabled());
    EXPECT_TRUE(a.follow->Enabled());
}

TEST_F(AnchorPointTest, AnUnchargedReleaseFiresTheLimbAndShowsEveryHandleWhenItIsHome) {
    Limb& a = limbs[0];
    const Vector3 root = a.root->Position();
    Down(a.end->Position());
    Move(root + Vector3{-2, 0, 0});
    bus.Clear();
    // The release is put at 2.5 while the last drag frame was at 2, so the two can be told apart
    // in the spring's start position.
    Up(root + Vector3{-2.5f, 0, 0});
    EXPECT_EQ(*bus.Last<JointId>(GameEventType::NotificationAttackPlayer), JointId::HandR);
    EXPECT_LT(bus.IndexOf(GameEventType::NotificationAttackPlayer),
              bus.IndexOf(GameEventType::NotificationDragEnd));
    EXPECT_EQ(bus.Count(GameEventType::NotificationExAttackPlayer), 0);
    EXPECT_EQ(a.point->GetState(), JointAnchorPoint::State::Idle);
    // The anchor stays on with the spring, because the spring moves the anchor object and the
    // anchor stretches the limb onto it. Follow has to be off, or it would draw the object back to
    // the limb end.
    EXPECT_TRUE(a.spring->Enabled());
    EXPECT_TRUE(a.anchor->Enabled());
    EXPECT_FALSE(a.follow->Enabled());
    // The flight starts where the last drag frame left the limb (not at the release point).
    ExpectNear(a.spring->SpringStartPos(), root + Vector3{-2, 0, 0}, 2e-3f);
    // The target mirrors the start through the root: a limb let go 2 units to the left flies to 2
    // units on the right.
    ExpectNear(a.spring->SpringTargetPos(), root + Vector3{2, 0, 0}, 2e-3f);
    EXPECT_FALSE(limbs[1].point->IsShow) << "only the flying limb's handle shows";

    // 300 frames are 5 s, which covers the 4 s out and back.
    Frames(300);  // no fighter sets the limb's own time: 2 s each way
    EXPECT_EQ(a.spring->GetState(), SpringMove::State::Idle);
    EXPECT_EQ(bus.Count(GameEventType::CommandAnchorPointOn), 1);
    for (const Limb& l : limbs) {
        EXPECT_TRUE(l.point->IsShow);
        EXPECT_EQ(l.point->GetState(), JointAnchorPoint::State::Idle);
        EXPECT_FALSE(l.anchor->Enabled());
        EXPECT_FALSE(l.spring->Enabled());
    }
}

TEST_F(AnchorPointTest, ATouchDuringTheFlightTakesTheLimbWhereItIs) {
    Limb& a = limbs[0];
    const Vector3 root = a.root->Position();
    Down(a.end->Position());
    Move(root + Vector3{-2, 0, 0});
    Up(root + Vector3{-2, 0, 0});
    // Together with the release frame this is about 0.5 s into an outward flight of 2 s, so the
    // spring is still in its first leg.
    Frames(30);
    ASSERT_EQ(a.spring->GetState(), SpringMove::State::SpringFront);
    // Only this handle is shown, so a touch anywhere picks it again.
    ui::PointerInput::Current().Down(ui::PointerEvent::kMouse, {500, 900});
    Frames(1);
    EXPECT_EQ(a.point->GetState(), JointAnchorPoint::State::Drag);
    EXPECT_FALSE(a.spring->Enabled());
    EXPECT_TRUE(a.anchor->Enabled());
    EXPECT_EQ(a.spring->GetState(), SpringMove::State::SpringFront) << "frozen where it was";
}

// --- showing and hiding ----------------------------------------------------------------------

TEST_F(AnchorPointTest, ThePictureCanHideWhileTheHandleStaysPickable) {
    // Hide switches off the image but leaves IsShow alone. Picking goes by IsShow, so the touch
    // below still starts a drag.
    GameLib::GameEventManager::SendEvent(GameEventType::CommandAnchorPointHide);
    for (const Limb& l : limbs) {
        EXPECT_FALSE(l.point->AnchorImage->Enabled());
        EXPECT_TRUE(l.point->IsShow);
    }
    Down(limbs[1].end->Position());
    EXPECT_EQ(limbs[1].point->GetState(), JointAnchorPoint::State::Drag);
}

TEST_F(AnchorPointTest, TurningRagdollDropsTheTouchAndHidesEveryHandle) {
    Limb& a = limbs[0];
    Down(a.end->Position());
    Move(a.root->Position() + Vector3{-2, 0, 0});
    // The fighter turned ragdoll: no argument.
    GameLib::GameEventManager::SendEvent(GameEventType::CommandAnchorPointOff);
    // An Off command that names a handle spares it, as at a drag start. Without an argument the
    // dragged handle is hidden as well and leaves the drag. The finger is still down here, and
    // with nothing picked its later move and release have no effect.
    EXPECT_EQ(controller->Picked(), nullptr);
    for (const Limb& l : limbs) {
        EXPECT_FALSE(l.point->IsShow);
        EXPECT_EQ(l.point->GetState(), JointAnchorPoint::State::Idle);
        EXPECT_FALSE(l.anchor->Enabled());
    }
    bus.Clear();
    Move(a.root->Position() + Vector3{-3, 0, 0});
    Up(a.root->Position() + Vector3{-3, 0, 0});
    EXPECT_TRUE(bus.events.empty()) << "the rest of the touch does nothing";

    GameLib::GameEventManager::SendEvent(GameEventType::CommandAnchorPointOn);
    // On restores all three switches: the pickable flag, the active object and the image.
    for (const Limb& l : limbs)
        EXPECT_TRUE(l.point->IsShow && l.point->gameObject()->ActiveSelf() &&
                    l.point->AnchorImage->Enabled());
}

TEST_F(AnchorPointTest, ASecondFingerDoesNotTakeOverTheDraggedLimb) {
    Limb& a = limbs[0];
    Down(a.end->Position());
    Move(a.root->Position() + Vector3{-2, 0, 0});
    bus.Clear();
    // Pointer 0 is a second finger beside the mouse, which holds the drag. Its press and release
    // fall within one frame, right on the limb end, and must neither restart the drag nor fire the
    // limb.
    ui::PointerInput::Current().Down(0, Screen(a.end->Position()));
    ui::PointerInput::Current().Up(0, Screen(a.end->Position()));
    Frames(1);
    EXPECT_EQ(bus.Count(GameEventType::NotificationDragStart), 0);
    EXPECT_EQ(bus.Count(GameEventType::NotificationAttackPlayer), 0);
    EXPECT_EQ(a.point->GetState(), JointAnchorPoint::State::Drag);
    Up(a.root->Position() + Vector3{-2, 0, 0});
    EXPECT_EQ(bus.Count(GameEventType::NotificationAttackPlayer), 1);
}

}  // namespace

/*
 * Checks on a full fighter how a pulled limb is stretched, restored and fired. The tests work
 * without a handle: Grab switches from follow to the anchor rig, Release also places the anchor
 * object and starts the spring, and the frames that follow carry the flight. Half way out the
 * attack collider is armed, at full reach the body is thrown after the limb, and on the way back
 * the collider is off again. Time is counted in frames of 1/60 s, so the spring time given to
 * Release decides what a frame count reaches.
 */
#include <cmath>
#include <string>
#include <vector>

#include "game/fighters/CharacterAtkHit.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/SpringMove.h"
#include "platform/physics/CapsuleCollider.h"
#include "tests/game/fighters/FighterFixture.h"
#include "tests/game/limbs/LimbFixture.h"

using namespace TavrikBattle;
using engine::Vector3;
using JointId = JointAnchor::JointId;

namespace {

// The limb rigs and springs of the template's fighters (no handles: the tests do what the
// handle does).
class LimbRigTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        Build();
        StartFight();
        Frames(30);
    }
    JointAnchor* Limb(JointId id) const { return player->GetJointPoint(id); }
    // Takes the limb as a touch does.
    void Grab(JointAnchor* limb) {
        // Follow goes off first, because it would keep drawing the anchor object back to the limb
        // end. Enabling the rig records the end bone's subtree at once, without a frame, and the
        // pose test reads that record straight after this call.
        limb->GetComponent<GameLib::FollowTarget>()->SetEnabled(false);
        limb->SetEnabled(true);
    }
    // Lets go of the limb `pull` from its root, as the releasing handle does.
    SpringMove* Release(JointAnchor* limb, Vector3 pull, float springTime = 0.1f) {
        Grab(limb);
        // The object is placed before the spring starts, since the flight runs from this point
        // through the root to the far side. The rig stays on so that the limb is stretched along
        // with it.
        limb->transform()->SetPosition(limb->LinkRootTransform->Position() + pull);
        auto* spring = limb->GetComponent<SpringMove>();
        spring->SetEnabled(true);
        spring->SpringTime = springTime;
        return spring;
    }
    static physics::CapsuleCollider* Capsule(const JointAnchor* limb) {
        return dynamic_cast<physics::CapsuleCollider*>(limb->AttackCollider);
    }
};

TEST_F(LimbRigTest, TheRigStretchesTheLimbOntoItsAnchor) {
    struct Case {
        JointId id;
        Vector3 pull;
    };
    const Case cases[] = {
        {JointId::HandR, {-2.5f, 0.3f, 0}},
        {JointId::FootL, {1.5f, -0.2f, 0}},
        {JointId::Head, {0.8f, 1.2f, 0}},
    };
    for (const Case& c : cases) {
        JointAnchor* limb = Limb(c.id);
        const std::string at = JointAnchor::ToString(c.id);
        Grab(limb);
        limb->transform()->SetPosition(limb->LinkRootTransform->Position() + c.pull);
        Frames(1);
        // The anchor object rides on the body, which moved a little this frame.
        const Vector3 target = limb->transform()->Position();
        const Vector3 root = limb->LinkRootTransform->Position();
        ExpectNear(limb->LinkTransform->Position(), target, 1e-4f, at);
        ExpectNear(limb->LastPosition, target, 1e-6f, at);
        ExpectNear(limb->JointTransform->Position(), (root + target) * 0.5f, 1e-4f, at);
        // The root bone's own axis along the bone points at the limb end.
        const Vector3 along = limb->BoneAxis == JointAnchor::BoneAxisId::Y
                                  ? limb->LinkRootTransform->Up()
                                  : limb->LinkRootTransform->Forward();
        ExpectNear(along, (target - root).Normalized(), 1e-3f, at);
        // The attack capsule covers the limb from its end back to the root.
        physics::CapsuleCollider* capsule = Capsule(limb);
        ASSERT_NE(capsule, nullptr) << at;
        EXPECT_NEAR(capsule->Height(), (root - target).Magnitude(), 1e-3f) << at;
        ExpectNear(capsule->transform()->Forward(), (target - root).Normalized(), 1e-3f, at);
        // The capsule sits at the limb end with its forward axis pointing outwards, so its centre
        // has to lie half the stretch back towards the root to cover the limb.
        const Vector3 capsuleEnd = capsule->transform()->Position();
        ExpectNear(capsule->WorldCenter(), capsuleEnd + (root - target) * 0.5f, 1e-3f, at);
        // The end bone's subtree was recorded end bone first.
        ASSERT_FALSE(limb->ChildLinkList.empty()) << at;
        EXPECT_EQ(limb->ChildLinkList.front().Target.Get(), limb->LinkTransform.Get()) << at;
        limb->SetEnabled(false);
    }
}

TEST_F(LimbRigTest, TheEndBonesSubtreeKeepsThePoseItHadWhenTheRigTookOver) {
    JointAnchor* head = Limb(JointId::Head);
    Grab(head);
    ASSERT_GT(head->ChildLinkList.size(), 2u);  // the head, its volumes, hat and eye mounts
    // This is a copy, so the later pose is compared with the values at takeover even if the rig
    // changes its own list.
    const std::vector<JointAnchor::ChildLinkPoint> recorded = head->ChildLinkList;
    head->transform()->SetPosition(head->LinkRootTransform->Position() + Vector3{1, 0.5f, 0});
    Frames(5);
    for (size_t i = 0; i < recorded.size(); ++i) {
        const engine::Transform* t = recorded[i].Target.Get();
        ASSERT_NE(t, nullptr);
        if (t == head->AttackCollider->transform()) continue;  // it lies along the stretch
        const std::string at = t->gameObject()->Name();
        // Rotations are compared in world space, positions relative to the parent. Entry 0 is the
        // end bone itself, whose local position is left out because the rig moves it onto the
        // anchor.
        EXPECT_LT(engine::Quaternion::Angle(t->Rotation(), recorded[i].Rot), 0.05f) << at;
        if (i > 0) ExpectNear(t->LocalPosition(), recorded[i].LocalPos, 1e-6f, at);
    }
}

TEST_F(LimbRigTest, ALimbLetGoOfReturnsToItsAnimatedShape) {
    JointAnchor* hand = Limb(JointId::HandR);
    const Vector3 restEnd = hand->LinkTransform->LocalPosition();
    const Vector3 restMiddle = hand->JointTransform->LocalPosition();
    physics::CapsuleCollider* capsule = Capsule(hand);
    const float restHeight = capsule->Height();
    const Vector3 restCenter = capsule->Center();
    const engine::Quaternion restRotation = capsule->transform()->LocalRotation();

    Grab(hand);
    hand->transform()->SetPosition(hand->LinkRootTransform->Position() + Vector3{-2.8f, 0, 0});
    Frames(10);
    ASSERT_GT(capsule->Height(), 2.0f);
    // The rig keeps reading the animated limb end, not its own stretch.
    EXPECT_LT((hand->OriginalLinkPosition - hand->LinkRootTransform->Position()).Magnitude(), 0.7f);

    hand->SetEnabled(false);
    // Disabling the rig restores the bones and the capsule at once, before a frame runs. The bone
    // positions are compared exactly, so the saved values have to be put back rather than worked
    // out again from the stretch.
    EXPECT_EQ(hand->LinkTransform->LocalPosition(), restEnd);
    EXPECT_EQ(hand->JointTransform->LocalPosition(), restMiddle);
    EXPECT_FLOAT_EQ(capsule->Height(), restHeight);
    EXPECT_EQ(capsule->Center(), restCenter);
    EXPECT_LT(engine::Quaternion::Angle(capsule->transform()->LocalRotation(), restRotation),
              1e-3f);
    Frames(2);
    EXPECT_EQ(hand->LinkTransform->LocalPosition(), restEnd);
    EXPECT_LT((hand->LinkTransform->Position() - hand->LinkRootTransform->Position()).Magnitude(),
              0.7f);
}

// --- the fighter's spring moments ------------------------------------------------------------

TEST_F(LimbRigTest, HalfWayOutTheLimbIsArmedAlongItsFlightWithSomeLiftAlways) {
    struct Case {
        Vector3 flight;  // direction from the release point through the root
        Vector3 force;
    };
    // The force is 25 times the flight direction, with its upward part raised to at least 10. So
    // (0.6, 0.8) gives (15, 20), while (-0.6, -0.8) gives (-15, -20), which becomes (-15, 10).
    const Case cases[] = {
        {{1, 0, 0}, {25, 10, 0}},  // straight forward: at least 10 up
        {{0.6f, 0.8f, 0}, {15, 20, 0}},
        {{-0.6f, -0.8f, 0}, {-15, 10, 0}},  // a downward blow still lifts
    };
    for (const Case& c : cases) {
        JointAnchor* hand = Limb(JointId::HandR);
        auto* atk = hand->AttackCollider->GetComponent<CharacterAtkHit>();
        atk->AttrDown = true;  // as an EX jab leaves it
        // With 0.11 s for the way out, the limb passes the root at 0.055 s, between the third
        // frame (0.05 s) and the fourth (about 0.067 s).
        SpringMove* spring = Release(hand, c.flight * -2.0f, 0.11f);
        const std::string at =
            "flight " + std::to_string(c.flight.x) + "," + std::to_string(c.flight.y);
        Frames(3);  // 0.05 s
        EXPECT_FALSE(spring->CenterReported()) << at;
        EXPECT_FALSE(hand->AttackCollider->Enabled()) << at;
        Frames(1);
        ASSERT_TRUE(spring->CenterReported()) << at;
        EXPECT_TRUE(hand->AttackCollider->Enabled()) << at;
        ExpectNear(atk->Force, c.force, 1e-3f, at);
        EXPECT_FALSE(atk->AttrDown) << at;
        Frames(30);
        EXPECT_EQ(spring->GetState(), SpringMove::State::Idle) << at;
        EXPECT_FALSE(hand->AttackCollider->Enabled()) << "disarmed on the way back: " << at;
        spring->SetEnabled(false);
        hand->SetEnabled(false);
    }
}

TEST_F(LimbRigTest, AtFullReachTheBodyLungesAfterItsLimb) {
    JointAnchor* hand = Limb(JointId::HandR);
    SpringMove* spring = Release(hand, {-2.5f, 0, 0}, 0.1f);
    const float x = player->transform()->Position().x;
    bool lunged = false;
    // A way out of 0.1 s takes about six frames, so ten are enough to meet the lunge. The loop
    // stops on the first frame with any velocity, because the spring's state has to be read then,
    // before it goes on to the return.
    for (int i = 0; i < 10 && !lunged; ++i) {
        Frames(1);
        lunged = player->Velocity().SqrMagnitude() > 0;
        if (lunged) {
            EXPECT_EQ(spring->GetState(), SpringMove::State::SpringLimit);
        }
    }
    ASSERT_TRUE(lunged);
    ExpectNear(player->Velocity(), {25, 10, 0}, 1e-3f);
    Frames(30);
    EXPECT_GT(player->transform()->Position().x, x + 0.3f) << "the body followed its fist";
}

TEST_F(LimbRigTest, ABlowSentBackEarlyNeitherLungesNorStaysArmed) {
    JointAnchor* hand = Limb(JointId::HandR);
    SpringMove* spring = Release(hand, {-2.5f, 0, 0}, 0.2f);
    // With 0.2 s for the way out, the centre comes at about frame 6 and full reach at about frame
    // 12. Frame 8 lies between them, so the limb is armed but the body has not lunged.
    Frames(8);  // past the centre: armed
    ASSERT_TRUE(hand->AttackCollider->Enabled());
    spring->SpringBack();  // what a shield block does
    // No frame runs between the call and this check, so SpringBack itself has to disarm the limb.
    EXPECT_FALSE(hand->AttackCollider->Enabled());
    Frames(30);
    EXPECT_EQ(spring->GetState(), SpringMove::State::Idle);
    EXPECT_EQ(player->Velocity().SqrMagnitude(), 0.0f) << "no lunge";
    EXPECT_FALSE(hand->AttackCollider->Enabled());
}

}  // namespace

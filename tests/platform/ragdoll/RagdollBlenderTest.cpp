/*
 * Drives a small character between animation and ragdoll physics and checks who controls the
 * skeleton at each moment. The fixture builds a carrier with capsule, controller and animator, and
 * below it a model with the blender and two jointed bodies. Switching the ragdoll on hands the
 * bodies to physics and parks the carrier; switching it off places the carrier under the hips and
 * blends into a get-up clip that leads on to standing. Many checks follow a switch with no frame
 * between, because the change of control has to be immediate. The last test covers the
 * controller's braking on its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ragdoll/RagdollBlender.h"
#include "platform/ragdoll/RigidbodyCharacterController.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using physics::Rigidbody;
using ragdoll::RagdollBlender;
using ragdoll::RigidbodyCharacterController;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLayer = 6;

// A character on a floor (top at y = 0): a dynamic carrier with a capsule and an animator, a
// model object with the blender, and a two-body skeleton (hips, chest) below it.
class RagdollTest : public ::testing::Test {
protected:
    // Builds the scene from the outside in: floor, animation states, carrier, then model and
    // bones. The object names "Model" and "Hips" and the three state names have to match the clip
    // paths and the blender's settings.
    void SetUp() override {
        engine::Log::SetConsole(false);
        physics::Physics::SetGravity({0, -4.9f, 0});
        // The capsule and the bones overlap and share this layer, so they would push each other
        // apart if it collided with itself. The floor is not put on the layer and still stops
        // them.
        physics::Physics::IgnoreLayerCollision(kLayer, kLayer);
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<physics::BoxCollider>()->SetSize({40, 1, 4});

        auto c = std::make_shared<anim::AnimatorController>("test");
        // "Stand" holds the hips at height 1 throughout. Both get-up clips raise them from 0.2
        // with an 80 degree tilt to 1 and upright within 0.5 s, so they end in the pose where
        // "Stand" begins.
        for (const char* state : {"Stand", "UpFromBelly", "UpFromBack"}) {
            const bool stand = std::string(state) == "Stand";
            auto clip = std::make_shared<anim::AnimationClip>(state, stand ? 1.0f : 0.5f, stand);
            clip->AddPositionKey("Model/Hips", 0, {0, stand ? 1.0f : 0.2f, 0});
            clip->AddRotationKey("Model/Hips", 0, Vector3{stand ? 0.0f : 80.0f, 0, 0});
            clip->AddPositionKey("Model/Hips", 0.5f, {0, 1.0f, 0});
            clip->AddRotationKey("Model/Hips", 0.5f, Vector3{0, 0, 0});
            c->AddState(state, clip);
        }
        // An exit time of 1 lets the get-up play through once before standing takes over without
        // any request.
        c->AddTransition(anim::TransitionDesc("UpFromBelly", "Stand").ExitTime(1));
        c->AddTransition(anim::TransitionDesc("UpFromBack", "Stand").ExitTime(1));

        // Lives until SetUp returns, so it spans the whole assembly, including the names and blend
        // time given to the blender at the end.
        engine::Runtime::BuildScope scope;
        character = GameObject::Create("Character");
        character->SetLayer(kLayer);
        carrierBody = character->AddComponent<Rigidbody>();
        carrierBody->SetConstraints(physics::RigidbodyConstraints::FreezeRotation);
        capsule = character->AddComponent<physics::CapsuleCollider>();
        // With height 2 and its centre at 1, the capsule reaches from y = 0 to 2 and stands
        // exactly on the floor when the character is at the origin.
        capsule->SetCenter({0, 1, 0});
        capsule->SetRadius(0.3f);
        capsule->SetHeight(2);
        controller = character->AddComponent<RigidbodyCharacterController>();
        animator = character->AddComponent<anim::Animator>();
        animator->SetController(c);

        GameObject* model = GameObject::Create("Model", character->transform());
        hips = Bone("Hips", model, {0, 1, 0});
        chest = Bone("Chest", hips->gameObject(), {0, 0.5f, 0});
        auto* joint = chest->gameObject()->AddComponent<physics::CharacterJoint>();
        joint->SetConnectedBody(hips);
        joint->SetAxis({0, 1, 0});
        // The chest sits 0.5 above the hips, so this anchor lies halfway between them, at y = 1.25
        // in the starting pose.
        joint->SetAnchor({0, -0.25f, 0});
        blender = model->AddComponent<RagdollBlender>();
        blender->GroundedState = "Stand";
        blender->GetUpFromBellyState = "UpFromBelly";
        blender->GetUpFromBackState = "UpFromBack";
        blender->BlendTime = 0.25f;
    }

    // Bones start kinematic, which leaves them to the animation until the blender releases them.
    // The position is local to the parent, so the chest's 0.5 ends up at a height of 1.5.
    Rigidbody* Bone(const char* name, GameObject* parent, Vector3 local) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->SetLayer(kLayer);
        go->transform()->SetLocalPosition(local);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(0.1f);
        rb->SetIsKinematic(true);
        go->AddComponent<physics::BoxCollider>()->SetSize({0.4f, 0.3f, 0.25f});
        return rb;
    }
    void Frames(int n) { rt.Frames(n, kFrame); }
    anim::AnimatorStateInfo State() const { return animator->GetCurrentAnimatorStateInfo(0); }

    // Constructed with the fixture, before SetUp creates any object. The raw pointers below only
    // refer to engine objects; the fixture deletes none of them.
    engine::Runtime rt;
    GameObject* character = nullptr;
    Rigidbody* carrierBody = nullptr;
    physics::CapsuleCollider* capsule = nullptr;
    RigidbodyCharacterController* controller = nullptr;
    anim::Animator* animator = nullptr;
    Rigidbody* hips = nullptr;
    Rigidbody* chest = nullptr;
    RagdollBlender* blender = nullptr;
};

TEST_F(RagdollTest, FindsItsBodiesAndAnimatorBelowAndAbove) {
    // The carrier has a rigidbody too but must not be counted among the ragdoll's bodies.
    ASSERT_EQ(blender->Bodies().size(), 2u);
    EXPECT_EQ(blender->Bodies()[0], hips);
    EXPECT_EQ(blender->HipBody.Get(), hips);
    EXPECT_EQ(blender->Animator.Get(), animator);
    EXPECT_EQ(blender->Carrier.Get(), character->transform());
    EXPECT_EQ(blender->GetState(), RagdollBlender::State::Animated);
}

TEST_F(RagdollTest, RagdolledTheBodiesTakeOverAndTheCarrierStepsAside) {
    Frames(3);
    // No frame runs between this and the switch, so the carrier itself has not moved yet and must
    // still be at x = 0 at the end.
    carrierBody->SetVelocity({2, 0, 0});
    blender->SetRagdolled(true);
    EXPECT_TRUE(blender->Ragdolled());
    EXPECT_FALSE(hips->IsKinematic());
    EXPECT_FALSE(chest->IsKinematic());
    EXPECT_FALSE(animator->Enabled());
    EXPECT_TRUE(carrierBody->IsKinematic());
    EXPECT_FALSE(capsule->Enabled());
    EXPECT_NEAR(hips->Velocity().x, 2, 1e-4f);  // the ragdoll goes on with the carrier's motion
    Frames(90);
    EXPECT_LT(hips->transform()->Position().y, 0.5f);  // fallen to the floor
    EXPECT_GT(hips->transform()->Position().y, 0.0f);  // and resting on it
    EXPECT_GT(hips->transform()->Position().x, 0.5f);
    EXPECT_NEAR(character->transform()->Position().x, 0, 1e-4f);  // the carrier waited
    blender->SetRagdolled(true);                                  // again: nothing changes
    EXPECT_TRUE(blender->Ragdolled());
}

TEST_F(RagdollTest, BackFromRagdollTheCarrierStandsUnderTheHipsAndTheGetUpMatchesHowItLies) {
    // One row per lying pose: the rotation given to the hips, the get-up state expected, and the
    // direction the character must face. Face down it faces where the head points; face up it
    // faces where the feet point.
    struct Case {
        Vector3 hipsEuler;
        const char* getUp;
        Vector3 facing;
    };
    const Case cases[] = {
        {{90, 90, 0}, "UpFromBelly", {1, 0, 0}},  // face down, head towards +x
        {{-90, 90, 0}, "UpFromBack", {1, 0, 0}},  // face up, head towards -x
        {{90, -90, 0}, "UpFromBelly", {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The cases share one character, so each begins by undoing the blend that the previous one
        // left behind.
        blender->ResetToAnimated();
        Frames(2);
        blender->SetRagdolled(true);
        // Without gravity the posed bodies do not sink during the single frame that follows. It is
        // switched on again at the end of the case.
        hips->SetUseGravity(false);
        chest->SetUseGravity(false);
        hips->transform()->SetPositionAndRotation({3, 0.2f, 0}, Quaternion::Euler(c.hipsEuler));
        Frames(1);
        hips->SetVelocity({});
        chest->SetVelocity({});
        // Read after the frame, because physics may have shifted the hips slightly from where they
        // were put. The carrier is compared with this and not with the 3 and 0.2 set above.
        const Vector3 lying = hips->transform()->Position();
        blender->SetRagdolled(false);

        EXPECT_EQ(blender->GetState(), RagdollBlender::State::BlendToAnim);
        EXPECT_EQ(blender->LastGetUpState(), c.getUp);
        EXPECT_TRUE(State().IsName(c.getUp)) << c.getUp;
        EXPECT_TRUE(animator->Enabled());
        EXPECT_TRUE(hips->IsKinematic());
        EXPECT_FALSE(carrierBody->IsKinematic());
        EXPECT_TRUE(capsule->Enabled());
        const Vector3 carrier = character->transform()->Position();
        EXPECT_NEAR(carrier.x, lying.x, 1e-3f);
        EXPECT_NEAR(carrier.y, 0, 0.02f);  // on the floor below the hips
        const Vector3 forward = character->transform()->Forward();
        EXPECT_NEAR(forward.x, c.facing.x, 1e-3f) << c.getUp;
        EXPECT_NEAR(forward.z, c.facing.z, 1e-3f) << c.getUp;
        // the skeleton did not move with the carrier
        const Vector3 now = hips->transform()->Position();
        // The hips are a descendant of the carrier, so moving and turning the carrier would drag
        // them along unless their local pose made up for it.
        EXPECT_NEAR(now.x, lying.x, 1e-4f);
        EXPECT_NEAR(now.y, lying.y, 1e-4f);
        hips->SetUseGravity(true);
        chest->SetUseGravity(true);
    }
}

TEST_F(RagdollTest, TheBlendFadesFromTheRagdollsPoseIntoTheAnimation) {
    Frames(2);
    blender->SetRagdolled(true);
    Frames(60);
    blender->SetRagdolled(false);
    // Taken after the switch, since the carrier moves during it and local positions change with
    // it.
    const Vector3 fromLocal = hips->transform()->LocalPosition();
    Frames(1);
    EXPECT_GT(blender->BlendProgress(), 0);
    // One frame of 1/60 s in a blend of 0.25 s is about 0.067 of the way.
    EXPECT_LT(blender->BlendProgress(), 0.2f);
    EXPECT_LT(Vector3::Distance(hips->transform()->LocalPosition(), fromLocal), 0.1f);
    // Starts at 1 for the frame already run. The limit of 60 ends the loop if the blend never
    // finishes.
    int frames = 1;
    while (blender->GetState() == RagdollBlender::State::BlendToAnim && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 15);  // 0.25 s
    EXPECT_FLOAT_EQ(blender->BlendProgress(), 1);
    // Together with the 15 blend frames this makes 55, about 0.92 s, well past the 0.5 s of the
    // get-up clip.
    Frames(40);  // the get-up has ended: standing as the clip stands
    EXPECT_TRUE(State().IsName("Stand"));
    EXPECT_NEAR(hips->transform()->LocalPosition().y, 1.0f, 1e-4f);
}

TEST_F(RagdollTest, ResetToAnimatedIsImmediateAndStandsGrounded) {
    Frames(2);
    blender->SetRagdolled(true);
    Frames(30);
    // Called in the middle of a fall and checked without running a frame, so neither a blend nor a
    // get-up may come in between.
    blender->ResetToAnimated();
    EXPECT_EQ(blender->GetState(), RagdollBlender::State::Animated);
    EXPECT_TRUE(hips->IsKinematic());
    EXPECT_TRUE(animator->Enabled());
    EXPECT_FALSE(carrierBody->IsKinematic());
    EXPECT_TRUE(capsule->Enabled());
    EXPECT_TRUE(State().IsName("Stand"));
    EXPECT_EQ(blender->LastGetUpState(), "");
}

TEST_F(RagdollTest, SwitchingOffWhenNotRagdolledChangesNothing) {
    Frames(2);
    // Starts halfway through the clip so that a restart would show: the time would drop from 0.5
    // back to 0.
    animator->Play("Stand", 0, 0.5f);
    blender->SetRagdolled(false);
    EXPECT_EQ(blender->GetState(), RagdollBlender::State::Animated);
    EXPECT_TRUE(State().IsName("Stand"));
    EXPECT_FLOAT_EQ(State().normalizedTime, 0.5f);
    blender->SetRagdolled(true);
    blender->SetRagdolled(false);
    blender->SetRagdolled(false);  // while blending: nothing more
    EXPECT_EQ(blender->GetState(), RagdollBlender::State::BlendToAnim);
    blender->SetRagdolled(true);  // a knock-down during the blend
    EXPECT_TRUE(blender->Ragdolled());
    EXPECT_FALSE(hips->IsKinematic());
}

// --- the character controller ----------------------------------------------------------------

TEST_F(RagdollTest, TheControllerBrakesASlidingGroundedBodyOnlyWhileOn) {
    struct Case {
        const char* name;
        bool enabled;
        float height;
        bool stopped;  // after 0.5 s
    };
    const Case cases[] = {
        {"on, on the ground", true, 0, true},
        {"off, on the ground", false, 0, false},  // friction alone takes longer
        {"on, in the air", true, 3, false},
    };
    for (const Case& c : cases) {
        controller->SetEnabled(c.enabled);
        // The cases reuse one body: its place is set anew here and its sideways speed after three
        // frames of settling.
        character->transform()->SetPosition({0, c.height, 0});
        Frames(3);
        carrierBody->SetVelocity({3, 0, 0});
        // Half a second. From a height of 3 the body falls about 0.75 in the 33 frames, so the
        // last case never reaches the floor.
        Frames(30);
        const float speed = std::abs(carrierBody->Velocity().x);
        if (c.stopped)
            EXPECT_LT(speed, 0.01f) << c.name;
        else
            EXPECT_GT(speed, 0.5f) << c.name;
        // A controller that is off reports no ground even when the body stands on it, as the
        // second case expects.
        EXPECT_EQ(controller->IsGrounded(), c.enabled && c.height == 0) << c.name;
    }
}

}  // namespace

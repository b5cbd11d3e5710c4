#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace anim {
class Animator;
}
namespace physics {
class Collider;
class Rigidbody;
}  // namespace physics

namespace ragdoll {

// Switches a skeleton between its animation and a ragdoll of jointed rigid bodies, and blends
// back. It sits on the object above the skeleton; the skeleton's bones carry the bodies.
//
//   Animated    the bodies are kinematic and follow the animated bones.
//   Ragdolled   the bodies are dynamic and drive the bones; the animator is off. The carrier
//               (the character's root, whose dynamic body and capsule move the animated
//               character) steps aside: its body turns kinematic and its solid colliders off, so
//               it neither blocks anyone nor pulls the skeleton.
//   BlendToAnim ragdolled off: the bodies turn kinematic, the carrier is put back under the
//               hips (on the ground found below them, turned the way the body lies), the
//               animator plays the get-up state chosen by the hips' belly side (down: from
//               belly, up: from back), and the bones blend from the ragdoll's pose into the
//               animation over BlendTime seconds (after the animator has posed them, LateUpdate).
//
// ResetToAnimated goes straight to Animated (no get-up) and plays GroundedState. The state
// names are configuration; an empty name plays nothing.
class RagdollBlender : public engine::Component {
public:
    enum class State { Animated, Ragdolled, BlendToAnim };

    // --- configuration (set before the component wakes, or call Collect again) ----------
    // The animator of the skeleton; the first one on this object or above when unset.
    engine::Ref<anim::Animator> Animator;
    // The ragdoll's root body: where the character lies and which way up.
    engine::Ref<physics::Rigidbody> HipBody;
    // The character root moved under the hips to stand up; the animator's object when unset.
    engine::Ref<engine::Transform> Carrier;
    std::string GroundedState;
    std::string GetUpFromBellyState;
    std::string GetUpFromBackState;
    float BlendTime = 0.4f;
    // The hips' local axis that points out of the belly.
    engine::Vector3 BellyAxis = engine::Vector3::Forward();
    // How far below the hips the ground is looked for, and on which layers (the carrier's own
    // layer is always left out).
    float GroundProbe = 3.0f;
    int GroundMask = ~(1 << 2);
    // Where its LateUpdate (the blend back) stands among the others, lower first: it must come
    // before anything that reads or bends the blended bones, or they see the animation's pose.
    int UpdateOrder = 0;

    // The bodies it switches: every rigid body below this object unless SetBodies says.
    const std::vector<physics::Rigidbody*>& Bodies() const { return bodies_; }
    void SetBodies(std::vector<physics::Rigidbody*> bodies);
    // Looks the animator, carrier and bodies up again.
    void Collect();

    // --- switching ----------------------------------------------------------------------
    State GetState() const { return state_; }
    bool Ragdolled() const { return state_ == State::Ragdolled; }
    void SetRagdolled(bool ragdolled);
    void ResetToAnimated();
    // 0 when the blend back starts, 1 when it is over (1 outside a blend).
    float BlendProgress() const;
    // The get-up state the last blend back chose ("" before any).
    const std::string& LastGetUpState() const { return lastGetUp_; }

    void Awake() override;
    void LateUpdate() override;
    int ExecutionOrder() const override { return UpdateOrder; }

private:
    struct Pose {
        engine::Ref<engine::Transform> bone;
        engine::Vector3 position;  // local
        engine::Quaternion rotation;
    };

    physics::Rigidbody* CarrierBody() const;
    void CarrierSteppedAside(bool aside);
    void SetBodiesKinematic(bool kinematic);
    void StandCarrierUnderHips(bool onBelly);
    void SnapshotLocalPose();

    std::vector<physics::Rigidbody*> bodies_;
    bool bodiesGiven_ = false;
    std::vector<engine::Ref<physics::Collider>> carrierColliders_;  // off while ragdolled
    bool carrierWasKinematic_ = false;
    bool carrierAside_ = false;
    State state_ = State::Animated;
    float blendElapsed_ = 0;
    std::vector<Pose> from_;
    std::string lastGetUp_;
};

}  // namespace ragdoll

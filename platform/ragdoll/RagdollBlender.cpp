/*
 * Hands a skeleton back and forth between an animator and its rigid bodies, with state_ recording
 * which of them poses the bones. Collect has to resolve the animator, carrier and bodies before a
 * switch can move them. SetRagdolled(false) freezes the bodies, moves the carrier and saves the
 * bones' local poses in from_, which LateUpdate then fades into the animation frame by frame. The
 * carrier's colliders and kinematic flag are remembered while it is aside, so coming back undoes
 * just what stepping aside changed.
 */
#include "platform/ragdoll/RagdollBlender.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace ragdoll {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using physics::Rigidbody;

namespace {

// The ray for the ground starts this far above the hips, so hips resting on the floor still
// find it.
constexpr float kGroundRayLift = 0.25f;
// A body lying with its spine this close to vertical gives no heading; the carrier keeps its own.
constexpr float kMinHeading = 0.1f;

// A state missing from layer 0 is skipped and the animator is left as it was; a present one starts
// from its beginning.
void PlayIfPresent(anim::Animator* animator, const std::string& state) {
    if (!animator || state.empty()) return;
    if (animator->HasState(0, anim::StringToHash(state))) animator->Play(state, 0, 0.0f);
}

}  // namespace

void RagdollBlender::Awake() {
    Collect();
}

// The order matters: the carrier falls back to the animator's object, and the carrier's body can
// be left out of the list only once the carrier is known. It must stay out, as it turns kinematic
// just when the others turn dynamic. References already set are kept on a repeated call.
void RagdollBlender::Collect() {
    if (!Animator) Animator = gameObject()->GetComponentInParent<anim::Animator>();
    if (!Carrier) Carrier = Animator ? Animator->transform() : transform();
    if (!bodiesGiven_) {
        Rigidbody* carrierBody = CarrierBody();
        bodies_.clear();
        for (Rigidbody* b : gameObject()->GetComponentsInChildren<Rigidbody>(true))
            if (b != carrierBody) bodies_.push_back(b);
    }
    if (!HipBody && !bodies_.empty()) HipBody = bodies_.front();
}

// bodiesGiven_ stops a later Collect from replacing this list. The pointers are used unchecked, so
// they must be non-null and outlive their use here.
void RagdollBlender::SetBodies(std::vector<physics::Rigidbody*> bodies) {
    bodies_ = std::move(bodies);
    bodiesGiven_ = true;
    if (!HipBody && !bodies_.empty()) HipBody = bodies_.front();
}

physics::Rigidbody* RagdollBlender::CarrierBody() const {
    return Carrier ? Carrier->GetComponent<Rigidbody>() : nullptr;
}

// With BlendTime 0.4, 0.1 seconds elapsed gives 0.25. Testing for a positive BlendTime avoids a
// division by zero.
float RagdollBlender::BlendProgress() const {
    if (state_ != State::BlendToAnim) return 1.0f;
    return BlendTime > 0 ? std::clamp(blendElapsed_ / BlendTime, 0.0f, 1.0f) : 1.0f;
}

void RagdollBlender::SetRagdolled(bool ragdolled) {
    if (ragdolled) {
        if (state_ == State::Ragdolled) return;
        // The ragdoll goes on with the motion the character had (a fall, a jump).
        Vector3 velocity;
        // Read before the carrier steps aside, since that makes its body kinematic.
        if (Rigidbody* carrier = CarrierBody(); carrier && !carrier->IsKinematic())
            velocity = carrier->Velocity();
        CarrierSteppedAside(true);
        if (Animator) Animator->SetEnabled(false);
        SetBodiesKinematic(false);
        if (velocity.SqrMagnitude() > 0)
            for (Rigidbody* b : bodies_)
                b->SetVelocity(velocity);
        from_.clear();
        state_ = State::Ragdolled;
        return;
    }
    // Only a ragdoll can get up; in the other states the call changes nothing and a running blend
    // goes on.
    if (state_ != State::Ragdolled) return;
    SetBodiesKinematic(true);
    bool onBelly = false;
    // A belly axis turned to (0, -1, 0) means face down; exactly level, or no hip body, counts as
    // lying on the back.
    if (HipBody) onBelly = (HipBody->transform()->Rotation() * BellyAxis).y < 0;
    StandCarrierUnderHips(onBelly);
    CarrierSteppedAside(false);
    lastGetUp_ = onBelly ? GetUpFromBellyState : GetUpFromBackState;
    if (Animator) {
        Animator->SetEnabled(true);
        PlayIfPresent(Animator.Get(), lastGetUp_);
    }
    // Taken after the carrier has moved, because the move changes the local poses of the
    // skeleton's top bones.
    SnapshotLocalPose();
    blendElapsed_ = 0;
    state_ = BlendTime > 0 ? State::BlendToAnim : State::Animated;
}

// Works from any state: it drops a running blend and does not move the carrier under the hips.
void RagdollBlender::ResetToAnimated() {
    SetBodiesKinematic(true);
    CarrierSteppedAside(false);
    if (Animator) {
        Animator->SetEnabled(true);
        PlayIfPresent(Animator.Get(), GroundedState);
    }
    from_.clear();
    blendElapsed_ = 0;
    state_ = State::Animated;
}

void RagdollBlender::LateUpdate() {
    if (state_ != State::BlendToAnim) return;
    blendElapsed_ += engine::Time::DeltaTime();
    const float t = BlendProgress();
    // The animator has just posed the bones; the ragdoll's pose fades out of it.
    for (const Pose& p : from_) {
        Transform* bone = p.bone.Get();
        if (!bone) continue;
        // At t = 0.25 the bone is a quarter of the way from the saved pose to the animator's.
        bone->SetLocalPosition(Vector3::Lerp(p.position, bone->LocalPosition(), t));
        bone->SetLocalRotation(Quaternion::Slerp(p.rotation, bone->LocalRotation(), t));
    }
    if (t >= 1.0f) {
        from_.clear();
        state_ = State::Animated;
    }
}

void RagdollBlender::CarrierSteppedAside(bool aside) {
    // A repeated step aside would find the colliders already off and the body already kinematic,
    // and so overwrite what has to be restored.
    if (aside == carrierAside_) return;
    carrierAside_ = aside;
    Rigidbody* body = CarrierBody();
    if (!body) return;
    if (aside) {
        carrierColliders_.clear();
        for (physics::Collider* c : body->Colliders())
            if (c->Enabled()) {
                c->SetEnabled(false);
                carrierColliders_.push_back(c);
            }
        carrierWasKinematic_ = body->IsKinematic();
        body->SetIsKinematic(true);
    } else {
        for (const engine::Ref<physics::Collider>& c : carrierColliders_)
            if (c) c->SetEnabled(true);
        carrierColliders_.clear();
        body->SetIsKinematic(carrierWasKinematic_);
    }
}

void RagdollBlender::SetBodiesKinematic(bool kinematic) {
    for (Rigidbody* b : bodies_)
        if (b->IsKinematic() != kinematic) b->SetIsKinematic(kinematic);
}

void RagdollBlender::StandCarrierUnderHips(bool onBelly) {
    Transform* carrier = Carrier.Get();
    if (!carrier || !HipBody) return;
    Transform* hips = HipBody->transform();
    const Vector3 hipPos = hips->Position();

    float groundY = hipPos.y;
    // The carrier's and the hips' layers are masked out so that the ray does not take the
    // character itself for ground. Without a hit, groundY stays at hip height.
    int mask =
        GroundMask & ~(1 << carrier->gameObject()->Layer()) & ~(1 << hips->gameObject()->Layer());
    physics::RaycastHit hit;
    if (physics::Physics::Raycast(hipPos + Vector3::Up() * kGroundRayLift, Vector3::Down(),
                                  GroundProbe + kGroundRayLift, mask, &hit,
                                  physics::QueryTriggerInteraction::Ignore))
        groundY = hit.point.y;

    // The get-up states start lying the way the body lies: face down with the head ahead,
    // face up with the head behind.
    Quaternion rotation = carrier->Rotation();
    // The hips' up axis runs along the spine towards the head. Lying on the back with the head
    // towards +x, the heading is (1, 0, 0) and the carrier is turned to face -x.
    Vector3 heading = hips->Rotation() * Vector3::Up();
    heading.y = 0;
    if (heading.Magnitude() > kMinHeading)
        rotation = Quaternion::LookRotation(onBelly ? heading.Normalized() : -heading.Normalized());

    // Moving the carrier would carry the skeleton along; the skeleton stays where it lies.
    struct WorldPose {
        Transform* bone;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<WorldPose> skeleton;
    // Direct children are enough, since deeper bones follow their parents. Their world poses must
    // be read before the carrier moves.
    for (Transform* child : transform()->Children())
        skeleton.push_back({child, child->Position(), child->Rotation()});
    carrier->SetPositionAndRotation({hipPos.x, groundY, hipPos.z}, rotation);
    for (const WorldPose& p : skeleton)
        p.bone->SetPositionAndRotation(p.position, p.rotation);
}

void RagdollBlender::SnapshotLocalPose() {
    from_.clear();
    // Walks all descendants depth first. This object's own transform is left out, so the blend
    // never writes to it.
    std::vector<Transform*> stack(transform()->Children().rbegin(), transform()->Children().rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        from_.push_back({t, t->LocalPosition(), t->LocalRotation()});
        for (auto it = t->Children().rbegin(); it != t->Children().rend(); ++it)
            stack.push_back(*it);
    }
}

}  // namespace ragdoll

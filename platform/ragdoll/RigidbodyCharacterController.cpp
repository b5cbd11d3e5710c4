#include "platform/ragdoll/RigidbodyCharacterController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/Rigidbody.h"

namespace ragdoll {

using engine::Vector3;

namespace {
// The ground ray starts a little above the body's origin (its feet), so ground it stands on is
// found even when the body has sunk into it by the solver's margin.
constexpr float kRayLift = 0.1f;
}  // namespace

void RigidbodyCharacterController::Awake() {
    if (!Body) Body = GetComponent<physics::Rigidbody>();
}

void RigidbodyCharacterController::FixedUpdate() {
    physics::Rigidbody* body = Body.Get();
    grounded_ = false;
    if (!body || !body->IsActiveAndEnabled() || body->IsKinematic()) return;

    const Vector3 feet = body->transform()->Position();
    const int mask = GroundMask & ~(1 << body->gameObject()->Layer());
    grounded_ = physics::Physics::Raycast(feet + Vector3::Up() * kRayLift, Vector3::Down(),
                                          kRayLift + GroundProbe, mask, nullptr,
                                          physics::QueryTriggerInteraction::Ignore);
    if (!grounded_) return;

    Vector3 v = body->Velocity();
    Vector3 slide{v.x, 0, v.z};
    const float speed = slide.Magnitude();
    if (speed <= 0) return;
    const float slower =
        engine::Mathf::MoveTowards(speed, 0, GroundBrake * engine::Time::DeltaTime());
    slide *= slower / speed;
    body->SetVelocity({slide.x, v.y, slide.z});
}

}  // namespace ragdoll

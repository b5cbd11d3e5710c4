/*
 * Collects the rigid bodies below it once in Awake, kicks them one frame after each enabling, and
 * checks their height every frame to switch off those that fell out.
 */
#include "game/stage/Quendle/BreakWall.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rx/FrameTimer.h"

namespace Quendle {

void BreakWall::Awake() {
    pices.clear();
    for (physics::Rigidbody* body : gameObject()->GetComponentsInChildren<physics::Rigidbody>(true))
        pices.emplace_back(body);
}

void BreakWall::OnEnable() {
    rx::TimerFrame(this, 1, [this] { Break(); });
}

void BreakWall::Break() {
    // The random share is drawn per piece but the direction is common: force (10, 0, 0) with a
    // share of 0.3 pushes by (3, 0, 0).
    for (const auto& piece : pices)
        if (physics::Rigidbody* body = piece.Get())
            body->AddForce(force * engine::Random::Value(), physics::ForceMode::Impulse);
}

void BreakWall::Update() {
    for (const auto& piece : pices) {
        physics::Rigidbody* body = piece.Get();
        if (body && body->gameObject()->ActiveSelf() && body->transform()->Position().y < FallOutY)
            body->gameObject()->SetActive(false);
    }
}

}  // namespace Quendle

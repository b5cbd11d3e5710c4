#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace physics {
class Rigidbody;
}

namespace Quendle {

// The loose pieces of a broken wall. When the broken wall shows, one frame later, every piece
// gets a kick of `force` scaled by its own random share, so the pieces scatter as real bodies,
// fall and come to rest. A piece that falls far below the arena (the bonus rows stand over
// nothing) leaves the world.
class BreakWall : public engine::Component {
public:
    // Below this height a piece has fallen out of every view.
    static constexpr float FallOutY = -30.0f;

    engine::Vector3 force;
    std::vector<engine::Ref<physics::Rigidbody>> pices;

    void Break();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace Quendle

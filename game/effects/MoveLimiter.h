#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// Keeps its object's world position inside a box, axis by axis, after all frame updates (and
// whenever FixPosition is called, as the fight camera does after each move).
class MoveLimiter : public engine::Component {
public:
    engine::Vector3 Min{-100.0f, -100.0f, -100.0f};
    engine::Vector3 Max{100.0f, 100.0f, 100.0f};

    void FixPosition();

    void LateUpdate() override { FixPosition(); }
};

}  // namespace TavrikBattle

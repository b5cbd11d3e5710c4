#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace TavrikBattle {

// Turns its object every frame by the direction to TargetPoint, along the chosen axis:
//   Z  forward onto the direction, then up onto world up
//   Y  looks at the world point (0, 0, 1) with the direction as its up
//   X  right onto the direction, then forward onto world forward
// Each assignment of an axis replaces the whole rotation, so in X and Z the second one decides
// and the object ends square to the world.
class LookAtAxis : public engine::Component {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Axis TargetAxis = Axis::Z;
    engine::Ref<engine::Transform> TargetPoint;

    void Update() override;
};

}  // namespace TavrikBattle

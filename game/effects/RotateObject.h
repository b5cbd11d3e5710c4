#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// Spins targetObj at a steady rate: its local Euler angles are its starting angles plus
// rotateAngle (degrees per second, per axis) times the time since its first frame.
class RotateObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> targetObj;
    engine::Vector3 rotateAngle;
    engine::Vector3 offsetAngle;  // targetObj's local angles at the start
    float elapsedTime = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace TavrikBattle

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace TavrikBattle {

// Turns touches into world points for touch-steered controllers: rides on the main camera
// (it becomes the camera's child before its first frame), gives the world point at a
// distance in front of the camera for the pointer or any screen point, and intersects rays
// from the camera with the plane of `_quad`.
class CameraVectorToTouchPlane : public engine::Component {
public:
    engine::Transform* _quad = nullptr;     // the plane: through its position, facing its forward
    engine::Transform* _pointer = nullptr;  // moved onto each intersection, when set
    engine::Vector3 intersectPoint;

    engine::Vector3 ReturnTouchPointToWorldPosition(float distance) const;
    engine::Vector3 ReturnPointToWorldPosition(engine::Vector2 screenPoint, float distance) const;
    // The ray from the camera along `direction` against the quad's plane. Nothing happens
    // without a camera or a quad, or for a ray parallel to the plane.
    void CalculateIntersectPoint(engine::Vector3 direction);

    void Start() override;
};

}  // namespace TavrikBattle

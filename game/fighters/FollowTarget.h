#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace GameLib {

// Keeps its object on a target transform plus an offset. After all frame updates the object
// moves by MovePow of the way there, axis by axis: (1, 1, 1) sticks to the target, (1, 0, 1)
// follows it sideways only, (0.1, 0.1, 0.1) trails behind it.
class FollowTarget : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    engine::Vector3 Offset;
    engine::Vector3 MovePow{1, 1, 1};

    // Puts the object on the target (plus offset) at once; nothing without a target.
    void FixPosition();

    void LateUpdate() override;
    // After the limb rigs and springs, before the camera (FrameOrder.h).
    int ExecutionOrder() const override;
};

}  // namespace GameLib

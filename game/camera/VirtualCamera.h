#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace TavrikBattle {

// A stand-in for the real camera on a camera rig: a pose (its object's transform) and a lens.
// Rig components move it (the fight camera, the bonus camera); the CameraBrain on the real
// camera copies the live one every frame. The live one is the enabled virtual camera on an
// active object with the highest Priority, the one enabled last among equals.
class VirtualCamera : public engine::Component {
public:
    float FieldOfView = 60.0f;    // vertical, degrees
    float AspectOverride = 0.0f;  // width over height; 0: the screen's
    int Priority = 0;
    // When set, the real camera turns to look at it instead of taking this object's rotation.
    engine::Transform* LookAt = nullptr;

    // The lens's width-to-height ratio.
    float Aspect() const;

    // The live virtual camera of the current runtime, or none.
    static VirtualCamera* Live();

    bool WantsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t m_EnableStamp = 0;
    static std::vector<VirtualCamera*> s_Enabled;
    static uint64_t s_NextStamp;
};

}  // namespace TavrikBattle

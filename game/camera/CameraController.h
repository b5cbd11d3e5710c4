#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace TavrikBattle {

// The fight camera rig's driver: keeps the tracked fighters in frame. The match flow snaps it
// at level start (FixCamera), tunes its side margin and stiffness, and stops it at the result.
class CameraController : public engine::Component {
public:
    std::vector<engine::Transform*> TargetList;
    float MargenTop = 0.0f;
    float MargenBottom = 50.0f;
    float MargenSide = 0.0f;
    float Stiffness = 0.8f;
    bool IsMove = true;

    void FixCamera() { UpdateCamera(1.0f); }
    void UpdateCamera() { UpdateCamera(Stiffness); }
    void UpdateCamera(float pow);

    void LateUpdate() override;
};

}  // namespace TavrikBattle

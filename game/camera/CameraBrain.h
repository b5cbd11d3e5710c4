#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace render {
class Camera;
}

namespace TavrikBattle {

class ImpulseSource;
class VirtualCamera;

// Sits on the real camera: after all frame updates it takes the pose and field of view of
// the live virtual camera (VirtualCamera::Live) and adds the shake of its impulse sources.
// With no live virtual camera (the fight camera switched off by the freeze setting) the
// camera stays where it was. Make it after the rig, so it runs after the rig has moved.
class CameraBrain : public engine::Component {
public:
    std::vector<ImpulseSource*> ImpulseSources;

    // The virtual camera followed in the last update, or none.
    VirtualCamera* ActiveCamera() const { return m_Active; }
    // The pose before the shake.
    engine::Vector3 BasePosition() const { return m_BasePosition; }

    void Awake() override;
    void LateUpdate() override { Apply(); }
    // Follows the live virtual camera now.
    void Apply();

private:
    render::Camera* m_Camera = nullptr;
    VirtualCamera* m_Active = nullptr;
    engine::Vector3 m_BasePosition;
    engine::Quaternion m_BaseRotation;
};

}  // namespace TavrikBattle

/*
 * Copies the live virtual camera's pose and lens settings to the real camera, then adds the summed
 * shake. The unshaken pose is kept in separate fields and the transform is rebuilt from it, so
 * shake does not pile up from frame to frame.
 */
#include "game/camera/CameraBrain.h"

#include "game/camera/ImpulseSource.h"
#include "game/camera/VirtualCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace TavrikBattle {

using engine::Quaternion;
using engine::Vector3;

void CameraBrain::Awake() {
    m_Camera = GetComponent<render::Camera>();
    m_BasePosition = transform()->Position();
    m_BaseRotation = transform()->Rotation();
}

void CameraBrain::Apply() {
    if (!m_Camera) m_Camera = GetComponent<render::Camera>();
    m_Active = VirtualCamera::Live();
    if (m_Active) {
        const engine::Transform* v = m_Active->transform();
        m_BasePosition = v->Position();
        m_BaseRotation = v->Rotation();
        if (m_Active->LookAt) {
            // A target closer than 0.0001 gives no usable direction, so the virtual camera's own
            // rotation stands.
            const Vector3 toTarget = m_Active->LookAt->Position() - m_BasePosition;
            if (toTarget.SqrMagnitude() > 1e-8f)
                m_BaseRotation = Quaternion::LookRotation(toTarget);
        }
        if (m_Camera) {
            m_Camera->SetFieldOfView(m_Active->FieldOfView);
            if (m_Active->AspectOverride > 0.0f)
                m_Camera->SetAspect(m_Active->AspectOverride);
            else
                m_Camera->ResetAspect();
        }
    }
    Vector3 shake;
    for (const ImpulseSource* s : ImpulseSources)
        if (s && s->IsActiveAndEnabled()) shake += s->Offset();
    // Turning the shake by the base rotation makes it relative to the view rather than the world.
    transform()->SetPositionAndRotation(m_BasePosition + m_BaseRotation * shake, m_BaseRotation);
}

}  // namespace TavrikBattle

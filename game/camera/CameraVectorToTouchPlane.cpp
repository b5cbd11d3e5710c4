/*
 * Converts screen points into world points through the main camera and finds where a ray from that
 * camera crosses a plane. The camera is looked up afresh on every call, so a change of main camera
 * takes effect at once. Without one, the conversions return a default vector and the intersection
 * keeps its last result.
 */
#include "game/camera/CameraVectorToTouchPlane.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"

namespace TavrikBattle {

using engine::Vector3;

void CameraVectorToTouchPlane::Start() {
    render::Camera* cam = render::Camera::Main();
    if (!cam) return;
    transform()->SetParent(cam->transform());
    transform()->SetLocalRotation(engine::Quaternion::Identity());
}

Vector3 CameraVectorToTouchPlane::ReturnTouchPointToWorldPosition(float distance) const {
    render::RenderSystem* rs = render::RenderSystem::Find();
    const engine::Vector2 pointer = rs ? rs->input().PointerPosition() : engine::Vector2{};
    return ReturnPointToWorldPosition(pointer, distance);
}

Vector3 CameraVectorToTouchPlane::ReturnPointToWorldPosition(engine::Vector2 screenPoint,
                                                             float distance) const {
    const render::Camera* cam = render::Camera::Main();
    if (!cam) return {};
    return cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, distance});
}

void CameraVectorToTouchPlane::CalculateIntersectPoint(Vector3 direction) {
    const render::Camera* cam = render::Camera::Main();
    if (!cam || !_quad) return;
    const Vector3 n = _quad->Forward();
    const Vector3 c = cam->transform()->Position();
    // Solves n·(c + direction·t) = n·q for t, where q is the quad's position. With n = (0, 0, 1),
    // the camera at z −10, the quad at z 0 and direction (0, 0, 2), along is 2 and t is 5, so
    // direction need not be unit length.
    const float along = Vector3::Dot(n, direction);
    if (std::fabs(along) < 1e-8f) return;
    const float t = (Vector3::Dot(n, _quad->Position()) - Vector3::Dot(n, c)) / along;
    intersectPoint = c + direction * t;
    if (_pointer) _pointer->SetPosition(intersectPoint);
}

}  // namespace TavrikBattle

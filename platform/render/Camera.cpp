/*
 * Converts points between world, viewport and screen space for a perspective camera, and enters
 * the camera in the RenderSystem while it is enabled. Screen conversions go through viewport
 * space, and PixelRect links the two. The point conversions use the field of view and aspect
 * directly instead of the matrices, so both routes have to agree when the projection changes.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace render {

using engine::Mathf;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Takes the first tagged camera in the order of Cameras(), not in draw order.
Camera* Camera::Main() {
    RenderSystem* rs = RenderSystem::Find();
    if (!rs) return nullptr;
    for (Camera* c : rs->Cameras())
        if (c->gameObject()->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    RenderSystem* rs = RenderSystem::Find();
    return rs ? rs->CamerasInDrawOrder() : std::vector<Camera*>{};
}

// The limits keep the half angle below 90 degrees and above zero, so its tangent stays finite and
// positive.
void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float d) {
    near_ = std::max(d, 0.001f);
}

void Camera::SetFarClipPlane(float d) {
    far_ = std::max(d, near_ + 0.001f);
}

bool Camera::SeesLayer(int layer) const {
    // The range test comes first because shifting by a negative count, or by 32 or more, is
    // undefined.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask_) >> layer) & 1u;
}

bool Camera::Sees(const Renderer& r) const {
    return r.IsActiveAndEnabled() && SeesLayer(r.Layer());
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // clipped to the screen, as the viewport can never draw outside it
    float x0 = std::clamp(viewport_.x, 0.0f, 1.0f), y0 = std::clamp(viewport_.y, 0.0f, 1.0f);
    // A viewport reaching from 0.5 to 1.5 across a 1920 pixel screen is cut at 1, giving x 960 and
    // width 960.
    float x1 = std::clamp(viewport_.XMax(), 0.0f, 1.0f),
          y1 = std::clamp(viewport_.YMax(), 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::Aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ToLocal(Vector3 world) const {
    const engine::Transform* t = transform();
    return Quaternion::Inverse(t->Rotation()) * (world - t->Position());
}

Vector3 Camera::ToWorld(Vector3 local) const {
    const engine::Transform* t = transform();
    return t->Position() + t->Rotation() * local;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const engine::Transform* t = transform();
    // Negating z turns the forward-looking local space into one that looks down -z. The flip
    // stands on the left so that it applies after the inverse.
    Matrix4x4 flip;
    flip.At(2, 2) = -1;
    return flip * Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView_, Aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 l = ToLocal(world);
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    // Keeps the division finite for points in the camera's plane; the returned z is still the real
    // distance, negative behind the camera.
    float z = std::fabs(l.z) > 1e-6f ? l.z : 1e-6f;
    float nx = l.x / (z * tanHalf * Aspect());
    // With a 90 degree field of view the tangent is 1, so a local point at y 5, z 10 gives ny 0.5
    // and viewport y 0.75.
    float ny = l.y / (z * tanHalf);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, l.z};
}

// Undoes WorldToViewportPoint: viewport y 0.75 at z 10 and 90 degrees gives ny 0.5 and local y 5.
// At z 0 every viewport point lands on the camera's position.
Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const float tanHalf = std::tan(fieldOfView_ * Mathf::Deg2Rad * 0.5f);
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
    return ToWorld({nx * vp.z * tanHalf * Aspect(), ny * vp.z * tanHalf, vp.z});
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = PixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0,
            s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    // The near distance is kept at 0.001 or more, so this point differs from the camera's position
    // and the direction has a length to normalize.
    Vector3 onNear = ViewportToWorldPoint({vp.x, vp.y, near_});
    return {onNear, (onNear - transform()->Position()).Normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    Vector3 vp = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

void Camera::OnEnable() {
    RenderSystem::Get().Register(this);
}

void Camera::OnDisable() {
    // Find may return null, in which case there is nothing to unregister from.
    if (auto* rs = RenderSystem::Find()) rs->Unregister(this);
}

}  // namespace render

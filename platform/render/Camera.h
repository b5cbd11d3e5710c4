#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Ray.h"
#include "platform/render/Rect.h"

namespace render {

class Renderer;

// A perspective view of the scene from its object's transform: it looks along the object's
// forward axis (+z), with +x to the right and +y up on screen. Screen points are pixels from
// the bottom-left corner of the screen with z the distance in front of the camera along its
// forward axis; viewport points are the same in 0..1 of the camera's own rectangle.
class Camera : public engine::Component {
public:
    enum class ClearFlags { Sky, SolidColor, Depth, Nothing };

    static constexpr const char* kMainCameraTag = "MainCamera";
    static constexpr int kEverything = -1;

    // The first enabled camera on an active object tagged "MainCamera", or none.
    static Camera* Main();
    // Enabled cameras, in draw order (depth, then enabling order).
    static std::vector<Camera*> AllCameras();

    float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return near_; }
    float FarClipPlane() const { return far_; }
    void SetNearClipPlane(float d);
    void SetFarClipPlane(float d);

    ClearFlags GetClearFlags() const { return clearFlags_; }
    void SetClearFlags(ClearFlags f) { clearFlags_ = f; }
    engine::Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(engine::Color c) { background_ = c; }

    // Bit i set: objects on layer i are drawn.
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const;
    bool Sees(const Renderer& renderer) const;  // layer in the mask, renderer drawing

    // Cameras draw from the lowest depth up; a later camera draws over an earlier one.
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }

    // The part of the screen it draws to, in 0..1 (default the whole screen).
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect r) { viewport_ = r; }
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }

    // Width over height: from the pixel rectangle unless set.
    float Aspect() const;
    void SetAspect(float aspect) { aspectOverride_ = aspect; }
    void ResetAspect() { aspectOverride_ = 0; }

    // OpenGL-style matrices: camera space looks down -z, as projection matrices expect.
    engine::Matrix4x4 WorldToCameraMatrix() const;
    engine::Matrix4x4 ProjectionMatrix() const;

    engine::Vector3 WorldToScreenPoint(engine::Vector3 world) const;
    engine::Vector3 ScreenToWorldPoint(engine::Vector3 screen) const;
    engine::Vector3 WorldToViewportPoint(engine::Vector3 world) const;
    engine::Vector3 ViewportToWorldPoint(engine::Vector3 viewport) const;
    engine::Vector3 ScreenToViewportPoint(engine::Vector3 screen) const;
    engine::Vector3 ViewportToScreenPoint(engine::Vector3 viewport) const;
    // From the near plane through the screen point, direction of unit length.
    Ray ScreenPointToRay(engine::Vector2 screen) const;
    Ray ViewportPointToRay(engine::Vector2 viewport) const;

    bool WantsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    // World <-> camera-local (x right, y up, z forward), ignoring the transform's scale.
    engine::Vector3 ToLocal(engine::Vector3 world) const;
    engine::Vector3 ToWorld(engine::Vector3 local) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    ClearFlags clearFlags_ = ClearFlags::Sky;
    engine::Color background_{0.19f, 0.3f, 0.47f, 1};
    int cullingMask_ = kEverything;
    float depth_ = 0;
    Rect viewport_{0, 0, 1, 1};
    float aspectOverride_ = 0;
};

}  // namespace render

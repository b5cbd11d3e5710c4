#pragma once

#include <memory>
#include <vector>

#include "game/camera/TargetGroupFitController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace TavrikBattle {

class MoveLimiter;
class VirtualCamera;

// The fight camera: after all frame updates it slides TargetCamera (never turning it) so that
// every transform of TargetList stays in view inside the margins, covering Stiffness of the
// way to that goal each frame, then lets the MoveLimiter on its object clamp the result. The
// match flow snaps it at level start (FixCamera), sets its side margin and stiffness from the
// settings, and stops it (IsMove) when the result begins.
class CameraController : public engine::Component {
public:
    VirtualCamera* TargetCamera = nullptr;
    std::vector<engine::Transform*> TargetList;
    // Shares of the half-view, 0 … 1, kept free at the top, the bottom and each side.
    float MargenTop = 0.0f;
    float MargenBottom = 50.0f;  // not a usable margin: the scene sets its own
    float MargenSide = 0.0f;
    float Stiffness = 0.8f;  // share of the remaining way covered per frame; 1 snaps
    bool IsMove = true;

    void FixCamera() { UpdateCamera(1.0f); }
    void UpdateCamera() { UpdateCamera(Stiffness); }
    void UpdateCamera(float pow);

    // The tracked positions of the last update, and the geometry (none before TargetCamera
    // is known).
    const std::vector<engine::Vector3>& TrackedPositions() const { return m_TargetList; }
    TargetGroupFitController* FitController() const { return m_TargetGroupFitController.get(); }

    void Awake() override;
    void LateUpdate() override;

private:
    bool EnsureFitController();

    std::vector<engine::Vector3> m_TargetList;
    std::unique_ptr<TargetGroupFitController> m_TargetGroupFitController;
    VirtualCamera* m_FitCamera = nullptr;
    MoveLimiter* m_Limiter = nullptr;
};

}  // namespace TavrikBattle

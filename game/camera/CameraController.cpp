/*
 * Collects the positions of the tracked transforms each frame and has a TargetGroupFitController
 * move the camera to fit them, after which the limiter has the last word. The fit object is made
 * on demand and serves one camera; the limiter is looked up again until it is found.
 */
#include "game/camera/CameraController.h"

#include "game/camera/VirtualCamera.h"
#include "game/effects/MoveLimiter.h"
#include "platform/engine/GameObject.h"

namespace TavrikBattle {

void CameraController::Awake() {
    EnsureFitController();
    m_Limiter = GetComponent<MoveLimiter>();
}

// The geometry belongs to one camera; a rig wired after it woke (or re-pointed) gets a fresh
// one at the camera's current pose.
bool CameraController::EnsureFitController() {
    if (!TargetCamera) return false;
    if (!m_TargetGroupFitController || m_FitCamera != TargetCamera) {
        m_TargetGroupFitController = std::make_unique<TargetGroupFitController>(TargetCamera);
        m_FitCamera = TargetCamera;
    }
    return true;
}

void CameraController::LateUpdate() {
    if (!IsMove) return;
    UpdateCamera(Stiffness);
    if (!m_Limiter) m_Limiter = GetComponent<MoveLimiter>();
    if (m_Limiter) m_Limiter->FixPosition();
}

// Neither checks IsMove nor calls the limiter, so FixCamera can move the camera even while
// following is stopped.
void CameraController::UpdateCamera(float pow) {
    m_TargetList.clear();
    for (const engine::Transform* t : TargetList)
        if (t) m_TargetList.push_back(t->Position());
    // With nothing to track the camera stays put.
    if (m_TargetList.empty() || !EnsureFitController()) return;
    TargetGroupFitController& fit = *m_TargetGroupFitController;
    fit.MargenTop = MargenTop;
    fit.MargenBottom = MargenBottom;
    fit.MargenSide = MargenSide;
    fit.FitByMove(m_TargetList);
    fit.ManualUpdate(pow);
}

}  // namespace TavrikBattle

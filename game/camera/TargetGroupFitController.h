#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace TavrikBattle {

class VirtualCamera;

// The geometry of the fight camera: where the camera has to stand, without turning, so that
// every tracked point lies inside its view minus the margins, and a stepwise approach to it.
class TargetGroupFitController {
public:
    // Starts at the camera's current pose: position and goal where it stands, the look point
    // one unit straight ahead.
    explicit TargetGroupFitController(VirtualCamera* camera);

    engine::Vector3 position;  // the camera's position as this controller moves it
    engine::Vector3 target;    // the look point

    // Shares of the half-view kept free (0 … 1); written by the owner before every fit.
    float MargenTop = 0.0f;
    float MargenBottom = 0.0f;
    float MargenSide = 0.0f;

    engine::Vector3 PositionGoal() const { return m_PositionGoal; }
    engine::Vector3 TargetGoal() const { return m_TargetGoal; }
    VirtualCamera* Camera() const { return m_Camera; }

    // Computes the goals for these world points. No points, or a lens that leaves no view
    // between the margins, keeps the goals as they are.
    void FitByMove(const std::vector<engine::Vector3>& points);
    // Covers `pow` (held to 0 … 1) of the way to the goals and puts the camera at `position`.
    void ManualUpdate(float pow);

private:
    VirtualCamera* m_Camera;
    engine::Vector3 m_PositionGoal;
    engine::Vector3 m_TargetGoal;
    std::vector<engine::Vector3> tmpPoints;
};

}  // namespace TavrikBattle

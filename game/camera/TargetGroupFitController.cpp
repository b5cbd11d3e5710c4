#include "game/camera/TargetGroupFitController.h"

#include <algorithm>
#include <cmath>

#include "game/camera/VirtualCamera.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace TavrikBattle {

using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float kFloatMax = 3.4028235e38f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

TargetGroupFitController::TargetGroupFitController(VirtualCamera* camera) : m_Camera(camera) {
    const engine::Transform* t = camera->transform();
    position = m_PositionGoal = t->Position();
    target = m_TargetGoal = position + t->Forward();
}

void TargetGroupFitController::FitByMove(const std::vector<Vector3>& points) {
    if (points.empty()) return;
    const engine::Transform* cam = m_Camera->transform();

    // 1. the points in the camera's own frame (x right, y up, z forward)
    const engine::Matrix4x4 worldToLocal = cam->WorldToLocal();
    tmpPoints.clear();
    for (const Vector3& p : points)
        tmpPoints.push_back(worldToLocal.MultiplyPoint3x4(p));

    // 2. the slopes of the four edges of the view, margins taken off; the top margin narrows
    //    the other three too
    const float t = std::tan(m_Camera->FieldOfView * 0.5f * Mathf::Deg2Rad);
    const float sT = t * (1.0f - MargenTop);
    const float sB = -sT * (1.0f - MargenBottom);
    const float sR = sT * m_Camera->Aspect() * (1.0f - MargenSide);
    const float sL = -sR;
    if (sB - sT == 0.0f || sL - sR == 0.0f) return;

    // 3. each edge line pushed out until every point is on its inner side
    float minB = kFloatMax, maxT = -kFloatMax, minL = kFloatMax, maxR = -kFloatMax;
    for (const Vector3& p : tmpPoints) {
        minB = std::min(minB, p.y - p.z * sB);
        maxT = std::max(maxT, p.y - p.z * sT);
        minL = std::min(minL, p.x - p.z * sL);
        maxR = std::max(maxR, p.x - p.z * sR);
    }

    // 4. where the opposite edges meet: how far the camera steps along its view axis
    const float zV = (maxT - minB) / (sB - sT);
    const float zH = (maxR - minL) / (sL - sR);
    const float z = std::min(zV, zH);

    // 5. the goal: across, where the side edges meet; up and down, where the top and bottom
    //    edges meet; along the view axis, the farther back of the two
    const Vector3 goal = cam->TransformPoint({minL + zH * sL, minB + zV * sB, z});
    if (!Finite(goal)) return;

    // 6. the look point keeps its distance, straight ahead of the new position
    const float lookDistance = Vector3::Distance(m_TargetGoal, goal);
    m_PositionGoal = goal;
    m_TargetGoal = goal + cam->Forward().Normalized() * lookDistance;
}

void TargetGroupFitController::ManualUpdate(float pow) {
    const float k = Mathf::Clamp01(pow);
    position += (m_PositionGoal - position) * k;
    target += (m_TargetGoal - target) * k;
    m_Camera->transform()->SetPosition(position);
}

}  // namespace TavrikBattle

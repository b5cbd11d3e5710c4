/*
 * Routes one touch at a time to a limb handle. Pointer down claims a pointer id and picks a
 * handle, and later drags and the release reach that handle only if they carry the same id. The
 * claim and the picked handle are separate state: a touch that found no handle, or lost it, still
 * holds the claim until it is released.
 */
#include "game/fighters/PointerController.h"

#include "game/core/GameEvent.h"
#include "game/fighters/JointAnchorPoint.h"

namespace TavrikBattle {

using GameLib::GameEvent;
using GameLib::GameEventType;

void PointerController::Awake() {
    BaseGameObject::Awake();
    AppendEventHandle(GameEventType::CommandAnchorPointOff,
                      &PointerController::OnCommandAnchorPointOff);
}

JointAnchorPoint* PointerController::Pick(engine::Vector2 screenPos) const {
    JointAnchorPoint* nearest = nullptr;
    float best = 0;
    for (JointAnchorPoint* point : AnchorPointList) {
        if (!point || !point->IsShow) continue;
        const float d = (point->ScreenPosition() - screenPos).SqrMagnitude();
        // Squared distances order the same way as real ones, so no root is needed. The null test
        // admits the first shown point, so the initial 0 in best is never compared.
        if (!nearest || d < best) {
            nearest = point;
            best = d;
        }
    }
    return nearest;
}

void PointerController::OnPointerDown(ui::PointerEventData& eventData) {
    if (m_Touching && eventData.pointerId != m_PointerId) return;
    m_Touching = true;
    m_PointerId = eventData.pointerId;
    m_Picked = Pick(eventData.position);
    if (JointAnchorPoint* point = m_Picked.Get()) point->OnPointerDown(eventData);
}

void PointerController::OnDrag(ui::PointerEventData& eventData) {
    if (!m_Touching || eventData.pointerId != m_PointerId) return;
    if (JointAnchorPoint* point = m_Picked.Get()) point->OnDrag(eventData);
}

void PointerController::OnPointerUp(ui::PointerEventData& eventData) {
    if (!m_Touching || eventData.pointerId != m_PointerId) return;
    m_Touching = false;
    JointAnchorPoint* point = m_Picked.Get();
    // Cleared before the handle is told, so Picked() is already null while its release code runs.
    m_Picked.Reset();
    if (point) point->OnPointerUp(eventData);
}

void PointerController::OnCommandAnchorPointOff(GameEvent& e) {
    if (!e.Param.has_value()) m_Picked.Reset();
}

}  // namespace TavrikBattle

#pragma once

#include <vector>

#include "game/core/BaseGameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace TavrikBattle {

class JointAnchorPoint;

// The touch receiver over the fight: a touch anywhere on its screen area picks the nearest
// shown limb handle (by the handles' screen positions, list order breaking ties) and the rest
// of that touch goes to it. One touch at a time steers a limb: other fingers that go down
// meanwhile are ignored. When the fighter turns ragdoll (CommandAnchorPointOff with no
// argument) the picked handle is dropped and the rest of the touch does nothing.
class PointerController : public GameLib::BaseGameObject,
                          public ui::IPointerDownHandler,
                          public ui::IDragHandler,
                          public ui::IPointerUpHandler {
public:
    // Designer-set: the player's five handles.
    std::vector<JointAnchorPoint*> AnchorPointList;

    // The shown handle nearest to a screen point, or null when none is shown.
    JointAnchorPoint* Pick(engine::Vector2 screenPos) const;
    // The handle the current touch steers, or null.
    JointAnchorPoint* Picked() const { return m_Picked.Get(); }

    void OnPointerDown(ui::PointerEventData& eventData) override;
    void OnDrag(ui::PointerEventData& eventData) override;
    void OnPointerUp(ui::PointerEventData& eventData) override;
    bool UseDragThreshold() const override { return false; }

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnCommandAnchorPointOff(GameLib::GameEvent& e);

    engine::Ref<JointAnchorPoint> m_Picked;
    int m_PointerId = 0;
    bool m_Touching = false;
};

}  // namespace TavrikBattle

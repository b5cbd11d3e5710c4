#pragma once

#include "platform/ui/PointerEventData.h"

namespace ui {

// Implemented by a component that follows a pointer while it is held; see EventSystem.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
    // Drags start once the pointer has moved past the event system's drag threshold; a
    // target that must follow from the first pixel (a slider) returns false.
    virtual bool UseDragThreshold() const { return true; }
};

}  // namespace ui

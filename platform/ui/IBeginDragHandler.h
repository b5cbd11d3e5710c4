#pragma once

#include "platform/ui/PointerEventData.h"

namespace ui {

// The pointer held on this drag target moved past the drag threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace ui

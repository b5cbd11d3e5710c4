#pragma once

#include "platform/ui/PointerEventData.h"

namespace ui {

// A drag that began on this object ended: its pointer was released or cancelled.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace ui

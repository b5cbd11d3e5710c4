#pragma once

#include "platform/ui/PointerEventData.h"

namespace ui {

// The pointer that went down on this object was released, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace ui

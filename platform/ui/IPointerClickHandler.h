#pragma once

#include "platform/ui/PointerEventData.h"

namespace ui {

// A pointer went down and up on this object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace ui

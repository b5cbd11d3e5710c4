#pragma once

#include "platform/ui/PointerEventData.h"

namespace ui {

// A pointer went down on this object (or on a child with no down handler of its own).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace ui

#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace ui {

class RectTransform;

// Something drawn on a canvas over its object's rect: the base of images and labels. A
// disabled graphic is neither drawn nor hit; a graphic that is not a raycast target is drawn
// but lets the pointer through. Colour alpha does not affect hits (an invisible image is the
// usual way to catch touches over an area).
class Graphic : public engine::Component {
public:
    engine::Color Color() const { return color_; }
    void SetColor(engine::Color c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // The tint a selectable puts on its target graphic (pressed, disabled); multiplied into
    // the colour when drawn.
    engine::Color Tint() const { return tint_; }
    void SetTint(engine::Color c) { tint_ = c; }
    engine::Color DrawColor() const;

    RectTransform* rectTransform() const;

    // Whether the screen point (pixels) is on this graphic; the layout is taken as current.
    virtual bool HitTest(engine::Vector2 screenPoint) const;

    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

protected:
    bool raycastTarget_ = true;

private:
    engine::Color color_ = engine::Color::White();
    engine::Color tint_ = engine::Color::White();
};

}  // namespace ui

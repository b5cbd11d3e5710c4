/*
 * Gives drawn components their final colour, their rect and their hit test.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui {

engine::Color Graphic::DrawColor() const {
    // Multiplies channel by channel, so a white tint changes nothing and alphas of 0.5 and 0.5
    // give 0.25.
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

bool Graphic::HitTest(engine::Vector2 screenPoint) const {
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    // An object without a RectTransform is never hit.
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, false);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace ui

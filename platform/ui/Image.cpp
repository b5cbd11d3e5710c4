/*
 * Stores an image's sprite, fill and shape settings, replacing unusable input with a default, and
 * works out from sprite size and pivot where the picture sits in its rect.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace ui {

void Image::SetSprite(std::string name, engine::Vector2 nativeSize) {
    sprite_ = std::move(name);
    // One side at or below zero, or NaN, discards both, which turns off SetNativeSize and the
    // aspect fit.
    spriteSize_ = nativeSize.x > 0 && nativeSize.y > 0 ? nativeSize : engine::Vector2{};
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isfinite(amount) ? engine::Mathf::Clamp01(amount) : 0.0f;
}

void Image::SetFillOrigin(int origin) {
    fillOrigin_ = origin >= 0 && origin < 4 ? origin : 0;
}

void Image::SetCornerRadius(float radius) {
    cornerRadius_ = std::isfinite(radius) && radius > 0 ? radius : 0.0f;
}

void Image::SetEdgeSoftness(float width) {
    edgeSoftness_ = std::isfinite(width) && width > 0 ? width : 0.0f;
}

void Image::SetNativeSize() {
    if (spriteSize_.x <= 0 || spriteSize_.y <= 0) return;
    rectTransform()->SetSize(spriteSize_);
}

Rect Image::DrawRect() const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt->LocalRect();
    if (!preserveAspect_ || spriteSize_.x <= 0 || spriteSize_.y <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    const float spriteAspect = spriteSize_.x / spriteSize_.y;
    float w = r.width, h = r.height;
    // A square sprite in a 200 by 100 rect: 2 > 1, so height limits and w becomes 100.
    if (w / h > spriteAspect)
        w = h * spriteAspect;
    else
        h = w / spriteAspect;
    const engine::Vector2 pivot = rt->Pivot();
    // The pivot splits the spare space: with 100 spare across, pivot x 0.5 shifts the picture by
    // 50.
    return {r.x + (r.width - w) * pivot.x, r.y + (r.height - h) * pivot.y, w, h};
}

}  // namespace ui

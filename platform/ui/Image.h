#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

namespace ui {

// A sprite (by name) or, with no sprite, a plain colour over the rect. A filled image shows
// only part of itself: a horizontal or vertical bar cut at the fill amount, or a radial wedge
// of the full turn.
//
// Shapes for screens without pictures: rounded corners and a soft edge are drawn by the
// renderer at the screen's own resolution (crisp at any size, unlike a stretched picture),
// and a bottom colour turns the colour into a top-to-bottom gradient.
class Image final : public Graphic {
public:
    enum class ImageType { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // The fill origin per method: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
    // Radial360 0 bottom / 1 right / 2 top / 3 left (where the wedge starts).
    enum OriginHorizontal { kOriginLeft = 0, kOriginRight = 1 };
    enum OriginVertical { kOriginBottom = 0, kOriginTop = 1 };
    enum Origin360 {
        kOrigin360Bottom = 0,
        kOrigin360Right = 1,
        kOrigin360Top = 2,
        kOrigin360Left = 3
    };

    const std::string& Sprite() const { return sprite_; }
    // The sprite's own size in pixels is needed for preserve-aspect and SetNativeSize only.
    void SetSprite(std::string name, engine::Vector2 nativeSize = {});
    engine::Vector2 SpriteSize() const { return spriteSize_; }

    ImageType Type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    int FillOrigin() const { return fillOrigin_; }
    // 0..3, else 0; a bar reads anything but 1 as its first origin.
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Corner radius in canvas units (0: square corners); more than half the shorter side
    // rounds that side completely.
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);  // negative and non-finite values read as 0
    // Width in canvas units over which the edge fades out (soft shadows, glows); 0 is a
    // sharp, anti-aliased edge.
    float EdgeSoftness() const { return edgeSoftness_; }
    void SetEdgeSoftness(float width);
    bool HasShape() const { return cornerRadius_ > 0 || edgeSoftness_ > 0; }
    // The colour at the bottom edge (the colour is then the one at the top).
    bool HasBottomColor() const { return hasBottomColor_; }
    engine::Color BottomColor() const { return bottomColor_; }
    void SetBottomColor(engine::Color c) {
        bottomColor_ = c;
        hasBottomColor_ = true;
    }
    void ClearBottomColor() { hasBottomColor_ = false; }

    // Gives the rect the sprite's own size (no sprite size known: nothing changes).
    void SetNativeSize();
    // The part of the local rect the picture covers: the whole rect, or with preserve-aspect
    // the largest rect of the sprite's proportions inside it, placed by the pivot.
    Rect DrawRect() const;

private:
    std::string sprite_;
    engine::Vector2 spriteSize_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float cornerRadius_ = 0;
    float edgeSoftness_ = 0;
    bool hasBottomColor_ = false;
    engine::Color bottomColor_ = engine::Color::White();
};

}  // namespace ui

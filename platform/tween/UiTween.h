#pragma once

#include "platform/engine/Vector2.h"
#include "platform/tween/Tween.h"

namespace ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
}  // namespace ui

namespace tween {

// Tweens of UI widgets, each bound to its widget's object (it stops when that is destroyed)
// and reading its start value when it starts, like the transform tweens.
//
//   tween::AnchorPosY(panel, 0.0f, 0.35f).SetEase(Ease::OutBack);
//   tween::Fade(group, 1.0f, 0.2f).OnComplete([&] { group->SetInteractable(true); });

// The rect's anchored position (canvas units).
Tween AnchorPos(ui::RectTransform* rect, engine::Vector2 to, float duration);
Tween AnchorPosX(ui::RectTransform* rect, float to, float duration);
Tween AnchorPosY(ui::RectTransform* rect, float to, float duration);
// A filled image's fill amount (0..1; eases that overshoot are clamped by the image).
Tween Fill(ui::Image* image, float to, float duration);
// A canvas group's alpha, or one graphic's colour alpha.
Tween Fade(ui::CanvasGroup* group, float to, float duration);
Tween Fade(ui::Graphic* graphic, float to, float duration);
// A slider's value, set without telling its listeners on every frame.
Tween Value(ui::Slider* slider, float to, float duration);

}  // namespace tween

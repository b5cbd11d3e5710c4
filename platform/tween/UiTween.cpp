/*
 * Makes tweens for UI widgets out of the generic To. Each function rejects an unusable widget with
 * an empty handle, captures a counted-on reference in a getter and a setter, and binds the tween
 * to the widget's game object. To lists the tween before SetTarget binds it, which works because
 * stepping begins in a later frame. Bound this way, the tweens of several widgets on one object
 * all stop with a single Kill of that object.
 */
#include "platform/tween/UiTween.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace tween {

using engine::Vector2;

namespace {
template <class T>
bool Check(const T* widget, const char* what) {
    // Has to come before the callers use the pointer, since they call gameObject() on it to bind
    // the tween. A destroyed widget is refused like a null one.
    if (widget && !widget->IsDestroyed()) return true;
    engine::Log::Error(std::string("tween::") + what + " was given no widget");
    return false;
}
}  // namespace

Tween AnchorPos(ui::RectTransform* rect, Vector2 to, float duration) {
    if (!Check(rect, "AnchorPos")) return {};
    engine::Ref<ui::RectTransform> r(rect);
    return To([r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); },
              to, duration)
        .SetTarget(rect->gameObject());
}

Tween AnchorPosX(ui::RectTransform* rect, float to, float duration) {
    if (!Check(rect, "AnchorPosX")) return {};
    engine::Ref<ui::RectTransform> r(rect);
    return To([r] { return r->AnchoredPosition().x; },
              [r](float x) {
                  // y is read afresh on each write, so an AnchorPosY tween or other code can move
                  // the same rect vertically at the same time. Writing back a y kept from the
                  // start would undo that.
                  r->SetAnchoredPosition({x, r->AnchoredPosition().y});
              },
              to, duration)
        .SetTarget(rect->gameObject());
}

Tween AnchorPosY(ui::RectTransform* rect, float to, float duration) {
    if (!Check(rect, "AnchorPosY")) return {};
    engine::Ref<ui::RectTransform> r(rect);
    return To([r] { return r->AnchoredPosition().y; },
              [r](float y) {
                  // The mirror of AnchorPosX: the current x is kept, so the two can run together
                  // with different durations and eases.
                  r->SetAnchoredPosition({r->AnchoredPosition().x, y});
              },
              to, duration)
        .SetTarget(rect->gameObject());
}

Tween Fill(ui::Image* image, float to, float duration) {
    if (!Check(image, "Fill")) return {};
    engine::Ref<ui::Image> i(image);
    return To([i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, to, duration)
        .SetTarget(image->gameObject());
}

Tween Fade(ui::CanvasGroup* group, float to, float duration) {
    if (!Check(group, "Fade")) return {};
    engine::Ref<ui::CanvasGroup> g(group);
    return To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration)
        .SetTarget(group->gameObject());
}

Tween Fade(ui::Graphic* graphic, float to, float duration) {
    if (!Check(graphic, "Fade")) return {};
    engine::Ref<ui::Graphic> g(graphic);
    return To([g] { return g->Color().a; },
              [g](float a) {
                  // Only alpha is replaced in the colour of the moment, so a change of red, green
                  // or blue made during the fade is kept.
                  engine::Color c = g->Color();
                  c.a = a;
                  g->SetColor(c);
              },
              to, duration)
        .SetTarget(graphic->gameObject());
}

Tween Value(ui::Slider* slider, float to, float duration) {
    if (!Check(slider, "Value")) return {};
    engine::Ref<ui::Slider> s(slider);
    // A drag or other change of the value during the tween is overwritten at the next step, which
    // mixes from the stored start value.
    return To([s] { return s->Value(); }, [s](float v) { s->SetValueWithoutNotify(v); }, to,
              duration)
        .SetTarget(slider->gameObject());
}

}  // namespace tween

#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace ui {

class Graphic;

// The base of widgets the player operates (buttons, toggles, sliders): an interactable flag
// and a colour tint of the target graphic by state. A widget is usable when it is
// interactable, active and enabled, and no canvas group above it forbids interaction.
//
// Looks for widgets made of several pictures (a face, a gloss, an icon, a label): the tint
// can go to every graphic under the widget, and a pressed widget can squash a transform of
// its choice (a child holding the pictures, so that it never fights an animation of the
// widget itself).
class Selectable : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        engine::Color normal = engine::Color::White();
        engine::Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
        engine::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable and no canvas group above forbids it (active or not).
    bool IsInteractable() const;
    // Usable right now: interactable, active and enabled.
    bool IsUsable() const;
    bool IsPressed() const { return !pressedBy_.empty(); }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);
    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c);

    // The tint goes to every graphic in the widget's subtree instead of the target alone.
    bool TintsWholeWidget() const { return tintWhole_; }
    void SetTintsWholeWidget(bool on);
    // While pressed, `target`'s local scale is its resting scale times `scale` (1: off).
    void SetPressedScale(float scale, engine::Transform* target);
    float PressedScale() const { return pressedScale_; }

    // Puts the tint of the current state on the target graphic. Done on every state change
    // and before each draw-list build (a canvas group above may have changed).
    void RefreshTint();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void ApplyTint(engine::Color c);
    void ApplyPressScale();

    bool interactable_ = true;
    bool tintWhole_ = false;
    float pressedScale_ = 1.0f;
    engine::Ref<engine::Transform> pressTarget_;
    bool squashed_ = false;
    engine::Vector3 restScale_;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    engine::Ref<Graphic> target_;
    bool targetSet_ = false;
    std::vector<int> pressedBy_;  // pointer ids holding the widget down
};

}  // namespace ui

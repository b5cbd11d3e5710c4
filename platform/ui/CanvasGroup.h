#pragma once

#include "platform/engine/Component.h"

namespace ui {

// Settings for a whole subtree: alpha multiplies the alpha of every graphic below (and of
// nested groups); a non-interactable group makes every widget below unusable and keeps pointer
// events from its objects, while still catching the pointer; a group that does not block
// raycasts lets the pointer through to whatever is behind. A group that ignores its parents
// starts the chain afresh. Only enabled groups count.
class CanvasGroup final : public engine::Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to 0..1
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // The combined state of the groups above and on an object.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const engine::GameObject* go);
    // Folds one object's own groups into the effect of its parent.
    static Effect Combine(const Effect& parent, const engine::GameObject* go);

    bool WantsFrameCallbacks() const override { return false; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace ui

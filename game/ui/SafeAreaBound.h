#pragma once

#include "platform/engine/Component.h"

namespace ui {
class RectTransform;
}

namespace TavrikBattle {

// Fits a rect to the screen's safe area by its anchors, so what is inside stays clear of
// notches and rounded corners: when created, and again when the screen changes (a window
// resized or turned).
class SafeAreaBound : public engine::Component {
public:
    ui::RectTransform* Target = nullptr;

    void Apply();
    void Awake() override { Apply(); }
    void LateUpdate() override;

private:
    unsigned m_Version = 0;
};

}  // namespace TavrikBattle

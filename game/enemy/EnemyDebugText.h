#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace TavrikBattle {

// A line of text drawn over the scene where its object stands, centred on it: the enemy's
// debug label, which shows the running action pattern. Drawn in the window's overlay while the
// object is active; headless there is nothing to draw.
class EnemyDebugText : public engine::Component {
public:
    static constexpr float DefaultFontSize = 22.0f;

    std::string Text;
    float FontSize = DefaultFontSize;
    engine::Color TextColor{1, 1, 1, 1};
    engine::Color ShadowColor{0, 0, 0, 0.75f};

    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    int m_DrawerId = 0;  // 0: not drawing
};

}  // namespace TavrikBattle

#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace ui {
class Label;
}

namespace TavrikBattle {

// Writes the device's screen metrics into a text field every frame, for checking how the
// game sits on a device: the screen size in pixels, the safe area, the orientation, the
// brightness, the number of display cutouts and the cutouts themselves, each item followed by
// a line break.
class ScreenSampler final : public engine::Component {
public:
    ui::Label* inputField = nullptr;  // shown read-only; may be absent

    // The text of the last frame.
    const std::string& Text() const { return m_Text; }
    // The text for the current screen.
    static std::string Sample();

    void Update() override;

private:
    std::string m_Text;
};

}  // namespace TavrikBattle

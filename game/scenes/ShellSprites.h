#pragma once

#include <memory>
#include <string>

namespace render {
class Image;
}

namespace TavrikBattle {

// The pictures of the shell's screens (the options menu, the consent screen), drawn by code
// in the HUD's manner the first time they are shown: a gear, a speaker, a buzzing phone, a
// chart, a close cross, and the two looks of a switch.
class ShellSprites {
public:
    static constexpr const char* Gear = "ui/gear";
    static constexpr const char* Sound = "ui/sound";
    static constexpr const char* Vibration = "ui/vibration";
    static constexpr const char* Chart = "ui/chart";
    static constexpr const char* Cross = "ui/cross";
    static constexpr const char* SwitchOn = "ui/switch_on";
    static constexpr const char* SwitchOff = "ui/switch_off";

    // Registers every picture by name (nothing is drawn yet). Calling it again keeps what is
    // registered, and the pictures already drawn.
    static void Register();
    // A picture on its own, for tests and tools; none for a name it does not draw.
    static std::shared_ptr<render::Image> Draw(const std::string& name);
};

}  // namespace TavrikBattle

#pragma once

#include "platform/engine/Vector2.h"

namespace audio {
class AudioSource;
}
namespace HyperCasualTemplate {
class OptionMenu;
}

namespace TavrikBattle {

class HudManager;

// The main scene's options menu on a canvas of its own over the HUD: the settings button at
// the top left of the game screen (the HUD's second canvas group, which its display switch
// hides) and the menu card it opens: the sound and vibration switches, the privacy policy
// and terms links, and a close button. The game's sound source follows the sound switch.
// Its widgets go by their field names for scripts: buttonOpen, buttonClose, toggleSound,
// toggleVibration, buttonPrivacy and buttonTerms.
class OptionMenuTemplate {
public:
    static constexpr int SortOrder = 3;
    struct Place {
        engine::Vector2 anchor, position, size;
    };
    static constexpr Place SettingButtonAt{{0, 1}, {50, -50}, {76, 76}};
    static constexpr engine::Vector2 CardSize{440, 590};

    static HyperCasualTemplate::OptionMenu* Build(HudManager* hud, audio::AudioSource* sound);
};

}  // namespace TavrikBattle

#pragma once

#include <string_view>

#include "game/shell/SetLocalizationBase.h"

namespace engine {
class GameObject;
}

namespace HyperCasualTemplate {

class Localization;

// The game's caption setter.
class SetLocalization final : public SetLocalizationBase {
public:
    // Makes `owner` a localised caption of key `caption`: a catalogue of that key and a setter
    // of the given labels on it, woken together so the setter remembers the main label's
    // layout. The setter applies the device language before the caption's first frame.
    static SetLocalization* AddTo(engine::GameObject* owner, std::string_view caption,
                                  ui::Label* mainText, ui::Label* outlineText = nullptr,
                                  ui::Label* castShadowText = nullptr,
                                  float castShadowDistance = 0);
};

}  // namespace HyperCasualTemplate

#pragma once

#include <array>
#include <string_view>

#include "game/shell/SetLocalizationBase.h"

namespace engine {
class GameObject;
}

namespace HyperCasualTemplate {

class Localization;

// The game's caption setter. A text longer in one language than in another is made smaller
// to fit its label's width (never larger than designed), so no caption runs over its button.
class SetLocalization final : public SetLocalizationBase {
public:
    // Makes `owner` a localised caption of key `caption`: a catalogue of that key and a setter
    // of the given labels on it, woken together so the setter remembers the main label's
    // layout. The setter applies the device language before the caption's first frame.
    static SetLocalization* AddTo(engine::GameObject* owner, std::string_view caption,
                                  ui::Label* mainText, ui::Label* outlineText = nullptr,
                                  ui::Label* castShadowText = nullptr,
                                  float castShadowDistance = 0);
    // A label that is its own caption of key `caption` (AddTo on the label's object); returns
    // the label, so a screen builds and localises it in one expression.
    static ui::Label* Localize(ui::Label* label, std::string_view caption);

    // Each label's designed font size, shrunk to what its text needs to fit its width.
    void SetLocalize(SystemLanguage language) override;
    void Awake() override;

    // The widest line of a label's text at `fontSize`, canvas units (its outline included).
    static float TextWidth(const ui::Label& label, float fontSize);
    // Sets the label's font size to `designed`, or smaller so its text fits its rect's width.
    static void FitToWidth(ui::Label& label, float designed);

private:
    std::array<float, 3> m_DesignedSizes{};
};

}  // namespace HyperCasualTemplate

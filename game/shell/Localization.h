#pragma once

#include <string>
#include <string_view>

#include "game/shell/LocalizationBase.h"

namespace HyperCasualTemplate {

// The game's caption catalogue: the records of one caption key of the game's captions
// (LocalizationSetting), such as "Next" or "StartInfo".
class Localization final : public LocalizationBase {
public:
    // Takes every language's record of `caption`; a key no language has leaves the list empty,
    // with a warning, so the caption keeps its designed text.
    void LoadCaption(std::string_view caption);
    const std::string& Caption() const { return m_Caption; }

    // The text of a caption in the device language, for the texts the game writes itself (a
    // label that changes while it is shown, a word drawn into a picture): English when that
    // language lacks it, and the key itself, with a warning, when no language has it.
    static std::string Text(std::string_view caption);

private:
    std::string m_Caption;
};

}  // namespace HyperCasualTemplate

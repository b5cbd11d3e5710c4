/*
 * Adds caption set-up and width fitting to the base setter. AddTo puts a catalogue and a setter on
 * one object, and Awake notes the designed font sizes. SetLocalize then lets the base apply text
 * and layout, fits the main label and gives its size to the other two. Awake has to run first,
 * since a designed size of zero turns the fitting off.
 */
#include "game/shell/SetLocalization.h"

#include <algorithm>

#include "game/shell/Localization.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace HyperCasualTemplate {

SetLocalization* SetLocalization::AddTo(engine::GameObject* owner, std::string_view caption,
                                        ui::Label* mainText, ui::Label* outlineText,
                                        ui::Label* castShadowText, float castShadowDistance) {
    engine::Runtime::BuildScope scope;  // both wake once their fields are set
    auto* catalogue = owner->AddComponent<Localization>();
    catalogue->LoadCaption(caption);
    auto* setter = owner->AddComponent<SetLocalization>();
    setter->localization = catalogue;
    setter->mainText = mainText;
    setter->outlineText = outlineText;
    setter->castShadowText = castShadowText;
    setter->castShadowDistance = castShadowDistance;
    return setter;
}

ui::Label* SetLocalization::Localize(ui::Label* label, std::string_view caption) {
    AddTo(label->gameObject(), caption, label);
    return label;
}

void SetLocalization::Awake() {
    SetLocalizationBase::Awake();
    const ui::Label* labels[3] = {mainText, outlineText, castShadowText};
    // Noted before any fitting, so a caption shrunk for a long text can return to full size when
    // another language is applied.
    for (size_t i = 0; i < 3; ++i)
        m_DesignedSizes[i] = labels[i] ? labels[i]->FontSize() : 0;
}

void SetLocalization::SetLocalize(SystemLanguage language) {
    SetLocalizationBase::SetLocalize(language);
    // the three labels of a caption stay one size, the main label's
    if (!mainText) return;
    FitToWidth(*mainText, m_DesignedSizes[0]);
    for (ui::Label* label : {outlineText, castShadowText})
        if (label) label->SetFontSize(mainText->FontSize());
}

// Adds up run widths until a newline closes the line. A line may span several runs, so its width
// carries over from one run to the next.
float SetLocalization::TextWidth(const ui::Label& label, float fontSize) {
    float widest = 0, line = 0;
    for (const ui::RichText::Run& run : label.Runs()) {
        // A run's own size replaces fontSize, and the scale applies to either: no own size and a
        // scale of 0.5 at fontSize 40 measures at 20.
        const float size = (run.size > 0 ? run.size : fontSize) * run.sizeScale;
        if (run.kind == ui::RichText::Run::Kind::Sprite) {
            line += size;  // about an em; the sheets' pictures are near square
            continue;
        }
        const render::Font* font = render::Font::Get(
            run.bold || label.Bold() ? render::FontStyle::Bold : render::FontStyle::Regular);
        // Zero counts as fitting in FitToWidth, so without a font the label keeps its designed
        // size.
        if (!font) return 0;
        std::string_view rest = run.text;
        while (true) {
            const size_t br = rest.find('\n');
            line += font->Measure(rest.substr(0, br), size).x;
            if (br == std::string_view::npos) break;
            widest = std::max(widest, line);
            line = 0;
            rest = rest.substr(br + 1);
        }
    }
    // The last line has no newline to close it, so it is compared here. The outline counts once on
    // each side.
    return std::max(widest, line) + 2 * label.OutlineWidth();
}

void SetLocalization::FitToWidth(ui::Label& label, float designed) {
    if (designed <= 0) return;
    label.SetFontSize(designed);
    const ui::RectTransform* rt = label.rectTransform();
    const float room = rt ? rt->LocalRect().width : 0;
    const float width = TextWidth(label, designed);
    if (room <= 0 || width <= room) return;
    // A designed size of 40 with room for 300 and a measured width of 400 gives 40 * 300 / 400 =
    // 30.
    label.SetFontSize(designed * room / width);
}

}  // namespace HyperCasualTemplate

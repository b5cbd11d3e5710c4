#pragma once

#include <array>
#include <string>

#include "game/shell/SystemLanguage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace ui {
class Image;
class Label;
class RectTransform;
}  // namespace ui

namespace HyperCasualTemplate {

class LocalizationBase;
class LocalizationDataBase;

// Puts one caption into the device's language: a caption is drawn as up to three stacked labels
// (main text, outline, drop shadow) and maybe an image, and a record of the catalogue replaces
// their text, font and colours and the image. The main label's layout is remembered when the
// caption is created and restored before every record, so applying one twice lays it out once.
class SetLocalizationBase : public engine::Component {
public:
    LocalizationBase* localization = nullptr;
    ui::Label* mainText = nullptr;
    ui::Label* outlineText = nullptr;
    ui::Label* castShadowText = nullptr;
    float castShadowDistance = 0;  // the shadow sits this far right of and below the text
    ui::Image* image = nullptr;

    // Applies the record of `language` (the catalogue falls back to its default language);
    // without a record the caption keeps its designed look.
    virtual void SetLocalize(SystemLanguage language);
    // Each present label at local position zero.
    virtual void ResetPos();
    // Each present label with the remembered rectangle offsets of the main label.
    virtual void SetOffsets();

    // The font a record gave each label (main, outline, shadow); empty while the label keeps
    // its own. Labels draw through the UI's one font set, which lends missing glyphs itself.
    const std::array<std::string, 3>& Fonts() const { return m_Fonts; }
    engine::Vector2 ShadowOffset() const { return m_ShadowOffset; }

    // Lower-left and upper-right corners of a rect relative to its anchors, canvas units.
    static engine::Vector2 OffsetMin(const ui::RectTransform& rt);
    static engine::Vector2 OffsetMax(const ui::RectTransform& rt);
    static void SetOffsets(ui::RectTransform& rt, engine::Vector2 min, engine::Vector2 max);

    void Awake() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

protected:
    void ApplyText(ui::Label* label, int slot, const LocalizationDataBase& record,
                   const std::string& material);

    bool m_HasOffsets = false;
    engine::Vector2 m_OffsetMin, m_OffsetMax;
    engine::Vector2 m_ShadowOffset;
    std::array<std::string, 3> m_Fonts;
};

}  // namespace HyperCasualTemplate

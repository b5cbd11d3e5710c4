/*
 * Puts together the widgets that the shell's screens share, each from a rect, its images or label,
 * and a component for its behaviour. A fixed text takes one path: it is looked up by key and set
 * at once, then SetLocalization is attached with the same key. The two kinds of button make their
 * text through Caption and so need no localisation code of their own. No state is kept between
 * calls; each call adds new objects under the given parent.
 */
#include "game/scenes/ShellParts.h"

#include "game/scenes/ShellSprites.h"
#include "game/shell/Localization.h"
#include "game/shell/SetLocalization.h"
#include "game/ui/UiParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector2;
using HyperCasualTemplate::SetLocalization;
using C = UiStyle;

namespace {

// A label made here reads right from the start: before its caption is applied, and where it
// never is (a screen made in a test that runs no frame).
std::string TextOf(std::string_view key) {
    return HyperCasualTemplate::Localization::Text(key);
}
}  // namespace

ui::RectTransform* ShellParts::Card(const std::string& name, ui::RectTransform* parent,
                                    Vector2 size) {
    // The root is returned and not the face, so what a caller adds comes after Face and lies over
    // it.
    ui::RectTransform* card = UiParts::Rect(name, parent, kMid, {0, 0}, size);
    ui::Image* face =
        UiParts::Shape("Face", card, kMid, {0, 0}, size, 30, C::PanelTop, C::PanelBottom, true);
    // an opaque card: what is under it never shows through its text
    face->SetColor(C::Rgb(0x2b3550));
    // The face has a top and a bottom colour. Both are replaced, so no part of the card keeps the
    // colours passed to Shape.
    face->SetBottomColor(C::Rgb(0x1a2136));
    return card;
}

void ShellParts::Veil(ui::RectTransform* parent, Color color) {
    ui::RectTransform* veil = UiParts::Fill("Veil", parent);
    // Negative margins push every side outward: over a parent 1000 wide the veil is 1800 wide.
    veil->Stretch(-400, -400, -400, -400);  // past the safe area, over the whole screen
    // Raycasts are left on here, since the veil has to stop touches from reaching what lies under
    // it.
    veil->gameObject()->AddComponent<ui::Image>()->SetColor(color);
}

ui::Label* ShellParts::Caption(const std::string& name, ui::RectTransform* parent, Vector2 anchor,
                               Vector2 position, Vector2 size, std::string_view key, float fontSize,
                               Color color, Color outline) {
    ui::Label* label =
        UiParts::Text(name, parent, anchor, position, size, TextOf(key), fontSize, color, outline);
    SetLocalization::AddTo(label->gameObject(), key, label);
    return label;
}

ui::Label* ShellParts::Paragraph(const std::string& name, ui::RectTransform* parent, Vector2 anchor,
                                 Vector2 position, Vector2 size, std::string_view key,
                                 float fontSize, std::string text) {
    ui::RectTransform* rt = UiParts::Rect(name, parent, anchor, position, size);
    auto* label = rt->gameObject()->AddComponent<ui::Label>();
    // The key decides. With one, `text` is ignored even if given; without one, no localiser is
    // attached that could write over the screen's own text.
    label->SetText(key.empty() ? std::move(text) : TextOf(key));
    label->SetFontSize(fontSize);
    label->SetColor(Text);
    if (!key.empty()) SetLocalization::AddTo(label->gameObject(), key, label);
    return label;
}

ui::Button* ShellParts::CaptionButton(const std::string& name, ui::RectTransform* parent,
                                      Vector2 anchor, Vector2 position, Vector2 size,
                                      const UiStyle::ButtonColors& colors, std::string_view key,
                                      float fontSize) {
    UiParts::ButtonParts b = UiParts::GlossyButton(name, parent, anchor, position, size, colors);
    // This compares addresses, not colours. Only C::Grey itself gets the dark caption with a white
    // outline; a copy with equal values would get the white one.
    const bool light = &colors == &C::Grey;
    // The caption's box leaves 12 at each side and 4 above and below: a button of 340 by 80 gives
    // 316 by 72, then moved up by 2.
    Caption("Caption", b.face, kMid, {0, 2}, size - Vector2{24, 8}, key, fontSize,
            light ? C::Rgb(0x2b3550) : C::White, light ? C::White : colors.lip);
    return b.button;
}

ui::Button* ShellParts::LinkButton(const std::string& name, ui::RectTransform* parent,
                                   Vector2 anchor, Vector2 position, Vector2 size,
                                   std::string_view key, float fontSize) {
    ui::RectTransform* rt = UiParts::Rect(name, parent, anchor, position, size);
    // The clear image gives the button a surface of the full size, larger than the letters.
    rt->gameObject()->AddComponent<ui::Image>()->SetColor(Color::Clear());
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    ui::RectTransform* face = UiParts::Fill("Face", rt);
    ui::Label* label =
        Caption("Caption", face, kMid, {0, 0}, size, key, fontSize, Link, C::Rgb(0x0f1526, 0.8f));
    // The label is the target graphic, so the look of a state goes to the letters; the clear image
    // has nothing to show.
    button->SetTargetGraphic(label);
    button->SetPressedScale(C::PressedScale, face->transform());
    return button;
}

ui::Toggle* ShellParts::Switch(const std::string& name, ui::RectTransform* parent, Vector2 anchor,
                               Vector2 position) {
    ui::RectTransform* rt = UiParts::Rect(name, parent, anchor, position, SwitchSize);
    auto* track = rt->gameObject()->AddComponent<ui::Image>();
    // The off look is the track itself, and the on look is a picture of the same size laid over
    // it, so it covers the track when shown. The screen must register both sprites through
    // ShellSprites::Register; this method does not.
    track->SetSprite(ShellSprites::SwitchOff);
    auto* toggle = rt->gameObject()->AddComponent<ui::Toggle>();
    toggle->SetTargetGraphic(track);
    ui::Image* on = UiParts::Picture("On", rt, kMid, {0, 0}, SwitchSize, ShellSprites::SwitchOn);
    toggle->SetGraphic(on);
    return toggle;
}

}  // namespace TavrikBattle

/*
 * Builds the options menu as a tree of objects on its own canvas and returns the component that
 * runs it. The settings button is made first, outside the menu panel. Then come the panel with its
 * veil and card and the widgets on the card, which go into the fields of OptionMenu as they are
 * made. The checker and the sound follower are given the menu only after those fields are filled.
 * Last, the widgets are registered by name.
 */
#include "game/scenes/OptionMenuTemplate.h"

#include "game/scenes/ShellParts.h"
#include "game/scenes/ShellSprites.h"
#include "game/shell/OpenMenuChecker.h"
#include "game/shell/OptionMenu.h"
#include "game/shell/ToggleSound.h"
#include "game/ui/HudManager.h"
#include "game/ui/SafeAreaBound.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector2;
using HyperCasualTemplate::OptionMenu;
using ui::RectTransform;
using C = UiStyle;

namespace {

// The middle of the parent's top edge. Offsets from it are negative in y, as they count down from
// the top of the card.
constexpr Vector2 kTop{0.5f, 1};

// A round button of the top bar's dark glass with a picture on it.
ui::Button* IconButton(const char* name, RectTransform* parent, Vector2 anchor, Vector2 position,
                       Vector2 size, const char* sprite, Color top, Color bottom) {
    // The root keeps its full size under a press: only Face, which holds the disc and the icon, is
    // scaled.
    RectTransform* rt = UiParts::Rect(name, parent, anchor, position, size);
    rt->gameObject()->AddComponent<ui::Image>()->SetColor(Color::Clear());
    auto* button = rt->gameObject()->AddComponent<ui::Button>();
    RectTransform* face = UiParts::Fill("Face", rt);
    // A corner radius of half the width turns a square into a circle: 76 gives 38, 64 gives 32.
    // Both callers pass a square size.
    ui::Image* disc = UiParts::Shape("Disc", face, kMid, {0, 0}, size, size.x * 0.5f, top, bottom);
    UiParts::Picture("Icon", face, kMid, {0, 0}, size * 0.72f, sprite);
    button->SetTargetGraphic(disc);
    button->SetPressedScale(C::PressedScale, face->transform());
    return button;
}

// A switch with its icon and name, the switch at the right.
ui::Toggle* SwitchRow(const char* name, RectTransform* card, float y, const char* icon,
                      const char* key) {
    RectTransform* row = UiParts::Rect(name, card, kTop, {0, y}, {380, 80});
    UiParts::Picture("Icon", row, {0, 0.5f}, {34, 0}, {60, 60}, icon);
    // Positions are centres, so half the caption's width is added to its left edge: 76 + 100. The
    // icon spans 4 to 64, which leaves a gap of 12.
    ui::Label* caption =
        ShellParts::Caption("Caption", row, {0, 0.5f}, {76 + 100, 0}, {200, 48}, key, 30);
    // Aligned left so that captions of different lengths, as translations are, start at the same
    // x.
    caption->SetAlignment(ui::Alignment::MiddleLeft);
    // Half of the switch's 104 is 52, so its right side ends 4 short of the row, as the icon does
    // on the left.
    return ShellParts::Switch("Switch", row, {1, 0.5f}, {-56, 0});
}

}  // namespace

OptionMenu* OptionMenuTemplate::Build(HudManager* hud, audio::AudioSource* sound) {
    engine::Runtime::BuildScope scope;
    // The pictures have to be known by name before the widgets below ask for them.
    ShellSprites::Register();
    RectTransform* canvas = UiParts::Canvas("OptionMenu", SortOrder);
    RectTransform* safe = UiParts::Fill("SafeArea", canvas);
    safe->gameObject()->AddComponent<SafeAreaBound>()->Target = safe;

    // the settings button, in a group of its own for the HUD's display switch
    const Place& p = SettingButtonAt;
    RectTransform* corner = UiParts::Rect("SettingButton", safe, p.anchor, p.position, p.size);
    auto* cornerGroup = corner->gameObject()->AddComponent<ui::CanvasGroup>();
    // The order of this list matters: push_back makes this the second group only if exactly one is
    // there by now. Without a HUD the button is still built.
    if (hud) hud->CanvasGroupList.push_back(cornerGroup);
    ui::Button* open = IconButton("buttonOpen", corner, kMid, {0, 0}, p.size, ShellSprites::Gear,
                                  C::PillTop, C::PillBottom);

    RectTransform* panel = UiParts::Fill("Menu", canvas);
    ShellParts::Veil(panel, C::Rgb(0x0b1020, 0.6f));
    RectTransform* menuSafe = UiParts::Fill("SafeArea", panel);
    menuSafe->gameObject()->AddComponent<SafeAreaBound>()->Target = menuSafe;
    RectTransform* card = ShellParts::Card("Card", menuSafe, CardSize);
    ShellParts::Caption("Title", card, kTop, {0, -62}, {300, 60}, "Options", 42, C::Gold);
    ui::Button* close = IconButton("buttonClose", card, {1, 1}, {-46, -46}, {64, 64},
                                   ShellSprites::Cross, C::Red.top, C::Red.bottom);

    auto* menu = panel->gameObject()->AddComponent<OptionMenu>();
    menu->canvasGroup = panel->gameObject()->AddComponent<ui::CanvasGroup>();
    // The panel stays active and is hidden by its group alone. Raycasts have to go off too, or the
    // veil, which covers the whole screen, would take touches while unseen.
    menu->canvasGroup->SetAlpha(0);
    menu->canvasGroup->SetInteractable(false);
    menu->canvasGroup->SetBlocksRaycasts(false);
    menu->buttonOpen = open;
    menu->buttonClose = close;
    // Rows are 80 high and step by 100: Sound covers 120 to 200 below the card's top, Vibration
    // 220 to 300.
    menu->toggleSound = SwitchRow("Sound", card, -160, ShellSprites::Sound, "Sound");
    menu->toggleVibration =
        SwitchRow("Vibration", card, -260, ShellSprites::Vibration, "Vibration");
    UiParts::Shape("Rule", card, kTop, {0, -330}, {360, 3}, 1.5f, C::Rgb(0xffffff, 0.14f),
                   C::Rgb(0xffffff, 0.14f));
    menu->buttonPrivacy = ShellParts::CaptionButton("buttonPrivacy", card, kTop, {0, -410},
                                                    {340, 80}, C::Blue, "PrivacyPolicy", 28);
    // Ends at 510 + 40 = 550 of the card's 590, so one more row needs a larger CardSize.
    menu->buttonTerms = ShellParts::CaptionButton("buttonTerms", card, kTop, {0, -510}, {340, 80},
                                                  C::Blue, "Terms", 28);

    auto* pause = panel->gameObject()->AddComponent<HyperCasualTemplate::OpenMenuChecker>();
    pause->optionMenu = menu;
    // The follower sits on the sound source's own object. With no source the switch is still
    // there, but no follower is made.
    if (sound)
        sound->gameObject()->AddComponent<HyperCasualTemplate::ToggleSound>()->optionMenu = menu;

    // Buttons and toggles share one array through their base, engine::Component. It is filled from
    // the menu's fields, so they must all be set before this point.
    const std::pair<const char*, engine::Component*> named[] = {
        {"buttonOpen", menu->buttonOpen},       {"buttonClose", menu->buttonClose},
        {"toggleSound", menu->toggleSound},     {"toggleVibration", menu->toggleVibration},
        {"buttonPrivacy", menu->buttonPrivacy}, {"buttonTerms", menu->buttonTerms},
    };
    for (const auto& [name, widget] : named)
        ui::Buttons::Register(name, widget->gameObject());
    return menu;
}

}  // namespace TavrikBattle

/*
 * Assembles the loading screen from UI parts in code and returns its LoadingScreen component, with
 * the loading object, the canvas group and the bar's fill image already set. The parts are added
 * from back to front: backdrop, burst, title, then the bar and its caption. Nothing here moves the
 * bar; it starts empty and is driven through the returned component's fill.
 */
#include "game/scenes/LoadingScreenTemplate.h"

#include "game/effects/RotateObject.h"
#include "game/shell/Loading.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/SetLocalization.h"
#include "game/ui/HudSprites.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector2;
using C = UiStyle;

namespace {
constexpr const char* kTitle = "TAVRIK";  // the game's name reads the same in every language
}  // namespace

LoadingScreen* LoadingScreenTemplate::Build(HyperCasualTemplate::Loading* loading) {
    engine::Runtime::BuildScope scope;
    ui::RectTransform* canvas = UiParts::Canvas("LoadingScreen", SortOrder);
    auto* screen = canvas->gameObject()->AddComponent<LoadingScreen>();
    screen->loading = loading;
    screen->group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();

    ui::RectTransform* back = UiParts::Fill("Backdrop", canvas);
    ui::Image* backdrop = back->gameObject()->AddComponent<ui::Image>();
    backdrop->SetColor(C::Rgb(0x2b3550));
    backdrop->SetBottomColor(C::Rgb(0x111729));

    ui::Image* burst = UiParts::Picture("Burst", canvas, {0.5f, 0.62f}, {0, 0}, {620, 620},
                                        HudSprites::Burst, C::Rgb(0xffd23f, 0.12f));
    // The burst turns itself at 12 degrees a second about z, a full turn in 30 seconds. The title
    // is its sibling, not its child, so it stays still.
    auto* spin = burst->gameObject()->AddComponent<RotateObject>();
    spin->targetObj = burst->gameObject();
    spin->rotateAngle = {0, 0, 12};
    UiParts::Text("Title", canvas, {0.5f, 0.62f}, {0, 0}, {520, 150}, kTitle, 112, C::Gold);

    ui::RectTransform* bar = UiParts::Rect("Bar", canvas, {0.5f, 0.26f}, {0, 0}, BarSize);
    // The track is 10 units larger than the bar each way, 370 by 44 against 360 by 34, which
    // leaves a rim of 5 around the fill. Each radius is half the shape's own height, 22 and 17, so
    // the ends are round.
    UiParts::Shape("Track", bar, kMid, {0, 0}, BarSize + Vector2{10, 10}, (BarSize.y + 10) * 0.5f,
                   C::PillTop, C::PillBottom);
    screen->fill = UiParts::Shape("Fill", bar, kMid, {0, 0}, BarSize, BarSize.y * 0.5f,
                                  C::Rgb(0xfff06a), C::Rgb(0xffa200));
    screen->fill->SetType(ui::Image::ImageType::Filled);
    screen->fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
    screen->fill->SetFillAmount(0);
    ui::Label* caption =
        UiParts::Text("Caption", canvas, {0.5f, 0.26f}, {0, 56}, {420, 44}, "LOADING...", 30);
    HyperCasualTemplate::SetLocalization::AddTo(caption->gameObject(), "Loading", caption);
    return screen;
}

}  // namespace TavrikBattle

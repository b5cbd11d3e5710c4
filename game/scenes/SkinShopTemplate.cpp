/*
 * Builds the skin shop: the HUD button that opens it, one virtual camera, and two windows, made by
 * the same function for hats and for the material skins. The widgets of a window go into the
 * fields of its SkinSelectWindow, which handles the clicks. Bind connects a button to a handler
 * and also gathers it in a static map under the handler's name. Build empties that map, makes both
 * windows, registers the gathered groups and empties it again, so two builds must not overlap.
 */
#include "game/scenes/SkinShopTemplate.h"

#include <map>
#include <string>
#include <vector>

#include "game/camera/VirtualCamera.h"
#include "game/fighters/FollowTarget.h"
#include "game/fighters/Player.h"
#include "game/shell/SetLocalization.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudSprites.h"
#include "game/ui/SkinIcon.h"
#include "game/ui/SkinSelectWindow.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/ui/Button.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace TavrikBattle {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui::RectTransform;
using C = UiStyle;
using HyperCasualTemplate::SetLocalization;

namespace {

// The texts as designed (English); each is a caption of the localization.
constexpr const char* kSkins = "SKINS";
constexpr const char* kHats = "HATS";
constexpr const char* kBody = "BODY";
constexpr const char* kUnlock = "UNLOCK RANDOM";
constexpr const char* kFreeCoins = "FREE COINS";
constexpr const char* kSecret = "Secret skins come from the<br>MYSTERY BONUS: keep winning!";
constexpr const char* kShopTitle = "SKIN SHOP";
// The hat on the skin button.
constexpr const char* kSkinButtonIcon = "Icon_HAT_01";

constexpr Color kPanelTop = HexColor(0x33406a);
constexpr Color kPanelBottom = HexColor(0x1f2744);
constexpr Color kTabOff = HexColor(0x1a2038, 0.92f);
constexpr Color kCellTop = HexColor(0x56658f);
constexpr Color kCellBottom = HexColor(0x3a4670);
constexpr Color kLockedTint = HexColor(0x5a6382);

RectTransform* At(const std::string& name, RectTransform* parent,
                  const SkinShopTemplate::Place& p) {
    return UiParts::Rect(name, parent, p.anchor, p.position, p.size);
}

// The window handlers by name, each with the buttons of both windows bound to it, so that a
// press of the name presses the one shown.
using Handler = void (SkinSelectWindow::*)();
std::map<std::string, std::vector<GameObject*>>& Bound() {
    // The map holds bare pointers that own nothing, so it is of use only while the windows are
    // being built.
    static std::map<std::string, std::vector<GameObject*>> bound;
    return bound;
}

void Bind(ui::Button* button, SkinSelectWindow* window, Handler handler, const char* name) {
    // The listener keeps a Ref and tests it before the call, so a click that comes after the
    // window is gone does nothing.
    button->OnClick().AddListener([ref = engine::Ref<SkinSelectWindow>(window), handler] {
        if (ref) ((*ref).*handler)();
    });
    // The handlers used by both windows end up with two buttons here. A tab handler has one, since
    // a window binds only the tab that leads to the other.
    Bound()[name].push_back(button->gameObject());
}

// Trace and scripts share the one name, so it must be unique. Callers put the page's name in
// front, except for GoalFaceTab, which is made once.
void Name(GameObject* go, const std::string& name) {
    UiTrace::Name(go, name);
    ui::Buttons::Register(name, go);
}

// A small round glossy button with a picture (the arrows, the close cross).
UiParts::ButtonParts RoundButton(const std::string& name, RectTransform* parent, Vector2 position,
                                 Vector2 size, const UiStyle::ButtonColors& colors) {
    return UiParts::GlossyButton(name, parent, kMid, position, size, colors);
}

void Cross(RectTransform* face, float size) {
    for (float angle : {45.0f, -45.0f}) {
        // The bar is 24 hundredths as thick as it is long, with a radius of half that, so its ends
        // are round: size 26 gives 6.24 and 3.12.
        ui::Image* bar = UiParts::Shape("Bar", face, kMid, {0, 0}, {size, size * 0.24f},
                                        size * 0.12f, C::White, HexColor(0xf1e6e6));
        bar->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
        // The bars lie over the button and must not take its touches.
        bar->SetRaycastTarget(false);
    }
}

// --- the skin button -------------------------------------------------------------------------

void BuildSkinButton(RectTransform* safe, HudManager* hud) {
    const auto& p = SkinShopTemplate::SkinButtonAt;
    UiParts::ButtonParts b =
        UiParts::GlossyButton("SkinButton", safe, p.anchor, p.position, p.size, C::Purple);
    UiParts::Picture("Icon", b.face, kMid, {0, 9}, {70, 70}, kSkinButtonIcon);
    SetLocalization::Localize(UiParts::Text("Caption", b.face, kMid, {0, -33}, {92, 28}, kSkins, 21,
                                            C::White, C::Purple.lip),
                              "SkinButton");
    hud->SkinButton = b.root->gameObject();
    // Bound through the HUD by the handler's name, as neither window exists yet at this point.
    hud->Bind(b.button, "OpenSkinWindow");
}

// --- a window --------------------------------------------------------------------------------

SkinIcon* BuildCell(RectTransform* grid, int index, ui::ToggleGroup* group,
                    const std::string& windowName) {
    const float step = SkinShopTemplate::CellSize + SkinShopTemplate::CellSpacing;
    // Cells run left to right, then down: with 4 columns, index 5 would be column 1 of row 1.
    const int col = index % SkinShopTemplate::Columns, row = index / SkinShopTemplate::Columns;
    // The block is centred on the grid, with row 0 at the top. Four columns, for example, would
    // stand at -1.5, -0.5, 0.5 and 1.5 steps, and a change of Columns or Rows keeps it centred.
    const Vector2 at{(col - (SkinShopTemplate::Columns - 1) * 0.5f) * step,
                     ((SkinShopTemplate::Rows - 1) * 0.5f - row) * step};
    const float s = SkinShopTemplate::CellSize;
    RectTransform* cell = UiParts::Rect("Icon" + std::to_string(index), grid, kMid, at, {s, s});
    auto* hit = cell->gameObject()->AddComponent<ui::Image>();
    hit->SetColor(Color::Clear());
    auto* toggle = cell->gameObject()->AddComponent<ui::Toggle>();
    // The toggle shows no state of its own; the ring and the check below mark the selection.
    toggle->SetTransition(ui::Selectable::Transition::None);
    toggle->SetGroup(group);
    RectTransform* face = UiParts::Fill("Face", cell);
    // The cell's rect stays as it is under a press; only Face and what it holds shrink.
    toggle->SetPressedScale(C::PressedScale, face->transform());

    auto* icon = cell->gameObject()->AddComponent<SkinIcon>();
    icon->Toggle = toggle;
    // the selection: a gold ring round the cell and a check in its corner
    RectTransform* ringGroup = UiParts::Fill("SelectedRing", face);
    // Made before Tile and 14 larger, so the tile covers all of it but a rim 7 wide.
    UiParts::Shape("Ring", ringGroup, kMid, {0, 0}, {s + 14, s + 14}, 28, HexColor(0xfff3a0),
                   C::Gold)
        ->SetRaycastTarget(false);
    UiParts::Shape("Tile", face, kMid, {0, 0}, {s, s}, 22, kCellTop, kCellBottom, true)
        ->SetRaycastTarget(false);

    // The owned look and the locked look fill the same space, and both are left active here. Which
    // one shows is up to the SkinIcon that gets them.
    RectTransform* owned = UiParts::Fill("EnableContents", face);
    ui::Image* picture = UiParts::Picture("Icon", owned, kMid, {0, 0}, {s - 12, s - 12}, "");
    picture->SetRaycastTarget(false);
    icon->EnableContents = owned->gameObject();

    RectTransform* locked = UiParts::Fill("DisableContents", face);
    ui::Image* shade =
        UiParts::Picture("Icon", locked, kMid, {0, 0}, {s - 12, s - 12}, "", kLockedTint);
    shade->SetRaycastTarget(false);
    ui::Image* badge = UiParts::Shape("LockBadge", locked, kMid, {0, -4}, {58, 58}, 29,
                                      HexColor(0x0f1526, 0.85f), HexColor(0x0f1526, 0.7f));
    badge->SetRaycastTarget(false);
    UiParts::Picture("Lock", badge->rectTransform(), kMid, {0, 2}, {34, 34}, HudSprites::Lock)
        ->SetRaycastTarget(false);
    icon->DisableContents = locked->gameObject();
    // One skin has two pictures, the plain one and the tinted one, in that order. A change of skin
    // has to reach both.
    icon->IconImageList = {picture, shade};

    RectTransform* checkGroup = UiParts::Fill("SelectedCheck", face);
    RectTransform* check = UiParts::Rect("Check", checkGroup, {1, 1}, {-12, -12}, {40, 40});
    UiParts::Shape("Badge", check, kMid, {0, 0}, {40, 40}, 20, C::Green.top, C::Green.bottom, true)
        ->SetRaycastTarget(false);
    UiParts::Picture("Mark", check, kMid, {0, 0}, {26, 26}, HudSprites::Check)
        ->SetRaycastTarget(false);
    // Ring and check are separate groups because the ring must lie under the tile and the check
    // over the pictures. The list lets them be switched as one, and they start hidden.
    icon->SelectedContents = {ringGroup->gameObject(), checkGroup->gameObject()};
    for (GameObject* go : icon->SelectedContents)
        go->SetActive(false);

    UiTrace::Name(cell->gameObject(), windowName + ".Icon" + std::to_string(index));
    return icon;
}

void BuildTab(RectTransform* panel, SkinSelectWindow* window, bool hats, bool current,
              HudManager* hud) {
    const Vector2 size{150, 58};
    const float halfW = SkinShopTemplate::PanelAt.size.x * 0.5f;
    // The tabs stand in a row, 18 in from the panel's left edge and 10 apart: with a width of 150
    // their centres are 93 and 253 from that edge. They reach 10 below the panel's top.
    const Vector2 at{-halfW + 18 + size.x * 0.5f + (hats ? 0.0f : size.x + 10),
                     SkinShopTemplate::PanelAt.size.y * 0.5f + size.y * 0.5f - 10};
    RectTransform* tab = UiParts::Rect(hats ? "HatTab" : "BodyTab", panel, kMid, at, size);
    auto* hit = tab->gameObject()->AddComponent<ui::Image>();
    hit->SetColor(Color::Clear());
    // The current tab takes the panel's top colour at both ends, so it runs into the panel without
    // a seam.
    const Color top = current ? kPanelTop : kTabOff;
    const Color bottom = current ? kPanelTop : kTabOff;
    UiParts::Shape("Back", tab, kMid, {0, 0}, size, 18, top, bottom)->SetRaycastTarget(false);
    SetLocalization::Localize(
        UiParts::Text("Caption", tab, kMid, {0, 4}, {size.x - 16, 40}, hats ? kHats : kBody, 26,
                      current ? C::Gold : HexColor(0xaab4cc)),
        hats ? "HatTab" : "BodyTab");
    if (current) return;  // the tab of the window shown is only a label
    auto* button = tab->gameObject()->AddComponent<ui::Button>();
    button->SetTransition(ui::Selectable::Transition::None);
    button->SetPressedScale(C::PressedScale, tab->transform());
    Bind(button, window,
         hats ? &SkinSelectWindow::OnClickSkinTab : &SkinSelectWindow::OnClickGoalTab,
         hats ? "OnClickSkinTab" : "OnClickGoalTab");
    // Reached only in the hat window, as in the other one this tab is current and has returned
    // above. So the HUD's field is set once.
    if (!hats) {
        hud->GoalFaceTab = tab->gameObject();
        Name(tab->gameObject(), "GoalFaceTab");
    }
}

SkinSelectWindow* BuildWindow(RectTransform* safe, HudManager* hud, SkinSelectWindow::SkinType kind,
                              GameObject* camera) {
    const bool hats = kind == SkinSelectWindow::SkinType::Hat;
    const std::string name = hats ? "SkinPage" : "GoalPage";
    RectTransform* root = UiParts::Fill(name, safe);
    // the whole screen takes the touches while the shop is open: no bout starts under it
    RectTransform* blocker = UiParts::Fill("Blocker", root);
    // Reaches 400 past the safe area on every side. It is the first child, so the panel's widgets
    // lie above it and get their touches first.
    blocker->Stretch(-400, -400, -400, -400);
    blocker->gameObject()->AddComponent<ui::Image>()->SetColor(Color::Clear());
    // the lower screen darkens under the panel, the fighter above stays bright
    RectTransform* dim = UiParts::Rect("Dim", root, {0.5f, 0}, {0, 230}, {1400, 900});
    // The rect is 900 high and centred 230 above the bottom edge, so it spans -220 to 680. The
    // colour goes from clear at the top to 0.55 at the bottom, which leaves no hard edge.
    ui::Image* dimImage = dim->gameObject()->AddComponent<ui::Image>();
    dimImage->SetColor(HexColor(0x0b1020, 0));
    dimImage->SetBottomColor(HexColor(0x0b1020, 0.55f));
    // The blocker already takes the touches, so the dimming does not have to.
    dimImage->SetRaycastTarget(false);

    auto* window = root->gameObject()->AddComponent<SkinSelectWindow>();
    window->SkinCategory = kind;
    window->CanvasGroup = root->gameObject()->AddComponent<ui::CanvasGroup>();
    // Both windows share the one camera, since they frame the same fighter.
    window->SkinCamera = camera;

    RectTransform* panel = At("Body", root, SkinShopTemplate::PanelAt);
    const Vector2 ps = SkinShopTemplate::PanelAt.size;
    // The tabs come before the panel's shape, which then covers their lowest 10. Exactly one of
    // the two is current: the window's own.
    BuildTab(panel, window, true, hats, hud);
    BuildTab(panel, window, false, !hats, hud);
    UiParts::Shape("Panel", panel, kMid, {0, 0}, ps, 30, kPanelTop, kPanelBottom, true);
    UiParts::Shape("Rim", panel, kMid, {0, ps.y * 0.5f - 3}, {ps.x - 40, 4}, 2,
                   HexColor(0xffffff, 0.16f), HexColor(0xffffff, 0.16f));
    SetLocalization::Localize(UiParts::Text("Title", panel, {1, 1}, {-150, -30}, {170, 36},
                                            kShopTitle, 24, HexColor(0xd6def0)),
                              "SkinShop");

    // the close cross, at the panel's corner
    UiParts::ButtonParts close =
        RoundButton("CloseButton", panel, {ps.x * 0.5f - 30, ps.y * 0.5f - 30}, {52, 52}, C::Red);
    Cross(close.face, 26);
    Bind(close.button, window, &SkinSelectWindow::OnClickCloseButton, "OnClickCloseButton");
    Name(close.root->gameObject(), name + ".CloseButton");

    // the grid
    RectTransform* grid = UiParts::Rect("Grid", panel, kMid, {0, 42}, {ps.x - 40, 290});
    // Each window has a group of its own, so a choice among the hats does not clear the one in the
    // other window.
    auto* group = grid->gameObject()->AddComponent<ui::ToggleGroup>();
    // Cells are added in index order, so entry i of SkinIconList is the cell named Icon i. Code
    // that goes by position relies on this.
    for (int i = 0; i < SkinShopTemplate::Columns * SkinShopTemplate::Rows; ++i)
        window->SkinIconList.push_back(BuildCell(grid, i, group, name));

    // the arrows at the panel's sides
    for (bool next : {false, true}) {
        // The arrow is centred 2 outside the panel's side. Of its width of 48, 22 lie on the panel
        // and 26 beyond it.
        UiParts::ButtonParts arrow =
            RoundButton(next ? "NextArrow" : "PrevArrow", panel,
                        {(next ? 1.0f : -1.0f) * (ps.x * 0.5f + 2), 42}, {48, 76}, C::Orange);
        ui::Image* pic = UiParts::Picture("Arrow", arrow.face, kMid, {next ? 2.0f : -2.0f, 0},
                                          {34, 30}, HudSprites::Arrow);
        // One sprite serves both arrows: it is drawn for the next page and turned half round for
        // the previous one.
        if (!next) pic->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 180));
        pic->SetRaycastTarget(false);
        Bind(arrow.button, window,
             next ? &SkinSelectWindow::OnClickNextPageButton
                  : &SkinSelectWindow::OnClickPrevPageButton,
             next ? "OnClickNextPageButton" : "OnClickPrevPageButton");
        (next ? window->NextArrow : window->PrevArrow) = arrow.root->gameObject();
        Name(arrow.root->gameObject(), name + (next ? ".NextArrow" : ".PrevArrow"));
    }

    // the page dots
    RectTransform* dots = UiParts::Rect("PageDots", panel, kMid, {0, -122}, {200, 20});
    for (int i = 0; i < SkinShopTemplate::MaxPageDots; ++i) {
        // Spaced by 24 about the middle: six dots stand at -60, -36, -12, 12, 36 and 60.
        const float x = (i - (SkinShopTemplate::MaxPageDots - 1) * 0.5f) * 24;
        ui::Image* dot = UiParts::Shape("Dot" + std::to_string(i), dots, kMid, {x, 0}, {14, 14}, 7,
                                        HexColor(0x5b6478), HexColor(0x464d5e));
        ui::Image* on = UiParts::Shape("On", dot->rectTransform(), kMid, {0, 0}, {18, 18}, 9,
                                       HexColor(0xfff3a0), C::Gold);
        // The two lists run in step: entry i of each belongs to dot i. The bright disc is the
        // dot's child, so hiding a dot hides both, and at 18 against 14 it covers the plain one.
        window->PageDotList.push_back(dot->gameObject());
        window->PageDotOnList.push_back(on->gameObject());
    }
    // they lay out from the middle: re-centre on the first dots when a bank has fewer pages
    // (the page count is known only at refresh; six slots keep the spacing of the design)

    // the buy button: a random locked skin of the page for the page's price
    const Vector2 bs{206, 96};
    UiParts::ButtonParts buy =
        UiParts::GlossyButton("UnlockButton", panel, kMid, {-110, -176}, bs, C::Green);
    SetLocalization::Localize(UiParts::Text("Caption", buy.face, kMid, {0, 22}, {bs.x - 20, 30},
                                            kUnlock, 21, C::White, C::Green.lip),
                              "UnlockRandom");
    UiParts::Shape("PriceBar", buy.face, kMid, {0, -18}, {bs.x - 36, 38}, 19, C::PillTop,
                   C::PillBottom);
    UiParts::Picture("Coin", buy.face, kMid, {-58, -18}, {34, 34}, HudSprites::Coin);
    window->UnlockPriceText =
        UiParts::Text("Price", buy.face, kMid, {14, -18}, {110, 38}, "", 26, C::White);
    // Made after the caption, price and coin, so it lies over them all. Its radius is that of the
    // buttons, so the corners match.
    ui::Image* veil =
        UiParts::Shape("Disabled", buy.face, kMid, {0, 0}, bs, C::ButtonRadius, C::Veil, C::Veil);
    veil->SetRaycastTarget(false);
    // A child of the veil, so the lock comes and goes with it and needs no field of its own.
    UiParts::Picture("Lock", veil->rectTransform(), {1, 0}, {-24, 24}, {26, 26}, HudSprites::Lock)
        ->SetRaycastTarget(false);
    window->UnlockDisabled = veil->gameObject();
    window->UnlockButton = buy.button;
    Bind(buy.button, window, &SkinSelectWindow::OnClickUnlockButton, "OnClickUnlockButton");
    // This name picks the button of one window, while the handler's name given to Bind stands for
    // those of both.
    Name(buy.root->gameObject(), name + ".UnlockButton");
    UiTrace::Name(window->UnlockPriceText->gameObject(), name + ".UnlockPriceText");

    // the ad button: coins for a rewarded video
    UiParts::ButtonParts ad =
        UiParts::GlossyButton("AdCoinButton", panel, kMid, {110, -176}, bs, C::Orange);
    UiParts::Picture("Video", ad.face, kMid, {-66, -2}, {58, 46}, HudSprites::Video)
        ->SetRaycastTarget(false);
    SetLocalization::Localize(UiParts::Text("Caption", ad.face, kMid, {26, 22}, {140, 30},
                                            kFreeCoins, 21, C::White, C::Orange.lip),
                              "FreeCoins");
    UiParts::Picture("Coin", ad.face, kMid, {-6, -18}, {32, 32}, HudSprites::Coin)
        ->SetRaycastTarget(false);
    // Kept in a field like the price, as the amount is not a fixed caption: it has no localisation
    // key, unlike the text above it.
    window->AdCoinText = UiParts::Text("Amount", ad.face, kMid, {46, -18}, {90, 38}, "", 28,
                                       C::White, C::Orange.lip);
    window->AdCoinButton = ad.button;
    Bind(ad.button, window, &SkinSelectWindow::OnClickAdButton, "OnClickAdButton");
    Name(ad.root->gameObject(), name + ".AdCoinButton");
    UiTrace::Name(window->AdCoinText->gameObject(), name + ".AdCoinText");

    // a secret page's notice, where the buttons are on the other pages
    RectTransform* info = UiParts::Rect("PageInfo", panel, kMid, {0, -176}, {ps.x - 44, 96});
    UiParts::Shape("Back", info, kMid, {0, 0}, {ps.x - 44, 96}, 24, HexColor(0x5a2aa8, 0.9f),
                   HexColor(0x3b1c78, 0.9f));
    UiParts::Picture("Lock", info, kMid, {-168, 0}, {44, 44}, HudSprites::Lock);
    SetLocalization::Localize(UiParts::Text("Text", info, kMid, {28, 0}, {ps.x - 150, 84}, kSecret,
                                            22, C::White, C::Purple.lip),
                              "SecretPageInfo");
    window->PageInfo = info->gameObject();
    UiTrace::Name(info->gameObject(), name + ".PageInfo");

    UiTrace::Name(root->gameObject(), name);
    return window;
}

// The virtual camera that frames the player's fighter above the window while it is open.
GameObject* BuildSkinCamera(Player* player) {
    GameObject* go = GameObject::Create("SkinCamera");
    // Switched off before the lens is added, so that a camera with the shop's priority does not
    // take the view while the shop is closed.
    go->SetActive(false);
    go->transform()->SetLocalRotation(
        engine::Quaternion::Euler(SkinShopTemplate::SkinCameraPitch, 0, 0));
    auto* lens = go->AddComponent<VirtualCamera>();
    lens->FieldOfView = SkinShopTemplate::SkinCameraFieldOfView;
    lens->Priority = SkinShopTemplate::SkinCameraPriority;
    // Without a player the camera is still made, as the windows take it, but it keeps its first
    // position and follows nothing.
    if (player) {
        // Placed at once because the object is inactive and the follower has not run yet. The same
        // offset is used for both, so the view does not jump when following starts.
        go->transform()->SetPosition(player->transform()->Position() +
                                     SkinShopTemplate::SkinCameraOffset);
        auto* follow = go->AddComponent<GameLib::FollowTarget>();
        follow->Target = player->transform();
        follow->Offset = SkinShopTemplate::SkinCameraOffset;
    }
    return go;
}

}  // namespace

void SkinShopTemplate::Build(RectTransform* safe, HudManager* hud, Player* player) {
    Bound().clear();
    BuildSkinButton(safe, hud);
    // Comes before the windows, as each is handed the camera while it is built.
    GameObject* camera = BuildSkinCamera(player);
    // The hat window is built first, so its button comes first in the lists that both windows
    // share.
    hud->SkinPage = BuildWindow(safe, hud, SkinSelectWindow::SkinType::Hat, camera);
    hud->GoalPage = BuildWindow(safe, hud, SkinSelectWindow::SkinType::Material, camera);
    // Done only when both windows stand: a handler's name is registered with its whole list, which
    // is complete only now.
    for (const auto& [handler, targets] : Bound())
        ui::Buttons::RegisterAll(handler, targets);
    // The objects may be gone before the next build, and the map would be left with pointers to
    // nothing.
    Bound().clear();
}

}  // namespace TavrikBattle

/*
 * Builds the mystery bonus in two places that meet on the screen: flat panels and buttons in the
 * HUD's safe area, and turning 3D stands far from the arena with a camera of their own. Build runs
 * four builders in turn. They leave the objects the HUD needs later in the HudManager's fields,
 * and the empty window rectangle passes from the offer to the item camera. The finished pieces are
 * switched off last, through those same fields, so the fields must be set by then.
 */
#include "game/scenes/MysteriousTemplate.h"

#include <memory>
#include <string>

#include "game/data/Data.h"
#include "game/effects/RotateObject.h"
#include "game/shell/SetLocalization.h"
#include "game/tables/SkinSetting.h"
#include "game/ui/ClaimResultView.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudSprites.h"
#include "game/ui/MysteriousGauge.h"
#include "game/ui/MysteriousGaugeNum.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using engine::Color;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using ui::RectTransform;
using C = UiStyle;
using HyperCasualTemplate::SetLocalization;

namespace {

constexpr const char* kBody = "Body";

// The texts as designed (English); each is a caption of the localization.
constexpr const char* kGaugeTitle = "MYSTERY BONUS";
constexpr const char* kOfferTitle = "NEW SKIN!";
constexpr const char* kOfferText = "Watch a video to unlock<br>this secret skin!";
constexpr const char* kClaim = "CLAIM";
constexpr const char* kCancel = "LOSE IT";

constexpr Color kGaugeFillTop = C::Rgb(0xf08cff);
constexpr Color kGaugeFillBottom = C::Rgb(0x9b3df0);
constexpr Color kCardTop = C::Rgb(0x4a3a92);
constexpr Color kCardBottom = C::Rgb(0x2c2264);

// A digit starts with no text and takes its pictures from the HUD's sprite sheet. Outline and
// shadow are switched off so that only the sheet's own pictures show.
ui::Label* Digit(const std::string& name, RectTransform* parent, Vector2 position) {
    ui::Label* label = UiParts::Text(name, parent, kMid, position, {48, 76}, "", 60);
    label->SetSpriteSheet(HudSprites::HudSheet);
    label->SetOutline(Color::Clear(), 0);
    label->SetShadow(Color::Clear(), {});
    return label;
}

// --- the gauge -------------------------------------------------------------------------------

void BuildGauge(RectTransform* safe, HudManager* hud) {
    const HudTemplate::Place& p = MysteriousTemplate::GaugeAt;
    RectTransform* root = UiParts::Rect("MysteriousGauge", safe, p.anchor, p.position, p.size);
    UiParts::Shape("Panel", root, kMid, {0, 0}, p.size, 28, C::PanelTop, C::PanelBottom, true);
    SetLocalization::Localize(
        UiParts::Text("Title", root, kMid, {0, 84}, {420, 56}, kGaugeTitle, 40, C::Gold),
        "MysteriousBonus");

    // the bar, with the gift it fills towards at its end
    constexpr Vector2 bar{360, 50};
    // The bar sits 22 left of the centre to make room for the gift. It spans x -202 to 158, and
    // the gift, 76 wide around 190, starts at 152, so it covers the bar's last 6 units.
    RectTransform* track = UiParts::Rect("Bar", root, kMid, {-22, 8}, bar);
    UiParts::Shape("Track", track, kMid, {0, 0}, bar + Vector2{10, 10}, (bar.y + 10) * 0.5f,
                   C::Rgb(0x0f1526), C::Rgb(0x222b44));
    ui::Image* fill = UiParts::Shape("Fill", track, kMid, {0, 0}, bar, bar.y * 0.5f, kGaugeFillTop,
                                     kGaugeFillBottom);
    // Filled from the left: an amount of 0.5 shows the left 180 of the bar's 360 units. The gloss
    // added below is a separate shape and keeps its full width whatever the amount.
    fill->SetType(ui::Image::ImageType::Filled);
    fill->SetFillMethod(ui::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(ui::Image::kOriginLeft);
    fill->SetFillAmount(0);
    UiParts::Shape("Gloss", track, kMid, {0, 10}, {bar.x - 24, 12}, 6, C::Rgb(0xffffff, 0.25f),
                   C::Rgb(0xffffff, 0.05f));
    ui::Image* gift = UiParts::Shape("Gift", root, kMid, {190, 8}, {76, 76}, 38, C::Purple.top,
                                     C::Purple.bottom, true);
    UiParts::Text("Mark", gift->rectTransform(), kMid, {0, 0}, {76, 76}, "?", 52, C::Gold);

    // the percentage: hundreds, tens and units, then the sign
    RectTransform* number = UiParts::Rect("Percent", root, kMid, {0, -72}, {220, 80});
    auto* num = number->gameObject()->AddComponent<MysteriousGaugeNum>();
    // Digit1 is the units and Digit3 the hundreds, so the numbering runs from right to left. The
    // centres are 40 apart while the boxes are 48 wide, so neighbouring boxes overlap by 8.
    num->GaugeDigit3 = Digit("Digit3", number, {-62, 0});
    num->GaugeDigit2 = Digit("Digit2", number, {-22, 0});
    num->GaugeDigit1 = Digit("Digit1", number, {18, 0});
    UiParts::Text("Sign", number, kMid, {66, -2}, {60, 70}, "%", 50, C::White);

    auto* gauge = root->gameObject()->AddComponent<MysteriousGauge>();
    gauge->FillImage = fill;
    gauge->_mysteriousGaugeNum = num;
    // The first value is set only after the fill image and the digits are assigned, so the gauge
    // has its parts when it is told a percentage.
    gauge->SetPercentValue(0);
    hud->MysteriousGaugeRef = gauge;
}

// --- the offer -------------------------------------------------------------------------------

// The panel: a title band, the window the item camera draws into, a text band. The window is
// left open (the camera clears it in the card's colour), since the overlay is drawn over
// the 3D picture.
RectTransform* BuildOffer(RectTransform* safe, HudManager* hud) {
    const HudTemplate::Place& p = MysteriousTemplate::OfferAt;
    RectTransform* root = UiParts::Fill("ClaimBreadInfo", safe);
    RectTransform* body = UiParts::Rect(kBody, root, p.anchor, p.position, p.size);
    // The window gets the height the two bands leave: 480 - 96 - 104 = 280. Changing a band's
    // height therefore resizes the window, and the three still add up to the panel's height.
    const float title = MysteriousTemplate::OfferTitleHeight;
    const float text = MysteriousTemplate::OfferTextHeight;
    const float window = p.size.y - title - text;

    RectTransform* top =
        UiParts::Rect("Title", body, {0.5f, 1}, {0, -title * 0.5f}, {p.size.x, title});
    // rounded above, square where it meets the window
    UiParts::Shape("Cap", top, kMid, {0, 0}, {p.size.x, title}, 28, kCardTop, kCardTop);
    // The cap is rounded by 28 at its lower corners too. This square band, 48 high and centred 24
    // below the middle, covers the cap's lower half and fills those corners in.
    UiParts::Shape("Band", top, kMid, {0, -title * 0.25f}, {p.size.x, title * 0.5f}, 0, kCardTop,
                   kCardTop);
    SetLocalization::Localize(UiParts::Text("Text", top, kMid, {0, 0}, {p.size.x - 30, title},
                                            kOfferTitle, 54, C::Gold, C::Rgb(0x7a3b00)),
                              "NewSkin");

    // Placed from the panel's top edge: 96 of title plus half the window, 140, puts the centre at
    // -236. The rectangle carries no image; it only marks the place for the item camera.
    RectTransform* frame = UiParts::Rect("ItemWindow", body, {0.5f, 1}, {0, -title - window * 0.5f},
                                         {p.size.x, window});

    RectTransform* bottom =
        UiParts::Rect("Offer", body, {0.5f, 0}, {0, text * 0.5f}, {p.size.x, text});
    UiParts::Shape("Cap", bottom, kMid, {0, 0}, {p.size.x, text}, 28, kCardBottom, kCardBottom);
    // The title's band mirrored: 52 high and centred 26 above the middle, it squares the upper
    // corners. A text height under 56 would make it shorter than the radius of 28 and leave part
    // of the rounding showing.
    UiParts::Shape("Band", bottom, kMid, {0, text * 0.25f}, {p.size.x, text * 0.5f}, 0, kCardBottom,
                   kCardBottom);
    SetLocalization::Localize(
        UiParts::Text("Text", bottom, kMid, {0, 0}, {p.size.x - 30, text}, kOfferText, 28),
        "MysteriousOffer");

    // The HUD holds the root that fills the safe area, not the body inside it, so switching that
    // one object off hides the whole panel.
    hud->ClaimBreadInfo = root->gameObject();
    return frame;
}

void BuildOfferButtons(RectTransform* safe, HudManager* hud) {
    // The two buttons hang under a root of their own, apart from the panel, so the HUD can show or
    // hide them independently of it.
    RectTransform* root = UiParts::Fill("ClaimBreadButton", safe);

    const HudTemplate::Place& c = MysteriousTemplate::ClaimButtonAt;
    UiParts::ButtonParts claim =
        UiParts::GlossyButton("ClaimGetSkinButton", root, c.anchor, c.position, c.size, C::Orange);
    UiParts::Picture("Video", claim.face, kMid, {-100, 2}, {92, 72}, HudSprites::Video);
    SetLocalization::Localize(UiParts::Text("Caption", claim.face, kMid, {40, 0}, {200, 70}, kClaim,
                                            46, C::White, C::Orange.lip),
                              "ClaimSkin");
    // Handlers are bound by name, which the compiler does not check: a handler renamed in the HUD
    // must be renamed here as well.
    hud->Bind(claim.button, "OnClickClaimGetSkinButton");

    const HudTemplate::Place& n = MysteriousTemplate::CancelButtonAt;
    RectTransform* cancel =
        UiParts::Rect("CancelGetSkinButton", root, n.anchor, n.position, n.size);
    // The clear image gives the button a touch area of the full 280 by 64, although only the
    // caption is seen.
    cancel->gameObject()->AddComponent<ui::Image>()->SetColor(Color::Clear());
    auto* button = cancel->gameObject()->AddComponent<ui::Button>();
    RectTransform* face = UiParts::Fill("Face", cancel);
    ui::Label* label = SetLocalization::Localize(
        UiParts::Text("Label", face, kMid, {0, 0}, n.size, kCancel, 30), "LoseIt");
    button->SetTargetGraphic(label);
    // The press scales the face inside the button, not the button itself, so the touch area keeps
    // its size while it is held.
    button->SetPressedScale(C::PressedScale, face->transform());
    hud->Bind(button, "OnClickCancelGetSkinButton");

    hud->ClaimBreadButton = root->gameObject();
}

// --- the stands ------------------------------------------------------------------------------

std::shared_ptr<render::Material> BodyMaterial() {
    // The selected skin's material is looked up while the stands are being built. An empty name
    // skips the load, and a load that gives nothing ends the same way, with a plain near-white lit
    // material, so the caller gets a material in either case.
    const std::string name =
        SkinSetting::Instance()->GetSkinMaterial(HyperCasualTemplate::Data::SelectMat());
    if (auto m = name.empty() ? nullptr : render::Material::Load(name)) return m;
    return std::make_shared<render::Material>(render::ShaderKind::Lit, C::Rgb(0xf2f2f2));
}

// The mesh is taken by value and moved into shared ownership with the renderer, so the caller need
// not keep its own. The object is given no position here; callers place it afterwards.
GameObject* Model(const std::string& name, engine::Transform* parent, render::Mesh mesh,
                  std::shared_ptr<render::Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<render::MeshRenderer>(std::make_shared<render::Mesh>(std::move(mesh)),
                                           std::move(material));
    return go;
}

// A stand that turns: a head of the size the hats are made for (0.36 across, the crown at
// the stand's origin), in the player's own body colour.
engine::Transform* HeadStand(const std::string& name, engine::Transform* stage) {
    // The rotation targets the stand, so whatever hangs under the returned transform turns along
    // with the head. At 45 degrees a second a full turn takes 8 seconds.
    GameObject* stand = GameObject::Create(name, stage);
    auto* turn = stand->AddComponent<RotateObject>();
    turn->targetObj = stand;
    turn->rotateAngle = {0, MysteriousTemplate::TurnSpeed, 0};
    GameObject* head = Model("Head", stand->transform(), render::MeshBuilder::Sphere(0.18f, 24, 12),
                             BodyMaterial());
    // The sphere's radius is 0.18, so lowering its centre by as much brings the crown to the
    // stand's origin. The two numbers must change together.
    head->transform()->SetLocalPosition({0, -0.18f, 0});
    ClaimResultView::Spotlight(*head);
    return stand->transform();
}

// A small rubber fighter standing still: one renderer, so the offered material covers it all.
engine::Transform* BodyStand(engine::Transform* stage) {
    using render::MeshBuilder;
    GameObject* stand = GameObject::Create("ClaimResultRootBody", stage);
    auto* turn = stand->AddComponent<RotateObject>();
    turn->targetObj = stand;
    turn->rotateAngle = {0, MysteriousTemplate::TurnSpeed, 0};
    const render::Mesh head = MeshBuilder::Sphere(0.13f, 24, 12);
    const render::Mesh torso = MeshBuilder::Capsule(0.13f, 0.42f, 16, 5);
    const render::Mesh limb = MeshBuilder::Capsule(0.05f, 0.34f, 12, 4);
    auto at = [](Vector3 pos, float rollDeg = 0) {
        return Matrix4x4::TRS(pos, Quaternion::Euler(0, 0, rollDeg), {1, 1, 1});
    };
    // Merge takes the parts by pointer, so the meshes above must outlive the call. One limb mesh
    // serves both arms and both legs; left and right mirror each other by the sign of x and of the
    // roll, -28 against 28 for the arms and -6 against 6 for the legs.
    const render::Mesh body = MeshBuilder::Merge({
        {&head, at({0, 0.36f, 0}), std::nullopt},
        {&torso, at({0, 0.02f, 0}), std::nullopt},
        {&limb, at({-0.2f, 0.06f, 0}, -28), std::nullopt},
        {&limb, at({0.2f, 0.06f, 0}, 28), std::nullopt},
        {&limb, at({-0.08f, -0.32f, 0}, -6), std::nullopt},
        {&limb, at({0.08f, -0.32f, 0}, 6), std::nullopt},
    });
    // Lowers the figure within its stand: the head's centre goes from 0.36 to 0.26 above the
    // origin, the legs' centres from -0.32 to -0.42.
    Model("Body", stand->transform(), body, BodyMaterial())
        ->transform()
        ->SetLocalPosition({0, -0.1f, 0});
    return stand->transform();
}

void BuildStands(RectTransform* window, HudManager* hud) {
    // The stands get no position of their own, so all three share the stage's origin and would run
    // through each other if shown together. The stage itself stays active; its stands and camera
    // are switched one by one.
    GameObject* stage = GameObject::Create("ClaimResultStage");
    stage->transform()->SetPosition(MysteriousTemplate::StagePosition);
    hud->ClaimResultRootHat = HeadStand("ClaimResultRootHat", stage->transform());
    hud->ClaimResultRootEye = HeadStand("ClaimResultRootEye", stage->transform());
    hud->ClaimResultRootBody = BodyStand(stage->transform());

    GameObject* lens = GameObject::Create("ClaimResultCamera", stage->transform());
    // From 0.1 up and 1.55 in front, a downward pitch of 5 degrees drops the line of sight by
    // about 0.136 on the way, so it passes about 0.04 below the stands' origin.
    lens->transform()->SetLocalPosition(MysteriousTemplate::CameraPosition);
    lens->transform()->SetLocalRotation(Quaternion::Euler(MysteriousTemplate::CameraPitch, 0, 0));
    auto* camera = lens->AddComponent<render::Camera>();
    camera->SetFieldOfView(MysteriousTemplate::CameraFieldOfView);
    // The stands are about 1.55 away, well inside the range of 0.05 to 10, while the arena, some
    // 2000 units above, lies far beyond it and stays out of this picture.
    camera->SetNearClipPlane(0.05f);
    camera->SetFarClipPlane(10);
    camera->SetClearFlags(render::Camera::ClearFlags::SolidColor);
    camera->SetBackgroundColor(MysteriousTemplate::WindowColor);
    camera->SetDepth(10);  // over the arena's picture
    // Ties the camera in the world to the rectangle on the panel; the view needs both.
    auto* view = lens->AddComponent<ClaimResultView>();
    view->Camera = camera;
    view->Window = window;
    // The HUD keeps the camera's object rather than the component, so it can be switched on and
    // off as a whole.
    hud->ClaimResultCamera = lens;
}

}  // namespace

void MysteriousTemplate::Build(RectTransform* safe, HudManager* hud) {
    BuildGauge(safe, hud);
    RectTransform* window = BuildOffer(safe, hud);
    BuildOfferButtons(safe, hud);
    BuildStands(window, hud);
    // Hiding waits until the four builders are done, since this list is read from the fields they
    // fill. A new piece that should start hidden has to be added here too.
    for (GameObject* go :
         {hud->MysteriousGaugeRef->gameObject(), hud->ClaimBreadInfo, hud->ClaimBreadButton,
          hud->ClaimResultCamera, hud->ClaimResultRootHat->gameObject(),
          hud->ClaimResultRootEye->gameObject(), hud->ClaimResultRootBody->gameObject()})
        go->SetActive(false);
}

}  // namespace TavrikBattle

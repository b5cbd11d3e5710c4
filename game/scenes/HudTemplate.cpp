/*
 * Builds the fight's screen elements in code: one canvas for the stage limits and one for the
 * rest, with a HudManager whose fields point at the finished parts. The helpers create rectangles
 * under a given parent, add components to them, and pass the results on by return value or by
 * writing into the manager. Presses reach the manager through handlers bound by name. Later
 * siblings draw over earlier ones, so the order of calls in Build is also the layering.
 * RegisterTemplates has to run before Build, which loads the break count prefab by the name
 * registered there. Build ends by hiding what belongs to the fight and the result.
 */
#include "game/scenes/HudTemplate.h"

#include <string>

#include "game/effects/RotateObject.h"
#include "game/fighters/JointAnchor.h"
#include "game/fighters/Player.h"
#include "game/scenes/ContentIcon.h"
#include "game/scenes/FighterTemplate.h"
#include "game/scenes/MysteriousTemplate.h"
#include "game/scenes/SkinShopTemplate.h"
#include "game/shell/SetLocalization.h"
#include "game/ui/BonusComboUI.h"
#include "game/ui/BonusResultText.h"
#include "game/ui/HealthBar.h"
#include "game/ui/HudManager.h"
#include "game/ui/HudSprites.h"
#include "game/ui/LevelCounter.h"
#include "game/ui/NoThanksFrame.h"
#include "game/ui/PowerArrow.h"
#include "game/ui/PullMarker.h"
#include "game/ui/Pulse.h"
#include "game/ui/SafeAreaBound.h"
#include "game/ui/StageLimitMarker.h"
#include "game/ui/UITextElement.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "game/ui/UiTrace.h"
#include "game/ui/UpgradeButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Resources.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ui::RectTransform;
using C = UiStyle;
using HyperCasualTemplate::SetLocalization;

namespace {

// The texts of the screens as designed (English); each is a caption of the localization.
constexpr const char* kPromptText = "Pull a limb back<br>and let go!";
constexpr const char* kAttackCaption = "ATTACK";
constexpr const char* kDefenceCaption = "DEFENSE";
constexpr const char* kKnockOut = "K.O.!";
constexpr const char* kWin = "YOU WIN!";
constexpr const char* kLose = "YOU LOSE";
constexpr const char* kClaim = "CLAIM";
constexpr const char* kRetry = "RETRY";
constexpr const char* kPowerUp = "POWER UP!";
// Second line of the offer that starts with kPowerUp; each line is a label with a localization key
// of its own.
constexpr const char* kPowerUpRetry = "& RETRY";
constexpr const char* kNoThanksRetry = "No thanks, retry";

// Effects of a purchase: a burst at the button and a flare on the fighter.
constexpr const char* kUpgradeEffect = "FX_Upgrade";
// Hangs on the fighter's centre transform, while kUpgradeEffect hangs on the button's root.
constexpr const char* kUpgradeCharaEffect = "FX_UpgradeChara";

// Elements pop open as a whole; a full-screen element opens its body only.
constexpr const char* kBody = "Body";

// A fixed caption reads in the device language.
RectTransform* At(const std::string& name, RectTransform* parent, const HudTemplate::Place& p) {
    return UiParts::Rect(name, parent, p.anchor, p.position, p.size);
}

// Makes a label with empty text that draws from a sprite sheet; the component that receives the
// label, or the caller, supplies the text later. Such text can name sprites by index, as the icons
// in BuildLostOffers do.
ui::Label* RichLabel(const std::string& name, RectTransform* parent, Vector2 position, Vector2 size,
                     float fontSize, const char* sheet,
                     ui::Alignment align = ui::Alignment::MiddleCenter) {
    ui::Label* label = UiParts::Text(name, parent, kMid, position, size, "", fontSize);
    label->SetSpriteSheet(sheet);
    label->SetAlignment(align);
    // the digit sprites bring their own outline and shadow
    label->SetOutline(Color::Clear(), 0);
    label->SetShadow(Color::Clear(), {});
    return label;
}

void Pill(RectTransform* parent, Vector2 size) {
    // A corner radius of half the height turns both ends into half circles: a height of 60 gives a
    // radius of 30.
    UiParts::Shape("Pill", parent, kMid, {0, 0}, size, size.y * 0.5f, C::PillTop, C::PillBottom);
}

// A slow endless swell, so the eye finds what waits for a touch.
void Breathe(engine::Transform* t, float scale, float seconds) {
    auto* pulse = t->gameObject()->AddComponent<Pulse>();
    // Callers pass the full scale, Pulse takes only the part above the resting size: 1.18 becomes
    // 0.18.
    pulse->Amount = scale - 1;
    // Callers pass half a cycle, so 0.5 gives a period of 1 second.
    pulse->Period = seconds * 2;
}

// Gives null when the template is empty, when no instance comes back or when the instance has no
// particle system on its root. Callers store the result unchecked, so whoever plays the effect
// must expect null.
render::ParticleSystem* Effect(const char* name, engine::Transform* parent) {
    engine::Prefab prefab = FighterTemplate::EffectPrefab(name);
    if (!prefab) return nullptr;
    GameObject* fx = prefab.Instantiate(parent);
    return fx ? fx->GetComponent<render::ParticleSystem>() : nullptr;
}

// --- top bar ---------------------------------------------------------------------------------

LevelCounter* BuildLevelCounter(RectTransform* safe) {
    // Each slot of the dot row gets all five looks stacked on one another, and each look goes into
    // a list of its own, so that the counter can pick a look per slot by switching objects.
    RectTransform* root = At("LevelCounter", safe, HudTemplate::LevelCounterAt);
    Pill(root, HudTemplate::LevelCounterAt.size);
    auto* counter = root->gameObject()->AddComponent<LevelCounter>();
    counter->LabelRich = RichLabel("Label", root, {0, 0}, HudTemplate::LevelCounterAt.size, 36,
                                   HudSprites::LevelSheet);

    const HudTemplate::Place& d = HudTemplate::BossDotsAt;
    // The row is a child of the counter but its place is given in the counter's own frame, so the
    // counter's position is taken off: with the counter at y -40 and the dots at y -100, the row
    // sits at -60. This holds as long as both places use the same anchor.
    RectTransform* dots = UiParts::Rect("Dots", root, kMid,
                                        d.position - HudTemplate::LevelCounterAt.position, d.size);
    auto* row = dots->gameObject()->AddComponent<ui::LayoutGroup>();
    row->SetKind(ui::LayoutGroup::Kind::Horizontal);
    row->SetChildAlignment(ui::Alignment::MiddleCenter);
    row->SetSpacing({HudTemplate::BossDotSpacing, 0});
    // All slots are made up front, up to the maximum, so a level with fewer dots needs objects
    // hidden and not created.
    for (int i = 0; i < HudTemplate::MaxBossDots; ++i) {
        RectTransform* slot = ui::RectTransform::Create("Dot" + std::to_string(i), dots);
        // The layout group arranges the slots and not the dots. Every slot is as large as the
        // largest look, 30, so the spacing stays the same whichever look is shown.
        slot->SetSize({30, 30});
        // The radius is half the width, which makes a square shape a circle.
        auto dot = [&](const char* name, Vector2 size, Color top, Color bottom) {
            ui::Image* img =
                UiParts::Shape(name, slot, kMid, {0, 0}, size, size.x * 0.5f, top, bottom);
            return img->gameObject();
        };
        // Made first of the five, so it lies beneath the others wherever it shows together with
        // one of them.
        GameObject* reached =
            dot("Reached", {30, 30}, C::Rgb(0xffd23f, 0.35f), C::Rgb(0xffd23f, 0.35f));
        GameObject* notReached = dot("NotReached", {16, 16}, C::Rgb(0x5b6478), C::Rgb(0x464d5e));
        GameObject* already = dot("Already", {22, 22}, C::Green.top, C::Green.bottom);
        UiParts::Picture("Check", already->GetComponent<RectTransform>(), kMid, {0, 0}, {16, 16},
                         HudSprites::Check);
        GameObject* now = dot("Now", {26, 26}, C::Rgb(0xfff3a0), C::Gold);
        // The swell scales the dot and leaves the slot alone, so the row does not shift while 26
        // grows to about 30.7.
        Breathe(now->transform(), 1.18f, 0.5f);
        GameObject* boss = dot("Boss", {30, 30}, C::Red.top, C::Red.bottom);
        UiParts::Picture("Skull", boss->GetComponent<RectTransform>(), kMid, {0, 0}, {22, 22},
                         HudSprites::Skull);
        // One entry goes into each list per pass, so index i means the same slot in all five; a
        // look that is skipped for some slot would break that.
        counter->ReachedDotList.push_back(reached);
        counter->NotReachedDotList.push_back(notReached);
        counter->AlreadyDotList.push_back(already);
        counter->NowDotList.push_back(now);
        counter->BossDotList.push_back(boss);
    }
    return counter;
}

UITextElement* BuildCoinCounter(RectTransform* safe) {
    RectTransform* root = At("CoinCounter", safe, HudTemplate::CoinCounterAt);
    Pill(root, HudTemplate::CoinCounterAt.size);
    // Offsets count from the middle of the pill: the coin spans x from -84 to -32, and the label's
    // box runs from -36 to 80.
    UiParts::Picture("Coin", root, kMid, {-58, 0}, {52, 52}, HudSprites::Coin);
    auto* counter = root->gameObject()->AddComponent<UITextElement>();
    // room for five digits right of the coin
    counter->LabelRich = RichLabel("Label", root, {22, 0}, {116, 56}, 30, HudSprites::HudSheet);
    return counter;
}

// --- start screen ----------------------------------------------------------------------------

GameObject* BuildStartInfo(RectTransform* safe, HudManager* hud, Player* player) {
    // Holds both the lesson and the prompt under one root, so that the manager can show or hide
    // the start screen with a single object.
    RectTransform* root = UiParts::Fill("StartInfo", safe);

    // the lesson: a hand pulls the player's right hand back and lets go
    RectTransform* marker = UiParts::Rect("PullMarker", root, kMid, {0, 0}, {10, 10});
    hud->PointerCanvasGroup = marker->gameObject()->AddComponent<ui::CanvasGroup>();
    // The marker is drawn over the fighter, and a drag that begins on it must reach what lies
    // beneath.
    hud->PointerCanvasGroup->SetBlocksRaycasts(false);
    auto* pull = marker->gameObject()->AddComponent<PullMarker>();
    // Without a player, or without an anchor for that hand, the marker is still built and Target
    // keeps its default.
    if (JointAnchor* hand = player ? player->GetJointPoint(JointAnchor::JointId::HandR) : nullptr)
        pull->Target = hand->transform();
    pull->PullOffset = HudTemplate::PullOffset;
    RectTransform* flash = UiParts::Rect("Flash", marker, kMid, {0, 0}, {170, 56});
    // With the pivot at the middle of the left edge, turning or scaling the arrow leaves that end
    // where it is.
    flash->SetPivot({0, 0.5f});
    pull->Flash = flash->gameObject()->AddComponent<ui::Image>();
    pull->Flash->SetSprite(HudSprites::Arrow);
    pull->Flash->SetColor(C::Gold);
    pull->Flash->SetRaycastTarget(false);
    // The band starts with no length, only its thickness. Its pivot is the left end too, so a
    // width set later extends it in one direction from the starting point.
    pull->Band = UiParts::Rect("Band", marker, kMid, {0, 0}, {0, pull->BandWidth});
    pull->Band->SetPivot({0, 0.5f});
    pull->BandImage = pull->Band->gameObject()->AddComponent<ui::Image>();
    pull->BandImage->SetColor(C::Rgb(0xfff6d6, 0.85f));
    pull->BandImage->SetCornerRadius(pull->BandWidth * 0.5f);
    pull->BandImage->SetRaycastTarget(false);
    pull->Hand = UiParts::Rect("Hand", marker, kMid, {0, 0}, {78, 98});
    // The hand's position refers to a point inside the picture, about 32 units from the left edge
    // (78 x 0.41) and 91 from the lower one (98 x 0.93), not to its centre.
    pull->Hand->SetPivot({0.41f, 0.93f});
    pull->HandImage = pull->Hand->gameObject()->AddComponent<ui::Image>();
    pull->HandImage->SetSprite(HudSprites::Hand);
    pull->HandImage->SetRaycastTarget(false);

    // the prompt: a tap on it starts the bout too
    RectTransform* prompt = At("Prompt", root, HudTemplate::StartPromptAt);
    // The clear image shows nothing but gives the button a surface that can be touched over the
    // whole prompt.
    prompt->gameObject()->AddComponent<ui::Image>()->SetColor(Color::Clear());
    auto* button = prompt->gameObject()->AddComponent<ui::Button>();
    // The button's own image is clear, so a press has no look of its own here; the breathing text
    // is what draws the eye.
    button->SetTransition(ui::Selectable::Transition::None);
    Pill(prompt, HudTemplate::StartPromptAt.size);
    ui::Label* text =
        SetLocalization::Localize(UiParts::Text("Text", prompt, kMid, {0, 0},
                                                HudTemplate::StartPromptAt.size, kPromptText, 34),
                                  "StartInfo");
    Breathe(text->transform(), 1.05f, 0.7f);
    // Handlers are given as strings, so the compiler does not notice when a name here and the one
    // the manager expects drift apart.
    hud->Bind(button, "OnPressStartInfo");
    return root->gameObject();
}

// Builds either upgrade button. The flag picks place, object name, colours, caption, localization
// key and handler, while the inner layout is shared, so a changed offset moves in both buttons.
UpgradeButton* BuildUpgradeButton(RectTransform* safe, HudManager* hud, Player* player,
                                  bool attack) {
    const HudTemplate::Place& p = attack ? HudTemplate::UpButtonAtkAt : HudTemplate::UpButtonDefAt;
    UiParts::ButtonParts b =
        UiParts::GlossyButton(attack ? "UpButtonAtk" : "UpButtonDef", safe, p.anchor, p.position,
                              p.size, attack ? C::Red : C::Blue);
    auto* up = b.root->gameObject()->AddComponent<UpgradeButton>();
    SetLocalization::Localize(UiParts::Text("Caption", b.face, kMid, {0, 56}, {200, 32},
                                            attack ? kAttackCaption : kDefenceCaption, 25),
                              attack ? "UpgradeAttack" : "UpgradeDefense");
    up->LabelRich = RichLabel("Level", b.face, {0, 12}, {200, 60}, 42, HudSprites::HudSheet);
    // The lower row is centred at y -48: the bar first, then the coin and the price on top of it.
    // The radius of 23 is half the bar's height of 46.
    UiParts::Shape("PriceBar", b.face, kMid, {0, -48}, {176, 46}, 23, C::PillTop, C::PillBottom);
    UiParts::Picture("Coin", b.face, kMid, {-60, -48}, {40, 40}, HudSprites::Coin);
    up->CoinLabelRich = RichLabel("Price", b.face, {12, -48}, {120, 46}, 30, HudSprites::HudSheet);
    // the veil of a button that cannot be pressed
    ui::Image* veil =
        UiParts::Shape("Disabled", b.face, kMid, {0, 0}, p.size, C::ButtonRadius, C::Veil, C::Veil);
    // The lock is a child of the veil, so switching DisableObject shows or hides the two together.
    UiParts::Picture("Lock", veil->rectTransform(), {1, 0}, {-34, 34}, {30, 30}, HudSprites::Lock);
    up->DisableObject = veil->gameObject();
    ui::Image* flash =
        UiParts::Shape("Flash", b.face, kMid, {0, 0}, p.size, C::ButtonRadius, C::White, C::White);
    // The shape carries a top and a bottom colour, and both need zero alpha for the flash to start
    // unseen; with only the first one cleared, the lower part would still show white.
    flash->SetColor(Color{1, 1, 1, 0});
    flash->SetBottomColor(Color{1, 1, 1, 0});
    up->FlashImage = flash;
    up->UpgradeEF = Effect(kUpgradeEffect, b.root->transform());
    // Without a player the field keeps its default, since there is no fighter to carry the effect.
    if (player) up->UpgradeCharaEF = Effect(kUpgradeCharaEffect, player->GetCenterTransform());
    hud->Bind(b.button, attack ? "OnClickUpButtonAtk" : "OnClickUpButtonDef");
    return up;
}

// --- fight overlay ---------------------------------------------------------------------------

PowerArrow* BuildPowerArrow(RectTransform* canvas) {
    // The root stands for the arrow's place and direction; a turned pivot below it carries the
    // flat picture, so the arrow can be aimed and stretched without touching the image.
    RectTransform* root = UiParts::Rect("PowerArrow", canvas, kMid, {0, 0}, {10, 10});
    auto* arrow = root->gameObject()->AddComponent<PowerArrow>();
    // the picture lies along the arrow's forward axis, which its depth scale stretches
    RectTransform* pivot = UiParts::Rect("Pivot", root, kMid, {0, 0}, {0, 0});
    // Turning by -90 degrees about y lays the picture's x axis along the root's z axis. A depth
    // scale on the root therefore changes the arrow's length and not its width.
    pivot->transform()->SetLocalRotation(engine::Quaternion::Euler(0, -90, 0));
    RectTransform* picture =
        UiParts::Rect("Arrow", pivot, kMid, {0, 0}, HudTemplate::PowerArrowSize);
    // The tail is the fixed point, so a stronger pull lengthens the arrow away from the limb and
    // not to both sides.
    picture->SetPivot({0, 0.5f});
    arrow->ArrowImage = picture->gameObject()->AddComponent<ui::Image>();
    arrow->ArrowImage->SetSprite(HudSprites::Arrow);
    arrow->ArrowImage->SetRaycastTarget(false);
    // Comes after ArrowImage is assigned, so the call that brings the arrow to zero power can
    // reach the picture.
    arrow->SetPower(0);
    return arrow;
}

// Stacks three shapes of one centre: the back, the trail and the life on top. HealthBar gets only
// the two that are filled.
HealthBar* BuildHealthBar(RectTransform* safe, const HudTemplate::Place& p, Color fill) {
    RectTransform* root = At("HealthBar", safe, p);
    // Being 6 larger in both directions leaves a rim of 3 on each side. The radius follows the
    // larger height: a bar 24 high has a back 30 high with a radius of 15.
    UiParts::Shape("Back", root, kMid, {0, 0}, p.size + Vector2{6, 6}, (p.size.y + 6) * 0.5f,
                   C::PillTop, C::PillBottom);
    auto filled = [&](const char* name, Color c) {
        ui::Image* img = UiParts::Shape(name, root, kMid, {0, 0}, p.size, p.size.y * 0.5f, c, c);
        // A filled image is cut off at its fill amount and not squeezed, so the rounded left end
        // keeps its shape at low values.
        img->SetType(ui::Image::ImageType::Filled);
        img->SetFillMethod(ui::Image::FillMethod::Horizontal);
        return img;
    };
    auto* bar = root->gameObject()->AddComponent<HealthBar>();
    // Created before the life and so beneath it: the trail is seen only where it reaches further.
    // With the trail at 0.8 and the life at 0.6, the stretch between them shows white.
    bar->SecondImage = filled("Trail", C::Rgb(0xffffff, 0.85f));
    bar->FirstImage = filled("Life", fill);
    return bar;
}

// Uses a canvas and a sort order of its own and returns nothing. The manager gets no reference to
// it, and its canvas group list, as Build sets it, does not cover these bands.
void BuildStageLimits() {
    RectTransform* canvas = UiParts::Canvas("StageLimits", HudTemplate::StageLimitSortOrder);
    auto* marker = canvas->gameObject()->AddComponent<StageLimitMarker>();
    for (int side = 0; side < 2; ++side) {
        RectTransform* band =
            UiParts::Rect(side == 0 ? "LimitLeft" : "LimitRight", canvas, kMid, {0, 0}, {26, 0});
        // The band has no height yet and its pivot is at the bottom, so a height given later rises
        // from the band's position.
        band->SetPivot({0.5f, 0});
        RectTransform* glowRect = UiParts::Fill("Glow", band);
        (side == 0 ? marker->LeftGlow : marker->RightGlow) = glowRect;
        ui::Image* glow = glowRect->gameObject()->AddComponent<ui::Image>();
        // The upper colour has zero alpha and the lower one 0.55, which lets the glow fade out
        // towards the top.
        glow->SetColor(C::Rgb(0xff3b30, 0));
        glow->SetBottomColor(C::Rgb(0xff3b30, 0.55f));
        glow->SetEdgeSoftness(10);
        glow->SetRaycastTarget(false);
        // The line is a child of the glow and shares whatever the marker does to that transform,
        // while the sign below hangs on the band itself and does not.
        RectTransform* lineRect = UiParts::Fill("Line", glowRect);
        lineRect->Stretch(10, 0, 10, 0);
        ui::Image* line = lineRect->gameObject()->AddComponent<ui::Image>();
        line->SetColor(C::Rgb(0xffffff, 0.1f));
        line->SetBottomColor(C::Rgb(0xff6b5b, 0.95f));
        line->SetRaycastTarget(false);
        UiParts::Picture("Sign", band, {0.5f, 0}, {0, 28}, {42, 42}, HudSprites::Warning);
        (side == 0 ? marker->Left : marker->Right) = band;
    }
}

// --- result screen ---------------------------------------------------------------------------

// A full-screen element (the screen dims under it) whose body opens with a bounce.
RectTransform* Screen(const std::string& name, RectTransform* safe, const HudTemplate::Place& p,
                      Color veil) {
    // The result is the body and not this root, so callers place their content in what they get
    // and step up to the parent for the object that is switched on and off.
    RectTransform* root = UiParts::Fill(name, safe);
    // A clear colour means no veil object at all, as for the win and lose logos.
    if (veil.a > 0) {
        // the dim reaches past the safe area, over the whole screen
        RectTransform* v = UiParts::Fill("Veil", root);
        // Negative insets push each edge 400 units outwards. The veil is made before the body and
        // so stays behind it.
        v->Stretch(-400, -400, -400, -400);
        ui::Image* img = v->gameObject()->AddComponent<ui::Image>();
        img->SetColor(veil);
        // The veil only dims; touches pass through it to the buttons.
        img->SetRaycastTarget(false);
    }
    return At(kBody, root, p);
}

void BuildLogos(RectTransform* safe, HudManager* hud) {
    RectTransform* ko =
        Screen("GameSetLogo", safe, HudTemplate::GameSetLogoAt, C::Rgb(0x0b1020, 0.42f));
    // Created ahead of the title so that it turns behind the text.
    ui::Image* burst = UiParts::Picture("Burst", ko, kMid, {0, 0}, {400, 400}, HudSprites::Burst,
                                        C::Rgb(0xffe27a, 0.1f));
    auto* spin = burst->gameObject()->AddComponent<RotateObject>();
    spin->targetObj = burst->gameObject();
    // Only z is set, so the burst turns within the plane of the screen and does not tilt.
    spin->rotateAngle = {0, 0, 24};
    SetLocalization::Localize(
        UiParts::Text("Title", ko, kMid, {0, 0}, HudTemplate::GameSetLogoAt.size, kKnockOut, 120,
                      C::Gold),
        "GameSet");
    // The parent of the body is the full-screen root. Keeping that one means that hiding the logo
    // takes the veil away as well.
    hud->GameSetLogo = ko->transform()->Parent()->gameObject();

    RectTransform* win = Screen("WinLogo", safe, HudTemplate::ResultLogoAt, Color::Clear());
    SetLocalization::Localize(
        UiParts::Text("Title", win, kMid, {0, 0}, HudTemplate::ResultLogoAt.size, kWin, 66,
                      C::White, C::Green.lip),
        "Win");
    hud->WinLogo = win->transform()->Parent()->gameObject();
    // Has the same place and size as the win logo, so the two would cover each other if both were
    // active.
    RectTransform* lose = Screen("LoseLogo", safe, HudTemplate::ResultLogoAt, Color::Clear());
    SetLocalization::Localize(
        UiParts::Text("Title", lose, kMid, {0, 0}, HudTemplate::ResultLogoAt.size, kLose, 66,
                      C::Rgb(0xdfe7f5), C::Rgb(0x2a3550)),
        "Lose");
    hud->LoseLogo = lose->transform()->Parent()->gameObject();
}

void BuildBonusResult(RectTransform* safe, HudManager* hud) {
    // The row reads from left to right as icon, times sign, count of broken objects, coin and
    // coins. The two labels start empty, and the manager reaches them through the BonusResultText
    // component.
    RectTransform* root = At("BonusResultText", safe, HudTemplate::BonusResultAt);
    Pill(root, HudTemplate::BonusResultAt.size);
    auto* tally = root->gameObject()->AddComponent<BonusResultText>();
    tally->_brokeObjIcon =
        UiParts::Picture("Icon", root, kMid, {-160, 0}, {62, 62}, HudSprites::BonusBox);
    // The level's object icons can take the place of this picture; keeping the aspect fits one
    // that is not square into the 62 by 62 box undistorted.
    tally->_brokeObjIcon->SetPreserveAspect(true);
    UiParts::Text("Times", root, kMid, {-112, 0}, {30, 60}, "x", 34);
    tally->_brokeObjLabel = RichLabel("Count", root, {-54, 0}, {90, 70}, 40, HudSprites::HudSheet);
    UiTrace::Name(tally->_brokeObjLabel->gameObject(), HudTemplate::BonusTallyCountField);
    UiParts::Picture("Coin", root, kMid, {36, 0}, {50, 50}, HudSprites::Coin);
    tally->LabelRich = RichLabel("Coins", root, {120, 0}, {120, 70}, 40, HudSprites::HudSheet);
    hud->BonusResultTextRef = tally;
}

void BuildWonOffers(RectTransform* safe, HudManager* hud) {
    RectTransform* coin = At("RewardCoin", safe, HudTemplate::RewardCoinAt);
    Pill(coin, HudTemplate::RewardCoinAt.size);
    UiParts::Picture("Coin", coin, kMid, {-76, 0}, {72, 72}, HudSprites::Coin);
    // The component sits on the root, so one reference gives the manager the label to write to
    // and, through its game object, the whole element to show or hide.
    hud->RewardCoin = coin->gameObject()->AddComponent<UITextElement>();
    hud->RewardCoin->LabelRich =
        RichLabel("Label", coin, {28, 0}, {170, 84}, 54, HudSprites::HudSheet);

    const HudTemplate::Place& a = HudTemplate::RewardCoinAdButtonAt;
    UiParts::ButtonParts ad =
        UiParts::GlossyButton("RewardCoinAdButton", safe, a.anchor, a.position, a.size, C::Orange);
    UiParts::Picture("Video", ad.face, kMid, {-112, 2}, {92, 72}, HudSprites::Video);
    SetLocalization::Localize(UiParts::Text("Caption", ad.face, kMid, {34, 28}, {200, 36}, kClaim,
                                            30, C::White, C::Orange.lip),
                              "RewardCoinAd");
    UiParts::Picture("Coin", ad.face, kMid, {-24, -20}, {46, 46}, HudSprites::Coin);
    hud->RewardCoinAdButton = ad.root->gameObject()->AddComponent<UITextElement>();
    hud->RewardCoinAdButton->LabelRich =
        RichLabel("Label", ad.face, {62, -20}, {150, 56}, 42, HudSprites::HudSheet);
    // Only the face swells; the root keeps its size and place.
    Breathe(ad.face->transform(), 1.04f, 0.6f);
    hud->Bind(ad.button, "OnClickRewardCoinAdButton");

    // the decline: "No thanks", which turns into the way on once the reward was taken
    const HudTemplate::Place& n = HudTemplate::RewardNoThanksAt;
    RectTransform* decline = At("RewardNoThanks", safe, n);
    // The clear image takes the touches for the whole place, so the target stays the same whatever
    // picture the frame shows and however much of the area that picture fills.
    decline->gameObject()->AddComponent<ui::Image>()->SetColor(Color::Clear());
    auto* button = decline->gameObject()->AddComponent<ui::Button>();
    RectTransform* frameRect = UiParts::Fill("Frame", decline);
    auto* frameImage = frameRect->gameObject()->AddComponent<ui::Image>();
    frameImage->SetSprite(HudSprites::NoThanks, {512, 112});
    frameImage->SetPreserveAspect(true);
    frameImage->SetRaycastTarget(false);
    // The press has to be seen on the visible frame; on the clear image of the button itself a
    // change of colour would be lost.
    button->SetTargetGraphic(frameImage);
    // Scaling the frame's transform and not the button's keeps the touch area at full size during
    // a press.
    button->SetPressedScale(C::PressedScale, frameRect->transform());
    auto* frame = frameRect->gameObject()->AddComponent<NoThanksFrame>();
    frame->TargetImage = frameImage;
    // The frame gets both pictures at build time: the decline it starts with and the one for
    // moving on.
    frame->BaseImage = HudSprites::NoThanks;
    frame->AfterImage = HudSprites::Next;
    hud->NoThanksFrameRef = frame;
    hud->RewardNoThanks = decline->gameObject();
    hud->Bind(button, "OnClickNoThanksButton");
    // Both handlers are bound to this one button for good, so nothing has to be bound anew when
    // the picture changes from declining to moving on.
    hud->Bind(button, "OnClickNextButton");
}

void BuildLostOffers(RectTransform* safe, HudManager* hud) {
    // Builds the three ways on after a defeat: the plain retry, the retry with a power-up, and the
    // small text button that declines the power-up.
    const HudTemplate::Place& c = HudTemplate::ContinueButtonAt;
    UiParts::ButtonParts retry =
        UiParts::GlossyButton("ContinueButton", safe, c.anchor, c.position, c.size, C::Green);
    UiParts::Picture("Icon", retry.face, kMid, {-96, 0}, {66, 66}, HudSprites::Retry);
    SetLocalization::Localize(UiParts::Text("Label", retry.face, kMid, {28, 0}, {200, 70}, kRetry,
                                            46, C::White, C::Green.lip),
                              "Continue");
    hud->ContinueButton = retry.root->gameObject();
    hud->Bind(retry.button, "OnClickContinueButton");

    const HudTemplate::Place& p = HudTemplate::RewardPowupRetryAt;
    UiParts::ButtonParts powup =
        UiParts::GlossyButton("RewardPowupRetry", safe, p.anchor, p.position, p.size, C::Purple);
    UiParts::Picture("Video", powup.face, kMid, {-132, 0}, {80, 64}, HudSprites::Video);
    SetLocalization::Localize(UiParts::Text("Caption", powup.face, kMid, {40, 16}, {240, 50},
                                            kPowerUp, 32, C::White, C::Purple.lip),
                              "PowerUpRetry");
    SetLocalization::Localize(UiParts::Text("Sub", powup.face, kMid, {40, -26}, {240, 36},
                                            kPowerUpRetry, 26, C::White, C::Purple.lip),
                              "PowerUpRetrySub");
    ui::Label* icons =
        RichLabel("Icons", powup.face, {150, 56}, {100, 56}, 30, HudSprites::HudSheet);
    // Fixed text of two sprites, picked by index from the HUD sheet; a sheet with another order of
    // sprites needs other numbers here.
    icons->SetText("<sprite=40><sprite=41>");
    Breathe(powup.face->transform(), 1.04f, 0.6f);
    hud->RewardPowupRetry = powup.root->gameObject();
    hud->Bind(powup.button, "OnClickRewardPowupRetry");

    const HudTemplate::Place& s = HudTemplate::SmallContinueButtonAt;
    RectTransform* small = At("SmallContinueButton", safe, s);
    // As with the other decline button, a clear image catches the touches while the visible face
    // inside shows the press.
    small->gameObject()->AddComponent<ui::Image>()->SetColor(Color::Clear());
    auto* button = small->gameObject()->AddComponent<ui::Button>();
    RectTransform* face = UiParts::Fill("Face", small);
    ui::Label* label = SetLocalization::Localize(
        UiParts::Text("Label", face, kMid, {0, 0}, s.size, kNoThanksRetry, 30), "NoThanksRetry");
    // The label itself is the target graphic, as this button has no frame or background that could
    // react.
    button->SetTargetGraphic(label);
    button->SetPressedScale(C::PressedScale, face->transform());
    hud->SmallContinueButton = small->gameObject();
    // The same handler as the large retry button, so both lead to the same continuation.
    hud->Bind(button, "OnClickContinueButton");
}

}  // namespace

// Has to run before Build, which asks the resources for the prefab that is registered below.
void HudTemplate::RegisterTemplates() {
    HudSprites::Register();
    // the bonus tally shows the icon of the level's objects
    ContentIcon::RegisterAll();
    // The callback fills a root object that it is handed; sizes, names and the number of steps
    // come from constants, so it captures nothing.
    engine::Resources::RegisterPrefab(BreakCountPrefabName, [](GameObject& root) {
        RectTransform* rt = RectTransform::Of(&root);
        rt->SetSize(BreakCountRootAt.size);
        auto* combo = root.AddComponent<BonusComboUI>();
        UiTrace::Name(&root, BreakCountPrefabField);
        // Steps count from 1, as in the sprite names, while the list counts from 0: step 1 is
        // _stepNums[0].
        for (int i = 1; i <= HudSprites::ComboSteps; ++i) {
            ui::Image* step =
                UiParts::Picture("Step" + std::to_string(i), rt, kMid, {0, 0}, BreakCountStepSize,
                                 HudSprites::ComboPrefix + std::to_string(i));
            // The steps lie on one another in the same place and start hidden, as does the label
            // after them, so a new instance shows nothing until the combo component turns
            // something on.
            step->gameObject()->SetActive(false);
            combo->_stepNums.push_back(step);
        }
        combo->_richLabel = RichLabel("Count", rt, {0, 0}, BreakCountRootAt.size,
                                      BreakCountFontSize, HudSprites::ComboSheet);
        combo->_richLabel->gameObject()->SetActive(false);
        combo->_richLabelScale = combo->_richLabel->transform();
    });
}

// Either fighter may be null in the code here: the lesson's target, the effect on the fighter and
// the weak-point markers are then left out.
HudManager* HudTemplate::Build(Player* player, Player* enemy) {
    BuildStageLimits();

    RectTransform* canvas = UiParts::Canvas("Hud", SortOrder);
    auto* group = canvas->gameObject()->AddComponent<ui::CanvasGroup>();
    // The manager stands on an object of its own outside the canvas, so hiding or fading the
    // canvas leaves it running. It must exist before the helpers are called, as they write into
    // its fields.
    GameObject* hudObject = GameObject::Create("HudManager");
    auto* hud = hudObject->AddComponent<HudManager>();
    hud->CanvasGroupList = {group};

    // the arrow stands at the dragged limb, wherever that is on the screen
    hud->PowerArrowRef = BuildPowerArrow(canvas);

    // What is parented here moves with the safe area as one; the component adjusts this rectangle
    // only.
    RectTransform* safe = UiParts::Fill("SafeArea", canvas);
    safe->gameObject()->AddComponent<SafeAreaBound>()->Target = safe;

    // Index 0 is the player and index 1 the enemy. Entries of a braced list are evaluated from
    // left to right, so the bars are also created in that order.
    hud->HealthBarList = {BuildHealthBar(safe, HealthBarPlayerAt, C::Green.bottom),
                          BuildHealthBar(safe, HealthBarEnemyAt, C::Red.bottom)};
    hud->StartInfo = BuildStartInfo(safe, hud, player);
    hud->UpButtonAtk = BuildUpgradeButton(safe, hud, player, true);
    hud->UpButtonDef = BuildUpgradeButton(safe, hud, player, false);

    BuildLogos(safe, hud);
    BuildBonusResult(safe, hud);
    BuildWonOffers(safe, hud);
    BuildLostOffers(safe, hud);
    MysteriousTemplate::Build(safe, hud);
    // An empty holder of the same size as the prefab's root; the count itself comes from
    // BreakCountPrefab.
    hud->BreakCountRoot = At("BreakCountRoot", safe, BreakCountRootAt)->transform();
    // the skin shop: its button on the start screen, its windows over everything but the
    // counters
    SkinShopTemplate::Build(safe, hud, player);
    // the counters last: over the dimmed screen of the result, the coins stay bright
    hud->LevelCounterRef = BuildLevelCounter(safe);
    hud->CoinCounter = BuildCoinCounter(safe);
    hud->BreakCountPrefab = engine::Resources::LoadPrefab(BreakCountPrefabName);

    // the weak-point markers: the player's first, which shows only when the settings say so
    for (Player* p : {player, enemy})
        if (p)
            for (GameObject* marker : {p->WeekLockObject, p->WeekLockBonusObject})
                if (marker) hud->WeekPointList.push_back(marker);

    // what the result screen and the fight show starts hidden; the reset shows the start
    // screen
    for (GameObject* go :
         {hud->PowerArrowRef->gameObject(), hud->GameSetLogo, hud->WinLogo, hud->LoseLogo,
          hud->BonusResultTextRef->gameObject(), hud->RewardCoin->gameObject(),
          hud->RewardCoinAdButton->gameObject(), hud->RewardNoThanks, hud->ContinueButton,
          hud->RewardPowupRetry, hud->SmallContinueButton})
        go->SetActive(false);

    // Stays at the end, when the fields filled above all hold their elements.
    hud->NameElements();
    return hud;
}

}  // namespace TavrikBattle

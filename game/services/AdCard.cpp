/*
 * Builds the ad card, counts it down in real time and reports one answer to its owner. Build makes
 * the parts; the owner then starts the card with either AskThePlayer or AnswerAfter, which set the
 * time left. From there Update runs the clock, and the answer comes from the Close button on an
 * interactive card or from the clock on a scripted one. m_Finished closes both ways once an answer
 * is given.
 */
#include "game/services/AdCard.h"

#include <cmath>
#include <string>

#include "game/shell/Localization.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace ThirdParty {

using engine::Vector2;
using TavrikBattle::kMid;
using TavrikBattle::UiParts;
using TavrikBattle::UiStyle;

namespace {
constexpr Vector2 kPanelSize{460, 700};
constexpr float kOpenSeconds = 0.25f;
constexpr float kOpenScale = 0.85f;
// the card's words are captions: they read in the device language
std::string Caption(const char* key) {
    return HyperCasualTemplate::Localization::Text(key);
}
}  // namespace

engine::GameObject* AdCard::Build(bool rewarded) {
    ui::RectTransform* canvas = UiParts::Canvas("AdCard", kSortOrder);
    auto* card = canvas->gameObject()->AddComponent<AdCard>();
    // Set before the card is started, since the countdown length, the hint and the closing rule
    // all depend on it.
    card->m_Rewarded = rewarded;

    // the backdrop takes every touch, so nothing of the game under it can be pressed
    auto* backdrop = UiParts::Fill("Backdrop", canvas)->gameObject()->AddComponent<ui::Image>();
    backdrop->SetColor(UiStyle::Rgb(0x0b1020, 0.94f));

    card->Panel = UiParts::Rect("Panel", canvas, kMid, {0, 0}, kPanelSize);
    UiParts::Shape("Card", card->Panel, kMid, {0, 0}, kPanelSize, 30, UiStyle::Rgb(0xffffff),
                   UiStyle::Rgb(0xe4e9f2), true);
    UiParts::Text("Title", card->Panel, {0.5f, 1}, {0, -48}, {400, 50}, Caption("Advertisement"),
                  30, UiStyle::Rgb(0x6b7588), UiStyle::Rgb(0xffffff, 0));
    // the "ad" itself
    UiParts::Shape("Art", card->Panel, kMid, {0, 40}, {400, 400}, 22, UiStyle::Rgb(0x8b4ff0),
                   UiStyle::Rgb(0x2f8ff0));
    UiParts::Picture("Play", card->Panel, kMid, {0, 60}, {150, 150}, "ui/play");
    UiParts::Text("Brand", card->Panel, kMid, {0, -90}, {380, 60}, "TAVRIK", 46);
    card->Dial = UiParts::Shape("Dial", card->Panel, kMid, {160, 200}, {70, 70}, 35,
                                UiStyle::Rgb(0x1d2433, 0.85f), UiStyle::Rgb(0x1d2433, 0.85f))
                     ->gameObject();
    // Left empty here; the first ShowTime writes the number.
    card->Countdown = UiParts::Text("Countdown", card->Panel, kMid, {160, 200}, {70, 70}, "", 34);
    card->Hint = UiParts::Text("Hint", card->Panel, kMid, {0, -200}, {420, 50},
                               rewarded ? Caption("WatchToTheEnd") : "", 28, UiStyle::Rgb(0x2b3550),
                               UiStyle::Rgb(0xffffff, 0));
    UiParts::ButtonParts close =
        UiParts::GlossyButton("Close", card->Panel, kMid, {0, -282}, {260, 84}, UiStyle::Grey);
    UiParts::Text("Label", close.face, kMid, {0, 0}, {240, 70}, Caption("Close"), 34,
                  UiStyle::Rgb(0x2b3550), UiStyle::Rgb(0xffffff, 0));
    card->Close = close.button;
    // The listener holds a Ref and tests it, so a press that arrives after the card is gone does
    // nothing.
    close.button->OnClick().AddListener([ref = engine::Ref<AdCard>(card)] {
        if (ref) ref->OnClickClose();
    });

    card->Panel->transform()->SetLocalScale({kOpenScale, kOpenScale, 1});
    // The panel grows from 0.85 to full size in a quarter of a second, going slightly past it
    // before settling.
    tween::Scale(card->Panel->transform(), 1.0f, kOpenSeconds)
        .SetEase(tween::Ease::OutBack)
        .SetUpdate(true);
    // The canvas object carries the AdCard component and is the parent of all the parts, so
    // destroying it takes the whole card away.
    return canvas->gameObject();
}

void AdCard::AskThePlayer() {
    m_Interactive = true;
    m_Left = m_Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    // Last, because ShowTime asks CanClose, which reads the two fields set above.
    ShowTime();
}

void AdCard::AnswerAfter(float seconds, AdDisplay::Answer answer) {
    // Keeps CanClose false for the card's whole life, so only Update can end it.
    m_Interactive = false;
    m_Scripted = answer;
    m_Left = seconds;
    ShowTime();
}

bool AdCard::CanClose() const {
    // a rewarded video may be left at any time (without the reward)
    return m_Interactive && !m_Finished && (m_Rewarded || m_Left <= 0);
}

void AdCard::OnClickClose() {
    if (!CanClose()) return;
    m_Finished = true;
    // A rewarded card closed with 1.2 s left answers Closed, at 0 s Watched. An interstitial gets
    // past CanClose only at 0 s, so it answers Watched.
    const AdDisplay::Answer answer =
        !m_Rewarded || m_Left <= 0 ? AdDisplay::Answer::Watched : AdDisplay::Answer::Closed;
    if (Owner) Owner->Finish(answer);
}

void AdCard::ShowTime() {
    // Rounded up, so 2.1 s reads 3 and 0.4 s reads 1; 0 appears only when the time is really out.
    const int shown = m_Left > 0 ? static_cast<int>(std::ceil(m_Left)) : 0;
    // The parts are touched only when the whole number changes. m_Shown starts at -1, so the first
    // call goes through even for 0 s. An interstitial's Close unlocks as the number turns 0, so
    // this return cannot skip it.
    if (shown == m_Shown) return;
    m_Shown = shown;
    if (Countdown) Countdown->SetText(shown > 0 ? std::to_string(shown) : "");
    if (Dial) Dial->SetActive(shown > 0);
    if (Hint && m_Rewarded && shown == 0) Hint->SetText(Caption("RewardEarned"));
    if (Close) Close->SetInteractable(CanClose());
}

void AdCard::Update() {
    if (m_Finished) return;
    // Unscaled, as the game's time stands still under an ad. Clamped, so a 0.3 s frame with 0.1 s
    // left gives exactly 0.
    if (m_Left > 0) m_Left = std::max(0.0f, m_Left - engine::Time::UnscaledDeltaTime());
    ShowTime();
    // An interactive card stays up at zero until Close is pressed.
    if (!m_Interactive && m_Left <= 0) {
        m_Finished = true;
        if (Owner) Owner->Finish(m_Scripted);
    }
}

}  // namespace ThirdParty

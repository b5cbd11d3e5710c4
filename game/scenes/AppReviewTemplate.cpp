/*
 * Builds the review prompt in code and hands its parts to an AppReview component, which runs it
 * from then on. Build registers the star pictures, creates the canvas and the component, reads the
 * settings, and then lays out the card, the stars and the answers. Presses reach the component
 * through listeners that hold a checked reference. The prompt is left inactive, and the caller
 * gets the component back.
 */
#include "game/scenes/AppReviewTemplate.h"

#include "game/scenes/ShellParts.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/services/AppReview.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Json.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Resources.h"
#include "platform/render/Image.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace TavrikBattle {

using engine::Color;
using engine::Vector2;
using HyperCasualTemplate::AppReview;
using C = UiStyle;

namespace {

constexpr Vector2 kCardSize{460, 420};
constexpr float kStarSize = 72;
constexpr float kStarSpacing = 82;
constexpr int kStarPixels = 128;

// caption keys (content/localization)
constexpr const char* kQuestion = "ReviewQuestion";
constexpr const char* kAsk = "ReviewAsk";
constexpr const char* kNotNow = "ReviewNotNow";
constexpr const char* kCancel = "ReviewCancel";
constexpr const char* kSubmit = "ReviewSubmit";

constexpr Color kDarkText = C::Rgb(0x2b3550);
constexpr Color kSoftText = C::Rgb(0x6b7588);
constexpr Color kNoOutline = C::Rgb(0xffffff, 0);

// A five-pointed star, its points up: the inner pentagon and one triangle per point.
std::shared_ptr<render::Texture> StarPicture(const std::string& name, bool filled) {
    // Outer points lie 128 * 0.42 = 53.76 pixels from the centre and inner corners at 45% of that,
    // about 24.2. The same outline serves the filled and the empty star, so swapping the pictures
    // does not move the shape.
    render::Image image(kStarPixels, kStarPixels);
    render::ImagePainter paint(image);
    const Vector2 c{kStarPixels * 0.5f, kStarPixels * 0.47f};
    const float outer = kStarPixels * 0.42f, inner = outer * 0.45f;
    render::ShapeMask star(kStarPixels, kStarPixels);
    std::vector<Vector2> in(5), out(5);
    for (int i = 0; i < 5; ++i) {
        // Tips start straight up at 90 degrees and step by 72. Each inner corner lies 36 degrees
        // past its tip, halfway to the next one.
        const float a = engine::Mathf::PI * 0.5f + i * engine::Mathf::PI * 0.4f;
        const float b = a + engine::Mathf::PI * 0.2f;
        out[i] = {c.x + std::cos(a) * outer, c.y + std::sin(a) * outer};
        in[i] = {c.x + std::cos(b) * inner, c.y + std::sin(b) * inner};
    }
    star.Polygon(in);
    // Tip i stands on the inner corners either side of it, i - 1 and i, and adding 4 modulo 5
    // wraps the index without going negative. Tip 0 at 90 degrees uses corner 4 at 54 degrees and
    // corner 0 at 126.
    for (int i = 0; i < 5; ++i)
        star.Polygon({out[i], in[(i + 4) % 5], in[i]});
    // The rim is the whole star grown by 5 and is painted first. The star then covers its middle,
    // which leaves the rim showing as an outline.
    const render::ShapeMask rim = star.Grown(5);
    if (filled) {
        paint.Fill(rim.Blurred(5), C::Shadow, {0, -4});
        paint.Fill(rim, C::Rgb(0xb86e00));
        paint.FillGradient(star, C::Rgb(0xffa200), C::Rgb(0xfff06a), kStarPixels * 0.1f,
                           kStarPixels * 0.9f);
    } else {
        paint.Fill(rim, C::Rgb(0xaab3c0));
        paint.FillGradient(star, C::Rgb(0xdfe4ea), C::Rgb(0xf3f5f8), kStarPixels * 0.1f,
                           kStarPixels * 0.9f);
    }
    paint.BleedColors(4);
    // The image is moved into the texture here, so all painting through `paint` has to be finished
    // by this line.
    auto t = std::make_shared<render::Texture>(std::move(image), name);
    t->SetFilter(render::Texture::Filter::Trilinear);
    t->SetWrap(render::Texture::Wrap::Clamp);
    return t;
}

// The flag makes a second Build skip the registration. The pictures are handed over as functions,
// so registering them draws nothing yet.
void RegisterPictures() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    render::Texture::Register(AppReviewTemplate::StarSprite,
                              [] { return StarPicture(AppReviewTemplate::StarSprite, true); });
    render::Texture::Register(AppReviewTemplate::EmptyStarSprite, [] {
        return StarPicture(AppReviewTemplate::EmptyStarSprite, false);
    });
}

// A named part: scripts press it, the trace tells when it shows.
void Name(engine::GameObject* go, const std::string& name) {
    UiTrace::Name(go, name);
    ui::Buttons::Register(name, go);
}

// The caption box is 20 narrower and 14 lower than the button, so a 260 by 84 button gets a 240 by
// 70 caption. White text takes an ink outline, while other colours take none.
ui::Button* AnswerButton(const std::string& name, ui::RectTransform* row, Vector2 size,
                         const UiStyle::ButtonColors& colors, const char* text,
                         engine::Color textColor) {
    UiParts::ButtonParts b = UiParts::GlossyButton(name, row, kMid, {0, 0}, size, colors);
    ShellParts::Caption("Label", b.face, kMid, {0, 0}, {size.x - 20, size.y - 14}, text, 32,
                        textColor, textColor == C::White ? C::Ink : kNoOutline);
    Name(b.root->gameObject(), name);
    return b.button;
}

}  // namespace

AppReview* AppReviewTemplate::Build() {
    RegisterPictures();
    ui::RectTransform* canvas = UiParts::Canvas("AppReviewCanvas", SortOrder);
    // The component sits on the canvas and not on the prompt below it, so the object that carries
    // it stays active while the prompt is switched off.
    auto* review = canvas->gameObject()->AddComponent<AppReview>();
    // If the settings cannot be loaded, an empty object stands in and the defaults below apply: no
    // store page address and a lowest rating of 3.
    const engine::Json settings =
        engine::Resources::LoadJson(kResourceName).value_or(engine::Json());
    review->appURL = engine::JsonValueOr<std::string>(settings, "appURL", "");
    review->minStarForSubmit = engine::JsonValueOr<int>(settings, "minStarForSubmit", 3);
    review->starReview = StarSprite;
    review->starReviewBG = EmptyStarSprite;

    ui::RectTransform* prompt = UiParts::Fill("AppReview", canvas);
    review->canvasGroup = prompt->gameObject()->AddComponent<ui::CanvasGroup>();
    Name(prompt->gameObject(), "AppReview");
    prompt->gameObject()->SetActive(false);  // closed until the level comes
    // the veil takes every touch, so the result screen under it waits for the answer
    UiParts::Fill("Veil", prompt)->gameObject()->AddComponent<ui::Image>()->SetColor(C::Veil);

    ui::RectTransform* card = UiParts::Rect("Card", prompt, kMid, {0, 0}, kCardSize);
    UiParts::Shape("Panel", card, kMid, {0, 0}, kCardSize, 30, C::White, C::Rgb(0xe4e9f2), true);
    ShellParts::Caption("Question", card, {0.5f, 1}, {0, -62}, {420, 56}, kQuestion, 40, kDarkText,
                        kNoOutline);
    ShellParts::Caption("Ask", card, {0.5f, 1}, {0, -112}, {420, 36}, kAsk, 24, kSoftText,
                        kNoOutline);

    for (int i = 0; i < StarCount; ++i) {
        // Centres the row on the card. With five stars 82 apart, x runs -164, -82, 0, 82, 164, and
        // with half a star of 36 at each end the row is 400 wide on a card of 460.
        const float x = (i - (StarCount - 1) * 0.5f) * kStarSpacing;
        ui::Image* star = UiParts::Picture("Star" + std::to_string(i + 1), card, kMid, {x, 20},
                                           {kStarSize, kStarSize}, EmptyStarSprite);
        auto* button = star->gameObject()->AddComponent<ui::Button>();
        const int rating = i + 1;
        // The listener keeps a reference that is tested on each press, so a press after the
        // component is gone does nothing. The rating is copied, which gives each star its own
        // value from 1 to 5.
        button->OnClick().AddListener([ref = engine::Ref<AppReview>(review), rating] {
            if (ref) ref->StarClick(rating);
        });
        Name(star->gameObject(), "AppReviewStar" + std::to_string(rating));
        // Pushed in rating order, so index 0 is the one-star button and index 4 the five-star one.
        review->starButtons.push_back(star);
    }

    // the answers in a row, centred whichever of them show
    ui::RectTransform* answers = UiParts::Rect("Answers", card, kMid, {0, -122}, {420, 84});
    auto* row = answers->gameObject()->AddComponent<ui::LayoutGroup>();
    row->SetKind(ui::LayoutGroup::Kind::Horizontal);
    row->SetChildAlignment(ui::Alignment::MiddleCenter);
    row->SetSpacing({20, 0});
    // Cancel and Submit side by side need 190 + 20 + 190 = 400 of the row's 420. All three buttons
    // at once would need 680, so keep the row's width in mind when changing which of them show
    // together.
    review->buttonNotNow =
        AnswerButton("AppReviewNotNow", answers, {260, 84}, C::Grey, kNotNow, kDarkText);
    review->buttonCancel =
        AnswerButton("AppReviewCancel", answers, {190, 84}, C::Grey, kCancel, kDarkText);
    review->buttonSubmit =
        AnswerButton("AppReviewSubmit", answers, {190, 84}, C::Green, kSubmit, C::White);
    // Takes the answer as a pointer to a member function, so one helper serves all three buttons.
    // The inner listener copies that pointer and its own checked reference, because it outlives
    // this call.
    auto bind = [review](ui::Button* button, void (AppReview::*answer)()) {
        button->OnClick().AddListener([ref = engine::Ref<AppReview>(review), answer] {
            if (ref) (ref.Get()->*answer)();
        });
    };
    bind(review->buttonNotNow, &AppReview::Close);
    bind(review->buttonCancel, &AppReview::Close);
    bind(review->buttonSubmit, &AppReview::OpenStore);
    return review;
}

}  // namespace TavrikBattle

/*
 * Builds the consent screen as a prefab: the callback in Template puts the canvas parts, the veil
 * and a card on the root object, then runs one builder per page. The builders share a Built, which
 * carries the screen component in and the lists of buttons out. Clicks go to the GDPR_UI
 * component, either with a page number or as a call for agreeing or for the privacy policy. The
 * component must exist before the page builders run, and the script names are registered after
 * them, when the lists and the two toggles are filled.
 */
#include "game/scenes/ConsentScreenTemplate.h"

#include <functional>
#include <string>
#include <vector>

#include "game/scenes/ShellParts.h"
#include "game/scenes/ShellSprites.h"
#include "game/shell/GDPR_UI.h"
#include "game/shell/Localization.h"
#include "game/ui/HudSprites.h"
#include "game/ui/SafeAreaBound.h"
#include "game/ui/UiParts.h"
#include "game/ui/UiStyle.h"
#include "game/ui/UiTrace.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace TavrikBattle {

using engine::GameObject;
using engine::Vector2;
using HyperCasualTemplate::GDPR_UI;
using ui::RectTransform;
using C = UiStyle;

namespace {

// The middle of the card's top edge: the pages' y offsets are negative and count downwards from
// it.
constexpr Vector2 kTop{0.5f, 1};
constexpr Vector2 kWide{440, 0};

// What the page builders hand back for the screen's names and bindings.
struct Built {
    // Set before the first page builder runs, because the builders copy this pointer into click
    // handlers and store labels and toggles through it.
    GDPR_UI* screen = nullptr;
    // One list per action, as the same action can sit on several pages: agree ends up with four
    // objects, back with three, manage and privacy with two, learnMore with one.
    std::vector<GameObject*> agree, manage, learnMore, back, privacy;
};

void OnClick(ui::Button* button, std::function<void()> fn) {
    button->OnClick().AddListener(std::move(fn));
}

// Each page fills the whole card, so the four lie over one another and are told apart by their
// place in the screen's page list.
RectTransform* Page(const char* name, RectTransform* card) {
    return UiParts::Fill(name, card);
}

void Title(RectTransform* page, float y, const char* key) {
    ShellParts::Caption("Title", page, kTop, {0, y}, {440, 56}, key, 36, C::Gold);
}

ui::Button* Agree(Built& b, RectTransform* page, float y) {
    ui::Button* agree = ShellParts::CaptionButton("Agree", page, kTop, {0, y}, {360, 96}, C::Green,
                                                  "ConsentAgree", 40);
    // The handler captures a copy of the pointer and not `b`, which is a local of the prefab
    // callback and is gone by the time somebody clicks.
    GDPR_UI* screen = b.screen;
    OnClick(agree, [screen] { screen->SupportThat(); });
    b.agree.push_back(agree->gameObject());
    return agree;
}

// `page` is an index into the screen's page list, so the numbers passed here depend on the order
// of the `pages` table in Template.
void GoTo(std::vector<GameObject*>& list, ui::Button* button, GDPR_UI* screen, int page) {
    OnClick(button, [screen, page] { screen->ChangeActivePage(page); });
    list.push_back(button->gameObject());
}

// Page 2 is Settings; moving it in the `pages` table means changing this number too.
void Manage(Built& b, RectTransform* page, float y) {
    GoTo(b.manage,
         ShellParts::CaptionButton("Manage", page, kTop, {0, y}, {360, 70}, C::Blue,
                                   "ConsentManage", 24),
         b.screen, 2);
}

// The target is fixed by the caller and no history is kept: Settings goes back to page 0 even when
// it was opened from Details, and Reminder goes back to page 2.
void Back(Built& b, RectTransform* page, float y, int to) {
    GoTo(b.back, ShellParts::LinkButton("Back", page, kTop, {0, y}, {240, 52}, "ConsentBack", 26),
         b.screen, to);
}

void Privacy(Built& b, RectTransform* page, float y) {
    ui::Button* link =
        ShellParts::LinkButton("Privacy", page, kTop, {0, y}, {300, 48}, "PrivacyPolicy", 24);
    GDPR_UI* screen = b.screen;
    OnClick(link, [screen] { screen->OpenPrivacyPolicy(); });
    b.privacy.push_back(link->gameObject());
}

// A use of the data: its icon, its name and what it is for; with a switch on the settings
// page.
ui::Toggle* Use(RectTransform* page, float y, const char* icon, const char* name, const char* info,
                bool withSwitch) {
    RectTransform* row = UiParts::Rect(std::string("Use") + name, page, kTop, {0, y}, {440, 110});
    UiParts::Picture("Icon", row, {0, 0.5f}, {36, 8}, {60, 60}, icon);
    // The text column starts 76 from the row's left edge, and its centre is 76 + width / 2. With a
    // switch it spans 76 to 326, clear of the switch centred at 440 - 56 = 384; without one it
    // runs on to 426.
    const float width = withSwitch ? 250 : 350;
    ui::Label* title =
        ShellParts::Caption("Name", row, {0, 0.5f}, {76 + width * 0.5f, 28}, {width, 36}, name, 24);
    title->SetAlignment(ui::Alignment::MiddleLeft);
    ui::Label* text = ShellParts::Paragraph("Info", row, {0, 0.5f}, {76 + width * 0.5f, -20},
                                            {width, 60}, info, 18);
    text->SetAlignment(ui::Alignment::UpperLeft);
    // Null tells the caller that the row has no switch, so a result may be used only when
    // `withSwitch` was true.
    if (!withSwitch) return nullptr;
    return ShellParts::Switch("Switch", row, {1, 0.5f}, {-56, 8});
}

void Greeting(Built& b, RectTransform* page) {
    UiParts::Picture("Icon", page, kTop, {0, -78}, {84, 84}, HudSprites::Lock);
    Title(page, -164, "ConsentTitle");
    ui::Label* body = ShellParts::Paragraph("Body", page, kTop, {0, -270}, {440, 150}, "", 23,
                                            HyperCasualTemplate::Localization::Text("ConsentBody"));
    // This body and the reminder's are handed to the screen as the labels whose product names it
    // changes. Their texts are looked up as the page is built.
    b.screen->needChangeProductNames.push_back(body);
    Privacy(b, page, -370);
    Agree(b, page, -470);
    Manage(b, page, -585);
    GoTo(b.learnMore,
         ShellParts::LinkButton("LearnMore", page, kTop, {0, -680}, {300, 52}, "ConsentLearnMore",
                                24),
         b.screen, 1);
}

void Details(Built& b, RectTransform* page) {
    Title(page, -70, "ConsentDetailsTitle");
    Use(page, -170, ShellSprites::Chart, "ConsentAnalytics", "ConsentAnalyticsInfo", false);
    Use(page, -290, HudSprites::Video, "ConsentAdvertising", "ConsentAdvertisingInfo", false);
    Privacy(b, page, -390);
    Agree(b, page, -480);
    Manage(b, page, -595);
    Back(b, page, -690, 0);
}

void Settings(Built& b, RectTransform* page) {
    Title(page, -70, "ConsentSettingsTitle");
    ShellParts::Paragraph("Body", page, kTop, {0, -130}, {440, 50}, "ConsentSettingsBody", 21);
    // Both rows ask for a switch, so neither toggle comes from the null branch of Use; Template
    // dereferences both after the pages are built.
    b.screen->toggleAnalyticsSupport =
        Use(page, -230, ShellSprites::Chart, "ConsentAnalytics", "ConsentAnalyticsInfo", true);
    b.screen->toggleAdvertising =
        Use(page, -360, HudSprites::Video, "ConsentAdvertising", "ConsentAdvertisingInfo", true);
    // The same handler as on the other pages. No GoTo leads to page 3, so moving on to the
    // reminder is left to SupportThat.
    Agree(b, page, -520);
    Back(b, page, -640, 0);
}

void Reminder(Built& b, RectTransform* page) {
    UiParts::Picture("Icon", page, kTop, {0, -100}, {84, 84}, HudSprites::Warning);
    Title(page, -190, "ConsentConfirmTitle");
    ui::Label* body =
        ShellParts::Paragraph("Body", page, kTop, {0, -300}, {440, 130}, "", 23,
                              HyperCasualTemplate::Localization::Text("ConsentConfirm"));
    b.screen->needChangeProductNames.push_back(body);
    Agree(b, page, -470);
    // Back to the switches on page 2, not to the greeting.
    Back(b, page, -590, 2);
}

}  // namespace

engine::Prefab ConsentScreenTemplate::Template() {
    return engine::Prefab(Name, [](GameObject& root) {
        // Comes first, as the pages below use pictures of ShellSprites.
        ShellSprites::Register();
        RectTransform* canvas = RectTransform::Of(&root);
        root.AddComponent<ui::Canvas>();
        root.AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
        Built b;
        b.screen = root.AddComponent<GDPR_UI>();
        b.screen->root = root.AddComponent<ui::CanvasGroup>();
        // The veil hangs on the canvas itself and so reaches the screen's edges, while the card is
        // placed within the safe area.
        ShellParts::Veil(canvas, C::Rgb(0x0b1020, 0.72f));

        RectTransform* safe = UiParts::Fill("SafeArea", canvas);
        safe->gameObject()->AddComponent<SafeAreaBound>()->Target = safe;
        RectTransform* card = ShellParts::Card("Card", safe, CardSize);
        using PageBuilder = void (*)(Built&, RectTransform*);
        // The position in this table is the page number used by GoTo, Manage and Back: reordering
        // the rows would send those buttons to the wrong pages.
        const std::pair<const char*, PageBuilder> pages[] = {
            {"ConsentPage0", Greeting},
            {"ConsentPage1", Details},
            {"ConsentPage2", Settings},
            {"ConsentPage3", Reminder},
        };
        for (const auto& [name, build] : pages) {
            RectTransform* page = Page(name, card);
            build(b, page);
            b.screen->pages.push_back(page->gameObject());
            UiTrace::Name(page->gameObject(), name);
        }

        // Registered after the loop, because the lists are complete only once all four builders
        // have run.
        ui::Buttons::RegisterAll("SupportThat", b.agree);
        ui::Buttons::RegisterAll("ManageDataSettings", b.manage);
        ui::Buttons::RegisterAll("LearnMore", b.learnMore);
        ui::Buttons::RegisterAll("Back", b.back);
        ui::Buttons::RegisterAll("OpenPrivacyPolicy", b.privacy);
        ui::Buttons::Register("toggleAnalyticsSupport",
                              b.screen->toggleAnalyticsSupport->gameObject());
        ui::Buttons::Register("toggleAdvertising", b.screen->toggleAdvertising->gameObject());
    });
}

}  // namespace TavrikBattle

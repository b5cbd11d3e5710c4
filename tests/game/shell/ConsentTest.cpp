/*
 * Runs the consent screen without the rest of the game's start. Each test chooses the region with
 * a run override, most of the tests then make the screen and press its buttons by name, and the
 * results are read from the page index, the saved state and the analytics and ad switches. Region
 * has to come before the screen is made, because the screen decides at its start whether to show.
 * Page 0 is the greeting, 2 the data settings and 3 the reminder. SupportThat agrees on any page
 * except the settings with a use switched off, where it leads to the reminder.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/data/Config.h"
#include "game/data/ConfigData.h"
#include "game/data/Data.h"
#include "game/scenes/ConsentScreenTemplate.h"
#include "game/shell/GDPR_UI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "tests/game/GameBoot.h"

namespace {

using HyperCasualTemplate::Data;
using HyperCasualTemplate::GDPR_UI;
using State = GDPR_UI::GdprCheckState;
using ThirdParty::Config;
using ThirdParty::ConfigData;

// The consent screen on its own, as the loading scene makes it, over a settings store whose
// is_gdpr_countries the test chooses.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameboot::ResetGame();
        rt = std::make_unique<engine::Runtime>();
        // No boot runs here, so the settings component is added by hand before Region and the
        // screen use it.
        engine::GameObject::Create("ThirdPartyManager")->AddComponent<ConfigData>();
        // The command "true" does nothing and succeeds, so a pressed link opens no browser.
        // TearDown puts xdg-open back.
        sdk::UrlOpener::SetOpener("true");
    }
    void TearDown() override {
        rt.reset();
        // Run overrides, the opener, collection and ad consent all outlive the runtime. Left as
        // they are, they would decide what the next test sees.
        ConfigData::ClearRunOverrides();
        sdk::UrlOpener::SetOpener("xdg-open");
        sdk::Analytics::SetAnalyticsCollectionEnabled(true);
        sdk::AdMediation::ResetShared();
        prefs::PlayerPrefs::Close();
    }

    static void Region(bool asks) {
        // The override can be set again within a test, which the table tests do for each row.
        std::string error;
        ASSERT_TRUE(ConfigData::SetRunOverride(Config::is_gdpr_countries, asks, &error)) << error;
    }
    // The screen made and through its first frame.
    GDPR_UI* Make() {
        engine::GameObject* go = TavrikBattle::ConsentScreenTemplate::Template().Instantiate();
        // Lets the new screen run its start code before a test looks at it or presses anything.
        rt->Frames(1);
        return go->GetComponent<GDPR_UI>();
    }
    static bool Shown(const GDPR_UI& s) {
        // The flag alone is not enough: the screen must also be fully opaque and catch the touches
        // meant for what lies under it.
        return s.IsShowGdpr() && s.root->Alpha() == 1 && s.root->BlocksRaycasts();
    }
    void Press(const char* name) {
        // A press acts at once, so tests read the new page index without running a frame.
        ASSERT_EQ(ui::Buttons::Press(name), ui::Buttons::PressResult::Pressed) << name;
    }

    std::unique_ptr<engine::Runtime> rt;
    engine::LogCapture logs;
};

TEST_F(ConsentTest, TheScreenShowsOnlyInARegionThatAsksUntilThePlayerAgreed) {
    // Only Agree counts as an answer: a saved ManageDataSettings still shows the screen. Where the
    // region does not ask, the saved state makes no difference.
    struct Case {
        bool region;
        State saved;
        bool isAtt;
        bool shown;
    } cases[] = {
        {true, State::NotRead, false, true},
        {true, State::ManageDataSettings, false, true},
        {true, State::Agree, false, false},
        {false, State::NotRead, false, false},
        {false, State::Agree, false, false},
        {true, State::NotRead, true, false},  // the platform's own prompt stands in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.region << " " << static_cast<int>(c.saved) << " " << c.isAtt);
        Region(c.region);
        GDPR_UI::SetCurrentState(c.saved);
        GDPR_UI* screen = nullptr;
        {
            // root and isAtt are filled in while the scope is open, and the checks follow right
            // after it closes with no frame between. The screen must therefore have them before it
            // decides whether to show.
            engine::Runtime::BuildScope scope;
            engine::GameObject* go = engine::GameObject::Create("Consent");
            screen = go->AddComponent<GDPR_UI>();
            screen->root = go->AddComponent<ui::CanvasGroup>();
            screen->isAtt = c.isAtt;
        }
        EXPECT_EQ(Shown(*screen), c.shown);
        EXPECT_EQ(screen->root->Interactable(), c.shown);
        // Removed at once and not at the end of a frame, so no earlier screen is left when the
        // next row begins.
        engine::DestroyImmediate(screen->gameObject());
    }
}

TEST_F(ConsentTest, TheDataSettingsPageLeadsOnToTheReminderWhileAUseIsSwitchedOff) {
    Region(true);
    GDPR_UI* screen = Make();
    ASSERT_TRUE(Shown(*screen));
    EXPECT_EQ(screen->CurrentPageIndex(), 0);
    Press("ManageDataSettings");
    EXPECT_EQ(screen->CurrentPageIndex(), 2);
    EXPECT_FALSE(screen->pages[0]->ActiveInHierarchy()) << "the page left is hidden";
    Press("toggleAnalyticsSupport");
    EXPECT_TRUE(Data::GdprAnalyticsSupport()) << "a switch is saved at once";
    Press("SupportThat");
    EXPECT_EQ(screen->CurrentPageIndex(), 3) << "advertising is still off";
    EXPECT_TRUE(Shown(*screen));
    // Moving between pages and switching toggles does not record an answer; only agreeing changes
    // the saved state.
    EXPECT_EQ(GDPR_UI::CurrentState(), State::NotRead);

    Press("SupportThat");  // the same button on the reminder: agreed
    EXPECT_FALSE(Shown(*screen));
    EXPECT_FALSE(screen->root->Interactable());
    EXPECT_EQ(GDPR_UI::CurrentState(), State::Agree);
    EXPECT_TRUE(Data::GdprAnalyticsSupport());
    // Advertising was never switched on by hand: agreeing on the reminder turns on whatever was
    // still off.
    EXPECT_TRUE(Data::GdprAdvertising());
    // The button is still found by its name, but its screen no longer takes input, so the result
    // is NotInteractable and not a missing button.
    EXPECT_EQ(ui::Buttons::Press("SupportThat"), ui::Buttons::PressResult::NotInteractable)
        << "a closed screen takes no more taps";
}

TEST_F(ConsentTest, AClickOnAgreeAgreesAsAFingerWould) {
    Region(true);
    GDPR_UI* screen = Make();
    engine::GameObject* agree = ui::Buttons::Find("SupportThat");
    ASSERT_NE(agree, nullptr);
    const ui::Rect r = agree->GetComponent<ui::RectTransform>()->ScreenRect();
    // The middle of the button on the screen: a rect at x 100 and 40 wide gives 120.
    const engine::Vector2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Goes through pointer input instead of pressing by name, so the button also has to be hit at
    // its place on the screen. Down and up at the same point make the click.
    ui::PointerInput::Current().Down(ui::PointerEvent::kMouse, at);
    ui::PointerInput::Current().Up(ui::PointerEvent::kMouse, at);
    rt->Frames(1);
    EXPECT_FALSE(screen->IsShowGdpr());
    EXPECT_EQ(GDPR_UI::CurrentState(), State::Agree);
}

TEST_F(ConsentTest, AgreeingAnywhereButOnTheSettingsWithAUseOffClosesTheScreen) {
    struct Case {
        const char* to;  // the button that leads to the page, or none for the greeting
        bool analytics, advertising;
    } cases[] = {
        {nullptr, false, false},             // the greeting, nothing switched on
        {"LearnMore", false, false},         // the details
        {"ManageDataSettings", true, true},  // the settings with both on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to ? c.to : "greeting");
        Region(true);
        // The row before ended in Agree, and that answer is saved. Without putting it back, the
        // next screen would not show and could not be pressed.
        GDPR_UI::SetCurrentState(State::NotRead);
        // Saved before the screen is made, so the settings page finds both uses already on in the
        // last row and needs no reminder.
        GDPR_UI::SetAnalyticsSupport(c.analytics);
        GDPR_UI::SetAdvertising(c.advertising);
        GDPR_UI* screen = Make();
        if (c.to) Press(c.to);
        Press("SupportThat");
        EXPECT_FALSE(screen->IsShowGdpr());
        EXPECT_EQ(GDPR_UI::CurrentState(), State::Agree);
        // Holds for the first two rows as well, which began with both off: agreeing stands for
        // both uses.
        EXPECT_TRUE(Data::GdprAnalyticsSupport() && Data::GdprAdvertising());
        // Buttons are looked up by name, so the old screen has to go before another with the same
        // names is made.
        engine::DestroyImmediate(screen->gameObject());
    }
}

TEST_F(ConsentTest, PagesOutOfRangeShowTheGreetingAndBackLeadsWhereItSays) {
    Region(true);
    GDPR_UI* screen = Make();
    // Valid pages run from 0 to 3. Both 7 and -1 fall back to 0, and the index is never left out
    // of range.
    screen->ChangeActivePage(7);
    EXPECT_EQ(screen->CurrentPageIndex(), 0);
    screen->ChangeActivePage(-1);
    EXPECT_EQ(screen->CurrentPageIndex(), 0);
    EXPECT_TRUE(screen->pages[0]->ActiveInHierarchy());
    Press("ManageDataSettings");
    // Both uses are still off, so this leads to the reminder, from which Back is tried twice: 3 to
    // 2, then 2 to 0.
    Press("SupportThat");
    ASSERT_EQ(screen->CurrentPageIndex(), 3);
    Press("Back");
    EXPECT_EQ(screen->CurrentPageIndex(), 2) << "from the reminder back to the settings";
    Press("Back");
    EXPECT_EQ(screen->CurrentPageIndex(), 0);
    // Starts at 1 because the greeting is the page now showing; the pages visited on the way must
    // be hidden again.
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(screen->pages[static_cast<size_t>(i)]->ActiveInHierarchy()) << i;
}

TEST_F(ConsentTest, TheSavedConsentsDecideAnalyticsAndAdsWhereTheRegionAsks) {
    struct Case {
        bool region, analytics, advertising;
        bool collecting, personalAds;
    } cases[] = {
        {true, false, false, false, false},
        {true, true, false, true, false},
        {true, false, true, false, true},
        {false, false, false, true, true},  // nothing to ask: both run as before
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.region << c.analytics << c.advertising);
        Region(c.region);
        GDPR_UI::SetAnalyticsSupport(c.analytics);
        GDPR_UI::SetAdvertising(c.advertising);
        // Needs no screen: it works from the region setting and the two saved consents. In the
        // last row the region does not ask, so both uses run although both are saved as off.
        GDPR_UI::ApplyConsent();
        EXPECT_EQ(sdk::Analytics::AnalyticsCollectionEnabled(), c.collecting);
        EXPECT_EQ(sdk::AdMediation::Shared().HasUserConsent(), c.personalAds);
    }
    // a switch on the screen counts at once
    int logged = 0;
    // Counts the events that get past the collection switch. It holds a reference to the local
    // counter, so it is removed before the test ends.
    const int listener = sdk::Analytics::AddListener([&](const auto&) { ++logged; });
    Region(true);
    GDPR_UI::SetAnalyticsSupport(false);
    // The last row left collection on. Making the screen applies the saved refusal, so the first
    // event does not reach the listener.
    Make();
    sdk::Analytics::LogEvent("level_start");
    EXPECT_EQ(logged, 0);
    Press("ManageDataSettings");
    Press("toggleAnalyticsSupport");
    sdk::Analytics::LogEvent("level_start");
    // The toggle takes effect without agreeing first. The count is 1 and not 2, so the earlier
    // event was dropped and is not delivered late.
    EXPECT_EQ(logged, 1);
    sdk::Analytics::RemoveListener(listener);
}

TEST_F(ConsentTest, TheScreenNamesTheGameAndLinksThePrivacyPolicy) {
    Region(true);
    GDPR_UI* screen = Make();
    // An empty list would let the loop below pass without checking a single label.
    ASSERT_FALSE(screen->needChangeProductNames.empty());
    for (const ui::Label* label : screen->needChangeProductNames) {
        EXPECT_NE(label->Text().find("Tavrik"), std::string::npos) << label->Text();
        // Finding the name is not enough: a label could hold it and still show an unfilled {0}.
        EXPECT_EQ(label->Text().find("{0}"), std::string::npos) << label->Text();
    }
    Press("OpenPrivacyPolicy");
    // The opener set in SetUp does nothing, so the log line is the evidence that the right address
    // was asked for.
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                              std::string("Opening ") + GDPR_UI::kPrivacyPolicyUrl));
}

}  // namespace

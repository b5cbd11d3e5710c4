/*
 * Follows the start of the game from the loading scene to Main along each way it can go: offline,
 * fetched, waiting for consent, with a failing server, and with a fetch that never ends. The
 * loading scene gives way once the fetch has ended and no consent screen is showing, or when its
 * time limit runs out. Several tests therefore stop in the frame the fetch ends and count the
 * frames from there to the scene change.
 */
#include <memory>

#include "game/services/FirebaseController.h"
#include "game/services/FirebaseModel.h"
#include "game/shell/BattleLoading.h"
#include "game/shell/Loading.h"
#include "platform/sdk/AdMediation.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using HyperCasualTemplate::Data;
using HyperCasualTemplate::GDPR_UI;
using HyperCasualTemplate::Loading;
using ThirdParty::Config;
using ThirdParty::ConfigData;

using BootTest = ShellFixture;

TEST_F(BootTest, OfflineTheGameStartsInTheFirstFrameWithoutAConsentScreen) {
    std::string error;
    // even a region that asks for consent: offline there is no fetch and no screen
    ASSERT_TRUE(ConfigData::SetRunOverride(Config::is_gdpr_countries, true, &error)) << error;
    // No server is set in this test, and a single frame has to be enough to reach Main.
    Boot(1);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(Consent(), nullptr);
    // This warning belongs to the time limit, so its absence shows that the start did not come
    // about by giving up.
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Warning,
                               "The services did not get ready within 10 seconds; the game "
                               "starts on its local settings"));
}

TEST_F(BootTest, OnlineWithoutConsentMainLoadsTheFrameAfterTheFetch) {
    ServeRegion(false);
    // Zero frames leave the game built but not yet stepped, so UntilFetched sees every frame of
    // the start.
    Boot(0);
    ASSERT_TRUE(UntilFetched());
    // the frame the fetch finished in made the consent screen, which does not show
    EXPECT_EQ(Scene(), "Loading");
    ASSERT_NE(Consent(), nullptr);
    EXPECT_FALSE(Consent()->IsShowGdpr());
    EXPECT_FALSE(Shown(Consent()->root));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                              "Privacy consent not asked: the region does not ask for it"));
    Frames(1);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(Consent(), nullptr) << "gone with the loading scene";
    EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Remote);
}

TEST_F(BootTest, InARegionThatAsksTheGameWaitsOnTheConsentScreenUntilAgreed) {
    ServeRegion(true);
    Boot(0);
    ASSERT_TRUE(UntilFetched());
    Frames(300);  // five seconds: no time limit holds the screen
    ASSERT_EQ(Scene(), "Loading");
    GDPR_UI* consent = Consent();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->IsShowGdpr());
    EXPECT_TRUE(Shown(consent->root));
    // until the player agrees, nothing is collected and ads are not chosen for them
    EXPECT_FALSE(sdk::Analytics::AnalyticsCollectionEnabled());
    EXPECT_FALSE(sdk::AdMediation::Shared().HasUserConsent());

    EXPECT_EQ(Press("ManageDataSettings"), ui::Buttons::PressResult::Pressed);
    EXPECT_EQ(Press("toggleAdvertising"), ui::Buttons::PressResult::Pressed);
    // With analytics still off, this press leads from the settings to the reminder and does not
    // count as agreeing.
    EXPECT_EQ(Press("SupportThat"), ui::Buttons::PressResult::Pressed);
    Frames(2);
    EXPECT_EQ(Scene(), "Loading") << "analytics is still off: the reminder page";
    EXPECT_EQ(consent->CurrentPageIndex(), 3);

    // The same button on the reminder does agree, and it switches on both uses. That is why
    // analytics reads true below although its toggle was never pressed.
    EXPECT_EQ(Press("SupportThat"), ui::Buttons::PressResult::Pressed);
    EXPECT_FALSE(consent->IsShowGdpr());
    Frames(1);
    EXPECT_EQ(Scene(), "Main");
    EXPECT_EQ(Data::GdprCheckState(), static_cast<int>(GDPR_UI::GdprCheckState::Agree));
    EXPECT_TRUE(Data::GdprAnalyticsSupport());
    EXPECT_TRUE(Data::GdprAdvertising());
    EXPECT_TRUE(sdk::Analytics::AnalyticsCollectionEnabled());
    EXPECT_TRUE(sdk::AdMediation::Shared().HasUserConsent());
}

TEST_F(BootTest, WithTheServerDownTheGameStartsOnItsLocalSettings) {
    for (auto fail :
         {sdk::RemoteConfigServer::Failure::Error, sdk::RemoteConfigServer::Failure::Hang}) {
        SCOPED_TRACE(static_cast<int>(fail));
        // The document asks for consent, but neither failure lets it through. The local setting,
        // which does not ask, decides, so no screen holds the game back.
        Serve(R"({"is_gdpr_countries":true})", fail);
        // Set in each round, because ResetServices resets the shared RemoteConfig at the end of
        // the last one. It has to come before the boot starts the fetch.
        sdk::RemoteConfig::Shared().SetTimeout(0.3);
        Boot(0);
        // A failed fetch also counts as finished here; the mode checked below tells it from a
        // successful one.
        ASSERT_TRUE(UntilFetched());
        Frames(1);
        EXPECT_EQ(Scene(), "Main");
        EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Local);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                                  "Privacy consent not asked: the region does not ask for it"));
        gameboot::EndGame(rt);
        server.reset();
        ResetServices();
    }
}

TEST_F(BootTest, AFetchThatNeverFinishesIsGivenUpAtTheTimeLimit) {
    ServeRegion(true);
    Boot(0);  // the loading scene is built; its services start in the first frame
    // as when the remote-configuration dependency check fails: no fetch is ever made
    Manager()->firebase->model->IsInitialized = true;
    // A Ref turns false once its object is destroyed, which a plain pointer cannot show.
    engine::Ref<Loading> loading(Find<TavrikBattle::Loading>());
    ASSERT_TRUE(loading);
    float waited = 0;
    // The two extra seconds bound the loop, so a start that never gives up fails the checks below
    // instead of running on.
    while (Scene() == "Loading" && waited < Loading::kTimeLimitSeconds + 2) {
        if (waited < Loading::kTimeLimitSeconds) {
            EXPECT_FALSE(loading->TimedOut()) << waited;
        }
        // Steps the runtime directly in quarter seconds. 0.25 is exact in binary, so waited adds
        // up without rounding and can be compared with the limit.
        rt->Frame(0.25f);
        waited += 0.25f;
    }
    EXPECT_EQ(Scene(), "Main");
    EXPECT_GE(waited, Loading::kTimeLimitSeconds);
    // Leaves three steps of 0.25 s after the limit for the change of scene.
    EXPECT_LE(waited, Loading::kTimeLimitSeconds + 0.75f);
    EXPECT_FALSE(Manager()->IsFetchFirebase());
    // the consent screen went by the local settings, where the region does not ask
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Info,
                              "Privacy consent not asked: the region does not ask for it"));
    EXPECT_EQ(ConfigData::Mode(), ConfigData::ConfigMode::Local);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning,
                              "The services did not get ready within 10 seconds; the game "
                              "starts on its local settings"));
}

TEST_F(BootTest, TheLoadingPictureFollowsTheStartAndFadesOverTheGame) {
    ServeRegion(false);
    Boot(0);
    engine::Ref<TavrikBattle::LoadingScreen> screen(Find<TavrikBattle::LoadingScreen>());
    engine::Ref<Loading> loading(Find<TavrikBattle::Loading>());
    ASSERT_TRUE(screen && loading);
    // Below any real progress, so the first comparison passes even when the bar starts at 0.
    float last = -1;
    while (Scene() == "Loading") {
        // Read only while the loading scene is up. The picture outlives that scene, as the checks
        // after the loop require.
        const float progress = loading->Progress();
        EXPECT_GE(progress, last) << "the bar never goes back";
        EXPECT_LE(progress, 1.0f);
        last = progress;
        Frames(1);
    }
    // the game came up under it: touches go through, and the picture fades away
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->group->BlocksRaycasts());
    // Still more than half opaque in the frame Main appears: the fade has only just begun.
    EXPECT_GT(screen->group->Alpha(), 0.5f);
    EXPECT_TRUE(screen->Fading());
    // The fade time in frames at 60 a second, cut to a whole number, plus two to spare. A fade of
    // half a second would give 30 + 2 = 32.
    const int fadeFrames = static_cast<int>(TavrikBattle::LoadingScreen::kFadeSeconds * 60.0f) + 2;
    Frames(fadeFrames);
    EXPECT_FALSE(screen) << "gone once faded";
}

}  // namespace

/*
 * Follows a decided bout through its logos and interstitial to the offers, and checks what each
 * button there leads to. A win offers coins that an ad can multiply, and next or the decline pays
 * them before the gauge runs; a loss offers a power-up video or a plain continue, and both retry
 * the level. Deaths are sent straight over the bus, and a script set on the ad display decides how
 * an ad ends and how long it shows. A pressed ad needs one frame before its answer can be checked,
 * while handlers that need no ad act within the press.
 */
#include "game/data/Config.h"
#include "game/data/OptionSetting.h"
#include "game/services/AdCard.h"
#include "game/ui/NoThanksFrame.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/game/ui/HudFixture.h"

using namespace hudtest;
using Answer = ThirdParty::AdDisplay::Answer;
using ThirdParty::Config;
using ThirdParty::ConfigData;

namespace {

using HudResultTest = HudTest;

TEST_F(HudResultTest, LogosAtOnceThenTheInterstitialThenTheOffers) {
    Send(GameEventType::CommandStartLevel);
    Send(GameEventType::NotificationDeadEnemy);
    EXPECT_TRUE(Shown(Hud().GameSetLogo));
    EXPECT_TRUE(Shown(Hud().WinLogo));
    EXPECT_FALSE(Shown(Hud().LoseLogo));
    Seconds(1.9f);
    EXPECT_FALSE(Shown(Hud().RewardCoin)) << "the logos have their two seconds";
    EXPECT_EQ(Analytics("dad_play_interstitial"), 0);
    Seconds(kThroughInterstitial - 1.9f);
    EXPECT_EQ(Analytics("dad_play_interstitial"), 1) << "then the level_end interstitial";
    EXPECT_EQ(analytics.back().params[0].value, sdk::AnalyticsParameter::Value("level_end"));
    EXPECT_TRUE(Shown(Hud().RewardCoin));
    EXPECT_TRUE(Shown(Hud().RewardCoinAdButton));
    EXPECT_TRUE(Shown(Hud().RewardNoThanks));
    // Digits are sprites offset by 10 here and by 20 on the ad button: 50 reads 15, 10, and 50 x 3
    // = 150 reads 21, 25, 20.
    EXPECT_EQ(Hud().RewardCoin->Text(), "<sprite=15><sprite=10>");
    EXPECT_EQ(Hud().RewardCoinAdButton->Text(), "<sprite=21><sprite=25><sprite=20>")
        << "the reward times the ad's multiplier, in the button's digit set";
}

TEST_F(HudResultTest, TheOffersWaitAsLongAsTheInterstitialShows) {
    Ads().Script(Answer::Watched, 1.5f);
    Send(GameEventType::CommandStartLevel);
    Send(GameEventType::NotificationDeadEnemy);
    Seconds(kThroughInterstitial);
    ASSERT_TRUE(Ads().IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0) << "the game stands still under the ad";
    ASSERT_NE(Ads().Card(), nullptr);
    EXPECT_EQ(Ads().Card()->Format, ThirdParty::AdDisplay::Format::Interstitial);
    EXPECT_FALSE(Shown(Hud().RewardCoin));
    // Shown at about 2.2 s for 1.5 s, the ad ends near 3.7 s, and this steps to 3.9 s. It ends
    // although the time scale is 0, so its clock doesn't follow game time.
    Seconds(1.6f);
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(Shown(Hud().RewardCoin));
}

TEST_F(HudResultTest, AWatchedRewardAdMultipliesTheCoinsWhichNextPaysOnce) {
    Win();
    ASSERT_EQ(Press("RewardCoinAdButton"), ui::Buttons::PressResult::Pressed);
    Frames(1);  // the mediation shows the ad
    EXPECT_EQ(Hud().RewardCoinAmount(), 150);
    EXPECT_EQ(Hud().RewardCoin->Text(), "<sprite=11><sprite=15><sprite=10>");
    EXPECT_FALSE(Shown(Hud().RewardCoinAdButton));
    EXPECT_EQ(Hud().NoThanksFrameRef->TargetImage->Sprite(), "ui/next")
        << "the decline has become the way on";
    EXPECT_EQ(Count(GameEventType::NotificationRewardCoinAd), 1);
    EXPECT_EQ(Analytics("dad_play_reward"), 1);

    // a double tap: both presses reach the handler, one payment
    Hud().OnClickNextButton();
    Hud().OnClickNextButton();
    // Checked with no frame between: the payment is made inside the first press, not after the
    // gauge.
    EXPECT_EQ(Data::Coin(), 150);
    Seconds(kThroughGauge);
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 1);
    Frames(2);
    EXPECT_EQ(Data::CurrentLevel(), 2) << "one level on, after the reload";
    EXPECT_EQ(Data::Coin(), 150);
    EXPECT_EQ(Hud().CoinCounter->Text(), "<sprite=11><sprite=15><sprite=10>");
}

TEST_F(HudResultTest, AnAdClosedOrFailedChangesNothing) {
    for (Answer answer : {Answer::Closed, Answer::Failed}) {
        Win();
        Ads().Script(answer);
        ASSERT_EQ(Press("RewardCoinAdButton"), ui::Buttons::PressResult::Pressed);
        Frames(1);
        EXPECT_EQ(Hud().RewardCoinAmount(), 50);
        EXPECT_TRUE(Shown(Hud().RewardCoinAdButton)) << "the offer stays";
        EXPECT_EQ(Hud().NoThanksFrameRef->TargetImage->Sprite(), "ui/nothanks");
        ASSERT_EQ(Press("OnClickNextButton"), ui::Buttons::PressResult::Pressed);
        Frames(2);
        EXPECT_EQ(Data::Coin(), 50) << static_cast<int>(answer);
        End();
        Boot(1);
    }
}

TEST_F(HudResultTest, NoThanksTakesThePlainRewardAndGoesOn) {
    Win();
    ASSERT_EQ(Press("RewardNoThanks"), ui::Buttons::PressResult::Pressed);
    EXPECT_EQ(Count(GameEventType::NotificationNoThanks), 1);
    EXPECT_EQ(Data::Coin(), 50);
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 0) << "the gauge comes first";
    Seconds(kThroughGauge);
    EXPECT_EQ(Count(GameEventType::CommandNextLevel), 1);
    EXPECT_FALSE(Shown(Hud().RewardCoinAdButton));
    EXPECT_FALSE(Shown(Hud().RewardNoThanks));
}

TEST_F(HudResultTest, ASecondDeathStartsNoSecondSequence) {
    Send(GameEventType::CommandStartLevel);
    Send(GameEventType::NotificationDeadPlayer);
    // Sent with no frame between, so the first death alone has to settle the bout: the enemy's
    // later death can't turn the loss into a win.
    Send(GameEventType::NotificationDeadEnemy);
    Send(GameEventType::NotificationDeadPlayer);
    EXPECT_TRUE(Shown(Hud().LoseLogo));
    EXPECT_FALSE(Shown(Hud().WinLogo));
    Seconds(kThroughInterstitial);
    EXPECT_EQ(Analytics("dad_play_interstitial"), 1);
    EXPECT_TRUE(Shown(Hud().RewardPowupRetry));
    EXPECT_FALSE(Shown(Hud().RewardCoin));
}

TEST_F(HudResultTest, TheLostScreenOffersThePowerUpWhileItIsAllowed) {
    struct Case {
        int watchedBefore;
        bool offered;
    };
    // The offer lasts while fewer than three power-ups have been taken: after 2 it still shows,
    // after 3 ContinueButton takes the place of the small one.
    for (Case c : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        // Each notification raises the power-up level by one without an ad being played.
        for (int i = 0; i < c.watchedBefore; ++i)
            Send(GameEventType::NotificationRewardPowupRetry);
        Lose();
        EXPECT_EQ(Shown(Hud().RewardPowupRetry), c.offered) << c.watchedBefore;
        EXPECT_EQ(Shown(Hud().SmallContinueButton), c.offered);
        EXPECT_EQ(Shown(Hud().ContinueButton), !c.offered);
        // End also puts the power-up level back to 0; without that the next case would start from
        // this one's count.
        End();
        Boot(1);
    }
}

TEST_F(HudResultTest, AWatchedPowerUpRetriesTheLevelStronger) {
    Lose();
    ASSERT_EQ(Press("RewardPowupRetry"), ui::Buttons::PressResult::Pressed);
    // The ad is shown and answered in this frame, and its answer leads to both the notification
    // and the retry.
    Frames(1);
    EXPECT_EQ(Count(GameEventType::NotificationRewardPowupRetry), 1);
    EXPECT_EQ(Count(GameEventType::CommandRetryLevel), 1);
    EXPECT_EQ(Analytics("reward_powup"), 1);
    Seconds(0.3f);  // the level_retry interstitial, then the reload
    EXPECT_EQ(Data::CurrentLevel(), 1) << "the same level";
    EXPECT_EQ(GameManager::RewardPowupLevel(), 1);
    // Read after the reload, so the list belongs to the level now running. Power-up level 1 lights
    // entry 0, and the size check guards the indexing.
    const auto& effects = GameManager::Instance->PowerUpEffectList;
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_TRUE(effects[0]->ActiveSelf()) << "its effect object shows";
    EXPECT_FALSE(effects[1]->ActiveSelf());
}

// Unlike a watched ad, these answers send no notification, so the power-up level stays 0, yet the
// retry still goes out.
TEST_F(HudResultTest, APowerUpAdClosedOrFailedStillRetries) {
    for (Answer answer : {Answer::Closed, Answer::Failed}) {
        Lose();
        Ads().Script(answer);
        ASSERT_EQ(Press("RewardPowupRetry"), ui::Buttons::PressResult::Pressed);
        Frames(1);
        EXPECT_EQ(Count(GameEventType::NotificationRewardPowupRetry), 0);
        EXPECT_EQ(Count(GameEventType::CommandRetryLevel), 1) << static_cast<int>(answer);
        Frames(2);
        EXPECT_EQ(GameManager::RewardPowupLevel(), 0);
        EXPECT_EQ(Data::CurrentLevel(), 1);
        End();
        Boot(1);
    }
}

TEST_F(HudResultTest, ThePlainContinueRetriesAndKeepsThePowerUp) {
    // Stands in for a video watched earlier and raises the power-up level to 1 before the bout is
    // lost.
    Send(GameEventType::NotificationRewardPowupRetry);
    Lose();
    ASSERT_EQ(Press("SmallContinueButton"), ui::Buttons::PressResult::Pressed);
    EXPECT_EQ(Count(GameEventType::CommandRetryLevel), 1);
    Frames(2);
    EXPECT_EQ(GameManager::RewardPowupLevel(), 1);
    EXPECT_EQ(Data::CurrentLevel(), 1);
}

TEST_F(HudResultTest, InTheWindowThePlayerClosesTheCard) {
    // From here an ad waits on its card for the player in place of ending by itself, so Lose
    // returns with the interstitial still up.
    Ads().AskThePlayer();
    Lose();  // the interstitial card is up
    ThirdParty::AdCard* card = Ads().Card();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->CanClose()) << "not before its countdown";
    // The extra tenth of a second keeps frame rounding from deciding the check.
    Seconds(ThirdParty::AdCard::kInterstitialSeconds + 0.1f);
    ASSERT_TRUE(card->CanClose());
    EXPECT_FALSE(Shown(Hud().RewardPowupRetry));
    EXPECT_EQ(ui::Buttons::Press(card->Close->gameObject()), ui::Buttons::PressResult::Pressed);
    Frames(1);
    EXPECT_TRUE(Shown(Hud().RewardPowupRetry));

    // a rewarded video left early forfeits the power-up but still retries
    ASSERT_EQ(Press("RewardPowupRetry"), ui::Buttons::PressResult::Pressed);
    Frames(1);
    // Fetched anew, since the earlier pointer belongs to the interstitial's card.
    card = Ads().Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Format, ThirdParty::AdDisplay::Format::Rewarded);
    EXPECT_TRUE(card->CanClose());
    Seconds(1);
    card->OnClickClose();
    // No frame is stepped here: closing the card answers the ad within the call.
    EXPECT_EQ(Count(GameEventType::NotificationRewardPowupRetry), 0);
    EXPECT_EQ(Count(GameEventType::CommandRetryLevel), 1);
}

}  // namespace

// HudManager: the result sequence of a bout and its offers.

#include "game/core/BonusFlightWatch.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerManager.h"
#include "game/data/Data.h"
#include "game/data/OptionSetting.h"
#include "game/services/AdManager.h"
#include "game/services/AppReview.h"
#include "game/tables/RewardSetting.h"
#include "game/tables/SoundManager.h"
#include "game/ui/HudManager.h"
#include "game/ui/NoThanksFrame.h"
#include "game/ui/UITextElement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace TavrikBattle {

using GameLib::GameEventType;
using HyperCasualTemplate::Data;
using ThirdParty::OptionSetting;

namespace {
constexpr float kLogoSeconds = 2.0f;

void PlayResultSound(bool win) {
    if (SoundManager::Instance)
        SoundManager::Instance->PlaySound(win ? SoundManager::SoundId::Win
                                              : SoundManager::SoundId::Lose);
}

ThirdParty::AdManager* Ads() {
    return GameManager::Instance ? &GameManager::Instance->AdManager() : nullptr;
}
}  // namespace

// Starts one demo per bout. The coroutine raises the flag on its first line and ResetOverlay
// lowers it, so further calls in between are ignored.
void HudManager::StartGameSetDemo(bool win) {
    if (m_bGameSetDemo) return;
    StartCoroutine(GameSetDemo(win));
}

// Runs in fixed stages: result sound and logo, a pause, the interstitial, then the buttons for a
// win or a loss. A won bonus stage first waits for the enemy's flight to end.
engine::Routine HudManager::GameSetDemo(bool win) {
    m_bGameSetDemo = true;
    const bool bonus = GameManager::Instance && GameManager::Instance->IsBonusStage();
    if (!win) {
        PlayResultSound(false);
        ShowGameSetLogo(false);
    } else {
        if (bonus) {
            // the same watch as the match controller's bonus demo: the logos come as it ends
            BonusFlightWatch flight(PlayerManager::GetEnemy());
            while (flight.Flying(engine::Time::DeltaTime()))
                co_await engine::NextFrame{};
        }
        PlayResultSound(true);
        ShowGameSetLogo(true);
        if (bonus) ShowBonusResult();
    }
    co_await engine::Seconds{kLogoSeconds};

    // Cleared before the request, not after it. If the ad front calls back from inside
    // ShowInterstitial, a later reset would wipe out the answer and the loop below would wait for
    // ever.
    m_InterstitialDone = false;
    if (ThirdParty::AdManager* ads = Ads()) {
        ads->ShowInterstitial("level_end",
                              [ref = engine::Ref<HudManager>(this)](const std::string&) {
                                  // The review is asked for even if the HUD has gone by then; only
                                  // the flag needs the HUD, so only that is behind the Ref test.
                                  if (auto* review = HyperCasualTemplate::AppReview::Instance)
                                      review->ShowAppReview(Data::CurrentLevel());
                                  if (ref) ref->m_InterstitialDone = true;
                              });
    } else {
        // Without an ad front no callback will come, so the wait is skipped, and the review
        // request with it.
        m_InterstitialDone = true;
    }
    while (!m_InterstitialDone)
        co_await engine::NextFrame{};

    if (win) {
        // Has to come first: it sets m_RewardCoin, which the next line passes to the ad button.
        ShowRewardCoin();
        ShowRewardCoinAdButton(m_RewardCoin);
        ShowRewardNoThanks();
    } else {
        // The power-up retry is offered while its level is below the maximum: with a maximum of 3,
        // level 2 gets it and level 3 gets the plain continue button.
        ShowContinueButton(GameManager::RewardPowupLevel() < OptionSetting::RewardPowupMax());
    }
}

void HudManager::OnClickRewardCoinAdButton() {
    ThirdParty::AdManager* ads = Ads();
    if (!ads) return;
    ads->ShowRewarded("append_coin", [ref = engine::Ref<HudManager>(this)](bool earned) {
        if (!ref || !earned) return;
        // Changes the amount still to be paid, not the player's coins: 50 with a factor of 3
        // becomes 150, and OnClickNextButton adds that to the balance.
        ref->m_RewardCoin *= RewardSetting::Instance()->ResultAdCoinPow();
        ref->UpdateRewardCoin(ref->m_RewardCoin);
        // Hidden once the reward is in, so the button does not stay up to multiply the sum again.
        // Without a reward it stays.
        ref->HideRewardCoinAdButton();
        if (ref->NoThanksFrameRef) ref->NoThanksFrameRef->SetAfterRewardImage();
    });
    // Sent right after the request, whatever the ad's answer turns out to be, so listeners must
    // not read it as an earned reward.
    SendEvent(GameEventType::NotificationRewardCoinAd);
}

void HudManager::OnClickNoThanksButton() {
    HideRewardCoinAdButton();
    HideRewardNoThanks();
    SendEvent(GameEventType::NotificationNoThanks);
}

void HudManager::OnClickNextButton() {
    // a second press (a double tap, a second bound button) pays nothing more
    if (m_NextTaken) return;
    m_NextTaken = true;
    // The coins are stored before the bonus sequence starts, so leaving during the gauge or the
    // offer does not lose them.
    Data::SetCoin(Data::Coin() + m_RewardCoin);
    // the mysterious bonus runs before the next level (or sends it at once)
    StartCoroutine(MysteriousBonusDemo());
}

void HudManager::OnClickContinueButton() {
    SendEvent(GameEventType::CommandRetryLevel);
}

void HudManager::OnClickRewardPowupRetry() {
    // Hidden before the ad is asked for, so the retry buttons cannot be pressed again while it
    // runs.
    HideContinueButton();
    ThirdParty::AdManager* ads = Ads();
    if (!ads) {
        SendEvent(GameEventType::CommandRetryLevel);
        return;
    }
    engine::Ref<HudManager> ref(this);
    ads->ShowRewarded(
        "powerup_retry",
        [ref](bool earned) {
            if (!ref) return;
            // Sent ahead of the retry command, so the power-up is announced before the level is
            // told to restart. An answer of false skips this line and still retries.
            if (earned) ref->SendEvent(GameEventType::NotificationRewardPowupRetry);
            ref->SendEvent(GameEventType::CommandRetryLevel);
        },
        // closed before the reward: the player still gets the retry, without the power-up
        [ref] {
            if (ref) ref->SendEvent(GameEventType::CommandRetryLevel);
        });
}

}  // namespace TavrikBattle
